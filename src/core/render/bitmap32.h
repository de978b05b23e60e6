#pragma once
#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <vector>

namespace furloom {

// A 32-bit colour, alpha in the top byte, then red, green, blue.
using TColor32 = std::uint32_t;

constexpr TColor32 makeColor32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    return (static_cast<TColor32>(a) << 24) | (static_cast<TColor32>(r) << 16) | (static_cast<TColor32>(g) << 8) | b;
}
constexpr std::uint8_t alphaOf(TColor32 c) { return static_cast<std::uint8_t>(c >> 24); }
constexpr std::uint8_t redOf(TColor32 c) { return static_cast<std::uint8_t>(c >> 16); }
constexpr std::uint8_t greenOf(TColor32 c) { return static_cast<std::uint8_t>(c >> 8); }
constexpr std::uint8_t blueOf(TColor32 c) { return static_cast<std::uint8_t>(c); }

// Sets count pixels from p on to c: the renderer's most frequent operation (the
// background, every ball's rows). Where wchar_t has 32 bits, the C library's
// wmemset is the fastest fill there is: it picks the widest stores the
// processor has, which a portable build cannot name itself. Even spans of 4 to
// 15 pixels (spots, thin balls) are faster through it than through the
// compiler's fill loop, which cost some 2% of a frame there.
// (The sanitizer build keeps the plain loop, whose every store it checks.)
inline void fillPixels(TColor32* p, std::size_t count, TColor32 c) {
#if !defined(__SANITIZE_ADDRESS__)
    if constexpr (sizeof(wchar_t) == sizeof(TColor32)) {
        if (count >= 4) {
            std::wmemset(reinterpret_cast<wchar_t*>(p), static_cast<wchar_t>(c), count);
            return;
        }
    }
#endif
    std::fill_n(p, count, c);
}

// Half-open rectangle [left, right) x [top, bottom).
struct Rect32 {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
    bool operator==(const Rect32&) const = default;
};

// The renderer's drawing surface and the decoded form of every texture: rows
// top to bottom, pixels left to right, each a TColor32. Drawing operations
// honour ClipRect, which setSize resets to the whole bitmap.
class TBitmap32 {
public:
    TBitmap32() = default;
    TBitmap32(int width, int height, TColor32 fill = 0) { setSize(width, height, fill); }

    void setSize(int width, int height, TColor32 fill = 0) {
        width_ = std::max(0, width);
        height_ = std::max(0, height);
        pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill);
        clip_ = Rect32{0, 0, width_, height_};
    }
    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    TColor32 pixel(int x, int y) const { return pixels_[index(x, y)]; }
    void setPixel(int x, int y, TColor32 c) { pixels_[index(x, y)] = c; }
    TColor32* row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_); }
    const TColor32* row(int y) const {
        return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }
    std::vector<TColor32>& pixels() { return pixels_; }
    const std::vector<TColor32>& pixels() const { return pixels_; }

    const Rect32& clipRect() const { return clip_; }
    void setClipRect(const Rect32& r) {
        clip_ = Rect32{std::clamp(r.left, 0, width_), std::clamp(r.top, 0, height_), std::clamp(r.right, 0, width_),
                       std::clamp(r.bottom, 0, height_)};
    }
    void clear(TColor32 c) { fillPixels(pixels_.data(), pixels_.size(), c); }

    bool operator==(const TBitmap32&) const = default;

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }
    int width_ = 0;
    int height_ = 0;
    std::vector<TColor32> pixels_;
    Rect32 clip_;
};

}  // namespace furloom
