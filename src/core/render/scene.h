#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "render/bitmap32.h"
#include "render/camera.h"
#include "render/raster.h"
#include "render/raster_record.h"
#include "render/vector3.h"

namespace furloom {

class TGr3Dscene;

// What the renderer hands to every HitTest and Draw of one draw list.
struct TGr3DRenderInfo {
    const TGr3DCamera* Camera = nullptr;
    const TGr3Dscene* Scene = nullptr;
    float NearDepth = 0.0f;  // smallest DepthKey in the draw list
    float FarDepth = 0.0f;   // largest DepthKey in the draw list
};

// Base of everything the renderer draws. Fields are plain and public: the breed
// model refreshes them directly whenever the pet changes.
class TGr3DObject {
public:
    virtual ~TGr3DObject() = default;

    float DepthKey = 0.0f;  // written by the renderer while it builds a draw list
    bool Ghosted = false;   // drawn faintly and skipped by ordinary picking
    bool Visible = true;    // neither drawn nor picked when false
    TVector3 Position{};
    int Id = 0;             // ball number or line index, set by the owner

    virtual bool HitTest(const TGr3DRenderInfo& info, int x, int y) const;

    // A frame is drawn in two steps so that horizontal bands of it can be drawn
    // at once by several threads. Prepare does the work that does not depend
    // on the rows drawn (projection, shading, row ends), once per frame and
    // object, for a bitmap of the given size. DrawRows then draws the prepared
    // object into target's clip rectangle; it changes nothing but pixels and
    // may run for several targets on one bitmap at the same time.
    virtual void Prepare(const TGr3DRenderInfo& info, int width, int height);
    virtual void DrawRows(const TGr3DRenderInfo& info, const SpanTarget& target) const = 0;
    // The rows the last Prepare left to draw: DrawRows changes no pixel
    // outside first..last. An object whose Prepare does not say may draw on
    // any row.
    std::int64_t FirstRow() const { return firstRow_; }
    std::int64_t LastRow() const { return lastRow_; }
    // Whether the object's own drawing inputs are those of the last call:
    // its fields and everything else its pixels depend on but the camera,
    // the buffer and the draw list's depth range, which the renderer tells
    // apart itself. Each call keeps them for the next. An object that
    // cannot tell says false, and is drawn anew every frame.
    virtual bool KeepDrawingInputs();
    // The renderer's record of the object's drawing, replayed while the
    // object and the frame stay as they were.
    RasterRecord& Recording() { return recording_; }

    // Both steps, for the whole of bitmap's clip rectangle.
    void Draw(const TGr3DRenderInfo& info, TBitmap32& bitmap) {
        Prepare(info, bitmap.width(), bitmap.height());
        DrawRows(info, SpanTarget(bitmap));
    }

protected:
    TGr3DObject() = default;
    void setRows(std::int64_t first, std::int64_t last) {
        firstRow_ = first;
        lastRow_ = last;
    }
    TGr3DObject(const TGr3DObject&) = default;
    TGr3DObject& operator=(const TGr3DObject&) = default;

private:
    std::int64_t firstRow_ = std::numeric_limits<std::int64_t>::min();
    std::int64_t lastRow_ = std::numeric_limits<std::int64_t>::max();
    RasterRecord recording_;
};

// Owns the drawable objects, in insertion order.
class TGr3Dscene {
public:
    // Takes ownership; returns the object for the caller's convenience.
    template <class T>
    T* Add(std::unique_ptr<T> object) {
        T* raw = object.get();
        if (raw) items_.push_back(std::move(object));
        return raw;
    }
    // Destroys the object; an object not in the scene is ignored.
    void Remove(const TGr3DObject* object);
    void Clear() { items_.clear(); }
    std::size_t Count() const { return items_.size(); }
    TGr3DObject& Items(std::size_t i) const { return *items_.at(i); }

private:
    std::vector<std::unique_ptr<TGr3DObject>> items_;
};

}  // namespace furloom
