/*
 * Checks that readBreedId takes a breed's ID from the sprite data in its file, and that its errors
 * tell a module without sprites from a file that does not exist.
 */
#include <gtest/gtest.h>

#include "breedfile/pe_create.h"
#include "common/errors.h"
#include "core/breedfile/installation_test_support.h"
#include "demo/demo_breeds.h"
#include "demo/demo_installation.h"
#include "editing/document/breed_identity.h"

namespace furloom {
namespace {

TEST(BreedIdentity, ReadsTheFirstSpriteRecordsId) {
    testing::TempDir dir;
    demo::makeDemoInstallation(dir.path());
    EXPECT_EQ(readBreedId(dir / "resource/dogz/demo.dog"), demo::demoBreedId(demo::Species::Dog));
    EXPECT_EQ(readBreedId(dir / "resource/catz/demo.cat"), demo::demoBreedId(demo::Species::Cat));
}

TEST(BreedIdentity, RefusesModulesWithoutSpritesAndSaysWhy) {
    testing::TempDir dir;
    // A valid module with no resources, so the error must come from the sprite lookup and not from
    // loading the file.
    createEmptyResourceModule(dir / "bare.dog");
    try {
        readBreedId(dir / "bare.dog");
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("The RCData section is missing or invalid"), std::string::npos);
    }
    // A missing file says so, not that the sprites are damaged.
    try {
        readBreedId(dir / "gone.dog");
        FAIL() << "no error";
    } catch (const Error& e) {
        // Here the text must be absent: npos is the passing result.
        EXPECT_EQ(std::string(e.what()).find("RCData"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace furloom
