#include "picture_reader.h"

#include <QImage>
#include <QImageReader>
#include <QString>
#include <algorithm>
#include <cstring>

#include "common/errors.h"

namespace furloom::cli {

TBitmap32 readPicture(const std::filesystem::path& file) {
    QImageReader reader(QString::fromStdString(file.string()));
    QImage image = reader.read();
    if (image.isNull()) throw Error(file.string() + ": " + reader.errorString().toStdString());
    // Not premultiplied: the conversion works on plain colours and alpha.
    image = image.convertToFormat(QImage::Format_ARGB32);
    TBitmap32 out(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        std::memcpy(out.row(y), image.constScanLine(y), static_cast<std::size_t>(image.width()) * sizeof(TColor32));
    }
    return out;
}

}  // namespace furloom::cli
