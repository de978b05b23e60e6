/*
 * Writes a small playable-looking folder tree: resource libraries, loose files and two breed
 * files, all from generated data. ModuleWriter is the common path for modules: it creates an empty
 * file, collects resources and stores them on commit(). The names written here must match those
 * the demo descriptions refer to, or their textures would not be found. Folders are made before
 * the files that go into them.
 */
#include "demo/demo_installation.h"

#include <cstdint>
#include <string>
#include <vector>

#include "breedfile/bmp_codec.h"
#include "breedfile/installation.h"
#include "breedfile/pe_create.h"
#include "breedfile/resource_id.h"
#include "breedfile/resource_update.h"
#include "breedfile/sprite_rc.h"
#include "breedfile/string_table.h"
#include "common/errors.h"
#include "common/file_io.h"
#include "demo/demo_breeds.h"
#include "demo/demo_skeleton.h"
#include "demo/demo_textures.h"

namespace furloom::demo {

namespace {

constexpr int kGeneration = 5;
constexpr std::uint32_t kSpriteResource = 1003;
constexpr std::uint32_t kBreedNameId = 1001;
// A Windows string table stores strings in blocks of 16. IDs 1001 and 1002 both fall in the block
// 992 to 1007, which lets writeDemoBreedFile write a single block; an ID outside it would need
// another.
constexpr std::uint32_t kTextureFolderId = 1002;

namespace fs = std::filesystem;

// The library's host path below dir: "\resource\dogz 5 rez.dll" as a path.
fs::path libraryPath(const fs::path& dir, const char* kind) {
    std::string name = gameLibraryName(kind, kGeneration);  // "\resource\dogz 5 rez.dll"
    // A backslash is no separator on POSIX hosts, where the whole name would otherwise become one
    // file name.
    for (char& c : name) {
        if (c == '\\') c = '/';
    }
    // The name starts with a separator, and joining a rooted path would discard dir;
    // relative_path() drops that root first.
    return dir / fs::path(name).relative_path();
}

// A new resource-only module at path holding exactly the given resources.
class ModuleWriter {
public:
    explicit ModuleWriter(const fs::path& path) {
        // The file has to exist before it can be opened for updating.
        createEmptyResourceModule(path);
        update_ = ResourceUpdate::open(path);
    }
    void add(const ResourceId& type, const ResourceId& name, std::span<const std::uint8_t> data) {
        if (!update_->update(type, name, ResourceId(kLanguageUsEnglish), data)) {
            throw Error("Could not add resource " + name.toDisplayString() + " to " + update_->path().string());
        }
    }
    // Call this last, after the final add(); this class does not commit by itself when destroyed.
    void commit() { update_->commit(); }

private:
    std::unique_ptr<ResourceUpdate> update_;
};

// Copies the characters as they are, with no terminating zero.
std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

void writeSpeciesLibrary(const fs::path& dir, Species species) {
    const std::string name = skeletonName(species);
    const SkeletonData skeleton = makeDemoSkeleton(species);
    ModuleWriter library(libraryPath(dir, species == Species::Dog ? "dogz" : "catz"));
    library.add("BHD", ResourceId(std::string_view(name)), encodeBHD(skeleton));
    for (std::size_t a = 0; a < skeleton.animations.size(); ++a) {
        const std::vector<std::uint8_t> bdt = encodeBDT(skeleton.animations[a], skeleton.ballSizes.size());
        // The animation's position becomes its number in the name, so index 7 of the dog is DOG7.
        const std::string animation = name + std::to_string(a);
        // Only the dog has a loose animation; the cat's number 211 goes into its library. The
        // loose one is left out of the library, so the file is its sole copy.
        if (species == Species::Dog && static_cast<int>(a) == kLooseDogAnimation) {
            const fs::path loose = dir / "ptzfiles" / "dog" / (animation + ".bdt");
            fs::create_directories(loose.parent_path());
            writeFileAtomically(loose, bdt);
        } else {
            library.add("BDT", ResourceId(std::string_view(animation)), bdt);
        }
    }
    library.commit();
}

void writeBreed(const fs::path& dir, Species species) {
    const bool dog = species == Species::Dog;
    const fs::path path = dir / "resource" / (dog ? "dogz" : "catz") / (dog ? "demo.dog" : "demo.cat");
    fs::create_directories(path.parent_path());
    writeDemoBreedFile(path, species, {{"DEMO", demoDescription(species)}}, demoBreedId(species),
                       demoBreedName(species));
}

void writeFile(const fs::path& path, std::span<const std::uint8_t> bytes) {
    fs::create_directories(path.parent_path());
    writeFileAtomically(path, bytes);
}

}  // namespace

void writeDemoBreedFile(const fs::path& path, Species species, const std::vector<DemoDescription>& descriptions,
                        int id, const std::string& name) {
    const bool dog = species == Species::Dog;
    // The caller must have made the parent folder, as writeBreed does.
    ModuleWriter breed(path);
    for (const auto& d : descriptions) breed.add("LNZ", ResourceId(std::string_view(d.Name)), bytesOf(d.Text));

    TSpriteRCdecoder sprites;
    auto record = std::make_unique<TSpriteRC>();
    record->firstText = name;
    record->secondText = dog ? "demo.dog" : "demo.cat";
    // Only the low 16 bits are kept: 6401 is stored unchanged, but 65537 would become 1.
    record->id = static_cast<std::uint16_t>(id);
    sprites.records.push_back(std::move(record));
    std::vector<std::uint8_t> spriteBytes;
    sprites.write(spriteBytes);
    breed.add(ResourceId(kRtRcdata), ResourceId(kSpriteResource), spriteBytes);

    TStringtabledecoder strings(TStringtabledecoder::blockOf(kBreedNameId));
    strings.set(kBreedNameId, name);
    strings.set(kTextureFolderId, kDemoTextureFolder);
    std::vector<std::uint8_t> stringBytes;
    strings.write(stringBytes);
    // String resources are named by block number, not by string ID, hence block() here.
    breed.add(ResourceId(kRtString), ResourceId(strings.block()), stringBytes);

    // This is the image behind the Texture List's last entry, so descriptions passed in by other
    // callers can use it too.
    breed.add("BMP", kDotsResourceName, encodeBmp8(dotsTexture()));
    breed.commit();
}

void makeDemoInstallation(const fs::path& dir) {
    fs::create_directories(dir / "resource");

    {
        // The inner scope destroys the writer, and with it the open update, before the species
        // libraries are written.
        ModuleWriter petz(libraryPath(dir, "petz"));
        petz.add("BMP", kPatchResourceName, encodeBmp8(patchTexture()));
        petz.commit();
    }
    writeSpeciesLibrary(dir, Species::Dog);
    writeSpeciesLibrary(dir, Species::Cat);

    writeFile(dir / "art" / "textures" / "hair10.bmp", encodeBmp8(hairTexture()));
    for (const char* folder : {"dog", "cat"}) {
        // Dog and cat get the same picture, each at the path stripesTextureName gives for that
        // species.
        writeFile(dir / "ptzfiles" / folder / kDemoTextureFolder / "demo_stripes.bmp", encodeBmp8(stripesTexture()));
    }
    writeBreed(dir, Species::Dog);
    writeBreed(dir, Species::Cat);
}

}  // namespace furloom::demo
