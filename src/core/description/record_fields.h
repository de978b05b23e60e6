#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "description/text_utils.h"

namespace furloom {

// The fields of a record's data text, as splitFieldViews cuts them, with the
// integers among them already read. A load reads hundreds of thousands of
// records, nearly all plain numbers; splitting them byte by byte and then
// converting each field took about half of the load, mostly in jumps
// mispredicted at every field's end, which reading a whole line's bytes at
// once avoids.
//
// integer(i) answers exactly as parseInteger of the field's text does,
// errors included: a field that is not a plain integer is handed to it, as
// every field asked for as a real is to parseReal.
class RecordFields {
public:
    // Reads data. The views point into data or into this object's own
    // storage, and stay valid until the next read. When data lies in a
    // larger text that may be read up to readableEnd, the bytes after data
    // are read in place rather than from a copy of data.
    void read(std::string_view data, const char* readableEnd = nullptr);

    std::size_t size() const { return count_; }
    std::string_view operator[](std::size_t index) const {
        return plain_ ? plainField(index) : general_[index];
    }
    std::int32_t integer(std::size_t index) const {
        if (plain_ && ((plainIntegers_ >> index) & 1) != 0) return plainValue_[index];
        return parseInteger((*this)[index]);
    }
    float real(std::size_t index) const { return parseReal((*this)[index]); }

private:
    // A bit for every byte of data read at once. Records of the game's own
    // files space their fields widely (a "Ballz Info" line runs to 80 bytes
    // and more), so 64 bits are too few where a wider word is at hand; most
    // lines fit 64, which are quicker.
#if defined(__SIZEOF_INT128__)
    __extension__ typedef unsigned __int128 WideMask;
#else
    using WideMask = std::uint64_t;
#endif
    // Data of up to this many bytes is read at once; it holds at most half as
    // many fields, rounded up.
    static constexpr std::size_t kPlainBytes = sizeof(WideMask) * 8 - 1;
    static constexpr std::size_t kPlainFields = (kPlainBytes + 1) / 2;

    // Lines of plain fields (no quote, no NUL, no empty field) of up to as
    // many bytes as Mask has bits, less one: false when the line needs the
    // general split.
    template <class Mask>
    bool readPlain(std::string_view data, const char* readableEnd);
    std::string_view plainField(std::size_t index) const;

    std::size_t count_ = 0;
    bool plain_ = false;
    const char* data_ = nullptr;
    // Fields whose value is in plainValue_: bit i for field i.
    std::uint64_t plainIntegers_ = 0;
    static_assert(kPlainFields <= 64);
    // Of a plain line: bit i is set where a field starts, and where one ends.
    WideMask starts_ = 0;
    WideMask ends_ = 0;
    std::array<std::int32_t, kPlainFields> plainValue_{};
    std::vector<std::string_view> general_;
    std::deque<std::string> storage_;
};

}  // namespace furloom
