/*
 * Draws many breeds into one PNG contact sheet. runSheet sets up the game, collects the files and
 * gives runInOrder two callbacks: drawCell turns one file into a SheetCell, and the other reports
 * its error and passes the cell to a SheetWriter. The writer fills one band of cells at a time and
 * sends finished bands to the PNG encoder, so cells have to arrive in sheet order and their number
 * must be known beforehand. The file itself is written once, after the last cell.
 */
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "breed_batch.h"
#include "breedfile/breed_identity.h"
#include "breedfile/codepage_1252.h"
#include "breedfile/description_resource.h"
#include "breedfile/resource_module.h"
#include "cli_breed.h"
#include "command.h"
#include "common/file_io.h"
#include "description/variation_group.h"
#include "game_options.h"
#include "pet_picture.h"
#include "png_writer.h"
#include "qt_module.h"
#include "shipped_skeletons.h"

namespace furloom::cli {

namespace {

namespace fs = std::filesystem;

struct SheetOptions {
    BatchOptions batch;
    GameOptions game;
    std::string output;
    int size = 160;
    // 0 means that --columns was not given, and SheetWriter then chooses the number itself. The
    // parser accepts only 1 to 1000, so a user cannot enter 0.
    int columns = 0;
};

// One breed's cell: its pet cut out, name and ID, or why it cannot be shown.
struct SheetCell {
    TBitmap32 pet;
    std::string caption;
    std::string detail;
    // Empty for a drawn pet. Any text makes the writer paint the cell without a picture and makes
    // the command end with status 1.
    std::string error;
};

constexpr int kGap = 8;
constexpr TColor32 kSheetColour = 0xFFFFFFFF;

// Never lets a std::exception out, so an unreadable breed still fills its place in the sheet.
SheetCell drawCell(const fs::path& file, const SheetOptions& options, const GameInstallation& game,
                   const GameInstallation* shipped) {
    SheetCell cell;
    // Set before anything can throw, so a file that cannot be read still has a caption. A breed
    // name replaces it only when it is not empty.
    cell.caption = file.filename().string();
    try {
        const ResourceModule module = readBreedModule(file);
        const auto id = breedIdOf(module.tree);
        const std::string name = cp1252ToUtf8(breedStringOf(module.tree, kBreedNameString));
        if (!name.empty()) cell.caption = name;
        cell.detail = id ? "ID " + std::to_string(*id) : "no ID";
        OpenedBreed opened = openBreed(file, std::nullopt, [](const std::string&) {}, skeletonFor(file, game, shipped));
        showBreed(*opened.breed, kDefaultDisplayOptions);
        cell.pet = drawPetCutOut(*opened.breed, portraitView(), options.size);
    } catch (const std::exception& e) {
        cell.error = e.what();
        cell.detail = "unreadable";
    }
    return cell;
}

// Draws one row of cells at a time and hands its pixel rows to the PNG, so the
// whole sheet never is in memory.
class SheetWriter {
public:
    // Fixes the picture's size from count, which the PNG writer needs before the first row. Seven
    // cells of 160 pixels: the root of 7 rounds up to 3 columns, which gives 3 rows and a width of
    // 8 + 3 * 168 = 512. From 82 cells on the automatic choice stays at 10 columns.
    SheetWriter(const SheetOptions& options, std::size_t count)
        : size_(options.size),
          columns_(options.columns > 0 ? options.columns
                                       : std::clamp(static_cast<int>(std::ceil(std::sqrt(double(count)))), 1, 10)),
          painter_(qtModule().makeSheetPainter()) {
        // Room for two lines of text, caption and detail, plus 4 pixels.
        captionHeight_ = 2 * painter_->lineHeight() + 4;
        const int rows = std::max<std::size_t>(1, (count + columns_ - 1) / columns_);
        // Fewer breeds than columns make a narrower sheet: 3 breeds with --columns 5 give a width
        // of 3 cells, not 5.
        const int cells = static_cast<int>(std::min<std::size_t>(std::max<std::size_t>(count, 1), columns_));
        width_ = kGap + cells * (size_ + kGap);
        png_ = std::make_unique<PngWriter>(width_, kGap + rows * (size_ + captionHeight_ + kGap), false);
        band_ = TBitmap32(width_, size_ + captionHeight_ + kGap);
        // The band must have the sheet's colour before the next line, which borrows its first rows
        // as the top margin.
        startBand();
        writeRows(kGap);  // the margin above the first row
    }

    // Places the cell at the next free column, counting from the left; with 160-pixel cells,
    // column 2 starts at x = 8 + 2 * 168 = 344. A full row is written out at once and the band is
    // reused.
    void add(const SheetCell& cell) {
        const int x = kGap + column_ * (size_ + kGap);
        painter_->paintCell(band_, x, size_, cell.error.empty() ? &cell.pet : nullptr, cell.caption, cell.detail);
        if (++column_ == columns_) finishBand();
    }

    std::vector<std::uint8_t> finish() {
        // Writes a last row that is only partly filled. When the cells fill the row exactly, add
        // has already written it and column_ is 0; a second write would exceed the height
        // announced to the PNG.
        if (column_ > 0) finishBand();
        return png_->finish();
    }

private:
    void startBand() {
        band_.clear(kSheetColour);
        column_ = 0;
    }
    void writeRows(int rows) {
        for (int y = 0; y < rows; ++y) png_->writeRow(band_.row(y));
    }
    void finishBand() {
        // The band's last kGap rows are still the sheet's colour: they are the
        // gap below the row of cells.
        writeRows(band_.height());
        // Clears the band, as otherwise a shorter last row would show pets of the row above in its
        // empty places.
        startBand();
    }

    int size_;
    int columns_;
    std::unique_ptr<SheetPainter> painter_;
    int captionHeight_ = 0;
    int width_ = 0;
    int column_ = 0;
    TBitmap32 band_;
    std::unique_ptr<PngWriter> png_;
};

int runSheet(const SheetOptions& options) {
    const GameInstallation& game = setUpGameInstallation(installationConfig(options.game));
    // Has to outlive runInOrder, because drawCell gets only a plain pointer to it.
    const auto shipped = shippedInstallation();
    // Always picks 0, so a breed with variations looks the same on every run. Set before any breed
    // is opened.
    setVariationPicker([](int) { return 0; });
    const BreedFileList list = collectBreedFiles(options.batch.inputs);
    // A problem met while collecting the files makes the final status 1, but the sheet is still
    // drawn from the files that were found.
    int status = list.problems.empty() ? 0 : 1;
    for (const auto& problem : list.problems) std::cerr << "furloom-cli sheet: " << problem << '\n';
    SheetWriter sheet(options, list.files.size());
    runInOrder<SheetCell>(
        list.files.size(), options.batch.jobs,
        [&](std::size_t i) { return drawCell(list.files[i], options, game, shipped.get()); },
        [&](std::size_t, SheetCell&& cell) {
            if (!cell.error.empty()) {
                std::cerr << "furloom-cli sheet: " << cell.error << '\n';
                status = 1;
            }
            sheet.add(cell);
        });
    // Runs even when some breeds failed, so the sheet shows their crossed cells. A failed write
    // leaves as an exception rather than through status.
    writeFileAtomically(options.output, sheet.finish());
    return status;
}

const CommandRegistration registration{Command{
    "sheet",
    "draw a contact sheet of collections of breeds",
    "furloom-cli sheet FOLDER... -o SHEET.png [--size S] [--columns C] [--jobs N] [game options]",
    "Draws every breed file in the folders (and below; files may be named too), in\n"
    "the order given, into one PNG picture: each pet framed in a cell of S x S\n"
    "pixels (default 160), seen from the front left, with its name and ID under\n"
    "it, C cells to a row (default: as many as make the sheet about square, at\n"
    "most 10). A breed that cannot be read gets a crossed cell with its file name\n"
    "and \"unreadable\", and its reason on stderr. Where the game is not installed\n"
    "for a species, the skeletons of the demo installation shipped with Furloom\n"
    "stand in.\n"
    "Exit status: 0 when every breed is drawn, 1 when a breed cannot be read or a\n"
    "folder holds none, 2 for wrong arguments or when SHEET.png cannot be written.\n",
    [](CLI::App& app) -> CommandRun {
        auto options = std::make_shared<SheetOptions>();
        addBatchOptions(app, options->batch, "folders of breed files, or breed files", false);
        app.add_option("-o", options->output, "picture to write")->required()->type_name("SHEET.png");
        app.add_option("-s,--size", options->size, "side of a cell's picture in pixels")
            ->type_name("S")
            ->check(CLI::Range(32, 1024))
            ->capture_default_str();
        app.add_option("-c,--columns", options->columns, "cells to a row")->type_name("C")->check(CLI::Range(1, 1000));
        addGameOptions(app, options->game);
        return [options] { return runSheet(*options); };
    },
}};

}  // namespace

}  // namespace furloom::cli
