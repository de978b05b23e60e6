/*
 * Converts 16-string blocks between their stored form, a 16-bit length and then that many UTF-16
 * units per entry, and Windows-1252 text. lookupString derives the block from the id, copies its
 * bytes from an open update or from a module read off the disk, and hands them to a table built
 * for that same block number, since slotOf refuses an id of another block.
 */
#include "breedfile/string_table.h"

#include <optional>

#include "breedfile/codepage_1252.h"
#include "breedfile/resource_id.h"
#include "breedfile/resource_module.h"
#include "breedfile/resource_update.h"
#include "common/byte_reader.h"
#include "common/errors.h"

namespace furloom {

std::size_t TStringtabledecoder::slotOf(std::uint32_t id) const {
    // Blocks count from 1: id 1000 belongs to block 1000 / 16 + 1 = 63 and sits in slot 1000 % 16
    // = 8.
    if (blockOf(id) != block_) throw Error("ID not in current table");
    return id % 16;
}

const std::string& TStringtabledecoder::get(std::uint32_t id) const { return strings_[slotOf(id)]; }

void TStringtabledecoder::set(std::uint32_t id, std::string text) { strings_[slotOf(id)] = std::move(text); }

void TStringtabledecoder::read(ByteReader& in) {
    for (auto& s : strings_) {
        const std::uint16_t count = in.u16();
        std::u16string units;
        units.reserve(count);
        for (std::uint16_t i = 0; i < count; ++i) units.push_back(static_cast<char16_t>(in.u16()));
        s = utf16ToCp1252(units);
        // All units were consumed above, so cutting the text still leaves the reader at the next
        // entry's length.
        const auto nul = s.find('\0');
        if (nul != std::string::npos) s.resize(nul);
    }
}

void TStringtabledecoder::write(std::vector<std::uint8_t>& out) const {
    for (const auto& s : strings_) {
        const std::u16string units = cp1252ToUtf16(s);
        // The length field has 16 bits: 65536 units would be stored as 0, and a reader would take
        // the text for the entries that follow.
        if (units.size() > 0xFFFF) throw Error("A string table entry is longer than 65535 characters");
        out.push_back(static_cast<std::uint8_t>(units.size()));
        out.push_back(static_cast<std::uint8_t>(units.size() >> 8));
        for (char16_t u : units) {
            out.push_back(static_cast<std::uint8_t>(u));
            out.push_back(static_cast<std::uint8_t>(u >> 8));
        }
    }
}

std::string lookupString(std::uint32_t id, ResourceUpdate* handle, const std::filesystem::path& breedPath) {
    const std::uint32_t block = TStringtabledecoder::blockOf(id);
    std::vector<std::uint8_t> copy;
    if (handle != nullptr) {
        const auto data = handle->get(kRtString, block, kLanguageUsEnglish);
        if (!data) return {};
        // A copy of our own: the handle's bytes end with it.
        copy.assign(data->begin(), data->end());
    } else {
        // Looking needs no update handle: the file is only read, never locked.
        std::optional<ResourceModule> module;
        // A load that raises Error gives an empty string; a truncated block still raises, from
        // table.read below.
        try {
            module = ResourceModule::load(breedPath);
        } catch (const Error&) {
            return {};
        }
        const ResourceLeaf* leaf = module->tree.find(kRtString, block, kLanguageUsEnglish);
        if (leaf == nullptr) return {};
        copy = leaf->data.toVector();
    }
    ByteReader in(copy, "string table");
    TStringtabledecoder table(block);
    table.read(in);
    return table.get(id);
}

}  // namespace furloom
