#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "description/list_records.h"
#include "render/bitmap32.h"

namespace furloom {

class TBreed;

// The texture "Add" creates.
inline constexpr const char* kDefaultTextureName = "\\art\\textures\\hair10.bmp";
inline constexpr int kDefaultTextureArgument = 1;

// Reads the picture a texture name stands for; raises ETexturenotfound when
// it cannot be found and FormatError or IoError when it cannot be read.
using TextureLoader = std::function<TBitmap32(const std::string& name)>;
// The loader of the open breed: the texture lookup for the breed file at
// breedPath in the current game installation, as the record's LoadTexture.
TextureLoader breedTextureLoader(std::filesystem::path breedPath);

// Where a texture record sits: its number among the textures in use, the
// group of the "Texture List" section and its position in that group's
// records in use.
struct TextureSlot {
    int number = -1;
    int group = 0;
    int position = 0;
};

// Appends record to the records in use of group (the section's active group
// when negative or beyond the last) of "Texture List". When textures of later
// groups follow it, every reference to them (ball records and colour
// overrides alike) moves up by one first. Returns where it went.
TextureSlot insertTexture(TBreed& breed, std::unique_ptr<tLNZtexturelist> record, int group = -1);

// "Add": a record with the default name and argument whose picture loader
// could read, inserted as insertTexture does. Raises what the loader raises,
// adding nothing.
TextureSlot addDefaultTexture(TBreed& breed, const TextureLoader& loader, int group = -1);

// What deleting a texture took away: the record, and where it was.
struct TextureRemoval {
    TextureSlot slot;
    std::unique_ptr<tLNZtexturelist> record;
};
// Removes texture n (TBreed::RemoveTexture); none, and nothing changed, when
// there is no texture n. References to it are now -1 and are not given back
// by putting the record back in.
std::optional<TextureRemoval> removeTexture(TBreed& breed, int n);
// Puts a removed record back where it was, moving later references up again.
void restoreTexture(TBreed& breed, TextureRemoval removal);

// The choice the editor shows for an argument.
enum class TextureArgumentChoice {
    ColourWithBall,     // "Color tex. with ball color": 1
    Unchanged,          // "Show texture unchanged": 0, and what the editor has no choice for
    CustomTransparent,  // "Custom transparent color:": 10 .. 149, the palette index
};
inline constexpr int kFirstCustomTransparentIndex = 10;
inline constexpr int kLastCustomTransparentIndex = 149;

TextureArgumentChoice argumentChoiceOf(int argument);
// The argument Ok stores: 1, 0 or customIndex by the choice. An argument the
// editor has no choice for (2 to 9, 150 and more, or below 0) is kept when
// the user left the argument controls untouched, so changing only the name
// does not lose it.
int argumentOnOk(int originalArgument, TextureArgumentChoice choice, int customIndex, bool argumentTouched);

// The palette index in 10 .. 149, the ones an argument can carry, whose
// colour equals colour's red, green and blue (the lowest first); none when the
// colour is not among them.
std::optional<int> customTransparentIndexOf(TColor32 colour);

// The new name and argument of an edited texture.
struct TextureEdit {
    std::string name;
    int argument = 0;
};
// Puts record in the place of texture n and returns the record that was
// there (null, and record dropped, when there is no texture n): how an edit is
// undone and redone.
std::unique_ptr<tLNZtexturelist> replaceTexture(TBreed& breed, int n, std::unique_ptr<tLNZtexturelist> record);

// Applies edit to texture n on a copy, whose picture is read with loader (an
// imported picture the breed file does not hold yet comes through a loader of
// its own); the copy takes the record's place only when that succeeded, so a
// failure leaves the breed as it was. Returns the replaced record, or null
// when there is no texture n. Raises Error with kTextureNameRefusal for a name
// that would not read back, and what the loader raises.
std::unique_ptr<tLNZtexturelist> editTexture(TBreed& breed, int n, const TextureEdit& edit,
                                             const TextureLoader& loader);

}  // namespace furloom
