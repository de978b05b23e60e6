#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "render/vector3.h"

namespace furloom {

// Every value a drawing depends on, as bytes: what the renderer compares to
// tell whether an object would be drawn exactly as last time. Bytes, not
// values, because equal values can draw differently (0.0 and -0.0 turn a
// texture by half a turn through atan2), while the same bytes always draw
// the same. Each value is compared with the last drawing's as it is added
// and then written over it, so a paint of many objects spends little on
// asking; the buffer is kept, and allocates nothing once warm.
class DrawingInputs {
public:
    // Starts listing the values of this drawing.
    void begin() {
        at_ = 0;
        same_ = kept_;
    }

    template <class T>
    DrawingInputs& add(const T& value) {
        static_assert(std::is_arithmetic_v<T> || std::is_pointer_v<T> || std::is_enum_v<T>);
        if (at_ + sizeof(T) > bytes_.size()) {
            same_ = false;
            bytes_.resize(at_ + sizeof(T));
        }
        std::byte* at = bytes_.data() + at_;
        if (same_ && std::memcmp(at, &value, sizeof(T)) != 0) same_ = false;
        std::memcpy(at, &value, sizeof(T));
        at_ += sizeof(T);
        return *this;
    }
    DrawingInputs& add(const TVector3& v) { return add(v.x).add(v.y).add(v.z); }

    // Whether the values listed since begin() are those of the last drawing
    // listed; they are kept for the next either way.
    bool keep() {
        const bool same = same_ && at_ == size_;
        size_ = at_;
        kept_ = true;
        return same;
    }

private:
    std::vector<std::byte> bytes_;  // the first size_ are the last drawing's
    std::size_t size_ = 0, at_ = 0;
    bool same_ = false, kept_ = false;
};

}  // namespace furloom
