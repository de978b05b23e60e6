#pragma once
#include <string>

namespace furloom {

// How the core tells the user something that is not an error of the current
// operation (a missing animation, say): the editor shows a message box, the
// command-line tool prints to stderr. The core never talks to the user itself.
class Notifier {
public:
    virtual ~Notifier() = default;
    virtual void showMessage(const std::string& text) = 0;
};

// Prints each message as one line on stderr; the process-wide notifier until
// another is installed.
class StderrNotifier : public Notifier {
public:
    void showMessage(const std::string& text) override;
};

// The process-wide notifier used by core objects that were given none.
Notifier& currentNotifier();

// Installs `notifier` (not owned; nullptr restores the stderr one) and restores
// the previous one when destroyed. The editor installs its message-box
// notifier for its whole run; tests install a recorder for one test.
class ScopedNotifier {
public:
    explicit ScopedNotifier(Notifier* notifier);
    ~ScopedNotifier();
    ScopedNotifier(const ScopedNotifier&) = delete;
    ScopedNotifier& operator=(const ScopedNotifier&) = delete;

private:
    Notifier* previous_;
};

}  // namespace furloom
