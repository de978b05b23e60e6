#pragma once
#include <memory>
#include <optional>
#include <string>

#include "editing/document/edit_command.h"
#include "editing/textures/texture_import.h"

namespace furloom {

// Importing a picture as a texture: the change of the description (the
// record that names the picture) and the picture held by the document until
// Save writes it into the breed file. Undo takes back both, so an import
// that was undone leaves nothing for Save to write.
class ImportTextureEdit : public EditCommand {
public:
    ImportTextureEdit(std::string text, unsigned refreshes, ImportedTexture imported, DescriptionEdit::Change change);

    void redo(BreedDocument& document) override;
    void undo(BreedDocument& document) override;

private:
    DescriptionEdit description_;
    ImportedTexture imported_;
    // The held picture of the same resource name this import replaced.
    std::optional<ImportedTexture> replaced_;
};

}  // namespace furloom
