/*
 * Builds a long run of bytes from pieces that either view memory held elsewhere or point into
 * buffers the rope keeps. Appending adds pieces at the end; patches go through writable, which
 * gives a range a buffer of its own when it cannot be changed in place. pieces_ and starts_ run in
 * parallel, starts_ holding each piece's offset in the whole, and size_ is the sum of the piece
 * sizes.
 */
#include "common/byte_rope.h"

#include <algorithm>
#include <array>
#include <string>

#include "common/errors.h"

namespace furloom {

namespace {

// Runs of zeros are views of this block: file and section alignment pads are
// never longer than 64 KB, and longer runs take several pieces.
constexpr std::size_t kZeroBlock = 64 * 1024;
constexpr std::array<std::uint8_t, kZeroBlock> kZeros{};

}  // namespace

// Empty pieces are left out so that the offsets in starts_ strictly increase, which the binary
// search in pieceAt relies on.
void ByteRope::append(Piece piece) {
    if (piece.size == 0) return;
    starts_.push_back(size_);
    pieces_.push_back(piece);
    size_ += piece.size;
}

// The bytes are not copied, so they must outlive the rope's use of them. The null third field
// marks the piece as read-only, and writable copies before changing it.
void ByteRope::appendView(std::span<const std::uint8_t> bytes) { append({bytes.data(), bytes.size(), nullptr}); }

void ByteRope::appendZeros(std::size_t count) {
    while (count > 0) {
        // 150000 zeros become pieces of 65536, 65536 and 18928 bytes, all viewing the same block.
        const std::size_t n = std::min(count, kZeroBlock);
        append({kZeros.data(), n, nullptr});
        count -= n;
    }
}

void ByteRope::appendOwned(std::vector<std::uint8_t> bytes) {
    if (bytes.empty()) return;
    // The piece points into the kept vector's buffer, so that vector must not grow or be freed
    // while the piece is in use.
    auto& kept = owned_.emplace_back(std::move(bytes));
    append({kept.data(), kept.size(), kept.data()});
}

// Finds the last piece that starts at or before offset: with starts 0, 10 and 30, offset 10 gives
// piece 1 and offset 29 does too. Needs a non-empty rope and an offset already checked against
// size_.
std::size_t ByteRope::pieceAt(std::size_t offset) const {
    const auto it = std::upper_bound(starts_.begin(), starts_.end(), offset);
    return static_cast<std::size_t>(it - starts_.begin()) - 1;
}

void ByteRope::checkRange(std::size_t offset, std::size_t count) const {
    // Compares count with the space left instead of adding it to offset, since the sum could wrap
    // around and pass.
    if (offset > size_ || count > size_ - offset) {
        throw Error("A patch of " + std::to_string(count) + " bytes at offset " + std::to_string(offset) +
                    " lies outside the " + std::to_string(size_) + " bytes written");
    }
}

std::uint8_t ByteRope::byteAt(std::size_t offset) const {
    checkRange(offset, 1);
    const std::size_t i = pieceAt(offset);
    return pieces_[i].data[offset - starts_[i]];
}

std::uint16_t ByteRope::u16At(std::size_t offset) const {
    checkRange(offset, 2);
    // Put together byte by byte, because the two bytes may lie in different pieces.
    return static_cast<std::uint16_t>(byteAt(offset) | (byteAt(offset + 1) << 8));
}

std::uint32_t ByteRope::u32At(std::size_t offset) const {
    checkRange(offset, 4);
    return static_cast<std::uint32_t>(u16At(offset)) | (static_cast<std::uint32_t>(u16At(offset + 2)) << 16);
}

void ByteRope::putU16At(std::size_t offset, std::uint16_t value) {
    auto bytes = writable(offset, 2);
    bytes[0] = static_cast<std::uint8_t>(value);
    bytes[1] = static_cast<std::uint8_t>(value >> 8);
}

void ByteRope::putU32At(std::size_t offset, std::uint32_t value) {
    auto bytes = writable(offset, 4);
    for (std::size_t i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Returns count contiguous bytes that may be changed, whatever pieces they were spread over. The
// rope's length and the bytes around the range stay the same.
std::span<std::uint8_t> ByteRope::writable(std::size_t offset, std::size_t count) {
    checkRange(offset, count);
    if (count == 0) return {};
    const std::size_t first = pieceAt(offset);
    const std::size_t last = pieceAt(offset + count - 1);
    // One owned piece covers the whole range, so it can be changed in place and repeated patches
    // there need no new buffer.
    if (first == last && pieces_[first].own != nullptr)
        return {pieces_[first].own + (offset - starts_[first]), count};

    // Copy the range into a buffer of its own and let it take the place of
    // what it covers; the pieces it cuts keep their outer parts.
    std::vector<std::uint8_t> copy;
    copy.reserve(count);
    for (std::size_t i = first; i <= last; ++i) {
        const std::size_t from = std::max(offset, starts_[i]);
        const std::size_t to = std::min(offset + count, starts_[i] + pieces_[i].size);
        copy.insert(copy.end(), pieces_[i].data + (from - starts_[i]), pieces_[i].data + (to - starts_[i]));
    }
    auto& kept = owned_.emplace_back(std::move(copy));
    // Patching 2 bytes at offset 4 of a 10-byte view leaves a head of 4 bytes, the 2 copied bytes
    // and a tail of 4 that starts at 6. Head and tail keep their piece's own pointer or null, so a
    // viewed part stays read-only.
    const Piece head{pieces_[first].data, offset - starts_[first], pieces_[first].own};
    const std::size_t tailFrom = offset + count - starts_[last];
    const Piece tail{pieces_[last].data + tailFrom, pieces_[last].size - tailFrom,
                     pieces_[last].own != nullptr ? pieces_[last].own + tailFrom : nullptr};
    std::vector<Piece> replacement;
    if (head.size != 0) replacement.push_back(head);
    replacement.push_back({kept.data(), kept.size(), kept.data()});
    if (tail.size != 0) replacement.push_back(tail);
    pieces_.erase(pieces_.begin() + static_cast<std::ptrdiff_t>(first),
                  pieces_.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    pieces_.insert(pieces_.begin() + static_cast<std::ptrdiff_t>(first), replacement.begin(), replacement.end());
    starts_.resize(pieces_.size());
    // Pieces before first have not moved; the offsets from there on are rebuilt because the number
    // of pieces may have changed. size_ stays as it is, the new pieces covering exactly the bytes
    // of the old.
    std::size_t at = first == 0 ? 0 : starts_[first - 1] + pieces_[first - 1].size;
    for (std::size_t i = first; i < pieces_.size(); ++i) {
        starts_[i] = at;
        at += pieces_[i].size;
    }
    return {kept.data(), kept.size()};
}

// The spans view the rope's memory without copying. Take them after the last patch: a patch that
// replaces a piece does not show in a list fetched earlier.
std::vector<std::span<const std::uint8_t>> ByteRope::pieces() const {
    std::vector<std::span<const std::uint8_t>> out;
    out.reserve(pieces_.size());
    for (const Piece& p : pieces_) out.emplace_back(p.data, p.size);
    return out;
}

std::vector<std::uint8_t> ByteRope::toVector() const {
    std::vector<std::uint8_t> out;
    out.reserve(size_);
    for (const Piece& p : pieces_) out.insert(out.end(), p.data, p.data + p.size);
    return out;
}

}  // namespace furloom
