#pragma once
#include <memory>

#include "editing/document/edit_command.h"

namespace furloom {

class TBreed;

// Writes the whole description in the tidy form from now on: records with
// their fields separated by a comma and a TAB, a comment above each section of
// a typed record, one empty line after each section, CR LF after every line;
// comments outside records and lines outside sections are left out.
void tidyDescription(TBreed& breed);
// The same as one undoable edit.
std::unique_ptr<DescriptionEdit> tidyDescriptionEdit();

}  // namespace furloom
