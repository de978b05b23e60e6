#pragma once
#include <functional>

#include <QString>

namespace furloom::app {

// Where a part of the editor writes its lines for the user: the window's log.
using LogLine = std::function<void(const QString&)>;

}  // namespace furloom::app
