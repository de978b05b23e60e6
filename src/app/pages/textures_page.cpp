/*
 * Ties the grid, the buttons and the optional picker to edits of the open breed. A click turns the
 * grid's current row into a texture number, wraps the change in a function and hands it to a hook,
 * and refresh() then rebuilds the widgets from the breed. The breed is asked from the hooks each
 * time and not kept here. An Error raised by an edit goes to the report hook, and the refresh
 * still follows.
 */
#include "pages/textures_page.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>

#include "common/errors.h"
#include "description/list_records.h"
#include "description/lnz_line.h"
#include "model/breed.h"
#include "pages/texture_list_widgets.h"

namespace furloom::app {

TexturesPage::TexturesPage(QTableWidget& grid, QPushButton& add, QPushButton& remove, QPushButton& edit,
                           QComboBox* picker, TexturesPageHooks hooks, QObject* parent)
    : QObject(parent), grid_(grid), add_(add), remove_(remove), edit_(edit), picker_(picker), hooks_(std::move(hooks)) {
    connect(&add_, &QPushButton::clicked, this, &TexturesPage::addClicked);
    connect(&remove_, &QPushButton::clicked, this, &TexturesPage::deleteClicked);
    connect(&edit_, &QPushButton::clicked, this, &TexturesPage::editClicked);
    connect(&grid_, &QTableWidget::cellClicked, this, [this] {
        edit_.setEnabled(true);
        remove_.setEnabled(true);
    });
    // editClicked() works on the grid's current row, so the double-clicked cell is made current
    // first.
    connect(&grid_, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        grid_.setCurrentCell(row, column);
        editClicked();
    });
    refresh();
}

void TexturesPage::refresh() {
    TBreed* breed = hooks_.breed ? hooks_.breed() : nullptr;
    // Read before the refill, which can move the current row. With row 4 current and three
    // textures left, min(4, 2) selects row 2.
    const int row = grid_.currentRow();
    const int count = refreshTextureGrid(grid_, breed);
    // The selection stays on its row (the last one when the list got shorter).
    if (row >= 0 && count > 0) grid_.setCurrentCell(std::min(row, count - 1), 0);
    if (picker_ != nullptr) refreshTexturePicker(*picker_, breed);
    add_.setEnabled(breed != nullptr);
    remove_.setEnabled(count > 0);
    edit_.setEnabled(count > 0);
}

// The row doubles as the texture number. An empty list still shows one blank row, so row 0 can be
// current while TextureCount() is 0; the range check turns that into -1.
int TexturesPage::selectedTexture() const {
    TBreed* breed = hooks_.breed ? hooks_.breed() : nullptr;
    const int row = grid_.currentRow();
    if (breed == nullptr || row < 0 || row >= breed->TextureCount()) return -1;
    return row;
}

void TexturesPage::addClicked() {
    if (!hooks_.breed || hooks_.breed() == nullptr || !hooks_.apply) return;
    const TextureLoader loader = hooks_.loader ? hooks_.loader() : TextureLoader();
    try {
        // The loader is captured by value, so the change does not depend on this method's locals.
        hooks_.apply("Add texture", [loader](TBreed& breed) { addDefaultTexture(breed, loader); });
    } catch (const Error& e) {
        if (hooks_.report) hooks_.report(QString::fromStdString(e.what()));
    }
    refresh();
}

void TexturesPage::deleteClicked() {
    const int n = selectedTexture();
    // Deleting when there is nothing to delete makes no edit.
    if (n < 0 || !hooks_.apply) return;
    try {
        hooks_.apply("Delete texture", [n](TBreed& breed) { removeTexture(breed, n); });
    } catch (const Error& e) {
        if (hooks_.report) hooks_.report(QString::fromStdString(e.what()));
    }
    refresh();
}

void TexturesPage::editClicked() {
    const int n = selectedTexture();
    if (n < 0 || !hooks_.runEditor) return;
    // A number from selectedTexture() means that the hook is set and a breed is open, so neither
    // is tested again.
    const tLNZtexturelist* record = hooks_.breed()->GetTexture(n);
    if (record == nullptr) return;
    const std::optional<TextureEditResult> result = hooks_.runEditor(*record);
    if (!result) return;
    // The picture was read when Ok was pressed; the edit takes that one.
    const TBitmap32 bitmap = result->bitmap;
    const TextureEdit edit = result->edit;
    // Number, edit and picture are copied into the change, which then needs neither the dialog's
    // result nor a file. The inner function ignores the name it is given and returns the picture
    // already read.
    const auto change = [n, edit, bitmap](TBreed& breed) {
        editTexture(breed, n, edit, [&bitmap](const std::string&) { return bitmap; });
    };
    try {
        if (result->imported && hooks_.applyImport) {
            hooks_.applyImport("Import texture", *result->imported, change);
        } else if (hooks_.apply) {
            hooks_.apply("Edit texture", change);
        }
    } catch (const Error& e) {
        if (hooks_.report) hooks_.report(QString::fromStdString(e.what()));
    }
    refresh();
}

}  // namespace furloom::app
