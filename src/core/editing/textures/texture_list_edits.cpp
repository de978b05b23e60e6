#include "editing/textures/texture_list_edits.h"

#include <utility>

#include "breedfile/installation.h"
#include "breedfile/texture_loading.h"
#include "editing/textures/texture_names.h"
#include "model/breed.h"
#include "render/palettes.h"

namespace furloom {

namespace {

std::optional<TextureSlot> findTextureSlot(const TBreed& breed, int n) {
    TSection* section = breed.FindSectionByKind(SectionKind::skTextureList);
    if (section == nullptr || n < 0) return std::nullopt;
    int first = 0;
    for (int g = 0; g < section->GroupCount(); ++g) {
        const int count = section->GroupLines(g).Count();
        if (n < first + count) return TextureSlot{n, g, n - first};
        first += count;
    }
    return std::nullopt;
}

std::unique_ptr<TLNZLine>& lineAt(TBreed& breed, const TextureSlot& slot) {
    return breed.GetSection("Texture List").GroupLines(slot.group).Lines[static_cast<std::size_t>(slot.position)];
}

}  // namespace

TextureLoader breedTextureLoader(std::filesystem::path breedPath) {
    return [path = std::move(breedPath)](const std::string& name) {
        return loadTextureBitmap(GameInstallation::current(), path, name);
    };
}

TextureSlot insertTexture(TBreed& breed, std::unique_ptr<tLNZtexturelist> record, int group) {
    TSection& section = breed.GetSection("Texture List");
    if (group < 0 || group >= section.GroupCount()) {
        section.ActiveGroup();  // an empty section gets its group here
        group = section.ActiveGroupIndex >= 0 ? section.ActiveGroupIndex : 0;
    }
    TextureSlot slot;
    slot.group = group;
    slot.position = section.GroupLines(group).Count();
    slot.number = 0;
    for (int g = 0; g <= group; ++g) slot.number += section.GroupLines(g).Count();
    if (slot.number < breed.TextureCount()) breed.RenumberAll(ReferenceKind::Texture, slot.number, true);
    section.GroupLines(group).Add(std::move(record));
    return slot;
}

TextureSlot addDefaultTexture(TBreed& breed, const TextureLoader& loader, int group) {
    auto record = std::make_unique<tLNZtexturelist>();
    record->Name = kDefaultTextureName;
    record->Argument = kDefaultTextureArgument;
    record->Bitmap = loader(record->Name);
    return insertTexture(breed, std::move(record), group);
}

std::optional<TextureRemoval> removeTexture(TBreed& breed, int n) {
    const std::optional<TextureSlot> slot = findTextureSlot(breed, n);
    if (!slot) return std::nullopt;
    auto record = breed.RemoveTexture(n);
    if (!record) return std::nullopt;
    return TextureRemoval{*slot, std::move(record)};
}

void restoreTexture(TBreed& breed, TextureRemoval removal) {
    TSection& section = breed.GetSection("Texture List");
    if (removal.slot.group >= section.GroupCount()) {
        insertTexture(breed, std::move(removal.record), removal.slot.group);
        return;
    }
    auto& lines = section.GroupLines(removal.slot.group).Lines;
    const std::size_t position = std::min(static_cast<std::size_t>(std::max(removal.slot.position, 0)), lines.size());
    int number = static_cast<int>(position);
    for (int g = 0; g < removal.slot.group; ++g) number += section.GroupLines(g).Count();
    breed.RenumberAll(ReferenceKind::Texture, number, true);
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(position), std::move(removal.record));
}

TextureArgumentChoice argumentChoiceOf(int argument) {
    if (argument == 1) return TextureArgumentChoice::ColourWithBall;
    if (argument >= kFirstCustomTransparentIndex && argument <= kLastCustomTransparentIndex) {
        return TextureArgumentChoice::CustomTransparent;
    }
    return TextureArgumentChoice::Unchanged;
}

int argumentOnOk(int originalArgument, TextureArgumentChoice choice, int customIndex, bool argumentTouched) {
    switch (choice) {
        case TextureArgumentChoice::ColourWithBall: return 1;
        case TextureArgumentChoice::CustomTransparent: return customIndex;
        case TextureArgumentChoice::Unchanged: break;
    }
    const bool offTheChoices = originalArgument != 0 && argumentChoiceOf(originalArgument) == TextureArgumentChoice::Unchanged;
    return offTheChoices && !argumentTouched ? originalArgument : 0;
}

std::optional<int> customTransparentIndexOf(TColor32 colour) {
    for (int i = kFirstCustomTransparentIndex; i <= kLastCustomTransparentIndex; ++i) {
        if ((PaletteColour(i) & 0xFFFFFFu) == (colour & 0xFFFFFFu)) return i;
    }
    return std::nullopt;
}

std::unique_ptr<tLNZtexturelist> replaceTexture(TBreed& breed, int n, std::unique_ptr<tLNZtexturelist> record) {
    const std::optional<TextureSlot> slot = findTextureSlot(breed, n);
    if (!slot) return nullptr;
    std::unique_ptr<TLNZLine>& line = lineAt(breed, *slot);
    std::unique_ptr<TLNZLine> old = std::exchange(line, std::move(record));
    auto* texture = dynamic_cast<tLNZtexturelist*>(old.get());
    if (texture == nullptr) return nullptr;
    old.release();
    return std::unique_ptr<tLNZtexturelist>(texture);
}

std::unique_ptr<tLNZtexturelist> editTexture(TBreed& breed, int n, const TextureEdit& edit,
                                             const TextureLoader& loader) {
    tLNZtexturelist* current = breed.GetTexture(n);
    if (current == nullptr) return nullptr;
    if (!isReadableTextureName(edit.name)) throw Error(kTextureNameRefusal);
    auto copy = std::make_unique<tLNZtexturelist>(*current);
    copy->Name = edit.name;
    copy->Argument = edit.argument;
    copy->Bitmap = loader(copy->Name);
    return replaceTexture(breed, n, std::move(copy));
}

}  // namespace furloom
