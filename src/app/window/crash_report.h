#pragma once
#include <exception>
#include <functional>

#include <QApplication>
#include <QDialog>
#include <QString>

class QPlainTextEdit;

namespace furloom::app {

// What the user sees and can copy when an error reaches no handler of its own.
struct CrashReport {
    QString message;
    QString details;  // the full text: message, where it happened, versions
};

CrashReport makeCrashReport(std::exception_ptr error, const QString& where);

// Shows a report; the default is CrashReportDialog, tests install their own.
using CrashReporter = std::function<void(const CrashReport&)>;
void setCrashReporter(CrashReporter reporter);
void reportCrash(std::exception_ptr error, const QString& where);

class CrashReportDialog : public QDialog {
    Q_OBJECT
public:
    explicit CrashReportDialog(const CrashReport& report, QWidget* parent = nullptr);

private:
    QPlainTextEdit* text_ = nullptr;
};

// Catches what escapes an event handler, reports it and keeps the event loop
// running: each handler leaves the window in a usable state before it throws.
class FurloomApplication : public QApplication {
    Q_OBJECT
public:
    FurloomApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace furloom::app
