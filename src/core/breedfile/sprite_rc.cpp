/*
 * Converts sprite records to and from their resource bytes: a 32-bit count, then fixed-size
 * records of two text fields, a 32-bit id and four trailing bytes carried through unchanged.
 * read() and write() follow the same field order, so a change to one needs the other.
 */
#include "breedfile/sprite_rc.h"

#include <algorithm>

#include "common/byte_reader.h"
#include "common/byte_writer.h"
#include "common/errors.h"

namespace furloom {

namespace {

std::string readText(ByteReader& in) {
    const auto raw = in.bytes(TSpriteRCdecoder::kTextSize);
    const auto nul = std::find(raw.begin(), raw.end(), std::uint8_t{0});
    // A text filling the whole field has no terminator; the game reads it as empty.
    if (nul == raw.end()) return {};
    return std::string(raw.begin(), nul);
}

void writeText(std::vector<std::uint8_t>& out, const std::string& text) {
    const std::size_t n = std::min(text.size(), TSpriteRCdecoder::kTextSize);
    out.insert(out.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n));
    // Zeros fill the field, and readText() needs at least one: only texts shorter than kTextSize
    // read back.
    out.insert(out.end(), TSpriteRCdecoder::kTextSize - n, 0);
}


}  // namespace

void TSpriteRCdecoder::read(ByteReader& in) {
    records.clear();
    const std::uint32_t count = in.u32();
    // Dividing avoids the overflow that count * kRecordSize could hit. With room for 3 records, a
    // count of 3 passes and 4 raises.
    if (count > in.remaining() / kRecordSize)
        throw FormatError("The sprite resource announces " + std::to_string(count) + " records but holds only " +
                          std::to_string(in.remaining() / kRecordSize));
    for (std::uint32_t i = 0; i < count; ++i) {
        auto rec = std::make_unique<TSpriteRC>();
        rec->firstText = readText(in);
        rec->secondText = readText(in);
        // Only the low 16 bits are kept: 0x00120005 becomes 5 and is written back as 0x00000005.
        rec->id = static_cast<std::uint16_t>(in.u32() & 0xFFFF);
        const auto tail = in.bytes(4);
        std::copy(tail.begin(), tail.end(), rec->trailing.begin());
        records.push_back(std::move(rec));
    }
}

void TSpriteRCdecoder::write(std::vector<std::uint8_t>& out) const {
    ByteWriter(out).u32(static_cast<std::uint32_t>(records.size()));
    for (const auto& rec : records) {
        writeText(out, rec->firstText);
        writeText(out, rec->secondText);
        ByteWriter(out).u32(rec->id);
        out.insert(out.end(), rec->trailing.begin(), rec->trailing.end());
    }
}

}  // namespace furloom
