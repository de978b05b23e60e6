#pragma once
#include <QFutureWatcher>
#include <QObject>
#include <QTimer>
#include <functional>
#include <string>

#include "editing/document/description_text_edit.h"

namespace furloom::app {

// Reads a text being typed once typing has paused: the text is taken on the
// user-interface thread when the pause has lasted the delay, parsed on a
// worker thread, and the result handed back on the user-interface thread,
// only while no keystroke came after the text it was parsed from. A
// keystroke itself only restarts the pause.
class LiveTextParser : public QObject {
    Q_OBJECT
public:
    using ReadText = std::function<std::string()>;
    using Parsed = std::function<void(ParsedDescription)>;

    LiveTextParser(ReadText read, Parsed parsed, QObject* parent = nullptr);

    void setDelay(int ms);
    int delay() const { return pause_.interval(); }
    // A keystroke: the text is read when it has stayed as it is for the delay.
    void edited();
    // Drops what is waiting and what is being parsed.
    void cancel();
    // Reads and parses the text now if a pause is running.
    void flush();
    bool pending() const { return pause_.isActive() || watcher_.isRunning(); }

private:
    void parse();
    void finished();

    ReadText read_;
    Parsed parsed_;
    QTimer pause_;
    QFutureWatcher<ParsedDescription> watcher_;
    // Counts the keystrokes; a result counts only for the text of the last one.
    quint64 generation_ = 0;
    quint64 parsing_ = 0;
};

}  // namespace furloom::app
