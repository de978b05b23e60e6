// Module reader (headers and resource directory), the rewrite of a module that
// read cleanly, the reading of a damaged one and the new module made of what
// could be read, the breed-level readers (description, ID, strings) and the
// identity change of Save As, and the sprite and string-table decoders, on
// arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "breedfile/breed_identity.h"
#include "breedfile/description_resource.h"
#include "breedfile/module_salvage.h"
#include "breedfile/pe_rebuild.h"
#include "breedfile/resource_module.h"
#include "breedfile/sprite_rc.h"
#include "breedfile/string_table.h"
#include "common/byte_reader.h"
#include "common/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    std::vector<std::uint8_t> rebuilt;
    std::size_t resourceCount = 0;
    try {
        const auto module = furloom::ResourceModule::parse(input);
        resourceCount = furloom::listResources(module).size();
        rebuilt = furloom::rebuildModuleResources(input, module.image, module.tree);
    } catch (const furloom::Error&) {
        // FormatError for what cannot be read, Error for a layout the rewrite refuses.
    }
    try {
        auto module = furloom::ResourceModule::parse(input);
        try {
            (void)furloom::descriptionOfModule(module, "fuzz.dog");
        } catch (const furloom::BreedFileError&) {
        }
        try {
            (void)furloom::breedIdOf(module.tree);
        } catch (const furloom::FormatError&) {
        }
        try {
            (void)furloom::breedStringOf(module.tree, furloom::kBreedNameString);
        } catch (const furloom::FormatError&) {
        }
        furloom::setBreedIdentity(module.tree, 1234, u"Fuzz");
    } catch (const furloom::Error&) {
    }
    if (!rebuilt.empty()) {
        // What the layer writes must read back, with the same resources.
        try {
            const auto again = furloom::ResourceModule::parse(rebuilt);
            if (furloom::listResources(again).size() != resourceCount) std::abort();
        } catch (const furloom::Error&) {
            std::abort();
        }
    }
    try {
        // A damaged module read for editing, and the new module Save As makes
        // of it: that one must read back soundly with every resource kept.
        const auto readable = furloom::ResourceModule::parseReadable(std::make_shared<const furloom::ByteBuffer>(input));
        if (!furloom::moduleDamage(readable).empty()) {
            std::vector<std::uint8_t> made;
            std::size_t kept = 0;
            try {
                const auto salvaged = furloom::salvageModule(readable);
                kept = furloom::listResources(salvaged.module).size();
                made = furloom::rebuildModuleResources(*salvaged.module.bytes, salvaged.module.image,
                                                       salvaged.module.tree);
            } catch (const furloom::Error&) {
            }
            if (!made.empty()) {
                try {
                    if (furloom::listResources(furloom::ResourceModule::parse(made)).size() != kept) std::abort();
                } catch (const furloom::Error&) {
                    std::abort();
                }
            }
        }
    } catch (const furloom::FormatError&) {
    }
    try {
        furloom::ByteReader in(input, "sprite resource");
        furloom::TSpriteRCdecoder sprites;
        sprites.read(in);
    } catch (const furloom::FormatError&) {
    }
    try {
        furloom::ByteReader in(input, "string table");
        furloom::TStringtabledecoder table(63);
        table.read(in);
    } catch (const furloom::FormatError&) {
    }
    return 0;
}
