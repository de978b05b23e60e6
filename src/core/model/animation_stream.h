#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "common/byte_reader.h"

namespace furloom {

// The game's animation files are read the way the game's own tools wrote and
// read them: a read that runs past the end delivers only the bytes that exist,
// and whatever was not delivered stays zero. Truncated files therefore load
// (as zeros) instead of failing. Every byte is still fetched through the
// bounds-checked ByteReader, so nothing outside the data is ever touched.
class ZeroFillReader {
public:
    explicit ZeroFillReader(std::span<const std::uint8_t> data) : reader_(data, "animation data") {}

    // Any position is allowed, also past the end (reads there deliver nothing).
    void seek(std::size_t offset) { pos_ = offset; }
    std::size_t position() const { return pos_; }
    std::size_t size() const { return reader_.size(); }

    std::uint16_t u16() { return static_cast<std::uint16_t>(read(2)); }
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    std::int32_t i32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(read(4))); }

    // A little-endian value of count (<= 8) bytes at an absolute offset; the
    // bytes past the end count as zero. Does not move.
    std::uint64_t valueAt(std::size_t offset, std::size_t count) const {
        std::size_t available = 0;
        if (offset < reader_.size()) available = std::min(count, reader_.size() - offset);
        std::uint64_t value = 0;
        if (available == 0) return value;
        auto bytes = reader_.slice(offset, available);
        for (std::size_t i = 0; i < available; ++i) value |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
        return value;
    }

private:
    std::uint64_t read(std::size_t count) {
        std::uint64_t value = valueAt(pos_, count);
        pos_ = count > SIZE_MAX - pos_ ? SIZE_MAX : pos_ + count;
        return value;
    }

    ByteReader reader_;
    std::size_t pos_ = 0;
};

}  // namespace furloom
