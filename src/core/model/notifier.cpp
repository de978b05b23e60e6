/*
 * Keeps one process-wide pointer to the installed notifier and falls back to stderr while it is
 * null. Scoped installers each remember the pointer they replaced, so they must be destroyed in
 * reverse order of creation.
 */
#include "model/notifier.h"

#include <iostream>

namespace furloom {

namespace {
StderrNotifier& stderrNotifier() {
    static StderrNotifier instance;
    return instance;
}
Notifier*& installed() {
    static Notifier* current = nullptr;
    return current;
}
}  // namespace

void StderrNotifier::showMessage(const std::string& text) { std::cerr << text << '\n'; }

Notifier& currentNotifier() {
    Notifier* n = installed();
    return n ? *n : stderrNotifier();
}

ScopedNotifier::ScopedNotifier(Notifier* notifier) : previous_(installed()) { installed() = notifier; }

ScopedNotifier::~ScopedNotifier() { installed() = previous_; }

}  // namespace furloom
