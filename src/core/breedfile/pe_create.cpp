#include "breedfile/pe_create.h"

#include "breedfile/pe_image.h"
#include "common/byte_writer.h"
#include "common/file_io.h"

namespace furloom {

namespace {

constexpr std::uint32_t kPeOffset = 0x80;
constexpr std::uint32_t kFileAlignment = 0x200;
constexpr std::uint32_t kSectionAlignment = 0x1000;
constexpr std::uint32_t kResourceRva = 0x1000;
constexpr std::uint32_t kEmptyDirectorySize = 16;

// A text field of width bytes: the text, then zeros.
void writeText(ByteWriter& w, const char* s, std::size_t width) {
    bool ended = false;
    for (std::size_t i = 0; i < width; ++i) {
        ended = ended || s[i] == '\0';
        w.u8(ended ? 0 : static_cast<std::uint8_t>(s[i]));
    }
}

}  // namespace

std::vector<std::uint8_t> emptyResourceModuleImage() {
    std::vector<std::uint8_t> image(2 * kFileAlignment, 0);
    ByteWriter w(image);
    w.seek(0);
    w.u16(0x5A4D);  // "MZ"
    w.seek(0x3C);
    w.u32(kPeOffset);

    w.seek(kPeOffset);
    w.u32(0x00004550);  // "PE\0\0"
    w.u16(0x14C);       // i386
    w.u16(1);           // sections
    w.u32(0);           // time stamp
    w.u32(0);           // symbol table
    w.u32(0);           // symbols
    w.u16(0xE0);        // optional header size
    w.u16(0x210E);      // executable, no line numbers or local symbols, 32-bit, DLL

    w.u16(0x10B);  // PE32
    w.u16(0);      // linker version
    w.u32(0);      // code size
    w.u32(kFileAlignment);  // initialized data
    w.u32(0);               // uninitialized data
    w.u32(0);               // entry point: none, the module holds resources only
    w.u32(kResourceRva);    // base of code
    w.u32(kResourceRva);    // base of data
    w.u32(0x10000000);      // image base
    w.u32(kSectionAlignment);
    w.u32(kFileAlignment);
    w.u16(4);  // OS version
    w.u16(0);
    w.u16(0);  // image version
    w.u16(0);
    w.u16(4);  // subsystem version
    w.u16(0);
    w.u32(0);                                  // Win32 version
    w.u32(kResourceRva + kSectionAlignment);   // size of image
    w.u32(kFileAlignment);                     // size of headers
    w.u32(0);                                  // checksum
    w.u16(2);                                  // Windows GUI
    w.u16(0);                                  // DLL characteristics
    w.u32(0x100000);                           // stack reserve, commit, heap reserve, commit
    w.u32(0x1000);
    w.u32(0x100000);
    w.u32(0x1000);
    w.u32(0);   // loader flags
    w.u32(16);  // data directories
    for (int i = 0; i < 16; ++i) {
        w.u32(i == 2 ? kResourceRva : 0);
        w.u32(i == 2 ? kEmptyDirectorySize : 0);
    }

    writeText(w, ".rsrc", 8);
    w.u32(kEmptyDirectorySize);
    w.u32(kResourceRva);
    w.u32(kFileAlignment);  // raw size
    w.u32(kFileAlignment);  // raw data
    w.u32(0);
    w.u32(0);
    w.u16(0);
    w.u16(0);
    w.u32(0x40000040);  // initialized data, readable
    // The resource directory itself is 16 zero bytes: no types.
    // A checksum, so that later commits keep one and checkers accept the file.
    const std::size_t checksumAt = kPeOffset + 24 + 64;
    const std::uint32_t sum = computePeChecksum(image, checksumAt);
    w.seek(checksumAt);
    w.u32(sum);
    return image;
}

void createEmptyResourceModule(const std::filesystem::path& path) {
    writeFileAtomically(path, emptyResourceModuleImage());
}

}  // namespace furloom
