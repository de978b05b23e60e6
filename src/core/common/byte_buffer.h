#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace furloom {

// A block of bytes read from a file, made without zero-filling: the read
// overwrites every byte kept, and on these machines touching a fresh page
// twice (once to clear it, once to fill it) is what a large read costs most.
class ByteBuffer {
public:
    // count bytes whose values are unset until written.
    explicit ByteBuffer(std::size_t count) : data_(count == 0 ? nullptr : new std::uint8_t[count]), size_(count) {}
    explicit ByteBuffer(std::span<const std::uint8_t> bytes) : ByteBuffer(bytes.size()) {
        std::copy(bytes.begin(), bytes.end(), data_.get());
    }

    std::uint8_t* data() { return data_.get(); }
    const std::uint8_t* data() const { return data_.get(); }
    std::size_t size() const { return size_; }
    std::span<std::uint8_t> span() { return {data_.get(), size_}; }
    std::span<const std::uint8_t> span() const { return {data_.get(), size_}; }
    operator std::span<const std::uint8_t>() const { return span(); }  // NOLINT: a buffer is its bytes

    // Keeps the first count bytes (a file that was shorter than announced).
    void shrink(std::size_t count) { size_ = std::min(size_, count); }

private:
    std::unique_ptr<std::uint8_t[]> data_;
    std::size_t size_;
};

// A file's bytes as read, shared by everything that views them (a module's
// resources are views of its file), and never changed once read.
using SharedBytes = std::shared_ptr<const ByteBuffer>;

}  // namespace furloom
