// "Apply tool to balls" of the ball list. The tools give it its meaning; a
// window without them says so.
#include "main_window.h"

namespace furloom::app {

void MainWindow::applyToolToBalls(const QList<int>& balls) {
    if (balls.isEmpty()) return;
    log(QStringLiteral("Applying a tool to the balls of the list is not available in this version of the editor yet."));
}

}  // namespace furloom::app
