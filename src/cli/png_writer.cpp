/*
 * Encodes pictures as PNG through libpng, into a byte vector instead of a file. The constructor
 * writes the header, writeRow packs and compresses one row, and finish closes the stream and hands
 * over the bytes gathered in out_. The header fixes the height in advance, so the caller owes
 * exactly that many rows before finish.
 */
#include "png_writer.h"

#include "common/errors.h"

namespace furloom::cli {

namespace {

void appendPngBytes(png_structp png, png_bytep data, png_size_t length) {
    // The pointer is the &out_ given to png_set_write_fn, so the writer must stay at one address
    // while libpng uses it.
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

}  // namespace

// libpng reports failures by jumping back to the setjmp of the call that
// failed; nothing between each setjmp and the libpng call owns anything that
// needs unwinding.
PngWriter::PngWriter(int width, int height, bool withAlpha)
    : width_(width), withAlpha_(withAlpha), row_(static_cast<std::size_t>(width) * (withAlpha ? 4 : 3)) {
    png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png_ == nullptr) throw Error("Couldn't start the PNG encoder");
    info_ = png_create_info_struct(png_);
    // A failure in the libpng calls below comes back to this test. The destructor doesn't run for
    // an object whose constructor throws, so both structs are freed here.
    if (info_ == nullptr || setjmp(png_jmpbuf(png_))) {
        png_destroy_write_struct(&png_, &info_);
        throw Error("Couldn't encode the picture as PNG");
    }
    png_set_write_fn(png_, &out_, appendPngBytes, nullptr);
    png_set_IHDR(png_, info_, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png_, info_);
}

PngWriter::~PngWriter() { png_destroy_write_struct(&png_, &info_); }

void PngWriter::writeRow(const TColor32* pixels) {
    const std::size_t step = withAlpha_ ? 4 : 3;
    for (int x = 0; x < width_; ++x) {
        std::uint8_t* p = row_.data() + static_cast<std::size_t>(x) * step;
        p[0] = redOf(pixels[x]);
        p[1] = greenOf(pixels[x]);
        p[2] = blueOf(pixels[x]);
        if (withAlpha_) p[3] = alphaOf(pixels[x]);
    }
    if (setjmp(png_jmpbuf(png_))) throw Error("Couldn't encode the picture as PNG");
    png_write_row(png_, row_.data());
}

std::vector<std::uint8_t> PngWriter::finish() {
    if (setjmp(png_jmpbuf(png_))) throw Error("Couldn't encode the picture as PNG");
    png_write_end(png_, nullptr);
    // Moves the bytes out, so a writer gives its file once.
    return std::move(out_);
}

std::vector<std::uint8_t> encodePng(const TBitmap32& bitmap, bool withAlpha) {
    PngWriter writer(bitmap.width(), bitmap.height(), withAlpha);
    for (int y = 0; y < bitmap.height(); ++y) writer.writeRow(bitmap.row(y));
    return writer.finish();
}

}  // namespace furloom::cli
