/*
 * Shows the built-in help pages in a text browser inside a window of its own. The contents button,
 * the topic lookup and outside callers all end in present, which loads the page and brings the
 * window to the front. The buttons and the title follow the browser's signals, so they also stay
 * right when the user moves by links.
 */
#include "window/help_window.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

// The pages are compiled into the static editor library, whose resource
// registration the linker would otherwise drop.
static void registerHelpPages() { Q_INIT_RESOURCE(help); }

namespace furloom::app {

namespace {

const QUrl kContents(QStringLiteral("qrc:/help/contents.html"));

}  // namespace

// Qt::Window makes this a separate window although it has a parent, which still deletes it. No
// page is loaded yet; that waits for the first showContents or showTopic.
HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    // Has to run before the first page is loaded, or the qrc addresses would not be found.
    registerHelpPages();
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Furloom Help"));
    resize(640, 560);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("browser"));
    browser_->setOpenExternalLinks(true);
    auto* contents = new QPushButton(QStringLiteral("Contents"), this);
    contents->setObjectName(QStringLiteral("btnContents"));
    auto* back = new QPushButton(QStringLiteral("Back"), this);
    back->setObjectName(QStringLiteral("btnBack"));
    // Off until there is a page to go back to; backwardAvailable then switches it.
    back->setEnabled(false);
    connect(contents, &QPushButton::clicked, this, &HelpWindow::showContents);
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] { setWindowTitle(browser_->documentTitle()); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back);
    buttons->addWidget(contents);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_);
}

// Topic 1034 gives the page on sending a breed; another number, say 7, gives the contents, so a
// caller needs no check of its own.
QUrl HelpWindow::topicUrl(int topic) {
    switch (topic) {
        case kTopicSendBreed: return QUrl(QStringLiteral("qrc:/help/send_breed.html"));
        default: return kContents;
    }
}

void HelpWindow::showContents() { present(kContents); }

void HelpWindow::showTopic(int topic) { present(topicUrl(topic)); }

QUrl HelpWindow::currentPage() const { return browser_->source(); }

void HelpWindow::present(const QUrl& page) {
    browser_->setSource(page);
    // show alone would leave an already open window behind the others, so it is raised and
    // activated as well.
    show();
    raise();
    activateWindow();
}

}  // namespace furloom::app
