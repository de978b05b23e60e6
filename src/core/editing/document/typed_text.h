#pragma once
#include <string>
#include <string_view>

namespace furloom {

// The bytes a description text typed in the editor stands for. The editor
// holds the text as Unicode lines without their line ends; written is the text
// it was given to show (as Save writes it). Every character becomes its
// Windows-1252 byte, a no-break space included; the lines before and after
// the typed changes keep the line ends they had in written, and lines typed
// anew end as most lines of written do. A character Windows-1252 cannot hold
// raises Error naming its line and the character, so that nothing is applied.
std::string typedDescriptionBytes(std::u16string_view typed, std::string_view written);

}  // namespace furloom
