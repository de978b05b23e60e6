/*
 * Replaces the resource section of a PE module by cutting the file at one place and splicing new
 * bytes in. planRewrite checks the layout and settles everything that depends on it: reuse of the
 * old section or an added last one, the cut, and how far later file offsets move.
 * rebuildModuleResourcesInPieces then lays out the output from that plan and patches the headers,
 * sending file offsets through the one map in Splice. checkModuleRewritable runs the planning step
 * alone.
 */
#include "breedfile/pe_rebuild.h"

#include <algorithm>
#include <optional>
#include <string>

#include "breedfile/pe_image.h"
#include "breedfile/resource_tree.h"
#include "common/errors.h"

namespace furloom {

namespace {

// Fields of a row are patched by their fixed offsets: 8 virtual size, 12 address, 16 raw size, 20
// raw data offset, 36 characteristics.
constexpr std::size_t kSectionRowSize = 40;
constexpr std::size_t kMaxSections = 96;  // as PeImage accepts
// The last four bytes of an entry, at offset 24, hold the file offset of its debug data.
constexpr std::size_t kDebugEntrySize = 28;
constexpr std::uint32_t kInitializedData = 0x00000040;
constexpr std::uint32_t kMemRead = 0x40000000;

[[noreturn]] void cannotRewrite(const std::string& why) {
    throw Error("Cannot rewrite the module's resources: " + why);
}

// Dividing instead of masking means a need not be a power of two, but it must not be zero. For
// example alignUp(0x1201, 0x200) gives 0x1400, and a value already aligned is returned as it is.
std::uint64_t alignUp(std::uint64_t v, std::uint64_t a) { return (v + a - 1) / a * a; }

// The file is rewritten as: [0, cutStart) unchanged, then the new block, then
// [cutEnd, end) unchanged; file offsets at or past cutEnd shift by delta.
struct Splice {
    std::uint64_t cutStart = 0;
    std::uint64_t cutEnd = 0;
    std::int64_t delta = 0;

    // Zero in these header fields means that there is nothing to point at, so it must stay zero
    // wherever the cut lies.
    bool moves(std::uint32_t offset) const { return offset != 0 && offset >= cutEnd; }
    std::uint32_t map(std::uint32_t offset) const {
        if (!moves(offset)) return offset;
        // With cutEnd 0x3000 and delta 0x200, offset 0x3000 becomes 0x3200 while 0x2FFF stays. The
        // sum is signed and 64 bits wide because delta is negative when the new block is smaller
        // than what it replaces.
        const std::int64_t moved = static_cast<std::int64_t>(offset) + delta;
        if (moved < 0 || moved > 0xFFFFFFFFll) cannotRewrite("a file offset leaves the 32-bit range");
        return static_cast<std::uint32_t>(moved);
    }
};

// Where the new resource section goes and what moves, for resources of a given size.
struct RewritePlan {
    std::optional<std::size_t> rsrcIndex;  // the section holding the old resources
    bool inPlace = false;
    std::uint32_t newRva = 0;
    std::size_t resourcesSize = 0;
    std::uint64_t newRaw = 0;    // the section's raw size: resourcesSize aligned
    std::uint64_t blockPad = 0;  // zeros before a new last section
    std::uint64_t imageEnd = 0;  // SizeOfImage before the change
    std::uint64_t headerEnd = 0;  // every header field the rewrite patches lies before it
    Splice splice;
};

// Takes just the size of the resources, since the placement depends on nothing else about them.
// The result holds good only for the file that image was parsed from.
RewritePlan planRewrite(std::span<const std::uint8_t> file, const PeImage& image, std::size_t resourcesSize) {
    const auto& sections = image.sections();
    const std::uint32_t fa = image.fileAlignment();
    const std::uint32_t sa = image.sectionAlignment();
    if (image.dataDirectories().size() <= PeImage::kResourceDirectory)
        cannotRewrite("it has no resource data directory");

    // Raw data of the sections, in file order, must lie in the file without overlapping;
    // otherwise moving one of them could tear another.
    std::vector<std::size_t> byFile;
    // A section without raw data takes no room in the file, so its raw pointer says nothing and
    // must not count as an overlap.
    for (std::size_t i = 0; i < sections.size(); ++i)
        if (sections[i].sizeOfRawData != 0) byFile.push_back(i);
    std::sort(byFile.begin(), byFile.end(),
              [&](std::size_t a, std::size_t b) { return sections[a].pointerToRawData < sections[b].pointerToRawData; });
    std::uint64_t rawEnd = 0;
    std::uint64_t firstRaw = file.size();
    for (std::size_t i : byFile) {
        const auto& s = sections[i];
        // With the sections sorted by file offset, comparing with the end of the one before finds
        // every overlap. Sections that merely touch are accepted.
        if (s.pointerToRawData < rawEnd) cannotRewrite("sections overlap in the file");
        if (std::uint64_t{s.pointerToRawData} + s.sizeOfRawData > file.size())
            cannotRewrite("section '" + s.name + "' is cut short");
        rawEnd = std::uint64_t{s.pointerToRawData} + s.sizeOfRawData;
        firstRaw = std::min<std::uint64_t>(firstRaw, s.pointerToRawData);
    }
    const std::uint64_t tableEnd = image.sectionTableOffset() + kSectionRowSize * sections.size();
    // When no section has raw data, firstRaw is still the file size, so this then asks that the
    // section table itself ends inside the file.
    if (firstRaw < tableEnd) cannotRewrite("section data overlaps the headers");

    RewritePlan plan;
    plan.resourcesSize = resourcesSize;
    for (const auto& s : sections)
        plan.imageEnd = std::max(plan.imageEnd, alignUp(std::uint64_t{s.virtualAddress} + s.mappedSize(), sa));

    const PeDataDirectory rd = image.dataDirectory(PeImage::kResourceDirectory);
    plan.rsrcIndex = image.sectionOfRva(rd.rva);

    // In place when the resource directory starts its section and the new size
    // fits before the next section's address.
    if (rd.rva != 0 && plan.rsrcIndex && sections[*plan.rsrcIndex].virtualAddress == rd.rva &&
        sections[*plan.rsrcIndex].sizeOfRawData != 0) {
        const auto& rs = sections[*plan.rsrcIndex];
        // No other section may share the addresses the grown section takes.
        const std::uint64_t newEnd = rs.virtualAddress + alignUp(std::max<std::uint64_t>(resourcesSize, 1), sa);
        // The end is rounded up because sections are mapped in aligned steps: 0x2345 bytes at
        // 0x5000 with alignment 0x1000 reach up to 0x8000. A section that starts exactly there
        // does not stand in the way.
        plan.inPlace = newEnd <= 0x100000000ull;
        for (std::size_t i = 0; i < sections.size(); ++i) {
            if (i == *plan.rsrcIndex) continue;
            const std::uint64_t start = sections[i].virtualAddress;
            const std::uint64_t end = start + sections[i].mappedSize();
            if (start < newEnd && end > rs.virtualAddress) plan.inPlace = false;
        }
        plan.newRva = rs.virtualAddress;
    }
    if (!plan.inPlace) {
        // A new section starts at the end of the image, which must still be a 32-bit address.
        if (plan.imageEnd > 0xFFFFFFFFull) cannotRewrite("no address is left for a new section");
        if (sections.size() >= kMaxSections) cannotRewrite("it has too many sections");
        plan.newRva = static_cast<std::uint32_t>(plan.imageEnd);
    }
    plan.newRaw = alignUp(resourcesSize, fa);

    Splice& splice = plan.splice;
    plan.headerEnd = tableEnd;
    if (plan.inPlace) {
        const auto& rs = sections[*plan.rsrcIndex];
        // The cut takes the whole old raw range, padding included, so nothing of the old resources
        // is left behind.
        splice.cutStart = rs.pointerToRawData;
        splice.cutEnd = std::uint64_t{rs.pointerToRawData} + rs.sizeOfRawData;
    } else {
        const std::size_t newRowAt = tableEnd;
        // After every section's data; a module with none gets it after the headers.
        std::uint64_t insertAt = rawEnd;
        // rawEnd is 0 when no section has raw data, and the end of the headers then serves as the
        // insertion point.
        if (insertAt < newRowAt + kSectionRowSize) insertAt = image.sizeOfHeaders();
        if (insertAt < newRowAt + kSectionRowSize || insertAt > file.size())
            cannotRewrite("the headers leave no place for a new section");
        // An empty cut: nothing is removed, and whatever lay at or after insertAt moves behind the
        // new block.
        splice.cutStart = splice.cutEnd = insertAt;
        // The raw data of a section must start at a multiple of the file alignment. With insertAt
        // 0x1234 and alignment 0x200, 0x1CC zeros lead up to 0x1400.
        plan.blockPad = alignUp(insertAt, fa) - insertAt;
        if (newRowAt + kSectionRowSize > std::min<std::uint64_t>(firstRaw, image.sizeOfHeaders()))
            cannotRewrite("the headers have no room for another section");
        // Bytes right behind the table can belong to something else, such as bound import data, so
        // only an all-zero row counts as free. The check above keeps these indexes inside the
        // file.
        for (std::size_t i = newRowAt; i < newRowAt + kSectionRowSize; ++i)
            if (file[i] != 0) cannotRewrite("the space after the section table is in use");
        plan.headerEnd = newRowAt + kSectionRowSize;
    }
    // Bytes put in less bytes taken out: replacing 0x800 raw bytes with 0x600 gives -0x200.
    splice.delta = static_cast<std::int64_t>(plan.blockPad + plan.newRaw) -
                   static_cast<std::int64_t>(splice.cutEnd - splice.cutStart);
    const std::int64_t newSize = static_cast<std::int64_t>(file.size()) + splice.delta;
    if (newSize > 0xFFFFFFFFll) cannotRewrite("the module would exceed 4 GB");
    return plan;
}

}  // namespace

// Runs in a fixed order: plan, lay out the pieces, patch the fields, and compute the checksum
// last. Patches use header offsets from the old file, which stay valid because the cut lies behind
// the headers.
ByteRope rebuildModuleResourcesInPieces(std::span<const std::uint8_t> file, const PeImage& image,
                                        const ResourceTree& tree) {
    const auto& sections = image.sections();
    const std::uint32_t sa = image.sectionAlignment();
    const RewritePlan plan = planRewrite(file, image, tree.serializedSize());
    const Splice& splice = plan.splice;
    const std::size_t resourcesSize = plan.resourcesSize;

    // The headers, which get patched, as bytes of the rope's own; the rest of
    // the old file as views of it.
    ByteRope out;
    const auto cutStart = static_cast<std::size_t>(splice.cutStart);
    const auto headerEnd = static_cast<std::size_t>(std::min<std::uint64_t>(plan.headerEnd, splice.cutStart));
    out.appendOwned(std::vector<std::uint8_t>(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(headerEnd)));
    out.appendView(file.subspan(headerEnd, cutStart - headerEnd));
    out.appendZeros(plan.blockPad);
    // Taken after the padding, so it is the aligned file offset that a new section row needs.
    const std::size_t resourcesAt = out.size();
    // Data entries store image addresses, so the tree has to know the section's final address when
    // it is written.
    tree.serializeInto(out, plan.newRva);
    out.appendZeros(plan.newRaw - resourcesSize);
    out.appendView(file.subspan(static_cast<std::size_t>(splice.cutEnd)));

    // Section rows.
    std::uint32_t initializedDelta = 0;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const std::size_t row = sections[i].headerOffset;
        // In place, the resource section's own offset equals cutStart, which lies before cutEnd,
        // so the map leaves it alone and moves just the sections behind it.
        if (sections[i].sizeOfRawData != 0) out.putU32At(row + 20, splice.map(out.u32At(row + 20)));
        out.putU32At(row + 24, splice.map(out.u32At(row + 24)));  // relocations (objects only)
        out.putU32At(row + 28, splice.map(out.u32At(row + 28)));  // line numbers
    }
    std::uint64_t imageEnd = plan.imageEnd;
    if (plan.inPlace) {
        const auto& rs = sections[*plan.rsrcIndex];
        // The virtual size is the exact byte count, while the raw size is the one rounded up to
        // the file alignment.
        out.putU32At(rs.headerOffset + 8, static_cast<std::uint32_t>(resourcesSize));
        out.putU32At(rs.headerOffset + 16, static_cast<std::uint32_t>(plan.newRaw));
        // The header total counts only sections with this flag. A shrinking section makes the
        // unsigned difference wrap, 0x600 - 0x800 being 0xFFFFFE00, and adding that in 32 bits
        // subtracts 0x200 as needed.
        if (rs.characteristics & kInitializedData)
            initializedDelta = static_cast<std::uint32_t>(plan.newRaw) - rs.sizeOfRawData;
        // Computed afresh instead of raised from the old value, because a last section that shrank
        // must be able to lower the image size.
        imageEnd = 0;
        for (std::size_t i = 0; i < sections.size(); ++i) {
            const std::uint64_t vsize = i == *plan.rsrcIndex ? resourcesSize : sections[i].mappedSize();
            imageEnd = std::max(imageEnd, alignUp(std::uint64_t{sections[i].virtualAddress} + vsize, sa));
        }
    } else {
        const std::size_t row = image.sectionTableOffset() + kSectionRowSize * sections.size();
        auto rowBytes = out.writable(row, kSectionRowSize);
        std::fill(rowBytes.begin(), rowBytes.end(), std::uint8_t{0});
        const char name[] = ".rsrc";
        // Five characters are copied without the NUL; the row was zeroed just before, which pads
        // the 8-byte name field.
        std::copy(name, name + sizeof(name) - 1, rowBytes.begin());
        out.putU32At(row + 8, static_cast<std::uint32_t>(resourcesSize));
        out.putU32At(row + 12, plan.newRva);
        out.putU32At(row + 16, static_cast<std::uint32_t>(plan.newRaw));
        out.putU32At(row + 20, static_cast<std::uint32_t>(resourcesAt));
        out.putU32At(row + 36, kInitializedData | kMemRead);
        out.putU16At(image.fileHeaderOffset() + 2, static_cast<std::uint16_t>(sections.size() + 1));
        initializedDelta = static_cast<std::uint32_t>(plan.newRaw);
        // The new section starts at the old end of the image, so its own end is the new one.
        imageEnd = alignUp(std::uint64_t{plan.newRva} + resourcesSize, sa);
    }
    imageEnd = std::max(imageEnd, alignUp(image.sizeOfHeaders(), sa));

    // COFF symbol table.
    const std::size_t symbolsAt = image.fileHeaderOffset() + 8;
    out.putU32At(symbolsAt, splice.map(out.u32At(symbolsAt)));

    // Optional header.
    const std::size_t opt = image.optionalHeaderOffset();
    // The fields at 8 and 56 have the same offsets in PE32 and PE32+, so no case for the format is
    // needed here.
    out.putU32At(opt + 8, out.u32At(opt + 8) + initializedDelta);
    out.putU32At(opt + 56, static_cast<std::uint32_t>(imageEnd));
    const std::size_t dirs = image.dataDirectoryOffset();
    out.putU32At(dirs + 8 * PeImage::kResourceDirectory, plan.newRva);
    out.putU32At(dirs + 8 * PeImage::kResourceDirectory + 4, static_cast<std::uint32_t>(resourcesSize));
    // A module may declare fewer directories than the usual sixteen, and the bytes past its count
    // are not a directory entry.
    if (image.dataDirectories().size() > PeImage::kSecurityDirectory) {
        const std::size_t at = dirs + 8 * PeImage::kSecurityDirectory;  // a file offset, not an address
        out.putU32At(at, splice.map(out.u32At(at)));
    }

    // Debug directory entries point at their data by file offset.
    const PeDataDirectory dd = image.dataDirectory(PeImage::kDebugDirectory);
    if (dd.rva != 0 && dd.size != 0) {
        const auto oldAt = image.rvaToFileOffset(dd.rva, dd.size);
        // A debug directory inside the replaced section is gone from the output, so there is
        // nothing to patch. Otherwise it is found at its old offset first and then carried over to
        // the new one.
        if (oldAt && !(*oldAt >= splice.cutStart && *oldAt < splice.cutEnd)) {
            const std::size_t at = splice.map(static_cast<std::uint32_t>(*oldAt));
            if (at > out.size() || dd.size > out.size() - at)
                throw FormatError("debug directory is truncated or damaged (needed " + std::to_string(dd.size) +
                                  " bytes at offset " + std::to_string(at) + " of " + std::to_string(out.size()) + ")");
            // Only whole entries are patched: a size of 60 covers those at 0 and 28 and leaves the
            // last 4 bytes alone.
            for (std::size_t e = 0; e + kDebugEntrySize <= dd.size; e += kDebugEntrySize) {
                const std::size_t field = at + e + 24;
                out.putU32At(field, splice.map(out.u32At(field)));
            }
        }
    }

    // Has to come after every other patch, since each one changes the sum. Zero means that the
    // module carries no checksum, and it stays that way.
    if (image.checksum() != 0) {
        out.putU32At(image.checksumOffset(), 0);
        out.putU32At(image.checksumOffset(), computePeChecksum(out.pieces(), image.checksumOffset()));
    }
    return out;
}

std::vector<std::uint8_t> rebuildModuleResources(std::span<const std::uint8_t> file, const PeImage& image,
                                                 const ResourceTree& tree) {
    return rebuildModuleResourcesInPieces(file, image, tree).toVector();
}

void checkModuleRewritable(std::span<const std::uint8_t> file, const PeImage& image, const ResourceTree& tree) {
    (void)planRewrite(file, image, tree.serializedSize());
}

}  // namespace furloom
