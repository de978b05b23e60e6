#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "render/bitmap32.h"

// The few jobs of furloom-cli that need Qt's image readers and fonts (reading
// a picture to import, the captions of a contact sheet) live in a module of
// their own that those commands load when they run. Loading Qt Gui and the
// libraries it draws in takes longer than checking a breed does, and check,
// info and ids are run over thousands of files, often once per file.
namespace furloom::cli {

// Draws the cells of a contact sheet, one band (a row of cells) at a time.
class SheetPainter {
public:
    virtual ~SheetPainter() = default;
    // The height of one caption line.
    virtual int lineHeight() const = 0;
    // Draws a cell at x in band (the cell's picture at the band's top, size x
    // size, its two caption lines under it): pet centred in it, or a cross
    // where pet is null (the breed is unreadable; detail then in red).
    virtual void paintCell(TBitmap32& band, int x, int size, const TBitmap32* pet, const std::string& caption,
                           const std::string& detail) = 0;
};

struct QtModule {
    // Reads a picture in any format the image readers know (PNG, JPEG, GIF,
    // BMP and more) as 32-bit ARGB, not premultiplied; pictures without
    // transparency come out opaque. Returns false with the reader's reason.
    bool (*readPicture)(const std::filesystem::path& file, TBitmap32& out, std::string& reason);
    // Sets up what fonts need (no display is used) on the first call.
    std::unique_ptr<SheetPainter> (*makeSheetPainter)();
};

// The module, loaded on the first call and kept to the end of the process.
// Raises Error when it cannot be loaded.
const QtModule& qtModule();

}  // namespace furloom::cli

// The module's one entry point, looked up by this name.
extern "C" __attribute__((visibility("default"))) const furloom::cli::QtModule* furloomCliQtModule();
