// Importing a picture as a texture: a 1024 x 1024 picture resized to 128 x
// 128 and dithered to the game palette, against decoding the picture alone
// (what any import has to do anyway).
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <cmath>
#include <cstring>

#include "picture/texture_conversion.h"

namespace {

// Three timings share one generated PNG: decoding alone, decoding through to a finished BMP file,
// and conversion alone on a picture decoded beforehand. Comparing them shows how much of an import
// is spent beyond the decoder.
constexpr int kSide = 1024;

// Smooth shading with fine detail, as a photograph has, written as PNG.
const QByteArray& pictureFile() {
    // Encoded once, on the first call; later calls return the same bytes, so every benchmark works
    // on identical input.
    static const QByteArray file = [] {
        QImage image(kSide, kSide, QImage::Format_ARGB32);
        for (int y = 0; y < kSide; ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < kSide; ++x) {
                // The mask wraps the sum into 0..255, also below zero: at x = 0, y = 94 the sine
                // term is -19, which gives 237.
                const int r = (x / 4 + static_cast<int>(20 * std::sin(y * 0.05))) & 255;
                const int g = (y / 4 + ((x * 31 + y * 17) % 23)) & 255;
                const int b = (x + y) / 8 & 255;
                row[x] = qRgba(r, g, b, 255);
            }
        }
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }();
    return file;
}

QImage decode() {
    // toBitmap copies four bytes per pixel, so the format is forced here whatever the decoder
    // picked. A failed decode stays null through the conversion, so one check covers both.
    QImage image = QImage::fromData(pictureFile(), "PNG").convertToFormat(QImage::Format_ARGB32);
    if (image.isNull()) std::abort();
    return image;
}

furloom::TBitmap32 toBitmap(const QImage& image) {
    furloom::TBitmap32 out(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        // Copied row by row, so the two images need not share a row stride.
        std::memcpy(out.row(y), image.constScanLine(y), static_cast<std::size_t>(image.width()) * 4);
    }
    return out;
}

void BM_DecodePicture(benchmark::State& state) {
    for (auto _ : state) {
        QImage image = decode();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_DecodePicture)->Unit(benchmark::kMillisecond);

void BM_ImportPicture(benchmark::State& state) {
    for (auto _ : state) {
        auto file = furloom::convertPictureToTextureBmp(toBitmap(decode()));
        benchmark::DoNotOptimize(file.data());
    }
}
BENCHMARK(BM_ImportPicture)->Unit(benchmark::kMillisecond);

void BM_ConvertDecodedPicture(benchmark::State& state) {
    // Decoded before the loop, so that only the conversion is timed.
    const furloom::TBitmap32 picture = toBitmap(decode());
    for (auto _ : state) {
        auto texture = furloom::convertPictureToTexture(picture);
        benchmark::DoNotOptimize(texture.pixels.data());
    }
}
BENCHMARK(BM_ConvertDecodedPicture)->Unit(benchmark::kMillisecond);

}  // namespace
