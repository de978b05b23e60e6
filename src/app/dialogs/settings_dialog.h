#pragma once
#include <array>
#include <functional>
#include <optional>

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QSpinBox;

namespace furloom::app {

struct EditorSettings;

// "Settings": the four game folders (and, outside Windows, the Wine prefix),
// and whether the description text is applied as it is typed.
class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    using FolderBrowser = std::function<std::optional<QString>(QWidget*, const QString&, const QString&)>;

    explicit SettingsDialog(QWidget* parent = nullptr);

    // Fills the fields from the settings; call before showing.
    void showSettings(const EditorSettings& settings);
    // Copies the fields into the settings; the caller does this on Ok only.
    void storeSettings(EditorSettings& settings) const;

    // Replaces the system folder picker (tests).
    void setFolderBrowser(FolderBrowser browser) { browser_ = std::move(browser); }

    QLineEdit* folderField(int generation) const { return fields_.at(static_cast<std::size_t>(generation - 2)); }
    QLineEdit* winePrefixField() const { return winePrefix_; }
    QCheckBox* liveTextField() const { return liveText_; }
    QSpinBox* liveTextDelayField() const { return liveDelay_; }

    void browse(int generation);

private:
    std::array<QLineEdit*, 4> fields_{};
    QLineEdit* winePrefix_ = nullptr;
    QCheckBox* liveText_ = nullptr;
    QSpinBox* liveDelay_ = nullptr;
    FolderBrowser browser_;
};

}  // namespace furloom::app
