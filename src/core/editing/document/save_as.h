#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/errors.h"
#include "editing/document/breed_document.h"

namespace furloom {

class GameInstallation;

// What makes a copied breed a breed of its own.
struct NewBreedIdentity {
    int Id = 0;
    // The breed name (UTF-8); empty: the target's file name without extension.
    std::string Name;
};

// A Save As that failed after the ID was chosen: what() is the editor's
// message followed by a line with the cause; cause() is the cause alone.
class SaveAsError : public Error {
public:
    explicit SaveAsError(const std::string& cause)
        : Error(std::string(kMessage) + "\n" + cause), cause_(cause) {}
    const std::string& cause() const { return cause_; }
    static constexpr const char* kMessage = "There was an error trying to create the new breed.";

private:
    std::string cause_;
};

// The ID the ID dialog starts at: the breed file's current one. Raises Error
// with "There is a problem with the breed file which prevents it being saved.
// The RCData section is missing or invalid" when the sprite resource is
// missing, holds no record or announces more than it holds; BreedFileError
// when the file cannot be read.
int breedIdForSaveAs(const std::filesystem::path& breedFile);
// The same from the module the document holds (the file it was opened from
// may be gone); read from its path when it holds none.
int breedIdForSaveAs(const BreedDocument& document);

// Save As: the open breed copied to target with the new ID and name and the
// document's description (under its own description name), built completely
// in a temporary file beside target and moved into place only when every step
// succeeded; the document then stands for target and is saved. The copy is
// made from the module the document holds, never from the file on disk,
// which may have been moved, deleted or damaged since it was opened. Of the
// sprite resource and the string table only the first record's ID field and
// string 1001 change; every other byte of them stays. Onto the open file
// itself the ID, name and description change in place in one commit. A
// damaged breed gives a new, sound one made of everything that could be
// read: the returned lines say what it could not keep (none for a sound
// breed). Raises SaveAsError with the cause; target, the open file and the
// document are then exactly as they were.
std::vector<std::string> saveBreedAs(BreedDocument& document, const std::filesystem::path& target,
                                     const NewBreedIdentity& identity);

// The same for a breed file that is not open: source read once and copied to
// target with the new ID and name, every other byte of its resources as it
// was (a damaged source as saveBreedAs handles one).
std::vector<std::string> copyBreedAs(const std::filesystem::path& source, const std::filesystem::path& target,
                                     const NewBreedIdentity& identity);

// Another breed file of the species (".dog" or ".cat") in the installation's
// breed folders ("Resource\Dogz" or "Resource\Catz" of every detected
// generation) that already uses id (the ID dialog warns with it); none when
// there is none. except (the file being saved) and unreadable files are
// passed over.
// Every ID used by a breed file of the species in those folders, with the
// first file (in folder order) that uses it, each file read once: for a
// dialog that checks many IDs, read off the user interface thread. except and
// unreadable files are passed over.
std::map<int, std::filesystem::path> breedIdsInUse(const GameInstallation& installation, bool dog,
                                                   const std::filesystem::path& except);
std::optional<std::filesystem::path> breedFileUsingId(const GameInstallation& installation, bool dog, int id,
                                                      const std::filesystem::path& except);

}  // namespace furloom
