/*
 * Turns the Qt module's true-or-false picture reading into a returned bitmap or an Error that
 * names the file.
 */
#include "picture_reader.h"

#include <string>

#include "common/errors.h"
#include "qt_module.h"

namespace furloom::cli {

TBitmap32 readPicture(const std::filesystem::path& file) {
    TBitmap32 out;
    std::string reason;
    if (!qtModule().readPicture(file, out, reason)) throw Error(file.string() + ": " + reason);
    return out;
}

}  // namespace furloom::cli
