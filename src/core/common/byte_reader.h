#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/errors.h"

namespace furloom {

// The one way binary input is read: every access is checked against the end of
// the data, and running past it raises FormatError naming what was being read.
// Values are little-endian, as in every format the game uses.
class ByteReader {
public:
    ByteReader() = default;
    explicit ByteReader(std::span<const std::uint8_t> data, std::string_view what = "data")
        : data_(data), what_(what) {}

    std::size_t size() const { return data_.size(); }
    std::size_t position() const { return pos_; }
    std::size_t remaining() const { return data_.size() - pos_; }
    bool atEnd() const { return pos_ >= data_.size(); }
    std::span<const std::uint8_t> data() const { return data_; }

    void seek(std::size_t offset) {
        if (offset > data_.size()) fail(offset, 0);
        pos_ = offset;
    }
    void skip(std::size_t count) {
        require(count);
        pos_ += count;
    }
    // True when [offset, offset + count) lies inside the data (overflow-safe).
    bool contains(std::size_t offset, std::size_t count) const {
        return offset <= data_.size() && count <= data_.size() - offset;
    }

    std::uint8_t u8() { require(1); return data_[pos_++]; }
    std::uint16_t u16() {
        require(2);
        std::uint16_t v = static_cast<std::uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
        pos_ += 2;
        return v;
    }
    std::uint32_t u32() {
        require(4);
        std::uint32_t v = static_cast<std::uint32_t>(data_[pos_]) |
                          (static_cast<std::uint32_t>(data_[pos_ + 1]) << 8) |
                          (static_cast<std::uint32_t>(data_[pos_ + 2]) << 16) |
                          (static_cast<std::uint32_t>(data_[pos_ + 3]) << 24);
        pos_ += 4;
        return v;
    }
    std::uint64_t u64() {
        std::uint64_t lo = u32();
        std::uint64_t hi = u32();
        return lo | (hi << 32);
    }
    std::int8_t i8() { return static_cast<std::int8_t>(u8()); }
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }

    // A view of the next count bytes; advances past them.
    std::span<const std::uint8_t> bytes(std::size_t count) {
        require(count);
        auto s = data_.subspan(pos_, count);
        pos_ += count;
        return s;
    }
    // A view of [offset, offset + count) without moving; checked.
    std::span<const std::uint8_t> slice(std::size_t offset, std::size_t count) const {
        if (!contains(offset, count)) fail(offset, count);
        return data_.subspan(offset, count);
    }
    // A reader over [offset, offset + count), for nested structures.
    ByteReader sub(std::size_t offset, std::size_t count) const {
        return ByteReader(slice(offset, count), what_);
    }

    // Reads at an absolute offset without moving.
    std::uint16_t u16At(std::size_t offset) const { ByteReader r(slice(offset, 2), what_); return r.u16(); }
    std::uint32_t u32At(std::size_t offset) const { ByteReader r(slice(offset, 4), what_); return r.u32(); }

private:
    void require(std::size_t count) const {
        if (count > remaining()) fail(pos_, count);
    }
    [[noreturn]] void fail(std::size_t offset, std::size_t count) const {
        throw FormatError(std::string(what_) + " is truncated or damaged (needed " + std::to_string(count) +
                          " bytes at offset " + std::to_string(offset) + " of " + std::to_string(data_.size()) +
                          ")");
    }

    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
    std::string what_ = "data";
};

}  // namespace furloom
