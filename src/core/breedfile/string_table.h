#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace furloom {

class ByteReader;
class ResourceUpdate;

// One block of a module's string table (RT_STRING): 16 strings, stored as
// UTF-16 and held here in the game's 8-bit code page (Windows-1252).
class TStringtabledecoder {
public:
    static constexpr std::size_t kSlots = 16;

    explicit TStringtabledecoder(std::uint32_t block) : block_(block) {}
    // The block that holds a string identifier.
    static std::uint32_t blockOf(std::uint32_t id) { return id / 16 + 1; }

    std::uint32_t block() const { return block_; }
    // Reads the 16 entries; each string is cut at its first NUL.
    void read(ByteReader& in);
    // Appends the 16 entries; raises Error for a string over 65535 code units.
    void write(std::vector<std::uint8_t>& out) const;

    // Both raise Error "ID not in current table" for an id of another block.
    const std::string& get(std::uint32_t id) const;
    void set(std::uint32_t id, std::string text);

private:
    std::size_t slotOf(std::uint32_t id) const;

    std::uint32_t block_;
    std::array<std::string, kSlots> strings_;
};

// String lookup: one string of a breed's string table, through the given open
// update or, when handle is null, by reading breedPath (for reading only,
// without a lock). An empty string when the block or the file is missing.
std::string lookupString(std::uint32_t id, ResourceUpdate* handle, const std::filesystem::path& breedPath);

}  // namespace furloom
