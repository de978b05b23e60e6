#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/errors.h"

namespace furloom {

// The breed file cannot be opened for editing: missing, not a module, or held
// by another program (the game).
class eBreedinUse : public Error {  // NOLINT(readability-identifier-naming): the program's own name
public:
    eBreedinUse() : Error("Couldn't open breed for editing!") {}
};

// The resource type that holds breed descriptions.
inline constexpr const char* kDescriptionType = "LNZ";

// Of the "LNZ" names in stored order, the first whose upper-case form does not
// contain "PUP" (puppy and kitten descriptions are passed over).
std::optional<std::u16string> chooseDescriptionName(const std::vector<std::u16string>& names);

// The process-wide current description name: set by reading a description,
// used by writing one. Empty until a description has been read.
std::u16string currentDescriptionName();
void setCurrentDescriptionName(std::u16string name);

// Read the description: the stored bytes of the breed's description (language
// 1033) exactly as they are. Sets the current description name when the file
// has a qualifying one. The breed file is not changed. Raises eBreedinUse when
// the file cannot be opened for update, Error "GetResourceW fail" when it has
// no such description.
std::vector<std::uint8_t> readDescriptionBytes(const std::filesystem::path& breedPath);
// The same, split into lines (CR, LF or CR LF; a NUL ends the text).
std::vector<std::string> readDescription(const std::filesystem::path& breedPath);

// Write the description under the current description name, language 1033,
// and commit. Raises eBreedinUse when the file cannot be opened for update,
// Error when the entry cannot be set, IoError when the file cannot be written;
// the file is then unchanged.
void writeDescriptionBytes(const std::filesystem::path& breedPath, std::span<const std::uint8_t> bytes);
// The same under an explicit name.
void writeDescriptionBytes(const std::filesystem::path& breedPath, const std::u16string& name,
                           std::span<const std::uint8_t> bytes);
// Lines encoded with CR LF after each, the last included.
void writeDescription(const std::filesystem::path& breedPath, const std::vector<std::string>& lines);

}  // namespace furloom
