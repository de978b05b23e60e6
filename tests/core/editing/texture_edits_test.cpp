/*
 * Runs the texture list edits on small breeds parsed from inline text over a made skeleton. Balls
 * and colour overrides name a texture by its number counted across all groups, so the edit tests
 * check the list order and those references together after an add, a remove or a restore. Pictures
 * come from a loader passed in as a function, which lets a test decide which names fail to load.
 * The other tests call plain helpers that work without a breed: the argument choice and what it
 * stores, the names that are accepted or built, and the grid text and corner picture of a record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/errors.h"
#include "core/model/resolve_test_support.h"
#include "description/ball_records.h"
#include "description/list_records.h"
#include "description/lnz_line.h"
#include "description/override_records.h"
#include "description/text_utils.h"
#include "editing/textures/texture_list_display.h"
#include "editing/textures/texture_list_edits.h"
#include "editing/textures/texture_names.h"
#include "model/breed.h"
#include "render/palettes.h"

namespace furloom {
namespace {

using test::load;
using test::makeSkeleton;
using test::rowOfBalls;

// Knows a few names, each read as a one-pixel picture of its own colour.
TBitmap32 fakeLoad(const std::string& name) {
    // Two names fail with different exception types, so a test can check that either one reaches
    // the caller unchanged.
    if (name == "missing.bmp") throw ETexturenotfound(name);
    if (name == "broken.bmp") throw FormatError("broken");
    // The first colour component is the length of the name: "a.bmp" gives 5. Names of equal length
    // therefore give equal pictures.
    return TBitmap32(1, 1, makeColor32(static_cast<std::uint8_t>(name.size()), 0, 0));
}

// Flattens the list in number order, so an index in the result is the number a ball would use,
// whatever group the record is in.
std::vector<std::string> textureNames(const TBreed& breed) {
    std::vector<std::string> out;
    for (int i = 0; i < breed.TextureCount(); ++i) out.push_back(breed.GetTexture(i)->Name);
    return out;
}

// Looks at the first line of the section's first group. The cast to a reference throws
// std::bad_cast if that line was not read as a colour override.
int overrideTexture(TBreed& breed) {
    return dynamic_cast<TLNZColourOverride&>(breed.ColorInfoOverrideSection()->GroupLines(0)[0]).Texture;
}

// Textures a, b in a common group, then a group with c; ball 0 uses a, ball 1
// uses c, and a colour override gives c too.
constexpr const char* kTwoGroups =
    "[Texture List]\na.bmp 1\nb.bmp 1\n#1\nc.bmp 1\n##\n\n"
    "[Ballz Info]\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 2\n\n"
    "[Color Info Override]\n0 5 0 2\n";

TEST(TextureListEdits, AddingIntoAGroupBeforeTheLastMovesTheLaterReferencesUp) {
    TBreed breed(makeSkeleton(rowOfBalls(2)));
    load(breed, kTwoGroups);
    // Group 0 holds numbers 0 and 1, so a texture added at its end takes number 2 and position 2.
    // c.bmp had number 2 and becomes 3; ball 1 and the override must follow it.
    const TextureSlot slot = addDefaultTexture(breed, fakeLoad, 0);
    EXPECT_EQ(slot.number, 2);
    EXPECT_EQ(slot.group, 0);
    EXPECT_EQ(slot.position, 2);
    EXPECT_EQ(textureNames(breed), (std::vector<std::string>{"a.bmp", "b.bmp", kDefaultTextureName, "c.bmp"}));
    EXPECT_EQ(breed.GetTexture(2)->Argument, 1);
    EXPECT_FALSE(breed.GetTexture(2)->Bitmap.empty());
    // Ball 0 names a texture before the insertion point, so its number stays.
    EXPECT_EQ(breed.GetBallInfo(0)->Texture, 0);
    EXPECT_EQ(breed.GetBallInfo(1)->Texture, 3);
    EXPECT_EQ(overrideTexture(breed), 3);

    // Appending at the end renumbers nothing.
    EXPECT_EQ(addDefaultTexture(breed, fakeLoad, 1).number, 4);
    // The new texture got number 4, behind c.bmp in group 1, so the reference to 3 is still right.
    EXPECT_EQ(breed.GetBallInfo(1)->Texture, 3);
}

TEST(TextureListEdits, AddingToABreedWithoutTexturesMakesTheSection) {
    TBreed breed(makeSkeleton(rowOfBalls(2)));
    // Both balls carry -1, the value for no texture, so there is no reference to move.
    load(breed, "[Ballz Info]\n0 0 0 0 0 0 0 -1\n0 0 0 0 0 0 0 -1\n");
    EXPECT_EQ(addDefaultTexture(breed, fakeLoad).number, 0);
    EXPECT_EQ(breed.TextureCount(), 1);
    std::vector<std::string> lines;
    breed.SaveToStrings(lines);
    // The search compares whole lines, so the two blanks between name and argument are part of
    // what is checked.
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::string(kDefaultTextureName) + "  1"), lines.end());
}

TEST(TextureListEdits, AddingATextureThatCannotBeFoundAddsNothing) {
    TBreed breed(makeSkeleton(rowOfBalls(2)));
    load(breed, kTwoGroups);
    auto missing = [](const std::string& name) -> TBitmap32 { throw ETexturenotfound(name); };
    // The loader's exception must leave no trace in the breed: still three textures, and ball 1
    // still names number 2.
    EXPECT_THROW(addDefaultTexture(breed, missing), ETexturenotfound);
    EXPECT_EQ(breed.TextureCount(), 3);
    EXPECT_EQ(breed.GetBallInfo(1)->Texture, 2);
}

TEST(TextureListEdits, RemovingAndRestoringATexture) {
    TBreed breed(makeSkeleton(rowOfBalls(2)));
    load(breed, kTwoGroups);
    // Three textures have the numbers 0 to 2, so 3 is one past the end. The answer is an empty
    // optional, not an exception, and nothing is renumbered.
    EXPECT_FALSE(removeTexture(breed, 3).has_value());
    EXPECT_EQ(breed.GetBallInfo(1)->Texture, 2);

    // b.bmp is number 1, the second of group 0. Taking it out moves c.bmp from 2 to 1, and both
    // references to c.bmp move along.
    auto removed = removeTexture(breed, 1);
    ASSERT_TRUE(removed.has_value());
    EXPECT_EQ(removed->record->Name, "b.bmp");
    EXPECT_EQ(removed->slot.group, 0);
    EXPECT_EQ(removed->slot.position, 1);
    EXPECT_EQ(breed.GetBallInfo(1)->Texture, 1);
    EXPECT_EQ(overrideTexture(breed), 1);

    // The removed value carries its record and its slot, so the texture returns to group 0,
    // position 1, and c.bmp is number 2 again. The value is moved from here and must not be used
    // afterwards.
    restoreTexture(breed, std::move(*removed));
    EXPECT_EQ(textureNames(breed), (std::vector<std::string>{"a.bmp", "b.bmp", "c.bmp"}));
    EXPECT_EQ(breed.GetBallInfo(1)->Texture, 2);
    EXPECT_EQ(overrideTexture(breed), 2);

    // The texture a colour override names goes: the override names none.
    removeTexture(breed, 2);
    // A reference to a removed texture becomes -1. Left at 2 it would point past the end of the
    // list, or at whatever texture later takes that number.
    EXPECT_EQ(overrideTexture(breed), -1);
    EXPECT_EQ(breed.GetBallInfo(1)->Texture, -1);
}

TEST(TextureListEdits, AnEditChangesTheRecordOnlyWhenItsTextureLoaded) {
    TBreed breed(makeSkeleton(rowOfBalls(2)));
    load(breed, "[Texture List]\na.bmp 5 ; kept comment\n");
    // Kept to compare identity: after a refused edit the very same record object must still be in
    // the list, not an equal copy.
    tLNZtexturelist* before = breed.GetTexture(0);

    EXPECT_THROW(editTexture(breed, 0, {"missing.bmp", 0}, fakeLoad), ETexturenotfound);
    EXPECT_THROW(editTexture(breed, 0, {"broken.bmp", 0}, fakeLoad), FormatError);
    try {
        // fakeLoad would accept this name, so the refusal has to come from the check of the name
        // itself.
        editTexture(breed, 0, {"with blank.bmp", 0}, fakeLoad);
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), kTextureNameRefusal);
    }
    EXPECT_EQ(breed.GetTexture(0), before);
    EXPECT_EQ(before->Name, "a.bmp");
    EXPECT_EQ(before->Argument, 5);

    // The edit hands the replaced record to the caller, who then owns it. That keeps the pointer
    // in before valid until the record is put back below.
    auto old = editTexture(breed, 0, {"\\art\\textures\\new.bmp", 12}, fakeLoad);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old.get(), before);
    const tLNZtexturelist* now = breed.GetTexture(0);
    EXPECT_EQ(now->Name, "\\art\\textures\\new.bmp");
    EXPECT_EQ(now->Argument, 12);
    // The comment belongs to the line and is carried over to the new record, although name and
    // argument both change.
    EXPECT_EQ(now->TrailingComment(), "kept comment");
    EXPECT_EQ(now->Bitmap.pixel(0, 0), fakeLoad(now->Name).pixel(0, 0));

    // Undo puts the old record back.
    replaceTexture(breed, 0, std::move(old));
    EXPECT_EQ(breed.GetTexture(0), before);
    // The list holds one texture, so number 1 is out of range and the result is null.
    EXPECT_EQ(editTexture(breed, 1, {"b.bmp", 0}, fakeLoad), nullptr);
}

TEST(TextureArgument, ChoicesAndWhatOkStores) {
    using C = TextureArgumentChoice;
    // The custom range is tried at its edges: 10 and 149 are inside, 150 is outside. 5 is neither
    // 1 nor in that range and reads as unchanged.
    EXPECT_EQ(argumentChoiceOf(1), C::ColourWithBall);
    EXPECT_EQ(argumentChoiceOf(0), C::Unchanged);
    EXPECT_EQ(argumentChoiceOf(5), C::Unchanged);
    EXPECT_EQ(argumentChoiceOf(10), C::CustomTransparent);
    EXPECT_EQ(argumentChoiceOf(149), C::CustomTransparent);
    EXPECT_EQ(argumentChoiceOf(150), C::Unchanged);

    // An argument without a choice of its own, such as 5, 200 or -3, is kept while touched is
    // false. With touched set, Unchanged stores 0, so 5 becomes 0. The custom number counts for
    // CustomTransparent: 40 is stored as 40.
    struct Case {
        int original;
        C choice;
        int custom;
        bool touched;
        int stored;
    };
    const Case cases[] = {
        {5, C::Unchanged, 0, false, 5},      {5, C::Unchanged, 0, true, 0},   {200, C::Unchanged, 0, false, 200},
        {-3, C::Unchanged, 0, false, -3},    {0, C::Unchanged, 0, false, 0},  {1, C::Unchanged, 0, true, 0},
        {5, C::ColourWithBall, 0, true, 1},  {5, C::CustomTransparent, 40, true, 40},
        {40, C::CustomTransparent, 40, false, 40},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(argumentOnOk(c.original, c.choice, c.custom, c.touched), c.stored) << c.original;
    }
}

TEST(TextureArgument, TransparentColourIsSoughtOnlyWhereAnArgumentCanPointTo) {
    // Entry 45 lies in the range for custom arguments, and the search gives its own index back, so
    // no entry from 10 to 44 has the same colour.
    EXPECT_EQ(customTransparentIndexOf(PaletteColour(45)), 45);
    EXPECT_EQ(customTransparentIndexOf(PaletteColour(45) & 0xFFFFFFu), 45);  // alpha does not matter
    // Black is entry 9 first, but 9 is no custom argument: the first black
    // from 10 on is 39.
    EXPECT_EQ(customTransparentIndexOf(makeColor32(0, 0, 0)), 39);
    // Magenta is only entry 253, and colours outside the palette are nowhere.
    EXPECT_EQ(customTransparentIndexOf(makeColor32(255, 0, 255)), std::nullopt);
    EXPECT_EQ(customTransparentIndexOf(makeColor32(1, 2, 3)), std::nullopt);
}

TEST(TextureNames, RefusedNamesAndSafeResourceNames) {
    // A record is one text line such as "a.bmp 5 ; kept comment", where a blank ends the name and
    // ';' begins the comment. A name holding such characters could not be read back whole.
    for (const char* bad : {"", "a b.bmp", "a,b.bmp", "a;b.bmp", "a\"b.bmp", "a\tb.bmp"}) {
        EXPECT_FALSE(isReadableTextureName(bad)) << bad;
    }
    EXPECT_TRUE(isReadableTextureName("\\art\\textures\\hair10.bmp"));
    // Letters are upper-cased and each refused character becomes its own '_'. The ';' and the
    // quote after it therefore give two in a row, and the closing quote gives the last one.
    EXPECT_EQ(safeTextureResourceName("my fur,v2;\"x\""), "MY_FUR_V2__X_");
    EXPECT_EQ(safeTextureResourceName("spots"), "SPOTS");
    EXPECT_EQ(safeTextureResourceName("f\xC3\xA9lin"), "F_LIN");  // one '_' per character
    EXPECT_EQ(safeTextureResourceName(""), "_");

    // Every safe name reads back through the description as the same name.
    for (const char* stem : {"my fur,v2;\"x\"", "a\\b", "\xC3\xA9t\xC3\xA9"}) {
        const std::string name = "\\ptzfiles\\dog\\folder\\" + safeTextureResourceName(stem) + ".bmp";
        EXPECT_TRUE(isReadableTextureName(name)) << name;
        tLNZtexturelist written;
        written.Name = name;
        written.Argument = 0;
        // The text is made from the fields, so this must come after name and argument are set and
        // before Text is read.
        written.UpdateText();
        tLNZtexturelist read;
        read.ParseText(DataPart(written.Text()));
        EXPECT_EQ(read.Name, name);
    }
}

TEST(TextureNames, NamesTheSourcesGive) {
    // The species comes from the extension, whatever its case, and the folder is in lower case.
    EXPECT_EQ(speciesTextureFolder("/x/Pet.DOG"), "dog");
    EXPECT_EQ(speciesTextureFolder("/x/pet.cat"), "cat");
    // An extension that names neither species falls back to cat.
    EXPECT_EQ(speciesTextureFolder("/x/pet.bak"), "cat");
    EXPECT_EQ(libraryTextureName("HAIR10"), "\\art\\textures\\HAIR10.bmp");
    // The breed file gives only the species here; its own name, pet, does not appear in the
    // result.
    EXPECT_EQ(breedTextureName("/x/pet.dog", "Mine", "SPOTS"), "\\ptzfiles\\dog\\Mine\\SPOTS.bmp");
}

TEST(TextureListDisplay, GridTextAndCorner) {
    tLNZtexturelist record;
    record.Name = "\\art\\textures\\hair10.bmp";
    record.Argument = 1;
    EXPECT_EQ(textureGridText(3, record),
              "Number: \"3\"\r\nFilename: \"\\art\\textures\\hair10.bmp\"\r\nArgument: \"1\"");

    TBitmap32 texture(80, 2, makeColor32(1, 2, 3));
    // Column 49 is the last one a cut to 50 keeps. Scaling 80 columns to 50 would move this pixel
    // to about column 30, so finding it at 49 proves the cut.
    texture.setPixel(49, 1, makeColor32(9, 9, 9));
    const TBitmap32 corner = textureCorner(texture, 50);
    ASSERT_EQ(corner.width(), 50);
    ASSERT_EQ(corner.height(), 50);
    EXPECT_EQ(corner.pixel(49, 1), makeColor32(9, 9, 9));  // cut, not scaled
    EXPECT_EQ(corner.pixel(0, 0), makeColor32(1, 2, 3));
    EXPECT_EQ(corner.pixel(0, 2), 0u);                      // widened with nothing
}

}  // namespace
}  // namespace furloom
