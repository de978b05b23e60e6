#pragma once

class QComboBox;
class QTableWidget;

namespace furloom {
class TBreed;
}

namespace furloom::app {

// Refills the "Textures" grid from the breed's textures in use (none: one
// blank row): the texture's picture at the cell's top-left corner, unscaled
// and clipped, and its number, file name and argument. Returns the number of
// textures ("Delete" and "Edit" need at least one).
int refreshTextureGrid(QTableWidget& grid, const TBreed* breed);

// Refills the ball texture tool's list: per texture its top-left 50 x 50
// pixels and its file name; the selected item number is kept.
void refreshTexturePicker(QComboBox& picker, const TBreed* breed);

}  // namespace furloom::app
