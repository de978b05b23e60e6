#pragma once
#include <QDialog>

namespace furloom::app {

// The address the about box's credit link writes to.
extern const char* const kAuthorMailAddress;

QString editorVersionText();
QString editorBuildTime();

// "About": picture, version, credit with a mail link, build time.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);
};

}  // namespace furloom::app
