#pragma once
#include <optional>

#include <QString>

class QWidget;

namespace furloom::app {

// Asks for an existing folder, starting at startFolder when it is not empty.
// Returns nothing when the user cancels.
std::optional<QString> browseForFolder(QWidget* parent, const QString& title, const QString& startFolder);

}  // namespace furloom::app
