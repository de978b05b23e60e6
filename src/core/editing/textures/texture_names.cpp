#include "editing/textures/texture_names.h"

#include <algorithm>
#include <cctype>
#include <span>

#include "breedfile/resource_id.h"
#include "breedfile/resource_module.h"
#include "breedfile/string_table.h"
#include "common/byte_reader.h"
#include "common/errors.h"

namespace furloom {

namespace {

constexpr std::uint32_t kTextureFolderString = 1002;

bool breaksTextureName(unsigned char c) { return c <= 32 || c == ',' || c == ';' || c == '"'; }

}  // namespace

bool isReadableTextureName(std::string_view name) {
    return !name.empty() && std::none_of(name.begin(), name.end(), [](char c) {
        return breaksTextureName(static_cast<unsigned char>(c));
    });
}

std::string safeTextureResourceName(std::string_view fileStem) {
    std::string out;
    for (std::size_t i = 0; i < fileStem.size(); ++i) {
        const auto c = static_cast<unsigned char>(fileStem[i]);
        if (c >= 0x80) {
            // One '_' for a whole UTF-8 sequence: skip its continuation bytes.
            while (i + 1 < fileStem.size() && (static_cast<unsigned char>(fileStem[i + 1]) & 0xC0) == 0x80) ++i;
            out += '_';
        } else if (breaksTextureName(c) || c == '\\' || c == '/' || c == 127) {
            out += '_';
        } else {
            out += static_cast<char>(std::toupper(c));
        }
    }
    return out.empty() ? std::string("_") : out;
}

std::string speciesTextureFolder(const std::filesystem::path& breedPath) {
    std::string ext = breedPath.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".dog" ? "dog" : "cat";
}

std::string libraryTextureName(std::string_view resourceName) {
    return "\\art\\textures\\" + std::string(resourceName) + ".bmp";
}

std::string breedTextureName(const std::filesystem::path& breedPath, std::string_view textureFolder,
                             std::string_view resourceName) {
    return "\\ptzfiles\\" + speciesTextureFolder(breedPath) + "\\" + std::string(textureFolder) + "\\" +
           std::string(resourceName) + ".bmp";
}

std::string readBreedTextureFolder(const std::filesystem::path& breedPath) {
    try {
        const ResourceModule module = ResourceModule::load(breedPath);
        const std::uint32_t block = TStringtabledecoder::blockOf(kTextureFolderString);
        const ResourceLeaf* leaf = module.tree.find(kRtString, block, kLanguageUsEnglish);
        if (leaf == nullptr) return {};
        ByteReader in(leaf->data, "string table");
        TStringtabledecoder table(block);
        table.read(in);
        return table.get(kTextureFolderString);
    } catch (const Error&) {
        return {};
    }
}

}  // namespace furloom
