#pragma once
#include <QPixmap>

namespace furloom::app {

// The editor's own pictures, drawn at start-up rather than stored.
QPixmap splashPicture();  // 550 x 400
QPixmap aboutPicture();   // 350 x 120

}  // namespace furloom::app
