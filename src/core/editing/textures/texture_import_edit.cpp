#include "editing/textures/texture_import_edit.h"

namespace furloom {

ImportTextureEdit::ImportTextureEdit(std::string text, unsigned refreshes, ImportedTexture imported,
                                     DescriptionEdit::Change change)
    : EditCommand(text, refreshes | kRefreshAll),
      description_(text, refreshes, std::move(change)),
      imported_(std::move(imported)) {}

void ImportTextureEdit::redo(BreedDocument& document) {
    // A failing change leaves the document as it was: nothing is held then.
    description_.redo(document);
    replaced_ = document.holdImportedTexture(imported_);
}

void ImportTextureEdit::undo(BreedDocument& document) {
    document.dropImportedTexture(imported_.resourceName, std::move(replaced_));
    replaced_.reset();
    description_.undo(document);
}

}  // namespace furloom
