#pragma once
#include <chrono>
#include <string>
#include <vector>

#include "render/band_image.h"
#include "render/bitmap32.h"
#include "render/camera.h"
#include "render/drawing_inputs.h"
#include "render/scene.h"
#include "render/step_log.h"

namespace furloom {

// Sorts a draw list by DepthKey, farthest first, with the renderer's own
// quicksort: the order it leaves equal keys in decides which of two objects at
// the same depth is painted on top, so it must not be replaced by another sort.
void SortDrawList(std::vector<TGr3DObject*>& list);

// The result of one paint of the viewer's buffer.
struct PaintResult {
    bool drewScene = false;  // false without camera or scene: no fps text then
    std::chrono::nanoseconds elapsed{0};
};

// "<frames per second> fps" for a paint that took elapsed; "100 fps" when it
// took no measurable time.
std::string FpsText(std::chrono::nanoseconds elapsed);

// Everything the viewer control does except being a widget: builds and sorts
// the draw list, paints the buffer (background, then the objects far to near)
// and picks objects under a point. The widget owns one, sets Scene and Camera,
// blits the buffer and writes FpsText at (0, 0) when asked to show it.
class SceneRenderer {
public:
    bool LinesBeforeBalls = true;  // lines sort behind both of their end balls
    // Horizontal bands a paint is cut into, drawn at once on all cores; 0
    // lets the renderer choose by the processor. The picture is the same
    // whatever the number: every pixel sees the same drawing steps in the
    // same order.
    int Bands = 0;
    TGr3Dscene* Scene = nullptr;
    TGr3DCamera* Camera = nullptr;

    // Fills list (not owning) with the objects to draw, in drawing order.
    TGr3DRenderInfo BuildDrawList(std::vector<TGr3DObject*>& list) const;

    // The nearest object under (x, y) that passes accept (any object when it
    // is null), skipping ghosted ones unless includeGhosted.
    using ObjectFilter = bool (*)(const TGr3DObject&);
    TGr3DObject* PickObject(int x, int y, bool includeGhosted, ObjectFilter accept = nullptr);
    template <class T>
    T* PickObjectOf(int x, int y, bool includeGhosted) {
        return static_cast<T*>(PickObject(x, y, includeGhosted,
                                          [](const TGr3DObject& o) { return dynamic_cast<const T*>(&o) != nullptr; }));
    }

    // Paints the whole buffer and measures how long that took.
    PaintResult Paint(TBitmap32& buffer);
    // Draws the objects over what the buffer holds, without a background.
    void PaintObjects(TBitmap32& buffer);

    // How many objects the last paint replayed from what they drew before.
    std::size_t Replayed() const { return replayed_; }

    // The draw list of the last paint or pick.
    const std::vector<TGr3DObject*>& DrawList() const { return drawList_; }

private:
    // How an object of the draw list gets onto this frame's pixels.
    enum class Use : std::uint8_t {
        Draw,    // drawn; it changed since the last frame
        Record,  // drawn, and its steps recorded: it did not change
        Replay,  // its record replayed: it has not changed since it was recorded
    };
    void drawBands(TBitmap32& buffer, const TGr3DRenderInfo& info, bool background);
    void prepareObjects(const TGr3DRenderInfo& info, const TBitmap32& buffer, int bands);
    void findStillBands(const Rect32& clip, int bands);
    void dropBandImages();
    std::uint64_t frameStamp(const TBitmap32& buffer, const TGr3DRenderInfo& info);
    int bandCount(int rows) const;

    std::vector<TGr3DObject*> drawList_;  // reused so that painting does not allocate
    std::vector<Use> uses_;               // of each object of drawList_
    std::vector<StepLog> logs_;           // one for each band
    // The rows each object drawn anew had before this frame's Prepare: its
    // pixels of the last frame lie within them.
    std::vector<std::pair<std::int64_t, std::int64_t>> rowsBefore_;
    // A band is still when the frame's inputs, the draw list and the bands
    // are those of the last paint, and every object whose pixels are on the
    // band's rows now or were last frame is replayed: its pixels are the
    // last paint's. Its image is then taken, once, and written from the
    // next still frame on, until the band is not still.
    std::vector<std::uint8_t> still_;
    std::vector<BandImage> bandImages_;
    std::vector<TGr3DObject*> imagedList_;  // the draw list of the last paint
    std::uint64_t imagedFrame_ = 0;          // its frame stamp; 0 when none
    int imagedBands_ = 0;
    DrawingInputs frameInputs_;
    std::uint64_t frameStamp_ = 0;
    std::size_t replayed_ = 0;
};

}  // namespace furloom
