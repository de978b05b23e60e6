#pragma once
#include <memory>

#include "editing/document/edit_command.h"

namespace furloom {

// The range the "Scales and sizes" page offers, in percent.
inline constexpr int kMinScale = 10;
inline constexpr int kMaxScale = 800;

// Sets the "Default Scales" record (height and fatness, each kept within
// kMinScale … kMaxScale).
std::unique_ptr<DescriptionEdit> changeScales(int height, int fatness);

}  // namespace furloom
