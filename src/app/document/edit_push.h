#pragma once
#include <functional>
#include <memory>

#include "editing/document/edit_command.h"

namespace furloom::app {

// How a page hands an edit to whoever keeps the undo history: the receiver
// applies it (redo), runs its refreshes and tells every page to refresh.
using PushEdit = std::function<void(std::unique_ptr<EditCommand>)>;

}  // namespace furloom::app
