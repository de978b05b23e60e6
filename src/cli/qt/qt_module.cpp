/*
 * Fills the function table that furloom-cli looks up in the module.
 */
#include "qt/qt_module_parts.h"

const furloom::cli::QtModule* furloomCliQtModule() {
    static const furloom::cli::QtModule module{&furloom::cli::readPictureWithQt, &furloom::cli::makeQtSheetPainter};
    return &module;
}
