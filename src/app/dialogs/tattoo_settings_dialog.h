#pragma once
#include <functional>

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace furloom::app {

// "Tattoo Settings": the author, website and description a new tattoo file
// carries. "Save" asks for the file; the dialog closes with Ok once one was
// chosen and stays open otherwise.
class TattooSettingsDialog : public QDialog {
    Q_OBJECT
public:
    // Asks for the file to save, starting at initialPath; empty when the user
    // gave up. The default is the save-file dialog, which asks before
    // replacing an existing file.
    using SaveFileChooser = std::function<QString(QWidget* parent, const QString& initialPath)>;

    // initialFolder: where the save-file dialog starts (the user's tattoo
    // folder).
    explicit TattooSettingsDialog(const QString& initialFolder, QWidget* parent = nullptr);

    void setSaveFileChooser(SaveFileChooser chooser) { chooser_ = std::move(chooser); }

    // The chosen file; empty until "Save" chose one.
    QString fileName() const { return fileName_; }
    QString author() const;
    QString website() const;
    QString description() const;

    // The save-file dialog with the tattoo filter and default extension.
    static QString runSaveDialog(QWidget* parent, const QString& initialPath);

private:
    void saveClicked();

    QString initialFolder_;
    QString fileName_;
    SaveFileChooser chooser_;
    QLineEdit* edtAuthor_ = nullptr;
    QLineEdit* edtWebsite_ = nullptr;
    QLineEdit* edtDescription_ = nullptr;
};

}  // namespace furloom::app
