#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace furloom {

// One row of a module's section table.
struct PeSection {
    std::string name;  // up to 8 bytes, NULs dropped
    std::uint32_t virtualSize = 0;
    std::uint32_t virtualAddress = 0;
    std::uint32_t sizeOfRawData = 0;
    std::uint32_t pointerToRawData = 0;
    std::uint32_t characteristics = 0;
    std::size_t headerOffset = 0;  // where the row sits in the file

    // Old linkers leave the virtual size 0 and mean the raw size.
    std::uint32_t mappedSize() const { return virtualSize != 0 ? virtualSize : sizeOfRawData; }
};

struct PeDataDirectory {
    std::uint32_t rva = 0;
    std::uint32_t size = 0;
};

// The headers of a PE32 or PE32+ module, read through bounded reads. Parsing
// checks what later code relies on: header sizes, section rows inside the
// headers, raw data inside the file. It never looks at code.
class PeImage {
public:
    // Raises FormatError naming what is wrong. With cutShortAccepted, a
    // section whose raw data starts past the end of a file cut short is
    // taken too (a damaged module read for rescue); its data is simply not there.
    static PeImage parse(std::span<const std::uint8_t> file, bool cutShortAccepted = false);

    bool isPe32Plus() const { return pe32Plus_; }
    std::size_t fileHeaderOffset() const { return fileHeaderOffset_; }          // COFF header, after "PE\0\0"
    std::size_t optionalHeaderOffset() const { return optionalHeaderOffset_; }
    std::size_t sectionTableOffset() const { return sectionTableOffset_; }
    std::size_t dataDirectoryOffset() const { return dataDirectoryOffset_; }
    std::size_t checksumOffset() const { return optionalHeaderOffset_ + 64; }
    std::uint32_t fileAlignment() const { return fileAlignment_; }
    std::uint32_t sectionAlignment() const { return sectionAlignment_; }
    std::uint32_t sizeOfHeaders() const { return sizeOfHeaders_; }
    std::uint32_t checksum() const { return checksum_; }
    std::uint32_t pointerToSymbolTable() const { return pointerToSymbolTable_; }

    const std::vector<PeSection>& sections() const { return sections_; }
    const std::vector<PeDataDirectory>& dataDirectories() const { return dataDirectories_; }
    PeDataDirectory dataDirectory(std::size_t index) const {
        return index < dataDirectories_.size() ? dataDirectories_[index] : PeDataDirectory{};
    }

    // The section whose mapped range holds rva, if any.
    std::optional<std::size_t> sectionOfRva(std::uint32_t rva) const;
    // File offset of [rva, rva + size) when it lies wholly inside one section's raw data.
    std::optional<std::size_t> rvaToFileOffset(std::uint32_t rva, std::uint32_t size) const;

    static constexpr std::size_t kResourceDirectory = 2;
    static constexpr std::size_t kSecurityDirectory = 4;
    static constexpr std::size_t kDebugDirectory = 6;

private:
    bool pe32Plus_ = false;
    std::size_t fileHeaderOffset_ = 0;
    std::size_t optionalHeaderOffset_ = 0;
    std::size_t sectionTableOffset_ = 0;
    std::size_t dataDirectoryOffset_ = 0;
    std::uint32_t fileAlignment_ = 0;
    std::uint32_t sectionAlignment_ = 0;
    std::uint32_t sizeOfHeaders_ = 0;
    std::uint32_t checksum_ = 0;
    std::uint32_t pointerToSymbolTable_ = 0;
    std::vector<PeSection> sections_;
    std::vector<PeDataDirectory> dataDirectories_;
};

// The optional header's checksum of a file image: 16-bit one's-complement-style
// sum of the file with the checksum field counted as zero, plus the file length.
std::uint32_t computePeChecksum(std::span<const std::uint8_t> file, std::size_t checksumOffset);
// The same for a file given as pieces in order.
std::uint32_t computePeChecksum(std::span<const std::span<const std::uint8_t>> pieces, std::size_t checksumOffset);

}  // namespace furloom
