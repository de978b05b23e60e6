#include <gtest/gtest.h>

#include <functional>

#include "breedfile/pe_create.h"
#include "breedfile/pe_image.h"
#include "breedfile/resource_module.h"
#include "breedfile/resource_tree.h"
#include "breedfile/resource_update.h"
#include "common/byte_reader.h"
#include "core/breedfile/pe_fixture.h"

namespace furloom {
namespace {

using Bytes = std::vector<std::uint8_t>;

void put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}
void put16(Bytes& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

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
    }
};

struct HostileCase {
    const char* label;
    std::function<void(SmallModule&)> damage;
};

class HostileModule : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileModule, IsRefusedWithAClearError) {
    SmallModule m;
    GetParam().damage(m);
    try {
        ResourceModule::parse(m.bytes);
        FAIL() << "accepted";
    } catch (const FormatError& e) {
        EXPECT_GT(std::string(e.what()).size(), 10u);
    }
    testing::ScratchDir dir;
    EXPECT_FALSE(ResourceUpdate::begin(dir.write("hostile.dog", m.bytes)));
    EXPECT_TRUE(listResourceNames(dir.path() / "hostile.dog", "LNZ").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Damage, HostileModule,
    ::testing::Values(
        HostileCase{"PeHeaderOutOfRange", [](SmallModule& m) { put32(m.bytes, 0x3C, 0xFFFFFFF0); }},
        HostileCase{"HugeSectionCount", [](SmallModule& m) { put16(m.bytes, m.peHeader + 6, 0xFFFF); }},
        HostileCase{"HugeOptionalHeader", [](SmallModule& m) { put16(m.bytes, m.peHeader + 20, 0xFFFF); }},
        HostileCase{"SectionOutsideFile",
                    [](SmallModule& m) { put32(m.bytes, m.peHeader + 24 + 0xE0 + 20, 0x7FFFFFFF); }},
        HostileCase{"DirectoryOutsideSections",
                    [](SmallModule& m) { put32(m.bytes, m.peHeader + 24 + 96 + 16, 0x00F00000); }},
        HostileCase{"HugeEntryCount", [](SmallModule& m) { put16(m.bytes, m.root + 14, 0xFFFF); }},
        HostileCase{"TableOffsetOutOfRange", [](SmallModule& m) { put32(m.bytes, m.root + 20, 0xFFFFFFF0); }},
        HostileCase{"LoopBackToRoot", [](SmallModule& m) { put32(m.bytes, m.nameTable + 20, 0x80000000); }},
        HostileCase{"LoopToItself",
                    [](SmallModule& m) {
                        put32(m.bytes, m.nameTable + 20, 0x80000000u | static_cast<std::uint32_t>(m.nameTable - m.root));
                    }},
        HostileCase{"TooDeep",
                    [](SmallModule& m) {
                        put32(m.bytes, m.langTable + 20, 0x80000100u);
                    }},
        HostileCase{"NameOutOfRange", [](SmallModule& m) { put32(m.bytes, m.nameTable + 16, 0xFFFFFFF0); }},
        HostileCase{"DataTooLarge", [](SmallModule& m) { put32(m.bytes, m.dataEntry + 4, 0xFFFFFFF0); }},
        HostileCase{"DataOutsideSections", [](SmallModule& m) { put32(m.bytes, m.dataEntry, 0x0FFFFFF0); }},
        HostileCase{"TruncatedInDirectory", [](SmallModule& m) { m.bytes.resize(m.root + 30); }},
        HostileCase{"TruncatedInHeaders", [](SmallModule& m) { m.bytes.resize(m.peHeader + 30); }}),
    [](const auto& param) { return std::string(param.param.label); });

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
