#pragma once
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/errors.h"

namespace furloom {

// The one way binary output is written, the counterpart of ByteReader: values
// are little-endian, as in every format the game uses. Writes go to the
// current position of a byte vector, overwriting what is there and growing
// the vector at its end; the position starts at the end, so a fresh writer
// appends. The At forms patch a value already written without moving, and
// refuse an offset outside the data.
class ByteWriter {
public:
    explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out), pos_(out.size()) {}

    std::size_t position() const { return pos_; }
    std::size_t size() const { return out_.size(); }
    // Moves to offset; a gap past the end is filled with zeros.
    void seek(std::size_t offset) {
        if (offset > out_.size()) out_.resize(offset, 0);
        pos_ = offset;
    }

    void u8(std::uint8_t v) { put(v, 1); }
    void u16(std::uint16_t v) { put(v, 2); }
    void u32(std::uint32_t v) { put(v, 4); }
    void i16(std::int16_t v) { u16(static_cast<std::uint16_t>(v)); }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void bytes(std::span<const std::uint8_t> data) {
        makeRoom(data.size());
        std::copy(data.begin(), data.end(), out_.begin() + static_cast<std::ptrdiff_t>(pos_));
        pos_ += data.size();
    }
    void zeros(std::size_t count) {
        makeRoom(count);
        std::fill_n(out_.begin() + static_cast<std::ptrdiff_t>(pos_), count, std::uint8_t{0});
        pos_ += count;
    }

    void u16At(std::size_t offset, std::uint16_t v) { putAt(offset, v, 2); }
    void u32At(std::size_t offset, std::uint32_t v) { putAt(offset, v, 4); }

private:
    void makeRoom(std::size_t count) {
        if (count > out_.size() - pos_) out_.resize(pos_ + count);
    }
    void put(std::uint32_t v, std::size_t count) {
        makeRoom(count);
        for (std::size_t i = 0; i < count; ++i) out_[pos_ + i] = static_cast<std::uint8_t>(v >> (8 * i));
        pos_ += count;
    }
    void putAt(std::size_t offset, std::uint32_t v, std::size_t count) {
        if (offset > out_.size() || count > out_.size() - offset) {
            throw Error("A write of " + std::to_string(count) + " bytes at offset " + std::to_string(offset) +
                        " lies outside the " + std::to_string(out_.size()) + " bytes written");
        }
        for (std::size_t i = 0; i < count; ++i) out_[offset + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }

    std::vector<std::uint8_t>& out_;
    std::size_t pos_;
};

}  // namespace furloom
