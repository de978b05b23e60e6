#include "breedfile/pe_rebuild.h"

#include <algorithm>
#include <string>

#include "breedfile/pe_image.h"
#include "breedfile/resource_tree.h"
#include "common/byte_reader.h"
#include "common/byte_writer.h"
#include "common/errors.h"

namespace furloom {

namespace {

constexpr std::size_t kSectionRowSize = 40;
constexpr std::size_t kMaxSections = 96;  // as PeImage accepts
constexpr std::size_t kDebugEntrySize = 28;
constexpr std::uint32_t kInitializedData = 0x00000040;
constexpr std::uint32_t kMemRead = 0x40000000;

[[noreturn]] void cannotRewrite(const std::string& why) {
    throw Error("Cannot rewrite the module's resources: " + why);
}

std::uint64_t alignUp(std::uint64_t v, std::uint64_t a) { return (v + a - 1) / a * a; }

std::uint32_t get32(const std::vector<std::uint8_t>& b, std::size_t at) { return ByteReader(b, "module").u32At(at); }
void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) { ByteWriter(b).u32At(at, v); }
void put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) { ByteWriter(b).u16At(at, v); }

// The file is rewritten as: [0, cutStart) unchanged, then the new block, then
// [cutEnd, end) unchanged; file offsets at or past cutEnd shift by delta.
struct Splice {
    std::uint64_t cutStart = 0;
    std::uint64_t cutEnd = 0;
    std::int64_t delta = 0;

    bool moves(std::uint32_t offset) const { return offset != 0 && offset >= cutEnd; }
    std::uint32_t map(std::uint32_t offset) const {
        if (!moves(offset)) return offset;
        const std::int64_t moved = static_cast<std::int64_t>(offset) + delta;
        if (moved < 0 || moved > 0xFFFFFFFFll) cannotRewrite("a file offset leaves the 32-bit range");
        return static_cast<std::uint32_t>(moved);
    }
};

}  // namespace

std::vector<std::uint8_t> rebuildModuleResources(std::span<const std::uint8_t> file, const PeImage& image,
                                                 const ResourceTree& tree) {
    const auto& sections = image.sections();
    const std::uint32_t fa = image.fileAlignment();
    const std::uint32_t sa = image.sectionAlignment();
    if (image.dataDirectories().size() <= PeImage::kResourceDirectory)
        cannotRewrite("it has no resource data directory");

    // Raw data of the sections, in file order, must lie in the file without overlapping;
    // otherwise moving one of them could tear another.
    std::vector<std::size_t> byFile;
    for (std::size_t i = 0; i < sections.size(); ++i)
        if (sections[i].sizeOfRawData != 0) byFile.push_back(i);
    std::sort(byFile.begin(), byFile.end(),
              [&](std::size_t a, std::size_t b) { return sections[a].pointerToRawData < sections[b].pointerToRawData; });
    std::uint64_t rawEnd = 0;
    std::uint64_t firstRaw = file.size();
    for (std::size_t i : byFile) {
        const auto& s = sections[i];
        if (s.pointerToRawData < rawEnd) cannotRewrite("sections overlap in the file");
        if (std::uint64_t{s.pointerToRawData} + s.sizeOfRawData > file.size())
            cannotRewrite("section '" + s.name + "' is cut short");
        rawEnd = std::uint64_t{s.pointerToRawData} + s.sizeOfRawData;
        firstRaw = std::min<std::uint64_t>(firstRaw, s.pointerToRawData);
    }
    if (firstRaw < image.sectionTableOffset() + kSectionRowSize * sections.size())
        cannotRewrite("section data overlaps the headers");
    std::uint64_t imageEnd = 0;
    for (const auto& s : sections) imageEnd = std::max(imageEnd, alignUp(std::uint64_t{s.virtualAddress} + s.mappedSize(), sa));

    const PeDataDirectory rd = image.dataDirectory(PeImage::kResourceDirectory);
    const auto rsrcIndex = image.sectionOfRva(rd.rva);

    // In place when the resource directory starts its section and the new size
    // fits before the next section's address. The size does not depend on
    // where the section goes, so the bytes are made once, straight into the
    // new file.
    const std::size_t resourcesSize = tree.serializedSize();
    bool inPlace = false;
    std::uint32_t newRva = 0;
    if (rd.rva != 0 && rsrcIndex && sections[*rsrcIndex].virtualAddress == rd.rva &&
        sections[*rsrcIndex].sizeOfRawData != 0) {
        const auto& rs = sections[*rsrcIndex];
        // No other section may share the addresses the grown section takes.
        const std::uint64_t newEnd = rs.virtualAddress + alignUp(std::max<std::uint64_t>(resourcesSize, 1), sa);
        inPlace = newEnd <= 0x100000000ull;
        for (std::size_t i = 0; i < sections.size(); ++i) {
            if (i == *rsrcIndex) continue;
            const std::uint64_t start = sections[i].virtualAddress;
            const std::uint64_t end = start + sections[i].mappedSize();
            if (start < newEnd && end > rs.virtualAddress) inPlace = false;
        }
        newRva = rs.virtualAddress;
    }
    if (!inPlace) {
        if (imageEnd > 0xFFFFFFFFull) cannotRewrite("no address is left for a new section");
        if (sections.size() >= kMaxSections) cannotRewrite("it has too many sections");
        newRva = static_cast<std::uint32_t>(imageEnd);
    }
    const std::uint64_t newRaw = alignUp(resourcesSize, fa);

    Splice splice;
    std::uint64_t blockPad = 0;
    if (inPlace) {
        const auto& rs = sections[*rsrcIndex];
        splice.cutStart = rs.pointerToRawData;
        splice.cutEnd = std::uint64_t{rs.pointerToRawData} + rs.sizeOfRawData;
    } else {
        const std::size_t newRowAt = image.sectionTableOffset() + kSectionRowSize * sections.size();
        // After every section's data; a module with none gets it after the headers.
        std::uint64_t insertAt = rawEnd;
        if (insertAt < newRowAt + kSectionRowSize) insertAt = image.sizeOfHeaders();
        if (insertAt < newRowAt + kSectionRowSize || insertAt > file.size())
            cannotRewrite("the headers leave no place for a new section");
        splice.cutStart = splice.cutEnd = insertAt;
        blockPad = alignUp(insertAt, fa) - insertAt;
        if (newRowAt + kSectionRowSize > std::min<std::uint64_t>(firstRaw, image.sizeOfHeaders()))
            cannotRewrite("the headers have no room for another section");
        for (std::size_t i = newRowAt; i < newRowAt + kSectionRowSize; ++i)
            if (file[i] != 0) cannotRewrite("the space after the section table is in use");
    }
    splice.delta = static_cast<std::int64_t>(blockPad + newRaw) -
                   static_cast<std::int64_t>(splice.cutEnd - splice.cutStart);
    const std::int64_t newSize = static_cast<std::int64_t>(file.size()) + splice.delta;
    if (newSize > 0xFFFFFFFFll) cannotRewrite("the module would exceed 4 GB");

    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(newSize));
    out.insert(out.end(), file.begin(), file.begin() + static_cast<std::ptrdiff_t>(splice.cutStart));
    out.insert(out.end(), blockPad, 0);
    const std::size_t resourcesAt = out.size();
    tree.serializeInto(out, newRva);
    out.insert(out.end(), newRaw - resourcesSize, 0);
    out.insert(out.end(), file.begin() + static_cast<std::ptrdiff_t>(splice.cutEnd), file.end());

    // Section rows.
    std::uint32_t initializedDelta = 0;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const std::size_t row = sections[i].headerOffset;
        if (sections[i].sizeOfRawData != 0) put32(out, row + 20, splice.map(get32(out, row + 20)));
        put32(out, row + 24, splice.map(get32(out, row + 24)));  // relocations (objects only)
        put32(out, row + 28, splice.map(get32(out, row + 28)));  // line numbers
    }
    if (inPlace) {
        const auto& rs = sections[*rsrcIndex];
        put32(out, rs.headerOffset + 8, static_cast<std::uint32_t>(resourcesSize));
        put32(out, rs.headerOffset + 16, static_cast<std::uint32_t>(newRaw));
        if (rs.characteristics & kInitializedData)
            initializedDelta = static_cast<std::uint32_t>(newRaw) - rs.sizeOfRawData;
    } else {
        const std::size_t row = image.sectionTableOffset() + kSectionRowSize * sections.size();
        std::fill(out.begin() + static_cast<std::ptrdiff_t>(row),
                  out.begin() + static_cast<std::ptrdiff_t>(row + kSectionRowSize), 0);
        const char name[] = ".rsrc";
        for (std::size_t i = 0; i < sizeof(name) - 1; ++i) out[row + i] = static_cast<std::uint8_t>(name[i]);
        put32(out, row + 8, static_cast<std::uint32_t>(resourcesSize));
        put32(out, row + 12, newRva);
        put32(out, row + 16, static_cast<std::uint32_t>(newRaw));
        put32(out, row + 20, static_cast<std::uint32_t>(resourcesAt));
        put32(out, row + 36, kInitializedData | kMemRead);
        put16(out, image.fileHeaderOffset() + 2, static_cast<std::uint16_t>(sections.size() + 1));
        initializedDelta = static_cast<std::uint32_t>(newRaw);
        imageEnd = alignUp(std::uint64_t{newRva} + resourcesSize, sa);
    }
    if (inPlace) {
        imageEnd = 0;
        for (std::size_t i = 0; i < sections.size(); ++i) {
            const std::uint64_t vsize = i == *rsrcIndex ? resourcesSize : sections[i].mappedSize();
            imageEnd = std::max(imageEnd, alignUp(std::uint64_t{sections[i].virtualAddress} + vsize, sa));
        }
    }
    imageEnd = std::max(imageEnd, alignUp(image.sizeOfHeaders(), sa));

    // COFF symbol table.
    const std::size_t symbolsAt = image.fileHeaderOffset() + 8;
    put32(out, symbolsAt, splice.map(get32(out, symbolsAt)));

    // Optional header.
    const std::size_t opt = image.optionalHeaderOffset();
    put32(out, opt + 8, get32(out, opt + 8) + initializedDelta);
    put32(out, opt + 56, static_cast<std::uint32_t>(imageEnd));
    const std::size_t dirs = image.dataDirectoryOffset();
    put32(out, dirs + 8 * PeImage::kResourceDirectory, newRva);
    put32(out, dirs + 8 * PeImage::kResourceDirectory + 4, static_cast<std::uint32_t>(resourcesSize));
    if (image.dataDirectories().size() > PeImage::kSecurityDirectory) {
        const std::size_t at = dirs + 8 * PeImage::kSecurityDirectory;  // a file offset, not an address
        put32(out, at, splice.map(get32(out, at)));
    }

    // Debug directory entries point at their data by file offset.
    const PeDataDirectory dd = image.dataDirectory(PeImage::kDebugDirectory);
    if (dd.rva != 0 && dd.size != 0) {
        const auto oldAt = image.rvaToFileOffset(dd.rva, dd.size);
        if (oldAt && !(*oldAt >= splice.cutStart && *oldAt < splice.cutEnd)) {
            const std::size_t at = splice.map(static_cast<std::uint32_t>(*oldAt));
            ByteReader check(out, "debug directory");
            check.slice(at, dd.size);
            for (std::size_t e = 0; e + kDebugEntrySize <= dd.size; e += kDebugEntrySize) {
                const std::size_t field = at + e + 24;
                put32(out, field, splice.map(get32(out, field)));
            }
        }
    }

    if (image.checksum() != 0) put32(out, image.checksumOffset(), computePeChecksum(out, image.checksumOffset()));
    return out;
}

}  // namespace furloom
