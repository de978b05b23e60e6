/*
 * Judges whether a module read from a breed file can be rewritten, and builds a rewritable copy
 * when it cannot. Both paths rest on checkModuleRewritable, which raises an Error naming the
 * obstacle: moduleDamage turns that into text for the warning, while salvageModule lets it through
 * once it has filled in missing section data. The list of unreadable resources is carried along as
 * part of the damage or of what is lost.
 */
#include "breedfile/module_salvage.h"

#include <algorithm>
#include <cstring>

#include "breedfile/pe_rebuild.h"
#include "common/errors.h"

namespace furloom {

namespace {

// A breed file completed beyond this is not a cut-short breed but a damaged
// header claiming sections no breed has.
constexpr std::uint64_t kMaxCompletedSize = 64ull << 20;

// The message of a refused rewrite without its lead-in.
std::string rewriteCause(const Error& e) {
    // Only a message that starts with the lead-in is shortened; other errors pass through whole.
    std::string why = e.what();
    const std::string lead = "Cannot rewrite the module's resources: ";
    if (why.rfind(lead, 0) == 0) why.erase(0, lead.size());
    return why;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : "; ") + p;
    return out;
}

}  // namespace

// The check stops at its first objection, so at most one layout reason follows the unreadable
// resources.
std::vector<std::string> moduleDamage(const ResourceModule& module) {
    std::vector<std::string> damage = module.unreadable;
    try {
        checkModuleRewritable(*module.bytes, module.image, module.tree);
    } catch (const Error& e) {
        damage.push_back(rewriteCause(e));
    }
    return damage;
}

std::optional<std::string> damagedBreedWarning(const std::filesystem::path& breedPath, const ResourceModule& module) {
    const std::vector<std::string> damage = moduleDamage(module);
    if (damage.empty()) return std::nullopt;
    return "The breed file '" + breedPath.filename().string() + "' is damaged (" + joined(damage) +
           "). Save cannot write into it; use Save As to write a new breed file from everything that could be read.";
}

SalvagedModule salvageModule(const ResourceModule& damaged) {
    SalvagedModule out;
    out.lost = damaged.unreadable;
    const PeImage& image = damaged.image;
    const std::span<const std::uint8_t> bytes = *damaged.bytes;
    // Finds where the file would end if each section had all its raw data. The sums are 64-bit
    // because offset plus size can exceed 32 bits in a damaged header.
    std::uint64_t rawEnd = bytes.size();
    for (const auto& s : image.sections())
        if (s.sizeOfRawData != 0) rawEnd = std::max(rawEnd, std::uint64_t{s.pointerToRawData} + s.sizeOfRawData);
    // If nothing is missing, the result shares the original bytes and no copy is made.
    SharedBytes whole = damaged.bytes;
    if (rawEnd > bytes.size()) {
        // Checked before the buffer is allocated, so a wild size in a header cannot demand
        // gigabytes.
        if (rawEnd > kMaxCompletedSize)
            throw Error("The breed file's sections claim " + std::to_string(rawEnd) +
                        " bytes, far more than a breed file holds: its headers are damaged");
        const auto resources = image.sectionOfRva(image.dataDirectory(PeImage::kResourceDirectory).rva);
        for (std::size_t i = 0; i < image.sections().size(); ++i) {
            const PeSection& s = image.sections()[i];
            const std::uint64_t end = std::uint64_t{s.pointerToRawData} + s.sizeOfRawData;
            if (s.sizeOfRawData == 0 || end <= bytes.size() || (resources && *resources == i)) continue;
            // Counts only the bytes past the end of the file. With 5000 bytes present, a section
            // at 4096 of size 2048 ends at 6144 and lacks 1144; one starting at 8192 lacks all
            // 2048, which is why the larger of the two starts is subtracted.
            const std::uint64_t missing = end - std::max<std::uint64_t>(s.pointerToRawData, bytes.size());
            out.lost.push_back("the last " + std::to_string(missing) + " bytes of section '" + s.name +
                               "' were missing and are written as zeros");
        }
        auto completed = std::make_shared<ByteBuffer>(static_cast<std::size_t>(rawEnd));
        std::copy(bytes.begin(), bytes.end(), completed->data());
        std::memset(completed->data() + bytes.size(), 0, completed->size() - bytes.size());
        whole = std::move(completed);
    }
    // The image is parsed again from the completed bytes, and the unreadable list starts empty
    // because those losses are already in lost.
    out.module = ResourceModule{PeImage::parse(*whole), damaged.tree.clone(), whole, {}};
    // Has to run after the completion, since a cut-short section is itself a reason for refusal.
    // What still raises here, such as overlapping sections, cannot be mended with zeros.
    checkModuleRewritable(*out.module.bytes, out.module.image, out.module.tree);
    return out;
}

}  // namespace furloom
