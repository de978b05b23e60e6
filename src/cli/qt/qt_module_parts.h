/*
 * Declares the functions that the Qt module's table points to.
 */
#pragma once
#include "qt_module.h"

namespace furloom::cli {

bool readPictureWithQt(const std::filesystem::path& file, TBitmap32& out, std::string& reason);
std::unique_ptr<SheetPainter> makeQtSheetPainter();

}  // namespace furloom::cli
