#include "breedfile/description_resource.h"

#include <mutex>

#include "breedfile/resource_id.h"
#include "breedfile/resource_module.h"
#include "breedfile/resource_update.h"
#include "description/text_utils.h"

namespace furloom {

namespace {

std::mutex& nameMutex() {
    static std::mutex m;
    return m;
}
std::u16string& nameStorage() {
    static std::u16string name;
    return name;
}

}  // namespace

std::optional<std::u16string> chooseDescriptionName(const std::vector<std::u16string>& names) {
    for (const auto& n : names) {
        if (upperCase(n).find(u"PUP") == std::u16string::npos) return n;
    }
    return std::nullopt;
}

std::u16string currentDescriptionName() {
    std::lock_guard lock(nameMutex());
    return nameStorage();
}

void setCurrentDescriptionName(std::u16string name) {
    std::lock_guard lock(nameMutex());
    nameStorage() = std::move(name);
}

std::vector<std::uint8_t> readDescriptionBytes(const std::filesystem::path& breedPath) {
    const auto chosen = chooseDescriptionName(listResourceNames(breedPath, kDescriptionType));
    if (chosen) setCurrentDescriptionName(*chosen);
    auto handle = ResourceUpdate::begin(breedPath);
    if (!handle) throw eBreedinUse();
    // Without a qualifying name there is nothing to get, whatever the old name was.
    const auto data = chosen ? handle->get(kDescriptionType, *chosen, kLanguageUsEnglish) : std::nullopt;
    if (!data) throw Error("GetResourceW fail");
    std::vector<std::uint8_t> bytes(data->begin(), data->end());
    // Reading must not rewrite the user's file: the handle ends with discard.
    handle->discard();
    return bytes;
}

std::vector<std::string> readDescription(const std::filesystem::path& breedPath) {
    const auto bytes = readDescriptionBytes(breedPath);
    return splitIntoLines(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void writeDescriptionBytes(const std::filesystem::path& breedPath, const std::u16string& name,
                           std::span<const std::uint8_t> bytes) {
    auto handle = ResourceUpdate::begin(breedPath);
    if (!handle) throw eBreedinUse();
    if (!handle->update(kDescriptionType, name, kLanguageUsEnglish, bytes))
        throw Error("Couldn't store the description in '" + breedPath.string() + "'");
    handle->commit();
}

void writeDescriptionBytes(const std::filesystem::path& breedPath, std::span<const std::uint8_t> bytes) {
    const std::u16string name = currentDescriptionName();
    // An empty name would add a nameless entry the game never reads.
    if (name.empty()) throw Error("GetResourceW fail");
    writeDescriptionBytes(breedPath, name, bytes);
}

void writeDescription(const std::filesystem::path& breedPath, const std::vector<std::string>& lines) {
    const std::string text = joinLinesCrLf(lines);
    writeDescriptionBytes(breedPath, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace furloom
