#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/errors.h"

namespace furloom {

// Why a breed file could not be read or written; the message says it in words.
enum class BreedFileProblem {
    Missing,             // the file does not exist
    AccessDenied,        // the user may not read it
    NotReadable,         // a folder, or a read error
    NotAModule,          // not a Windows module (the message says what is wrong)
    NoDescription,       // no usable "LNZ" resource
    UnknownDescription,  // the description asked for by name is not there
    UnknownSpecies,      // neither the extension nor the description says dog or cat
    InUse,               // another program holds the file (the game)
    NotWritable,         // the user may not write it (Save As still can)
    Damaged,             // damaged where Save needs it (Save As still can write a new breed)
};

class BreedFileError : public Error {
public:
    BreedFileError(BreedFileProblem problem, const std::string& message) : Error(message), problem_(problem) {}
    BreedFileProblem problem() const { return problem_; }

private:
    BreedFileProblem problem_;
};

// Another program (the game) holds the breed file, so it cannot be updated.
class eBreedinUse : public BreedFileError {  // NOLINT(readability-identifier-naming): the program's own name
public:
    eBreedinUse() : BreedFileError(BreedFileProblem::InUse, "Couldn't open breed for editing!") {}
};

// The resource type that holds breed descriptions.
inline constexpr const char* kDescriptionType = "LNZ";

// The name says the description is the young pet's: its upper-case form
// holds "PUP" (a puppy) or "KIT" (a kitten). The one rule for labelling a
// description young and for passing it over when a breed is opened.
bool isYoungDescriptionName(const std::u16string& name);

// Of the "LNZ" names in stored order, the first that is not a young pet's
// (isYoungDescriptionName).
std::optional<std::u16string> chooseDescriptionName(const std::vector<std::u16string>& names);

// One description of a breed file as read: its name, every description name
// of the file and the stored bytes (language 1033) exactly as they are.
struct BreedDescription {
    std::u16string Name;
    std::vector<std::uint8_t> Bytes;
    std::vector<std::u16string> Names;
    // The bytes of each of Names (empty where not stored in language 1033).
    std::vector<std::vector<std::uint8_t>> AllBytes;
};

// Reads the breed file once, for reading only and without locking it, and
// takes the description named (any letter case), or by chooseDescriptionName
// when name is empty. Raises BreedFileError saying why it cannot: missing,
// not readable, not a module, no such description.
BreedDescription readBreedDescription(const std::filesystem::path& breedPath, const std::u16string& name = {});

// The breed file read once and parsed, with the failures above.
struct ResourceModule;
ResourceModule readBreedModule(const std::filesystem::path& breedPath);
// The same for editing: a resource directory damaged in part gives what can
// be read, the rest noted in the module's unreadable (moduleDamage tells what
// keeps Save from writing it).
ResourceModule readBreedModuleForEditing(const std::filesystem::path& breedPath);
// readBreedDescription on a module already read (breedPath names it in messages).
BreedDescription descriptionOfModule(const ResourceModule& module, const std::filesystem::path& breedPath,
                                     const std::u16string& name = {});

// The bytes of readBreedDescription(breedPath, name).
std::vector<std::uint8_t> readDescriptionBytes(const std::filesystem::path& breedPath, const std::u16string& name = {});
// The same, split into lines (CR, LF or CR LF; a NUL ends the text).
std::vector<std::string> readDescription(const std::filesystem::path& breedPath, const std::u16string& name = {});

// Writes the description under name, language 1033, in one atomic commit.
// Raises BreedFileError when the file cannot be opened for update (eBreedinUse
// only while another program holds it; NotWritable when the user may not
// write it), Error when the entry cannot be set, IoError when the file cannot
// be written; the file is then unchanged.
void writeDescriptionBytes(const std::filesystem::path& breedPath, const std::u16string& name,
                           std::span<const std::uint8_t> bytes);
// Lines encoded with CR LF after each, the last included.
void writeDescription(const std::filesystem::path& breedPath, const std::u16string& name,
                      const std::vector<std::string>& lines);

// Opens the breed file for update with the failures above.
class ResourceUpdate;
std::unique_ptr<ResourceUpdate> openBreedForUpdate(const std::filesystem::path& breedPath);

// A description name for messages (UTF-8).
std::string descriptionNameText(const std::u16string& name);

}  // namespace furloom
