#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace furloom {

// The refusal shown when a texture name would not read back from the
// description as the same name.
inline constexpr const char* kTextureNameRefusal =
    "A texture name cannot contain a blank, a ',', a ';' or a '\"'. Try again!";

// True when name, written into the "Texture List" section, reads back as the
// same name: not empty, and without blanks (or other characters up to code
// 32), ',', ';' or '"'.
bool isReadableTextureName(std::string_view name);

// The resource name an imported picture is stored under: the file's stem in
// upper case, with every character that would not read back as part of a
// texture name (a blank, ',', ';', '"', a control character, '\\' or '/')
// and every character outside ASCII made '_'. Never empty.
std::string safeTextureResourceName(std::string_view fileStem);

// "dog" when breedPath ends in ".dog" (ignoring case), else "cat".
std::string speciesTextureFolder(const std::filesystem::path& breedPath);

// "\art\textures\" + name + ".bmp": a texture of a game library.
std::string libraryTextureName(std::string_view resourceName);
// "\ptzfiles\" + species folder + "\" + textureFolder + "\" + name + ".bmp": a
// texture stored in the breed file.
std::string breedTextureName(const std::filesystem::path& breedPath, std::string_view textureFolder,
                             std::string_view resourceName);

// String 1002 of the breed's string table (the folder its own textures are
// named under), read without opening the file for update; empty when the file,
// the table or the string is missing or unreadable.
std::string readBreedTextureFolder(const std::filesystem::path& breedPath);

}  // namespace furloom
