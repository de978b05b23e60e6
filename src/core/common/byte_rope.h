#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

namespace furloom {

// The bytes of a file about to be written, as a sequence of pieces: views of
// bytes that live elsewhere (the old file's, a resource's), runs of zeros, and
// small buffers of its own. A module rewrite is made this way so that the new
// file goes to disk straight from the bytes it is made of, without first
// copying all of them into one buffer. Patching a value copies only the bytes
// it touches into a buffer of the rope's own.
//
// The viewed bytes must stay alive and unchanged for as long as the rope.
class ByteRope {
public:
    std::size_t size() const { return size_; }

    void appendView(std::span<const std::uint8_t> bytes);
    void appendZeros(std::size_t count);
    // Takes the bytes into the rope's own keeping.
    void appendOwned(std::vector<std::uint8_t> bytes);

    std::uint8_t byteAt(std::size_t offset) const;
    std::uint16_t u16At(std::size_t offset) const;
    std::uint32_t u32At(std::size_t offset) const;
    // Little-endian patches of bytes already appended; Error outside the rope.
    void putU16At(std::size_t offset, std::uint16_t value);
    void putU32At(std::size_t offset, std::uint32_t value);
    // [offset, offset + count) as bytes of the rope's own that may be changed.
    std::span<std::uint8_t> writable(std::size_t offset, std::size_t count);

    // The pieces in order, for a gathered write; empty pieces are left out.
    std::vector<std::span<const std::uint8_t>> pieces() const;
    std::vector<std::uint8_t> toVector() const;

private:
    struct Piece {
        const std::uint8_t* data;
        std::size_t size;
        std::uint8_t* own;  // data, writable, when the bytes are the rope's; else null
    };

    void append(Piece piece);
    // The index of the piece that holds offset (offset < size()).
    std::size_t pieceAt(std::size_t offset) const;
    void checkRange(std::size_t offset, std::size_t count) const;

    std::vector<Piece> pieces_;
    std::vector<std::size_t> starts_;  // where each piece begins in the rope
    std::deque<std::vector<std::uint8_t>> owned_;  // a deque: buffers never move
    std::size_t size_ = 0;
};

}  // namespace furloom
