#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "render/bitmap32.h"
#include "render/raster.h"
#include "render/step_log.h"

namespace furloom {

// An object's drawing as it reached the pixels, to be drawn again without
// the object while nothing it depends on changes. Made from the steps the
// drawing logged, one row at a time: a pixel that any step set holds the
// same value after the object whatever it held before, so the row's set
// pixels are kept as their values (fills where they are all one colour);
// pixels only blended onto keep their blends, in order. Replaying gives the
// drawing's pixels over any background and any objects drawn before.
// Recorded in pieces, one per band of the frame that drew it, each by its
// band's thread; replayed in bands of any number.
class RasterRecord {
public:
    // Forgets what was recorded, keeping the buffers for the next recording.
    void clear();
    // Starts a recording in the given number of pieces.
    void begin(int pieces);
    // Adds to piece k what log says the drawing did on target's rows, with
    // the values it left there. Band k's thread alone writes piece k.
    void add(int k, StepLog& log, const SpanTarget& target);
    // After every piece was added.
    void finish();

    bool complete() const { return complete_; }

    // Whether to ask the object if its own drawing inputs changed, given
    // the stamp of this frame's inputs that every object shares (camera,
    // buffer, depth range), which is kept for the next call. Not while the
    // frame's inputs differ from the last frame's, when nothing can be
    // replayed (unless the object was never asked: a pet seen the first time
    // records on its second frame), nor for a few frames once the object
    // changed on each of the last frames it was asked: a pet playing its
    // animation would spend on asking what it never uses. Not asked, the
    // object keeps the inputs it was last asked about and the next answer
    // compares with those; that is safe, because "unchanged" only ever leads
    // to recording the frame then drawn, and a recording is replayed only on
    // frames each asked and found unchanged since.
    bool askInputs(std::uint64_t stamp) {
        const bool sameFrame = frame_ == stamp, first = frame_ == 0;
        frame_ = stamp;
        bool ask = first;
        if (sameFrame && rest_ > 0)
            --rest_;
        else if (sameFrame)
            ask = true;
        askedAgain_ = ask && asked_;
        asked_ = ask;
        return ask;
    }

    // Whether to record the object, seen unchanged again, this frame. An
    // object whose last recording was never replayed waits twice as many
    // unchanged frames before the next (up to 64): a pet whose poses hold
    // for a frame or two would otherwise pay for a recording every pose.
    bool recordNow() {
        changes_ = 0;
        return ++unchanged_ >= wait_;
    }
    // The object was replayed: it records again as soon as it can.
    void replayed() {
        used_ = true;
        wait_ = 1;
        changes_ = 0;
    }
    // The object changed, or was not asked (asked false): what was recorded
    // is forgotten.
    void changed(bool asked) {
        if (pieceCount_ > 0 && !used_) wait_ = std::min<std::uint32_t>(wait_ * 2, 64);
        unchanged_ = 0;
        if (asked && askedAgain_ && ++changes_ >= kMovingFrames) rest_ = kRestFrames;
        clear();
    }
    // The rows replay changes; empty (first > last) when none.
    std::int64_t firstRow() const { return first_; }
    std::int64_t lastRow() const { return last_; }
    // Replays what lies within target's rows. The buffer must have the size
    // and clip rectangle of the one recorded on.
    void replay(const SpanTarget& target) const;

private:
    enum Kind : std::uint32_t { kFill = 0, kCopy = 1, kBlend = 2 };
    struct Op {
        std::int32_t y, x;
        std::uint32_t countKind;  // count << 2 | kind
        std::uint32_t value;      // fill or blend colour, or where a copy's pixels start
    };
    // Ops sorted by row.
    struct Piece {
        std::vector<Op> ops;
        std::vector<TColor32> pixels;
    };
    void addRow(Piece& piece, std::int32_t y, StepLog& log, const std::int32_t* first, const std::int32_t* last,
                const SpanTarget& target);

    std::vector<Piece> pieces_;  // the first pieceCount_ are in use
    int pieceCount_ = 0;
    bool complete_ = false;
    std::uint64_t frame_ = 0;  // stamps start at 1
    std::int64_t first_ = 0, last_ = -1;
    std::uint32_t wait_ = 1, unchanged_ = 0;
    // Frames the object was asked in a row and had changed since the frame
    // before; frames left before it is asked again. A change seen by the
    // first question after a rest is not counted, as it may be older: a
    // moving object is asked on two frames in 9, and one that stops is
    // replayed at most 8 frames later than it could be.
    static constexpr std::uint32_t kMovingFrames = 3, kRestFrames = 7;
    std::uint32_t changes_ = 0, rest_ = 0;
    bool asked_ = false, askedAgain_ = false;  // last frame; this frame and the last
    bool used_ = false;  // the recording was replayed
};

}  // namespace furloom
