#include <gtest/gtest.h>

#include <functional>

#include "breedfile/pe_create.h"
#include "breedfile/pe_image.h"
#include "breedfile/resource_module.h"
#include "breedfile/resource_tree.h"
#include "breedfile/resource_update.h"
#include "common/byte_reader.h"
#include "common/byte_writer.h"
#include "core/breedfile/pe_fixture.h"

namespace furloom {
namespace {

using Bytes = std::vector<std::uint8_t>;

void put32(Bytes& b, std::size_t at, std::uint32_t v) { ByteWriter(b).u32At(at, v); }
void put16(Bytes& b, std::size_t at, std::uint16_t v) { ByteWriter(b).u16At(at, v); }

// A small module with one description, made by the layer itself, and the file
// offsets of its resource directory's parts.
struct SmallModule {
    Bytes bytes;
    std::size_t root = 0;       // root table
    std::size_t nameTable = 0;  // the type's table of names
    std::size_t langTable = 0;
    std::size_t dataEntry = 0;
    std::size_t peHeader = 0;

    SmallModule() {
        testing::ScratchDir dir;
        const auto path = dir.path() / "small.dog";
        createEmptyResourceModule(path);
        auto h = ResourceUpdate::begin(path);
        h->update("LNZ", "DACHS", 1033u, testing::bytesOf("[Ballz Info]\r\n"));
        h->commit();
        bytes = readFile(path);
        const auto image = PeImage::parse(bytes);
        ByteReader r(bytes);
        root = image.sections()[0].pointerToRawData;
        nameTable = root + (r.u32At(root + 20) & 0x7FFFFFFF);
        langTable = root + (r.u32At(nameTable + 20) & 0x7FFFFFFF);
        dataEntry = root + r.u32At(langTable + 20);
        peHeader = r.u32At(0x3C);
        const auto& rsrc = image.sections()[0];
        sectionEnd = rsrc.pointerToRawData + rsrc.sizeOfRawData;
    }
    std::size_t sectionEnd = 0;

    // The file offset of the description's data.
    std::size_t dataAt() const {
        return *PeImage::parse(bytes).rvaToFileOffset(ByteReader(bytes).u32At(dataEntry), 0);
    }
    // Where the description's data ends in the file.
    std::size_t dataEnd() const { return dataAt() + ByteReader(bytes).u32At(dataEntry + 4); }
    // The largest size the description's data may have: up to the end of
    // its section.
    std::uint32_t dataRoom() const { return static_cast<std::uint32_t>(sectionEnd - dataAt()); }
    // The largest count of entries the root table may announce: its entries
    // then end exactly at the end of the section.
    std::uint16_t entryRoom() const { return static_cast<std::uint16_t>((sectionEnd - (root + 16)) / 8); }
    // Makes the root table announce count entries, all numbered.
    void announceRootEntries(std::uint16_t count) {
        ByteWriter(bytes).u16At(root + 12, 0);
        ByteWriter(bytes).u16At(root + 14, count);
    }
};

struct HostileCase {
    const char* label;
    // What the refusal must name: the damage found, not just any failure.
    const char* cause;
    std::function<void(SmallModule&)> damage;
};

std::string refusalOf(const Bytes& bytes) {
    try {
        ResourceModule::parse(bytes);
    } catch (const FormatError& e) {
        return e.what();
    }
    return "accepted";
}

class HostileModule : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileModule, IsRefusedWithAClearError) {
    SmallModule m;
    GetParam().damage(m);
    const std::string refusal = refusalOf(m.bytes);
    EXPECT_NE(refusal.find(GetParam().cause), std::string::npos) << refusal;
    testing::ScratchDir dir;
    EXPECT_FALSE(ResourceUpdate::begin(dir.write("hostile.dog", m.bytes)));
    EXPECT_TRUE(listResourceNames(dir.path() / "hostile.dog", "LNZ").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Damage, HostileModule,
    ::testing::Values(
        HostileCase{"PeHeaderOutOfRange", "no PE header", [](SmallModule& m) { put32(m.bytes, 0x3C, 0xFFFFFFF0); }},
        HostileCase{"HugeSectionCount", "too many sections (65535)", [](SmallModule& m) { put16(m.bytes, m.peHeader + 6, 0xFFFF); }},
        HostileCase{"HugeOptionalHeader", "module is truncated or damaged (needed 65535 bytes at offset 152", [](SmallModule& m) { put16(m.bytes, m.peHeader + 20, 0xFFFF); }},
        HostileCase{"SectionOutsideFile", "section '.rsrc' lies outside the file",
                    [](SmallModule& m) { put32(m.bytes, m.peHeader + 24 + 0xE0 + 20, 0x7FFFFFFF); }},
        HostileCase{"DirectoryOutsideSections", "resource directory is damaged: its address lies in no section",
                    [](SmallModule& m) { put32(m.bytes, m.peHeader + 24 + 96 + 16, 0x00F00000); }},
        HostileCase{"HugeEntryCount", "resource directory is damaged: entry count too large", [](SmallModule& m) { put16(m.bytes, m.root + 14, 0xFFFF); }},
        HostileCase{"TableOffsetOutOfRange", "resource directory is truncated or damaged (needed 0 bytes at offset 2147483632", [](SmallModule& m) { put32(m.bytes, m.root + 20, 0xFFFFFFF0); }},
        HostileCase{"LoopBackToRoot", "a table is reached twice (a loop)", [](SmallModule& m) { put32(m.bytes, m.nameTable + 20, 0x80000000); }},
        HostileCase{"LoopToItself", "a table is reached twice (a loop)",
                    [](SmallModule& m) {
                        put32(m.bytes, m.nameTable + 20, 0x80000000u | static_cast<std::uint32_t>(m.nameTable - m.root));
                    }},
        HostileCase{"TooDeep", "the tree is deeper than type, name and language",
                    [](SmallModule& m) {
                        put32(m.bytes, m.langTable + 20, 0x80000100u);
                    }},
        HostileCase{"NameOutOfRange", "resource directory is truncated or damaged (needed 0 bytes at offset 2147483632", [](SmallModule& m) { put32(m.bytes, m.nameTable + 16, 0xFFFFFFF0); }},
        HostileCase{"DataTooLarge", "resource data larger than the file", [](SmallModule& m) { put32(m.bytes, m.dataEntry + 4, 0xFFFFFFF0); }},
        HostileCase{"DataOutsideSections", "resource data outside the module's sections", [](SmallModule& m) { put32(m.bytes, m.dataEntry, 0x0FFFFFF0); }},
        HostileCase{"TruncatedInDirectory", "resource directory is truncated or damaged (needed 0 bytes at offset 72 of 30)", [](SmallModule& m) { m.bytes.resize(m.root + 30); }},
        HostileCase{"TruncatedInHeaders", "module is truncated or damaged (needed 224 bytes at offset 152", [](SmallModule& m) { m.bytes.resize(m.peHeader + 30); }},
        HostileCase{"DataCutShortByTheFileEnd", "module is truncated or damaged (needed 14 bytes",
                    [](SmallModule& m) { m.bytes.resize(m.dataEnd() - 1); }},
        HostileCase{"DataOneBytePastItsSection", "resource data outside the module's sections",
                    [](SmallModule& m) { put32(m.bytes, m.dataEntry + 4, m.dataRoom() + 1); }},
        HostileCase{"EntriesOneBytePastTheDirectory", "resource directory is damaged: entry count too large",
                    [](SmallModule& m) { m.announceRootEntries(m.entryRoom() + 1); }}),
    [](const auto& param) { return std::string(param.param.label); });

// The limits the refusals above cross by one byte are themselves accepted:
// data ending exactly at the end of its section or at the end of the file
// (the last section's raw size may run past a file cut short, as linkers
// leave it), and a root table whose entries end exactly at the end of the
// directory is not refused for its count.
TEST(HostileModuleLimits, DataEndingExactlyAtABoundaryIsAccepted) {
    {
        SmallModule m;
        put32(m.bytes, m.dataEntry + 4, m.dataRoom());
        ASSERT_EQ(refusalOf(m.bytes), "accepted");
        const auto module = ResourceModule::parse(m.bytes);
        const ResourceLeaf* leaf = module.tree.find("LNZ", "DACHS", 1033u);
        ASSERT_NE(leaf, nullptr);
        EXPECT_EQ(leaf->data.size(), m.dataRoom());
    }
    {
        SmallModule m;
        m.bytes.resize(m.dataEnd());
        ASSERT_EQ(refusalOf(m.bytes), "accepted");
        const auto module = ResourceModule::parse(m.bytes);
        const ResourceLeaf* leaf = module.tree.find("LNZ", "DACHS", 1033u);
        ASSERT_NE(leaf, nullptr);
        EXPECT_EQ(leaf->data, testing::bytesOf("[Ballz Info]\r\n"));
    }
    {
        SmallModule m;
        m.announceRootEntries(m.entryRoom());
        EXPECT_EQ(refusalOf(m.bytes).find("entry count too large"), std::string::npos) << refusalOf(m.bytes);
    }
}

// Every cut of a module either reads or fails with FormatError, never worse.
TEST(HostileModuleCuts, EveryPrefixIsHandled) {
    SmallModule m;
    for (std::size_t n = 0; n <= m.bytes.size(); ++n) {
        const Bytes cut(m.bytes.begin(), m.bytes.begin() + static_cast<std::ptrdiff_t>(n));
        try {
            ResourceModule::parse(cut);
        } catch (const FormatError&) {
        }
    }
}

}  // namespace
}  // namespace furloom
