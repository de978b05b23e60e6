#pragma once
#include <QString>

class QWidget;

namespace furloom::app {

// The modal boxes of the main window, behind one seam so that tests can
// answer them without a user.
class UserPrompts {
public:
    virtual ~UserPrompts() = default;
    virtual void information(QWidget* parent, const QString& text) = 0;
    // The load-failure warning with Ok and Help; true when Help was chosen.
    virtual bool warningWithHelp(QWidget* parent, const QString& text) = 0;
};

class MessageBoxPrompts : public UserPrompts {
public:
    void information(QWidget* parent, const QString& text) override;
    bool warningWithHelp(QWidget* parent, const QString& text) override;
};

}  // namespace furloom::app
