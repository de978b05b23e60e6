/*
 * Turns an exception that no handler caught into a readable report and shows it, while the event
 * loop goes on. FurloomApplication::notify wraps the delivery of events, catches what is thrown
 * and passes it with a note of the place to reportCrash. That builds the text with makeCrashReport
 * and gives it to the installed reporter, or to a modal dialog when none is installed. The
 * reporter and the flag for an open dialog are shared by the whole process.
 */
#include "window/crash_report.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QSysInfo>
#include <QVBoxLayout>
#include <typeinfo>

#include "window/about_dialog.h"

namespace furloom::app {

namespace {

// Made on first use and empty until setCrashReporter fills it; an empty function means the dialog
// is used.
CrashReporter& reporter() {
    static CrashReporter current;
    return current;
}

}  // namespace

// Rethrows the pointer to find out what it holds. A null pointer throws nothing and falls through
// to the general message; something not derived from std::exception gets its own message and keeps
// the kind "unknown error".
CrashReport makeCrashReport(std::exception_ptr error, const QString& where) {
    CrashReport report;
    QString kind = QStringLiteral("unknown error");
    try {
        if (error) std::rethrow_exception(error);
        report.message = QStringLiteral("An unknown error occurred.");
    } catch (const std::exception& e) {
        report.message = QString::fromUtf8(e.what());
        // typeid gives the type actually thrown, since std::exception is polymorphic; how the name
        // is spelled depends on the compiler.
        kind = QString::fromLatin1(typeid(e).name());
    } catch (...) {
        report.message = QStringLiteral("An error of unknown kind occurred.");
    }
    // All seven values go in through one arg call, so a "%1" that happens to be inside an error
    // message is left as it is.
    report.details = QStringLiteral("Furloom %1, built %2\nQt %3 on %4\n\nError: %5\nKind: %6\nWhere: %7\n")
                         .arg(editorVersionText(), editorBuildTime(), QString::fromLatin1(qVersion()),
                              QSysInfo::prettyProductName(), report.message, kind, where);
    return report;
}

void setCrashReporter(CrashReporter r) { reporter() = std::move(r); }

void reportCrash(std::exception_ptr error, const QString& where) {
    const CrashReport report = makeCrashReport(error, where);
    if (reporter()) {
        reporter()(report);
        return;
    }
    // Only one report at a time: a second error while the first box is open goes to the output.
    static bool showing = false;
    if (showing) {
        // The text is passed as an argument and not as the format, so percent signs in it are
        // printed literally.
        qWarning("%s", qPrintable(report.details));
        return;
    }
    showing = true;
    CrashReportDialog dialog(report, QApplication::activeWindow());
    // exec runs an event loop of its own, so handlers go on running behind the box and can bring
    // another error back into reportCrash; the flag must be set before this call.
    dialog.exec();
    showing = false;
}

CrashReportDialog::CrashReportDialog(const CrashReport& report, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCrashReport"));
    setWindowTitle(QStringLiteral("Furloom: unexpected error"));
    setModal(true);
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    auto* message = new QLabel(report.message, this);
    message->setObjectName(QStringLiteral("lblMessage"));
    message->setWordWrap(true);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* hint = new QLabel(QStringLiteral("The editor keeps running. If this happens again, please send the report "
                                           "below to the author (Help > About)."),
                            this);
    hint->setWordWrap(true);
    text_ = new QPlainTextEdit(report.details, this);
    text_->setObjectName(QStringLiteral("txtReport"));
    text_->setReadOnly(true);
    text_->setMinimumSize(460, 160);
    auto* buttons = new QDialogButtonBox(this);
    // ActionRole leaves the dialog open after copying, whereas the Ok button's AcceptRole closes
    // it through accepted.
    auto* copy = buttons->addButton(QStringLiteral("Copy report"), QDialogButtonBox::ActionRole);
    copy->setObjectName(QStringLiteral("btnCopy"));
    auto* ok = buttons->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    connect(copy, &QPushButton::clicked, this, [this] { QGuiApplication::clipboard()->setText(text_->toPlainText()); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(message, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(hint);
    layout->addWidget(text_);
    layout->addWidget(buttons);
}

FurloomApplication::FurloomApplication(int& argc, char** argv) : QApplication(argc, argv) {}

// The exception must be stopped here, as Qt does not support exceptions passing through its event
// loop. The place reads like "btnOk handling event 2" for a mouse press on a widget named btnOk.
// False tells Qt that the receiver did not handle the event.
bool FurloomApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        const QString where = QStringLiteral("%1 handling event %2")
                                  .arg(receiver ? receiver->objectName() : QStringLiteral("(none)"))
                                  .arg(event ? static_cast<int>(event->type()) : -1);
        reportCrash(std::current_exception(), where);
        return false;
    }
}

}  // namespace furloom::app
