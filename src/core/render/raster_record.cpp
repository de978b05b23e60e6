/*
 * Turns the steps logged while an object was drawn into compact row operations, and later writes
 * them back without the object. The calls go begin, add for each piece, finish, then replay. add
 * groups a log's steps by row, and addRow turns each row into fills, copies and blends, reading
 * set pixels back from the target. So add must run before anything else is drawn over those rows.
 * Since rows are added in ascending order, finish and replay can take a piece's row range from its
 * first and last operation.
 */
#include "render/raster_record.h"

#include <algorithm>
#include <cstring>

namespace furloom {

void RasterRecord::clear() {
    pieceCount_ = 0;
    complete_ = false;
    first_ = 0;
    last_ = -1;
}

void RasterRecord::begin(int pieces) {
    clear();
    // The vector only grows, so pieces beyond the count keep their buffers for a later recording
    // with more bands.
    if (pieces_.size() < static_cast<std::size_t>(pieces)) pieces_.resize(static_cast<std::size_t>(pieces));
    for (int k = 0; k < pieces; ++k) {
        pieces_[static_cast<std::size_t>(k)].ops.clear();
        pieces_[static_cast<std::size_t>(k)].pixels.clear();
    }
    pieceCount_ = pieces;
    used_ = false;
}

void RasterRecord::add(int k, StepLog& log, const SpanTarget& target) {
    const std::vector<StepLog::Step>& steps = log.steps();
    if (steps.empty()) return;
    // The steps of each row together, in the order they were drawn.
    std::int32_t minY = steps.front().y, maxY = minY;
    for (const StepLog::Step& s : steps) {
        minY = std::min(minY, s.y);
        maxY = std::max(maxY, s.y);
    }
    // A counting sort, which keeps steps of one row in drawing order. Steps on rows 5, 7, 5 give
    // the starts 0, 2, 2, 3 and the order 0, 2, 1; placing them moves the starts on to the ends 2,
    // 2, 3.
    const auto rows = static_cast<std::size_t>(maxY - minY) + 1;
    std::vector<std::int32_t>& ends = log.rowStarts;
    ends.assign(rows + 1, 0);
    for (const StepLog::Step& s : steps) ++ends[static_cast<std::size_t>(s.y - minY) + 1];
    for (std::size_t r = 1; r <= rows; ++r) ends[r] += ends[r - 1];
    log.order.resize(steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i)
        log.order[static_cast<std::size_t>(ends[static_cast<std::size_t>(steps[i].y - minY)]++)] = static_cast<std::int32_t>(i);
    // Now ends[r] is where row r's steps end and row r + 1's begin.
    Piece& piece = pieces_[static_cast<std::size_t>(k)];
    for (std::size_t r = 0; r < rows; ++r) {
        const std::int32_t* first = log.order.data() + (r == 0 ? 0 : ends[r - 1]);
        const std::int32_t* last = log.order.data() + ends[r];
        if (first != last) addRow(piece, minY + static_cast<std::int32_t>(r), log, first, last, target);
    }
}

void RasterRecord::addRow(Piece& piece, std::int32_t y, StepLog& log, const std::int32_t* first,
                          const std::int32_t* last, const SpanTarget& target) {
    const std::vector<StepLog::Step>& steps = log.steps();
    auto& spans = log.spans;
    spans.clear();
    for (const std::int32_t* i = first; i != last; ++i) {
        const StepLog::Step& s = steps[static_cast<std::size_t>(*i)];
        if (!s.blend) spans.emplace_back(s.x1, s.x2);
    }
    // The set pixels as few runs as touch or overlap.
    std::sort(spans.begin(), spans.end());
    // Sorted by start, a span can only join the last merged one: 2..5, 6..9 and 12..14 become 2..9
    // and 12..14.
    std::size_t merged = 0;
    for (const auto& span : spans) {
        if (merged > 0 && span.first <= spans[merged - 1].second + 1)
            spans[merged - 1].second = std::max(spans[merged - 1].second, span.second);
        else
            spans[merged++] = span;
    }
    spans.resize(merged);
    const TColor32* row = target.row(y);
    for (const auto& [a, b] : spans) {
        const TColor32* p = row + a;
        const auto n = static_cast<std::uint32_t>(b - a + 1);
        if (std::all_of(p + 1, p + n, [c = p[0]](TColor32 v) { return v == c; })) {
            piece.ops.push_back(Op{y, a, n << 2 | kFill, p[0]});
        } else {
            // The value is an index rather than a pointer, because the pixel vector may move as it
            // grows.
            piece.ops.push_back(Op{y, a, n << 2 | kCopy, static_cast<std::uint32_t>(piece.pixels.size())});
            piece.pixels.insert(piece.pixels.end(), p, p + n);
        }
    }
    // Blends of pixels that no step set, in the order drawn.
    const auto blend = [&piece, y](std::int32_t a, std::int32_t b, TColor32 c) {
        piece.ops.push_back(Op{y, a, static_cast<std::uint32_t>(b - a + 1) << 2 | kBlend, c});
    };
    for (const std::int32_t* i = first; i != last; ++i) {
        const StepLog::Step& s = steps[static_cast<std::size_t>(*i)];
        if (!s.blend) continue;
        // Set pixels already hold the result of any blend over them, so only the gaps are kept: a
        // blend over 0..20 with 2..9 and 12..14 set leaves 0..1, 10..11 and 15..20.
        std::int32_t from = s.x1;
        for (const auto& [a, b] : spans) {
            if (b < from) continue;
            if (a > s.x2) break;
            if (a > from) blend(from, a - 1, s.colour);
            from = b + 1;
        }
        if (from <= s.x2) blend(from, s.x2, s.colour);
    }
}

// Pieces without operations are passed over; if all are empty, the range stays 0..-1 from clear.
void RasterRecord::finish() {
    bool any = false;
    for (int k = 0; k < pieceCount_; ++k) {
        const std::vector<Op>& ops = pieces_[static_cast<std::size_t>(k)].ops;
        if (ops.empty()) continue;
        first_ = any ? std::min<std::int64_t>(first_, ops.front().y) : ops.front().y;
        last_ = any ? std::max<std::int64_t>(last_, ops.back().y) : ops.back().y;
        any = true;
    }
    complete_ = true;
}

void RasterRecord::replay(const SpanTarget& target) const {
    const std::int64_t top = target.top(), bottom = target.bottom();
    for (int k = 0; k < pieceCount_; ++k) {
        const Piece& piece = pieces_[static_cast<std::size_t>(k)];
        const std::vector<Op>& ops = piece.ops;
        if (ops.empty() || ops.back().y < top || ops.front().y >= bottom) continue;
        auto it = ops.begin();
        // Skips to the first operation at or below the target's top row, as bands may differ from
        // those recorded.
        if (it->y < top) it = std::lower_bound(it, ops.end(), top, [](const Op& op, std::int64_t y) { return op.y < y; });
        const TColor32* pixels = piece.pixels.data();
        for (; it != ops.end() && it->y < bottom; ++it) {
            // Columns are not clipped again here, only rows.
            TColor32* p = target.row(it->y) + it->x;
            const std::size_t n = it->countKind >> 2;
            switch (it->countKind & 3) {
            case kFill:
                fillPixels(p, n, it->value);
                break;
            case kCopy:
                std::memcpy(p, pixels + it->value, n * sizeof(TColor32));
                break;
            default:
                blendPixels(p, n, it->value);
                break;
            }
        }
    }
}

}  // namespace furloom
