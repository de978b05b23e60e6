#include "description/record_fields.h"

#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "description/text_utils.h"

namespace furloom {

namespace {

// Bytes read in text order as a little-endian word, on any machine.
template <class Word>
Word littleEndianWord(const char* bytes) {
    Word word = 0;
    std::memcpy(&word, bytes, sizeof word);
    if constexpr (std::endian::native == std::endian::big) {
        Word swapped = 0;
        for (std::size_t i = 0; i < sizeof word; ++i) swapped = (swapped << 8) | ((word >> (8 * i)) & 0xFF);
        word = swapped;
    }
    return word;
}

// Where the n bytes of a data text at bytes (readable in 16-byte chunks past
// them) are blanks, commas and bytes only the general split reads (a quote
// starts a field that may hold separators; a NUL ends the data). Bit i stands
// for byte i; bits past the data are left to the caller to clear.
template <class Mask>
struct ByteMasks {
    Mask blank = 0;
    Mask comma = 0;
    Mask special = 0;
};

#if defined(__SSE2__)
template <class Mask>
ByteMasks<Mask> classifyBytes(const char* bytes, std::size_t n) {
    ByteMasks<Mask> masks;
    const __m128i space = _mm_set1_epi8(' ');
    const __m128i commaByte = _mm_set1_epi8(',');
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i nul = _mm_setzero_si128();
    for (std::size_t offset = 0; offset < n; offset += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + offset));
        // Unsigned "at most a space": the larger of the byte and a space is the space.
        const __m128i blank = _mm_cmpeq_epi8(_mm_max_epu8(v, space), space);
        const __m128i special = _mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, nul));
        const auto bits = [](__m128i m) { return static_cast<Mask>(static_cast<unsigned>(_mm_movemask_epi8(m))); };
        masks.blank |= bits(blank) << offset;
        masks.comma |= bits(_mm_cmpeq_epi8(v, commaByte)) << offset;
        masks.special |= bits(special) << offset;
    }
    return masks;
}
#else
// Byte classes of the plain reader. A quote starts a field that may hold
// separators and a NUL ends the data: both are left to the general split.
constexpr std::uint8_t kBlank = 1;
constexpr std::uint8_t kComma = 2;
constexpr std::uint8_t kSpecial = 4;

constexpr std::array<std::uint8_t, 256> kClasses = [] {
    std::array<std::uint8_t, 256> table{};
    table[0] = kSpecial;
    for (int c = 1; c <= 32; ++c) table[static_cast<std::size_t>(c)] = kBlank;
    table[static_cast<unsigned char>(',')] = kComma;
    table[static_cast<unsigned char>('"')] = kSpecial;
    return table;
}();

template <class Mask>
ByteMasks<Mask> classifyBytes(const char* bytes, std::size_t n) {
    ByteMasks<Mask> masks;
    for (std::size_t i = 0; i < n; ++i) {
        const Mask c = kClasses[static_cast<unsigned char>(bytes[i])];
        masks.blank |= (c & kBlank) << i;
        masks.comma |= ((c >> 1) & 1) << i;
        masks.special |= ((c >> 2) & 1) << i;
    }
    return masks;
}
#endif

// The value of the count decimal digits at bytes, which may be read 4 or 8
// bytes long, and whether they are 1 to 8 digits indeed; without a branch
// per digit, so fields of varying length cost no mispredicted jump. The
// digits go to the top of a word with '0's below them, so the first one is
// the most significant whatever the count.
struct Digits {
    std::uint32_t value;
    bool valid;
};

Digits fourDigits(const char* bytes, std::size_t count) {
    std::uint32_t word = littleEndianWord<std::uint32_t>(bytes);
    // A byte below '0' borrows from the byte after it, which is then either
    // past the field (and shifted out) or no digit itself.
    word -= 0x30303030u;
    const std::uint64_t digits = (static_cast<std::uint64_t>(word) << (32 - 8 * count)) & 0xFFFFFFFFull;
    // A byte that was not '0'..'9' is now above 9 (or wrapped past 127).
    const bool allDigits = (((digits + 0x76767676u) | digits) & 0x80808080u) == 0;
    std::uint64_t value = (digits * 10 + (digits >> 8)) & 0x00FF00FFu;
    value = (value * 100 + (value >> 16)) & 0xFFFFu;
    return {static_cast<std::uint32_t>(value), count != 0 && allDigits};
}

Digits eightDigits(const char* bytes, std::size_t count) {
    std::uint64_t word = littleEndianWord<std::uint64_t>(bytes);
    const std::size_t pad = 8 - count;
    word = (word << (8 * pad)) | (0x3030303030303030ull & ((1ull << (8 * pad)) - 1));
    word -= 0x3030303030303030ull;
    const bool allDigits = (((word + 0x7676767676767676ull) | word) & 0x8080808080808080ull) == 0;
    word = (word * 10 + (word >> 8)) & 0x00FF00FF00FF00FFull;
    word = (word * 100 + (word >> 16)) & 0x0000FFFF0000FFFFull;
    word = (word * 10000 + (word >> 32)) & 0xFFFFFFFFull;
    return {static_cast<std::uint32_t>(word), allDigits};
}

// Most fields are a few digits: four at a time, else eight, else none (nine
// and more are left to parseInteger, which checks the range).
Digits readDigits(const char* bytes, std::size_t count) {
    if (count <= 4) return fourDigits(bytes, count);
    if (count <= 8) return eightDigits(bytes, count);
    return {0, false};
}

// The index of the lowest set bit of a mask that has one.
template <class Mask>
std::size_t lowestBit(Mask mask) {
    if constexpr (sizeof(Mask) == sizeof(std::uint64_t)) {
        return static_cast<std::size_t>(std::countr_zero(mask));
    } else {
        const auto low = static_cast<std::uint64_t>(mask);
        return low != 0 ? static_cast<std::size_t>(std::countr_zero(low))
                        : 64 + static_cast<std::size_t>(std::countr_zero(static_cast<std::uint64_t>(mask >> 64)));
    }
}

}  // namespace

void RecordFields::read(std::string_view data, const char* readableEnd) {
    if (data.size() < 64) {
        plain_ = readPlain<std::uint64_t>(data, readableEnd);
    } else {
        plain_ = data.size() <= kPlainBytes && readPlain<WideMask>(data, readableEnd);
    }
    if (plain_) return;
    splitFieldViews(data, general_, storage_);
    count_ = general_.size();
}

template <class Mask>
bool RecordFields::readPlain(std::string_view data, const char* readableEnd) {
    const std::size_t n = data.size();
    // Chunks and fields are read up to 16 bytes past the data. In place when
    // the text allows: a copy just written and read back at other offsets
    // stalls the loads, which cost more than all the rest.
    constexpr std::ptrdiff_t kReadPast = 16;
    alignas(16) char copy[sizeof(Mask) * 8 + kReadPast];
    const char* bytes = data.data();
    if (readableEnd == nullptr || readableEnd - (data.data() + n) < kReadPast) {
        if (n != 0) std::memcpy(copy, data.data(), n);
        std::memset(copy + n, 0, kReadPast);
        bytes = copy;
    }
    const ByteMasks<Mask> masks = classifyBytes<Mask>(bytes, n);
    const Mask inData = (static_cast<Mask>(1) << n) - 1;
    if ((masks.special & inData) != 0) return false;
    const Mask comma = masks.comma & inData;
    const Mask field = ~(masks.blank | comma) & inData;
    // The general split reads a comma with no field before it in its run of
    // separators as an empty field: only runs of at most one comma, none
    // before the first field, are plain. In each run the blanks before its
    // first comma carry an added run start up to that comma, so the commas
    // left over are the second ones of their runs.
    const Mask separators = ~field & inData;
    const Mask runStarts = separators & ~(separators << 1);
    const Mask firstCommas = ((separators & ~comma) + runStarts) & comma;
    const Mask beforeFirstField = field == 0 ? inData : (field & (~field + 1)) - 1;
    if ((comma & ~firstCommas) != 0 || (comma & beforeFirstField) != 0) return false;

    data_ = data.data();
    Mask starts = field & ~(field << 1);
    Mask ends = field & ~(field >> 1);
    starts_ = starts;
    ends_ = ends;
    std::uint64_t integers = 0;
    std::size_t count = 0;
    while (starts != 0) {
        const std::size_t start = lowestBit(starts);
        const std::size_t end = lowestBit(ends) + 1;
        starts &= starts - 1;
        ends &= ends - 1;
        const std::size_t negative = bytes[start] == '-' ? 1 : 0;
        const Digits digits = readDigits(bytes + start + negative, end - start - negative);
        const auto sign = static_cast<std::uint32_t>(0) - static_cast<std::uint32_t>(negative);
        plainValue_[count] = static_cast<std::int32_t>((digits.value ^ sign) + static_cast<std::uint32_t>(negative));
        integers |= static_cast<std::uint64_t>(digits.valid) << count;
        ++count;
    }
    plainIntegers_ = integers;
    count_ = count;
    return true;
}

std::string_view RecordFields::plainField(std::size_t index) const {
    // Only fields that are not plain integers are looked up, so the bits of
    // the starts and ends before them are dropped one by one.
    WideMask starts = starts_;
    WideMask ends = ends_;
    for (std::size_t k = 0; k < index; ++k) {
        starts &= starts - 1;
        ends &= ends - 1;
    }
    const std::size_t start = lowestBit(starts);
    const std::size_t end = lowestBit(ends) + 1;
    return {data_ + start, end - start};
}

}  // namespace furloom
