#pragma once
#include <string>
#include <vector>

#include "description/lnz_decoder.h"

namespace furloom {

// What the variations tree shows for each node, asked from the description
// itself. Levels: 0 section, 1 variation group, 2 variation, 3 record line.

// "Common group", or "Variation group " index with " 'A'" when linked.
std::string groupNodeText(const TSection& section, int group);
// "(Common) [n]" in a common group, else the name and " [n]".
std::string variationNodeText(const TVariationGroup& group, int variation);
// The line as the description writes it; an unreadable line also says why.
std::string lineNodeText(TLNZLine& line);

// Radio buttons choose among two or more groups or variations.
inline bool groupsHaveRadio(const TSection& section) { return section.GroupCount() >= 2; }
inline bool variationsHaveRadio(const TVariationGroup& group) { return group.Count() >= 2; }
// The group that receives new records (the first when none is chosen).
int activeGroupIndex(const TSection& section);
// The variation in use; chosen now (as the model chooses) if it was not yet.
int activeVariationIndex(TVariationGroup& group);

// The whole tree, one node a line, two blanks per level, " (*)" after the
// checked radio button; record lines only when withLines.
std::vector<std::string> variationsTreeLines(TLNZDecoder& description, bool withLines);

}  // namespace furloom
