#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editing/document/description_copy.h"
#include "editing/textures/texture_import.h"

namespace furloom {

class TBreed;
struct ResourceModule;

// The breed the editor has open: its model, the file it came from and the
// description resource it holds. Edits reach it only through EditCommand, so
// the document can tell whether its description differs from the saved one.
class BreedDocument {
public:
    BreedDocument(std::unique_ptr<TBreed> breed, std::filesystem::path path, std::u16string descriptionName);
    ~BreedDocument();
    BreedDocument(const BreedDocument&) = delete;
    BreedDocument& operator=(const BreedDocument&) = delete;

    TBreed& breed() const { return *breed_; }
    const std::filesystem::path& path() const { return path_; }
    // The "LNZ" resource the description came from and is saved under.
    const std::u16string& descriptionName() const { return descriptionName_; }
    std::string descriptionNameUtf8() const;
    // Every description name of the breed file, in stored order, as it was
    // when the document was opened.
    const std::vector<std::u16string>& descriptionNames() const { return descriptionNames_; }
    void setDescriptionNames(std::vector<std::u16string> names) { descriptionNames_ = std::move(names); }

    // The description as Save writes it: the text read, with what edits
    // changed in it.
    std::string descriptionText() const;

    // Every state of the description gets its own number; the saved state's
    // number says whether there is anything to save.
    std::uint64_t state() const { return state_; }
    bool isModified() const { return state_ != savedState_; }
    void markSaved() { savedState_ = state_; }

    // Writes the description into the breed file under the document's own
    // description name, together with the imported textures held, in one
    // atomic commit, and marks the document saved; no other resource
    // changes. The held textures are then in the file and no longer held.
    // Raises with the cause, the file unchanged: BreedFileError NotWritable
    // ("... cannot be written: ...") when the user may not write it,
    // eBreedinUse while another program holds it, Missing ("... is gone ...")
    // when it was moved or deleted since it was opened, Damaged when it cannot
    // be rewritten (Save As still can write a new breed); IoError when
    // writing fails (a full disk).
    void save();

    // Pictures imported as textures that the breed file does not hold yet,
    // in the order they came; Save writes them. At most one per resource name
    // (ignoring case).
    const std::vector<ImportedTexture>& importedTextures() const { return imported_; }
    // For commands: holds texture, in the place of a held one of the same
    // resource name, which is returned.
    std::optional<ImportedTexture> holdImportedTexture(ImportedTexture texture);
    // For commands: stops holding the texture of that resource name and puts
    // previous (what holdImportedTexture returned) back in its place.
    void dropImportedTexture(const std::string& resourceName, std::optional<ImportedTexture> previous);
    // After a save that wrote them (Save As).
    void clearImportedTextures() { imported_.clear(); }

    // For commands: exchanges the description's sections with others and
    // enters the given state.
    void swapSections(SectionList& other, std::uint64_t newState);
    static std::uint64_t newStateNumber();

    // After a Save As the document stands for the new file.
    void setPath(std::filesystem::path path) { path_ = std::move(path); }

    // The breed file's module as the document last read or wrote it (null for
    // a document made without a file): Save As builds the new breed from it,
    // so a source moved, deleted or damaged since never traps the edits.
    const std::shared_ptr<const ResourceModule>& module() const { return module_; }
    void setModule(std::shared_ptr<const ResourceModule> module) { module_ = std::move(module); }

    // What the open found wrong with the file and told the user at once (a
    // damaged breed and what can be done); empty for a sound file.
    const std::vector<std::string>& openWarnings() const { return openWarnings_; }
    void setOpenWarnings(std::vector<std::string> warnings) { openWarnings_ = std::move(warnings); }

private:
    std::unique_ptr<TBreed> breed_;
    std::filesystem::path path_;
    std::u16string descriptionName_;
    std::vector<std::u16string> descriptionNames_;
    std::uint64_t state_;
    std::uint64_t savedState_;
    std::vector<ImportedTexture> imported_;
    std::shared_ptr<const ResourceModule> module_;
    std::vector<std::string> openWarnings_;
};

}  // namespace furloom
