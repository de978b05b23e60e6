#pragma once
#include <memory>
#include <string>

#include "description/lnz_line.h"
#include "description/section_table.h"

namespace furloom {

// A fresh record of the type that sections of kind hold (TLNZLine for generic
// and unlisted sections).
std::unique_ptr<TLNZLine> RecordClassOf(SectionKind kind);
// The comment written above the header of a section of kind; may hold two lines
// separated by CR LF; empty for most kinds.
std::string HeaderCommentOf(SectionKind kind);

}  // namespace furloom
