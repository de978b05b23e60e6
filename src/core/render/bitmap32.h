#pragma once
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cwchar>
#include <utility>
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

// Numbers that tell apart states of things the renderer keeps drawings of:
// drawn from one count for the whole process, so none is ever given twice.
inline std::atomic<std::uint64_t> gDrawingStamps{0};
inline std::uint64_t nextDrawingStamp() { return gDrawingStamps.fetch_add(1, std::memory_order_relaxed) + 1; }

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
    TBitmap32(const TBitmap32& other)
        : width_(other.width_), height_(other.height_), pixels_(other.pixels_), clip_(other.clip_) {}
    TBitmap32(TBitmap32&& other) noexcept
        : width_(other.width_), height_(other.height_), pixels_(std::move(other.pixels_)), clip_(other.clip_) {
        other.touch();
    }
    TBitmap32& operator=(const TBitmap32& other) {
        if (this != &other) {
            width_ = other.width_;
            height_ = other.height_;
            pixels_ = other.pixels_;
            clip_ = other.clip_;
        }
        touch();
        return *this;
    }
    TBitmap32& operator=(TBitmap32&& other) noexcept {
        width_ = other.width_;
        height_ = other.height_;
        pixels_ = std::move(other.pixels_);
        clip_ = other.clip_;
        touch();
        other.touch();
        return *this;
    }
    ~TBitmap32() = default;

    void setSize(int width, int height, TColor32 fill = 0) {
        touch();
        width_ = std::max(0, width);
        height_ = std::max(0, height);
        pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill);
        clip_ = Rect32{0, 0, width_, height_};
    }
    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    TColor32 pixel(int x, int y) const { return pixels_[index(x, y)]; }
    void setPixel(int x, int y, TColor32 c) {
        touch();
        pixels_[index(x, y)] = c;
    }
    TColor32* row(int y) {
        touch();
        return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }
    const TColor32* row(int y) const {
        return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }
    std::vector<TColor32>& pixels() {
        touch();
        return pixels_;
    }
    const std::vector<TColor32>& pixels() const { return pixels_; }

    const Rect32& clipRect() const { return clip_; }
    void setClipRect(const Rect32& r) {
        clip_ = Rect32{std::clamp(r.left, 0, width_), std::clamp(r.top, 0, height_), std::clamp(r.right, 0, width_),
                       std::clamp(r.bottom, 0, height_)};
    }
    void clear(TColor32 c) {
        touch();
        fillPixels(pixels_.data(), pixels_.size(), c);
    }

    // A number for the size and pixels as they are: the renderer keeps what
    // it drew from a texture while the texture's stamp stays. Every
    // non-const access gives the old number up, so pixels are written
    // through a row or the pixel vector asked for after the last drawing,
    // not through one kept from before it.
    std::uint64_t stamp() const {
        std::uint64_t s = stamp_.load(std::memory_order_relaxed);
        if (s != 0) return s;
        const std::uint64_t fresh = nextDrawingStamp();
        // Another thread drawing the same texture may have stamped it first.
        return stamp_.compare_exchange_strong(s, fresh, std::memory_order_relaxed) ? fresh : s;
    }

    bool operator==(const TBitmap32& other) const {
        return width_ == other.width_ && height_ == other.height_ && pixels_ == other.pixels_ && clip_ == other.clip_;
    }

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }
    // Atomic because bands of one frame ask for the buffer's pixels at once.
    void touch() { stamp_.store(0, std::memory_order_relaxed); }
    int width_ = 0;
    int height_ = 0;
    std::vector<TColor32> pixels_;
    Rect32 clip_;
    mutable std::atomic<std::uint64_t> stamp_{0};  // 0: none drawn since the last change
};

}  // namespace furloom
