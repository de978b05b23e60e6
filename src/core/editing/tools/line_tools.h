#pragma once
#include "editing/tools/ball_tools.h"
#include "editing/tools/tool_result.h"

namespace furloom {

class TBreed;
class TLNZLinez;

// A line's thickness stays within these, in percent.
inline constexpr int kMinLineThickness = 0;
inline constexpr int kMaxLineThickness = 10000;

// Line k: the k-th "Linez" record in use, or null (a line the species adds,
// such as a cat's default whisker, has none). Never makes the section.
TLNZLinez* lineRecord(TBreed& breed, int k);

// Line tools. A line number without a record writes nothing and logs nothing,
// except the delete tool ("Couldn't delete line k").
ToolResult brushlinecolour(TBreed& breed, int k, int colour);
ToolResult brushlinesize(TBreed& breed, int k, int delta);
ToolResult brushlinefuzz(TBreed& breed, int k, int fuzz);
ToolResult brushlineoutlinecolour(TBreed& breed, int k, int colour);
ToolResult brushlinedelete(TBreed& breed, int k);
// A new line from ball a to ball b; a line from a ball to itself is refused.
ToolResult brushaddline(TBreed& breed, int a, int b);

// The line tool of code on line k (ball tool codes: nothing).
ToolResult applyLineTool(TBreed& breed, ToolCode code, int k, const ToolOptions& options);

}  // namespace furloom
