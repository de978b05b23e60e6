/*
 * Turns the list of recent paths into length-prefixed bytes and back. Both directions must agree
 * on the layout: {"ab"} becomes 01 00 00 00, 02 00 00 00, 61 62.
 */
#include "common/recent_files_codec.h"

#include "common/byte_reader.h"
#include "common/errors.h"

namespace furloom {

namespace {

void putI32(std::vector<std::uint8_t>& out, std::int32_t value) {
    // Shifting the unsigned form sends out the low byte first: 258 gives 02 01 00 00.
    const auto v = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

}  // namespace

std::vector<std::uint8_t> encodeRecentFiles(const std::vector<std::string>& paths) {
    std::vector<std::uint8_t> out;
    putI32(out, static_cast<std::int32_t>(paths.size()));
    for (const auto& p : paths) {
        putI32(out, static_cast<std::int32_t>(p.size()));
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

std::vector<std::string> decodeRecentFiles(std::span<const std::uint8_t> data) {
    ByteReader reader(data, "the recent files list");
    const std::int32_t count = reader.i32();
    if (count < 0) throw FormatError("the recent files list has a negative entry count");
    std::vector<std::string> paths;
    // No space is reserved from count, which is only a claim of the data; bytes left after the
    // last entry are ignored.
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t length = reader.i32();
        // Checked before the cast, which would turn a negative length into a huge size.
        if (length < 0) throw FormatError("the recent files list has an entry of negative length");
        const auto bytes = reader.bytes(static_cast<std::size_t>(length));
        paths.emplace_back(bytes.begin(), bytes.end());
    }
    return paths;
}

}  // namespace furloom
