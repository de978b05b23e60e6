#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace furloom {

class ByteReader;

// One 72-byte record of a breed's sprite resource (RT_RCDATA 1003).
struct TSpriteRC {
    std::string firstText;   // 8-bit text, at most 32 bytes are stored
    std::string secondText;
    std::array<std::uint8_t, 4> trailing{};  // never interpreted, written back as read
    std::uint16_t id = 0;    // the breed ID lives in the low 16 bits of the stored field
};

// The sprite resource: a 32-bit record count and the records back to back.
class TSpriteRCdecoder {
public:
    static constexpr std::size_t kRecordSize = 72;
    static constexpr std::size_t kTextSize = 32;

    // Empties the list, then reads the count and the records from the reader's
    // position. A count the data cannot hold raises FormatError before any
    // record is read, so a damaged count never invents records.
    void read(ByteReader& in);
    // Appends the count and every record.
    void write(std::vector<std::uint8_t>& out) const;

    std::vector<std::unique_ptr<TSpriteRC>> records;
};

}  // namespace furloom
