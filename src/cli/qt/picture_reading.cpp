/*
 * Decodes a picture with QImageReader and copies it into the program's own bitmap, so that no Qt
 * type crosses the module's boundary. On failure out is left as it was.
 */
#include <QImage>
#include <QImageReader>
#include <QString>
#include <cstring>

#include "qt/qt_module_parts.h"

namespace furloom::cli {

bool readPictureWithQt(const std::filesystem::path& file, TBitmap32& out, std::string& reason) {
    QImageReader reader(QString::fromStdString(file.string()));
    QImage image = reader.read();
    if (image.isNull()) {
        reason = reader.errorString().toStdString();
        return false;
    }
    // Not premultiplied: the conversion works on plain colours and alpha.
    image = image.convertToFormat(QImage::Format_ARGB32);
    out = TBitmap32(image.width(), image.height());
    // Each side finds its own row start, so the copy doesn't rely on equal strides.
    for (int y = 0; y < image.height(); ++y) {
        std::memcpy(out.row(y), image.constScanLine(y), static_cast<std::size_t>(image.width()) * sizeof(TColor32));
    }
    return true;
}

}  // namespace furloom::cli
