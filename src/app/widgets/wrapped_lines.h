#pragma once
class QListView;

namespace furloom::app {

// Lets each line of a list of sentences (the log, a list of problems) wrap at
// the list's width and take the height of its wrapped text, so that no line
// is read by scrolling sideways.
void wrapLines(QListView& list);

}  // namespace furloom::app
