#include "pages/live_text_parser.h"

#include <QtConcurrent/QtConcurrentRun>

namespace furloom::app {

LiveTextParser::LiveTextParser(ReadText read, Parsed parsed, QObject* parent)
    : QObject(parent), read_(std::move(read)), parsed_(std::move(parsed)) {
    pause_.setSingleShot(true);
    pause_.setObjectName(QStringLiteral("tmrLiveText"));
    pause_.setParent(this);
    connect(&pause_, &QTimer::timeout, this, &LiveTextParser::parse);
    connect(&watcher_, &QFutureWatcher<ParsedDescription>::finished, this, &LiveTextParser::finished);
}

void LiveTextParser::setDelay(int ms) { pause_.setInterval(std::max(0, ms)); }

void LiveTextParser::edited() {
    ++generation_;
    pause_.start();
}

void LiveTextParser::cancel() {
    ++generation_;
    pause_.stop();
}

void LiveTextParser::flush() {
    if (!pause_.isActive()) return;
    pause_.stop();
    parse();
}

void LiveTextParser::parse() {
    parsing_ = generation_;
    // A parse still running for an older text is left to finish unheard.
    watcher_.setFuture(QtConcurrent::run([text = read_()] { return parseDescriptionText(text); }));
}

void LiveTextParser::finished() {
    // A late signal of an older parse must not wait for the newer one.
    if (parsing_ != generation_ || !watcher_.isFinished() || watcher_.isCanceled()) return;
    QFuture<ParsedDescription> future = watcher_.future();
    // Taken, not copied: the edit then owns the only copy of the sections.
    parsed_(future.takeResult());
}

}  // namespace furloom::app
