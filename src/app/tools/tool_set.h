#pragma once
#include <memory>
#include <vector>

#include "tools/tool.h"

namespace furloom::app {

struct ToolOptionPages;

// Every tool of one window, in button order (the order of their codes), each
// reading the option pages it shows; the one place tools are made.
std::vector<std::unique_ptr<Tool>> makeTools(const ToolOptionPages& pages);

}  // namespace furloom::app
