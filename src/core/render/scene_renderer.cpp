#include "render/scene_renderer.h"

#include <algorithm>
#include <array>
#include <thread>
#include <utility>

#include "render/band_choice.h"
#include "render/drawing_workers.h"
#include "render/fur_ball.h"
#include "render/fur_line.h"
#include "render/raster.h"
#include "render/rounding.h"

namespace furloom {

namespace {

int compareKeys(const TGr3DObject* a, const TGr3DObject* b) {
    if (a->DepthKey > b->DepthKey) return -1;
    if (a->DepthKey == b->DepthKey) return 0;
    return 1;
}

}  // namespace

void SortDrawList(std::vector<TGr3DObject*>& list) {
    if (list.size() < 2) return;
    // Always pushing the larger part and going on with the smaller keeps the
    // stack within log2 of the count.
    std::array<std::pair<std::ptrdiff_t, std::ptrdiff_t>, 64> stack{};
    std::size_t depth = 0;
    stack[depth++] = {0, static_cast<std::ptrdiff_t>(list.size()) - 1};
    while (depth > 0) {
        auto [lo, hi] = stack[--depth];
        while (lo < hi) {
            const TGr3DObject* pivot = list[static_cast<std::size_t>((lo + hi) / 2)];
            std::ptrdiff_t i = lo - 1, j = hi + 1;
            for (;;) {
                // The range checks only matter for keys that do not compare
                // (NaN); ordinary keys stop at the pivot first.
                do --j; while (j > lo && compareKeys(list[static_cast<std::size_t>(j)], pivot) > 0);
                do ++i; while (i < hi && compareKeys(list[static_cast<std::size_t>(i)], pivot) < 0);
                if (j <= i) break;
                std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
            }
            if (j - lo < hi - j) {
                stack[depth++] = {j + 1, hi};
                hi = j;
            } else {
                stack[depth++] = {lo, j};
                lo = j + 1;
            }
        }
    }
}

std::string FpsText(std::chrono::nanoseconds elapsed) {
    const auto ticks = elapsed.count();
    if (ticks <= 0) return "100 fps";
    return std::to_string(std::chrono::nanoseconds::period::den / ticks) + " fps";
}

TGr3DRenderInfo SceneRenderer::BuildDrawList(std::vector<TGr3DObject*>& list) const {
    list.clear();
    TGr3DRenderInfo info;
    info.Camera = Camera;
    info.Scene = Scene;
    if (Scene == nullptr || Camera == nullptr) return info;
    for (std::size_t k = 0; k < Scene->Count(); ++k) {
        TGr3DObject& object = Scene->Items(k);
        auto* line = dynamic_cast<TGr3DFurLine*>(&object);
        // A line without both end balls can neither be drawn nor picked.
        if (!object.Visible || line == nullptr || line->Ball1 == nullptr || line->Ball2 == nullptr) continue;
        const double z1 = Camera->WorldToCamera(line->Ball1->Position).z;
        const double z2 = Camera->WorldToCamera(line->Ball2->Position).z;
        line->DepthKey = saturateToFloat(LinesBeforeBalls ? std::max(z1, z2) + 0.01 : std::min(z1, z2) - 0.01);
        list.push_back(line);
    }
    for (std::size_t k = 0; k < Scene->Count(); ++k) {
        TGr3DObject& object = Scene->Items(k);
        if (!object.Visible || dynamic_cast<TGr3DFurLine*>(&object) != nullptr) continue;
        const TVector3 c = Camera->WorldToCamera(object.Position);
        if (!Camera->IsVisible(c)) continue;
        object.DepthKey = static_cast<float>(c.z);
        list.push_back(&object);
    }
    if (!list.empty()) {
        SortDrawList(list);
        info.NearDepth = list.back()->DepthKey;
        info.FarDepth = list.front()->DepthKey;
    }
    return info;
}

TGr3DObject* SceneRenderer::PickObject(int x, int y, bool includeGhosted, ObjectFilter accept) {
    const TGr3DRenderInfo info = BuildDrawList(drawList_);
    for (auto it = drawList_.rbegin(); it != drawList_.rend(); ++it) {
        TGr3DObject* object = *it;
        if (accept != nullptr && !accept(*object)) continue;
        if (object->Ghosted && !includeGhosted) continue;
        if (object->HitTest(info, x, y)) return object;
    }
    return nullptr;
}

PaintResult SceneRenderer::Paint(TBitmap32& buffer) {
    const auto start = std::chrono::steady_clock::now();
    PaintResult result;
    if (Camera == nullptr || Scene == nullptr) {
        replayed_ = 0;
        dropBandImages();
        drawBackgroundGradient(buffer);
        return result;
    }
    const TGr3DRenderInfo info = BuildDrawList(drawList_);
    drawBands(buffer, info, true);
    result.drewScene = true;
    result.elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start);
    return result;
}

void SceneRenderer::PaintObjects(TBitmap32& buffer) {
    if (Camera == nullptr || Scene == nullptr) return;
    const TGr3DRenderInfo info = BuildDrawList(drawList_);
    drawBands(buffer, info, false);
}

int SceneRenderer::bandCount(int rows) const {
    if (Bands > 0) return std::min(Bands, std::max(rows, 1));
    // (Asked once: the C library reads the count from a file every time.)
    static const unsigned cores = std::thread::hardware_concurrency();
    if (cores < 2) return 1;
    const unsigned threads = DrawingWorkers::shared().helpers() + 1;
    // More bands than threads, so that a thread that starts late or draws the
    // pet's emptier rows leaves the rest to the others; each band repeats the
    // set-up of every object in it, so not too many.
    constexpr int kBandsPerThread = 4;
    constexpr int kLeastRows = 16;
    return std::clamp(rows / kLeastRows, 1, static_cast<int>(threads) * kBandsPerThread);
}

std::uint64_t SceneRenderer::frameStamp(const TBitmap32& buffer, const TGr3DRenderInfo& info) {
    // Everything that every object's pixels depend on besides the object:
    // the camera's projection, the buffer and its clip, and the draw list's
    // depth range, by which objects are shaded.
    const TGr3DCamera& camera = *info.Camera;
    DrawingInputs& in = frameInputs_;
    in.begin();
    in.add(camera.Position).add(camera.Right).add(camera.Up).add(camera.Forward).add(camera.Target);
    for (const auto& row : camera.Matrix) in.add(row[0]).add(row[1]).add(row[2]);
    in.add(camera.NearPlane).add(camera.FarPlane).add(camera.ViewWidth).add(camera.ViewHeight);
    const Rect32& clip = buffer.clipRect();
    in.add(buffer.width()).add(buffer.height()).add(clip.left).add(clip.top).add(clip.right).add(clip.bottom);
    in.add(info.NearDepth).add(info.FarDepth);
    if (!in.keep()) frameStamp_ = nextDrawingStamp();
    return frameStamp_;
}

void SceneRenderer::prepareObjects(const TGr3DRenderInfo& info, const TBitmap32& buffer, int bands) {
    const std::uint64_t frame = frameStamp(buffer, info);
    uses_.resize(drawList_.size());
    rowsBefore_.resize(drawList_.size());
    replayed_ = 0;
    if (logs_.size() < static_cast<std::size_t>(bands)) logs_.resize(static_cast<std::size_t>(bands));
    for (std::size_t i = 0; i < drawList_.size(); ++i) {
        TGr3DObject& object = *drawList_[i];
        RasterRecord& record = object.Recording();
        const bool asked = record.askInputs(frame);
        const bool same = asked && object.KeepDrawingInputs();
        if (same && record.complete()) {
            uses_[i] = Use::Replay;
            record.replayed();
            ++replayed_;
            continue;
        }
        rowsBefore_[i] = {object.FirstRow(), object.LastRow()};
        // What does not depend on the rows is done once, here; the bands
        // then only write pixels, each its own rows.
        object.Prepare(info, buffer.width(), buffer.height());
        // An object is recorded only once it was seen unchanged: a pet that
        // moves every frame would pay for recordings never replayed.
        if (same && record.recordNow()) {
            record.begin(bands);
            uses_[i] = Use::Record;
        } else {
            if (!same) record.changed(asked);
            uses_[i] = Use::Draw;
        }
    }
}

void SceneRenderer::dropBandImages() {
    imagedFrame_ = 0;
    for (BandImage& image : bandImages_) image.drop();
}

void SceneRenderer::findStillBands(const Rect32& clip, int bands) {
    const auto count = static_cast<std::size_t>(bands);
    if (bandImages_.size() < count) bandImages_.resize(count);
    const bool sameFrame = imagedFrame_ == frameStamp_ && imagedBands_ == bands && imagedList_ == drawList_;
    if (!sameFrame) {
        dropBandImages();
        imagedFrame_ = frameStamp_;
        imagedBands_ = bands;
        imagedList_.assign(drawList_.begin(), drawList_.end());
    }
    still_.assign(count, sameFrame ? 1 : 0);
    if (!sameFrame) return;
    const std::int64_t rows = clip.bottom - clip.top;
    const auto notStill = [&](std::int64_t first, std::int64_t last) {
        for (std::size_t k = 0; k < count; ++k) {
            const std::int64_t top = clip.top + rows * static_cast<std::int64_t>(k) / bands;
            const std::int64_t bottom = clip.top + rows * static_cast<std::int64_t>(k + 1) / bands;
            if (last >= top && first < bottom) still_[k] = 0;
        }
    };
    for (std::size_t i = 0; i < drawList_.size(); ++i) {
        if (uses_[i] == Use::Replay) continue;
        notStill(rowsBefore_[i].first, rowsBefore_[i].second);
        notStill(drawList_[i]->FirstRow(), drawList_[i]->LastRow());
    }
    for (std::size_t k = 0; k < count; ++k)
        if (!still_[k]) bandImages_[k].drop();
}

void SceneRenderer::drawBands(TBitmap32& buffer, const TGr3DRenderInfo& info, bool background) {
    const Rect32 clip = buffer.clipRect();
    const int rows = clip.bottom - clip.top;
    if (rows <= 0) {
        replayed_ = 0;
        dropBandImages();
        for (TGr3DObject* object : drawList_) object->Prepare(info, buffer.width(), buffer.height());
        return;
    }
    // Left to the renderer, bands are used while they are faster.
    static BandChoice choice;
    int bands = bandCount(rows);
    const bool choosing = Bands <= 0 && bands > 1;
    if (choosing && !choice.next()) bands = 1;
    prepareObjects(info, buffer, bands);
    // Only a whole paint's bands are kept: objects painted over what the
    // buffer held give pixels that depend on it.
    if (background)
        findStillBands(clip, bands);
    else
        dropBandImages();
    const auto start = std::chrono::steady_clock::now();
    auto drawBand = [&](int k) {
        const int top = clip.top + static_cast<int>(static_cast<std::int64_t>(rows) * k / bands);
        const int bottom = clip.top + static_cast<int>(static_cast<std::int64_t>(rows) * (k + 1) / bands);
        const SpanTarget target(buffer, Rect32{clip.left, top, clip.right, bottom});
        const auto band = static_cast<std::size_t>(k);
        BandImage* image = background && still_[band] ? &bandImages_[band] : nullptr;
        if (image != nullptr && image->valid()) {
            image->write(target);
            return;
        }
        if (background) drawBackgroundGradient(target);
        for (std::size_t i = 0; i < drawList_.size(); ++i) {
            TGr3DObject& object = *drawList_[i];
            const Use use = uses_[i];
            if (use == Use::Replay) {
                const RasterRecord& record = object.Recording();
                if (record.lastRow() >= top && record.firstRow() < bottom) record.replay(target);
                continue;
            }
            // Most objects miss most bands; asking them costs a set-up each.
            if (object.LastRow() < top || object.FirstRow() >= bottom) continue;
            if (use == Use::Draw) {
                object.DrawRows(info, target);
                continue;
            }
            StepLog& log = logs_[static_cast<std::size_t>(k)];
            log.clear();
            object.DrawRows(info, target.recording(log));
            object.Recording().add(k, log, target);
        }
        if (image != nullptr) image->take(target);
    };
    if (bands == 1)
        drawBand(0);  // without starting the pool
    else
        DrawingWorkers::shared().run(bands, drawBand);
    for (std::size_t i = 0; i < drawList_.size(); ++i)
        if (uses_[i] == Use::Record) drawList_[i]->Recording().finish();
    if (choosing) choice.record(bands > 1, (std::chrono::steady_clock::now() - start).count());
}

}  // namespace furloom
