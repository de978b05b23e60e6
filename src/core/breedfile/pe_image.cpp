#include "breedfile/pe_image.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "common/byte_reader.h"
#include "common/errors.h"

namespace furloom {

namespace {

constexpr std::uint16_t kMagicPe32 = 0x10B;
constexpr std::uint16_t kMagicPe32Plus = 0x20B;
constexpr std::size_t kSectionRowSize = 40;
// The loader refuses more; a larger count in a file means damage, not a module.
constexpr std::uint16_t kMaxSections = 96;

[[noreturn]] void notAModule(const std::string& why) { throw FormatError("Not a Windows module: " + why); }

}  // namespace

PeImage PeImage::parse(std::span<const std::uint8_t> file, bool cutShortAccepted) {
    ByteReader r(file, "module");
    if (file.size() < 64 || r.u16At(0) != 0x5A4D) notAModule("no MZ header");
    const std::uint32_t peOffset = r.u32At(0x3C);
    if (!r.contains(peOffset, 24) || r.u32At(peOffset) != 0x00004550) notAModule("no PE header");

    PeImage img;
    img.fileHeaderOffset_ = peOffset + 4;
    r.seek(img.fileHeaderOffset_);
    r.skip(2);  // machine
    const std::uint16_t sectionCount = r.u16();
    r.skip(4);  // time stamp
    img.pointerToSymbolTable_ = r.u32();
    r.skip(4);  // symbol count
    const std::uint16_t optionalSize = r.u16();
    r.skip(2);  // characteristics
    img.optionalHeaderOffset_ = r.position();
    if (sectionCount > kMaxSections) notAModule("too many sections (" + std::to_string(sectionCount) + ")");

    ByteReader opt = r.sub(img.optionalHeaderOffset_, optionalSize);
    const std::uint16_t magic = opt.u16();
    if (magic == kMagicPe32) img.pe32Plus_ = false;
    else if (magic == kMagicPe32Plus) img.pe32Plus_ = true;
    else notAModule("unknown optional header");
    const std::size_t dirCountOffset = img.pe32Plus_ ? 108 : 92;
    if (optionalSize < dirCountOffset + 4) notAModule("optional header too small");
    img.sectionAlignment_ = opt.u32At(32);
    img.fileAlignment_ = opt.u32At(36);
    img.sizeOfHeaders_ = opt.u32At(60);
    img.checksum_ = opt.u32At(64);
    const std::uint32_t dirCount = opt.u32At(dirCountOffset);
    img.dataDirectoryOffset_ = img.optionalHeaderOffset_ + dirCountOffset + 4;
    if (dirCount > 16 || (optionalSize - dirCountOffset - 4) / 8 < dirCount)
        notAModule("bad data directory count");
    for (std::uint32_t i = 0; i < dirCount; ++i) {
        const std::size_t at = dirCountOffset + 4 + 8 * i;
        img.dataDirectories_.push_back({opt.u32At(at), opt.u32At(at + 4)});
    }
    const auto powerOfTwo = [](std::uint32_t v) { return v != 0 && (v & (v - 1)) == 0; };
    if (!powerOfTwo(img.fileAlignment_) || !powerOfTwo(img.sectionAlignment_) || img.fileAlignment_ > 0x10000)
        notAModule("bad alignment");

    img.sectionTableOffset_ = img.optionalHeaderOffset_ + optionalSize;
    ByteReader table = r.sub(img.sectionTableOffset_, kSectionRowSize * sectionCount);
    for (std::uint16_t i = 0; i < sectionCount; ++i) {
        PeSection s;
        s.headerOffset = img.sectionTableOffset_ + kSectionRowSize * i;
        auto name = table.bytes(8);
        for (auto c : name) {
            if (c == 0) break;
            s.name.push_back(static_cast<char>(c));
        }
        s.virtualSize = table.u32();
        s.virtualAddress = table.u32();
        s.sizeOfRawData = table.u32();
        s.pointerToRawData = table.u32();
        table.skip(12);  // relocations, line numbers, their counts
        s.characteristics = table.u32();
        if (s.sizeOfRawData != 0 && !r.contains(s.pointerToRawData, s.sizeOfRawData)) {
            // Linkers round the last section's raw size up past a file cut short by
            // a stripper; the loader accepts that, so do we, but only what is there.
            if (s.pointerToRawData > file.size() && !cutShortAccepted)
                notAModule("section '" + s.name + "' lies outside the file");
        }
        if (static_cast<std::uint64_t>(s.virtualAddress) + s.mappedSize() > 0xFFFFFFFFull)
            notAModule("section '" + s.name + "' has an impossible address");
        img.sections_.push_back(std::move(s));
    }
    return img;
}

std::optional<std::size_t> PeImage::sectionOfRva(std::uint32_t rva) const {
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        const auto& s = sections_[i];
        if (rva >= s.virtualAddress && rva - s.virtualAddress < s.mappedSize()) return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> PeImage::rvaToFileOffset(std::uint32_t rva, std::uint32_t size) const {
    for (const auto& s : sections_) {
        if (rva < s.virtualAddress) continue;
        const std::uint64_t delta = rva - s.virtualAddress;
        if (delta + size <= s.sizeOfRawData) return static_cast<std::size_t>(s.pointerToRawData + delta);
    }
    return std::nullopt;
}

namespace {

// The plain sum of the little-endian 16-bit words of the file that bytes are
// part of, bytes starting at the file offset start: a byte at an even offset
// counts as a low byte, at an odd one as a high byte.
std::uint64_t wordSum(std::span<const std::uint8_t> bytes, std::size_t start) {
    std::uint64_t sum = 0;
    const std::uint8_t* p = bytes.data();
    std::size_t n = bytes.size();
    if (n != 0 && start % 2 != 0) {
        sum += static_cast<std::uint32_t>(*p) << 8;
        ++p;
        --n;
    }
    const std::size_t pairs = n / 2;
    // Every word summed as it is, in one plain loop the compiler vectorises;
    // plain sums can be corrected by subtraction afterwards.
    if constexpr (std::endian::native == std::endian::little) {
        for (std::size_t i = 0; i < pairs; ++i) {
            std::uint16_t word = 0;
            std::memcpy(&word, p + 2 * i, sizeof word);
            sum += word;
        }
    } else {
        for (std::size_t i = 0; i < pairs; ++i)
            sum += static_cast<std::uint32_t>(p[2 * i]) | (static_cast<std::uint32_t>(p[2 * i + 1]) << 8);
    }
    if (n % 2 != 0) sum += p[n - 1];
    return sum;
}

}  // namespace

std::uint32_t computePeChecksum(std::span<const std::uint8_t> file, std::size_t checksumOffset) {
    const std::span<const std::uint8_t> pieces[] = {file};
    return computePeChecksum(pieces, checksumOffset);
}

std::uint32_t computePeChecksum(std::span<const std::span<const std::uint8_t>> pieces, std::size_t checksumOffset) {
    std::uint64_t sum = 0;
    std::size_t at = 0;
    for (const auto& piece : pieces) {
        sum += wordSum(piece, at);
        // The checksum field counts as zero: what its bytes added comes off.
        const std::size_t from = std::max(at, checksumOffset);
        const std::size_t to = std::min(at + piece.size(), checksumOffset + 4);
        for (std::size_t k = from; k < to; ++k)
            sum -= static_cast<std::uint64_t>(piece[k - at]) << (k % 2 != 0 ? 8 : 0);
        at += piece.size();
    }
    // Folding the carries once at the end gives the same 16-bit sum as folding per word.
    while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<std::uint32_t>(sum + at);
}

}  // namespace furloom
