// Save As changes the breed's ID and name and no other byte of the sprite
// resource, the string table or any other resource.
#include <gtest/gtest.h>

#include "breedfile/resource_module.h"
#include "core/editing/breed_file_support.h"
#include "editing/document/breed_open.h"
#include "editing/document/save_as.h"

namespace furloom {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Writes the low bytes of value, least significant first, so append(out, 0x44332211, 4) adds 11 22
// 33 44 in hex. The size must not exceed 4, because shifting a 32-bit value by 32 or more is
// undefined.
void append(Bytes& out, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Pads the text with zeros to the width of the field. The text must fit: with a longer one the
// unsigned subtraction wraps round and asks for a huge insert.
void appendText(Bytes& out, const std::string& text, std::size_t field) {
    out.insert(out.end(), text.begin(), text.end());
    out.insert(out.end(), field - text.size(), 0);
}

// The sprite resource of identity.rc, with the first record's ID field.
Bytes spriteOfFixture(std::uint32_t firstIdField) {
    Bytes out;
    append(out, 2, 4);
    // These 32 characters fill the field to its last byte, so no zero ends the text before the
    // next field.
    appendText(out, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", 32);
    appendText(out, "Dachs", 32);
    append(out, firstIdField, 4);
    append(out, 0x44332211, 4);
    appendText(out, "second", 32);
    appendText(out, "two", 32);
    append(out, 0xBEEF0456, 4);
    append(out, 0x88776655, 4);
    appendText(out, "tail!!", 6);
    return out;
}

// String table block 63 of identity.rc, with the breed name.
Bytes stringBlockOfFixture(const std::u16string& name) {
    // A block holds 16 strings and block 63 starts at string ID (63 - 1) * 16 = 992, so the name
    // at index 9 is string 1001. The explicit length 5 keeps the zero inside the string at index
    // 8.
    const std::u16string strings[16] = {u"\u03A9mega \u4E2D\u6587", {}, {}, {}, {}, {}, {}, {},
                                        std::u16string(u"ab\0cd", 5), name, u"dachs"};
    Bytes out;
    for (const auto& s : strings) {
        // The length in UTF-16 units comes first and no zero ends the string, so an empty one is
        // just two zero bytes.
        append(out, static_cast<std::uint32_t>(s.size()), 2);
        for (char16_t unit : s) append(out, unit, 2);
    }
    return out;
}

Bytes leafOf(const ResourceModule& module, const ResourceId& type, const ResourceId& name) {
    // A missing leaf gives empty bytes, so the comparison fails with a message and no null pointer
    // is followed.
    const ResourceLeaf* leaf = module.tree.find(type, name, kLanguageUsEnglish);
    return leaf ? leaf->data.toVector() : Bytes{};
}

class SaveAsIdentity : public testing::DemoInstallationTest {};

// Through the command line's copy and through the open document's Save As.
TEST_F(SaveAsIdentity, OnlyTheFirstRecordsIdAndTheNameChange) {
    const fs::path source = dir() / "identity.dog";
    fs::copy_file(fs::path(FURLOOM_FIXTURE_DIR) / "identity.dog", source);
    const ResourceModule original = ResourceModule::load(source);
    ASSERT_EQ(leafOf(original, kRtRcdata, 1003u), spriteOfFixture(0x00070123));
    ASSERT_EQ(leafOf(original, kRtString, 63u), stringBlockOfFixture(u"Dachshund"));

    auto document = openBreedDocument(source);
    struct Case {
        const char* label;
        std::function<void(const fs::path&)> saveAs;
        bool descriptionChanges;
    };
    const Case cases[] = {
        {"copy", [&](const fs::path& t) { EXPECT_TRUE(copyBreedAs(source, t, {4711, "\u03A9mega Dachs"}).empty()); },
         false},
        {"document", [&](const fs::path& t) {
             EXPECT_TRUE(saveBreedAs(*document, t, {4711, "\u03A9mega Dachs"}).empty());
         }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const fs::path target = dir() / (std::string(c.label) + ".dog");
        c.saveAs(target);
        const ResourceModule made = ResourceModule::load(target);
        // 4711 is 0x1267, so the field must become 67 12 00 00: the upper half of the old
        // 0x00070123 goes too.
        EXPECT_EQ(leafOf(made, kRtRcdata, 1003u), spriteOfFixture(4711));
        EXPECT_EQ(leafOf(made, kRtString, 63u), stringBlockOfFixture(u"\u03A9mega Dachs"));
        const auto entries = listResources(made);
        // Equal counts, and each entry being found in the original below, show that no resource
        // was added or lost.
        ASSERT_EQ(entries.size(), listResources(original).size());
        for (const auto& e : entries) {
            if ((e.type == ResourceId(kRtRcdata) && e.name == ResourceId(1003u)) ||
                (e.type == ResourceId(kRtString) && e.name == ResourceId(63u)))
                continue;
            const ResourceLeaf* was = original.tree.find(e.type, e.name, e.language);
            ASSERT_NE(was, nullptr) << e.type.toDisplayString() << " " << e.name.toDisplayString();
            const ResourceLeaf* now = made.tree.find(e.type, e.name, e.language);
            // The open document writes its description anew, so its own text is the measure here.
            // The plain copy has to keep the old bytes.
            if (c.descriptionChanges && e.type == ResourceId("LNZ") && e.name == ResourceId("DACHS")) {
                EXPECT_EQ(std::string(now->data.begin(), now->data.end()), document->descriptionText());
                continue;
            }
            EXPECT_EQ(now->data, was->data) << e.name.toDisplayString();
        }
    }
}

}  // namespace
}  // namespace furloom
