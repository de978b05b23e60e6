/*
 * Shows a fixed-width modal box with the editor's picture, its version, a mail link and the build
 * time. Version and build time come from two small functions over build-time macros, which the
 * crash report uses too, so both places print the same text. The constructor makes the widgets
 * first and then stacks them in one layout; the dialog keeps no state of its own and can be run
 * again and again.
 */
#include "window/about_dialog.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "window/artwork.h"

namespace furloom::app {

// A const at namespace scope is private to its source unit by default; the extern declaration in
// the included header is what lets other code link to this one.
const char* const kAuthorMailAddress = "furloom-author@example.org";

// The macro must expand to a string literal, since QStringLiteral builds its text at compile time.
QString editorVersionText() { return QStringLiteral(FURLOOM_VERSION_TEXT); }
QString editorBuildTime() { return QStringLiteral(FURLOOM_BUILD_TIME); }

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About"));
    setModal(true);
    // The same width as the picture, so with side margins of 0 the picture reaches both edges.
    setFixedWidth(350);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgAbout"));
    picture->setPixmap(aboutPicture());
    picture->setFixedSize(350, 120);

    auto* title = new QLabel(QStringLiteral("Furloom V") + editorVersionText(), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setAlignment(Qt::AlignHCenter);

    auto* credit = new QLabel(this);
    credit->setObjectName(QStringLiteral("lblCredit"));
    credit->setText(QStringLiteral("Written by <a href=\"mailto:%1\" style=\"color:blue; text-decoration:underline\">"
                                   "the Furloom author</a>")
                        .arg(QString::fromLatin1(kAuthorMailAddress)));
    credit->setTextFormat(Qt::RichText);
    // The keyboard flag lets Tab reach the link and Enter follow it.
    credit->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    credit->setCursor(Qt::PointingHandCursor);
    credit->setAlignment(Qt::AlignHCenter);
    // QLabel only emits linkActivated here, as opening external links is off by default; without
    // this handler a click would do nothing.
    connect(credit, &QLabel::linkActivated, this, [](const QString& link) { QDesktopServices::openUrl(QUrl(link)); });

    auto* built = new QLabel(QStringLiteral("This version built on: ") + editorBuildTime(), this);
    built->setObjectName(QStringLiteral("lblBuilt"));
    built->setAlignment(Qt::AlignHCenter);

    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);
    layout->addWidget(picture);
    layout->addWidget(title);
    layout->addWidget(credit);
    layout->addWidget(built);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
}

}  // namespace furloom::app
