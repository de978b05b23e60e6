#include "pages/texture_list_widgets.h"

#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTableWidget>

#include "breedfile/codepage_1252.h"
#include "description/list_records.h"
#include "editing/textures/texture_list_display.h"
#include "model/breed.h"

namespace furloom::app {

namespace {

constexpr int kPictureColumnWidth = 70;
constexpr int kTextColumnWidth = 160;
constexpr int kRowHeight = 90;

QPixmap pixmapOf(const TBitmap32& bitmap) {
    if (bitmap.empty()) return {};
    const QImage view(reinterpret_cast<const uchar*>(bitmap.pixels().data()), bitmap.width(), bitmap.height(),
                      bitmap.width() * 4, QImage::Format_ARGB32);
    return QPixmap::fromImage(view.copy());
}

}  // namespace

int refreshTextureGrid(QTableWidget& grid, const TBreed* breed) {
    const int count = breed != nullptr ? breed->TextureCount() : 0;
    grid.clearContents();
    grid.setRowCount(std::max(1, count));
    grid.setColumnCount(2);
    grid.setWordWrap(true);
    grid.setTextElideMode(Qt::ElideRight);
    for (int row = 0; row < grid.rowCount(); ++row) grid.setRowHeight(row, kRowHeight);
    for (int n = 0; n < count; ++n) {
        const tLNZtexturelist* texture = breed->GetTexture(n);
        if (texture == nullptr) continue;
        auto* picture = new QLabel;
        picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // A label draws nothing outside itself, so a big texture is clipped to the cell.
        picture->setPixmap(pixmapOf(textureCorner(texture->Bitmap, std::max(kPictureColumnWidth, kRowHeight))));
        grid.setCellWidget(n, 0, picture);
        const QString fields = QString::fromStdString(cp1252ToUtf8(textureGridText(n, *texture)));
        auto* text = new QTableWidgetItem(fields);
        // A file name longer than the cell is cut; the whole of it is one hover away.
        text->setToolTip(fields);
        text->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
        grid.setItem(n, 1, text);
    }
    grid.setColumnWidth(0, kPictureColumnWidth);
    grid.setColumnWidth(1, kTextColumnWidth);
    return count;
}

void refreshTexturePicker(QComboBox& picker, const TBreed* breed) {
    // Rows skip the records that cannot be read as textures; each row holds
    // the number of the texture it shows, which is what the tool writes.
    const QVariant selected = picker.currentData();
    picker.clear();
    picker.setIconSize(QSize(kTexturePickerSide, kTexturePickerSide));
    const int count = breed != nullptr ? breed->TextureCount() : 0;
    for (int n = 0; n < count; ++n) {
        const tLNZtexturelist* texture = breed->GetTexture(n);
        if (texture == nullptr) continue;
        picker.addItem(QIcon(pixmapOf(textureCorner(texture->Bitmap, kTexturePickerSide))),
                       QString::fromStdString(cp1252ToUtf8(texture->Name)), n);
    }
    picker.setCurrentIndex(selected.isValid() ? picker.findData(selected) : -1);
}

}  // namespace furloom::app
