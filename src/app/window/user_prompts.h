#pragma once
#include <optional>

#include <QString>

class QDialog;
class QWidget;

namespace furloom::app {

// The answer to the question about unsaved changes.
enum class UnsavedChoice { Save, Discard, Cancel };

// The modal boxes and dialogs of the main window, behind one seam so that
// tests can answer them without a user.
class UserPrompts {
public:
    virtual ~UserPrompts() = default;
    virtual void information(QWidget* parent, const QString& text) = 0;
    // The load-failure warning with Ok and Help; true when Help was chosen.
    virtual bool warningWithHelp(QWidget* parent, const QString& text) = 0;
    // A failure the user must know about (Ok only).
    virtual void warning(QWidget* parent, const QString& text) = 0;
    // A Yes/No question; true for Yes.
    virtual bool question(QWidget* parent, const QString& text) = 0;
    // Save / Discard / Cancel about unsaved changes.
    virtual UnsavedChoice unsavedChanges(QWidget* parent, const QString& text) = 0;
    // The Save dialog: a path, or none when cancelled.
    virtual std::optional<QString> saveFileName(QWidget* parent, const QString& directory, const QString& filter,
                                                const QString& defaultSuffix) = 0;
    // Runs one of the window's own modal dialogs; its result code.
    virtual int exec(QDialog& dialog) = 0;
};

class MessageBoxPrompts : public UserPrompts {
public:
    void information(QWidget* parent, const QString& text) override;
    bool warningWithHelp(QWidget* parent, const QString& text) override;
    void warning(QWidget* parent, const QString& text) override;
    bool question(QWidget* parent, const QString& text) override;
    UnsavedChoice unsavedChanges(QWidget* parent, const QString& text) override;
    std::optional<QString> saveFileName(QWidget* parent, const QString& directory, const QString& filter,
                                        const QString& defaultSuffix) override;
    int exec(QDialog& dialog) override;
};

}  // namespace furloom::app
