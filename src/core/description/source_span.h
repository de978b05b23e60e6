#pragma once
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "description/release_runs.h"

namespace furloom {

// The text a description was read from, shared by every piece read from it
// and kept alive while one still refers to it. A handle is one pointer; a
// record keeps a number instead (see kIdBits), sections and variations keep
// handles.
class SourceText {
public:
    SourceText() = default;
    explicit SourceText(std::shared_ptr<const std::string> text);
    SourceText(const SourceText& other) noexcept : block_(other.block_) { retain(); }
    SourceText(SourceText&& other) noexcept : block_(other.block_) { other.block_ = nullptr; }
    SourceText& operator=(const SourceText& other) noexcept;
    SourceText& operator=(SourceText&& other) noexcept;
    ~SourceText() { release(); }

    explicit operator bool() const { return block_ != nullptr; }
    const std::string& operator*() const { return *block_->text; }
    const std::string* operator->() const { return block_->text.get(); }

    // A record keeps its text as a number of kIdBits bits rather than as a
    // handle: a pointer in every record was an eighth of a large description's
    // memory. A number stands for one text while something holds it; holding
    // a number holds a reference to the text, as a handle does. 0 is no text.
    static constexpr unsigned kIdBits = 12;
    // Gives up this handle's reference for a number holding it; 0 when every
    // number is taken, and then the handle keeps its reference.
    std::uint16_t releaseToId() noexcept {
        if (block_ == nullptr) return 0;
        std::uint16_t id = block_->id.load(std::memory_order_acquire);
        if (id == 0 && (id = numberBlock()) == 0) return 0;
        block_ = nullptr;
        return id;
    }
    // A handle taking over the reference held by id.
    static SourceText adoptId(std::uint16_t id) noexcept {
        SourceText text;
        text.block_ = ids_[id].load(std::memory_order_acquire);
        return text;
    }
    static void retainId(std::uint16_t id) noexcept {
        ids_[id].load(std::memory_order_acquire)->refs.fetch_add(1, std::memory_order_relaxed);
    }
    static void releaseId(std::uint16_t id) noexcept { Releases::release(ids_[id].load(std::memory_order_acquire)); }
    static const std::string& textOfId(std::uint16_t id) noexcept {
        return *ids_[id].load(std::memory_order_acquire)->text;
    }

    // Hands out handles to one text, taking their references from it a batch
    // at a time: a load makes a handle for every record, and an atomic
    // operation for each was a notable part of reading.
    class Shares;

private:
    struct Block {
        std::atomic<std::size_t> refs{1};
        std::shared_ptr<const std::string> text;
        // The number standing for the text, 0 until a record first asks.
        std::atomic<std::uint16_t> id{0};
    };
    // Which text each number stands for. Whoever holds a number holds a
    // reference, so looking one up needs no lock; numbers are handed out and
    // given back under one.
    static std::array<std::atomic<Block*>, std::size_t{1} << kIdBits> ids_;
    std::uint16_t numberBlock() noexcept;
    static void giveBack(Block* block, std::size_t count) noexcept {
        if (block->refs.fetch_sub(count, std::memory_order_acq_rel) == count) destroy(block);
    }
    static void drop(Block* block) noexcept { giveBack(block, 1); }
    static void destroy(Block* block) noexcept;
    using Releases = ReleaseRuns<Block, &SourceText::giveBack>;
    void retain() const noexcept {
        if (block_ != nullptr) block_->refs.fetch_add(1, std::memory_order_relaxed);
    }
    void release() noexcept {
        if (block_ != nullptr) drop(block_);
        block_ = nullptr;
    }

    Block* block_ = nullptr;

public:
    // While one lives on a thread, the references that numbers let go of
    // there are given back a text at a time (see ReleaseRuns).
    using ReleaseBatch = Releases::Batch;
};

class SourceText::Shares {
public:
    explicit Shares(const SourceText& text) : text_(text) {}
    Shares(const Shares&) = delete;
    Shares& operator=(const Shares&) = delete;
    ~Shares() {
        if (left_ != 0) text_.block_->refs.fetch_sub(left_, std::memory_order_relaxed);
    }
    SourceText take() noexcept {
        SourceText handle;
        if (!text_) return handle;
        if (left_ == 0) {
            text_.block_->refs.fetch_add(kBatch, std::memory_order_relaxed);
            left_ = kBatch;
        }
        --left_;
        handle.block_ = text_.block_;
        return handle;
    }

private:
    static constexpr std::size_t kBatch = 4096;
    // Keeps the text while references are left to hand out.
    SourceText text_;
    std::size_t left_ = 0;
};

// The own line of a piece without its line end.
std::string_view withoutLineEnd(std::string_view line);
// A line as the reader saw it: the last line of a text runs to its end, past
// a NUL the reader stopped at.
std::string_view lineAsRead(std::string_view line);

// A stretch of the text a description was read from: the lines in front of a
// piece that belong to it (comments above a record, the prologue above the
// first section) and the piece's own line, each with the line end it was read
// with. The text is shared by everything read from it and kept alive by every
// piece that still refers to it, so a piece copied into an undo step writes the
// same bytes after the description was read again from another text.
//
// Offsets are 32-bit: a description is stored in a resource, whose size is
// 32-bit, and a piece is kept by every record, so its size counts.
struct SourceSpan {
    SourceText Text;
    std::uint32_t Lead = 0;  // first byte of the lines in front
    std::uint32_t Line = 0;  // first byte of the piece's own line
    std::uint32_t End = 0;   // one past its line end

    bool empty() const { return !Text; }
    std::string_view leadBytes() const { return bytes(Lead, Line); }
    std::string_view lineBytes() const { return bytes(Line, End); }
    std::string_view allBytes() const { return bytes(Lead, End); }
    // The own line without its line end.
    std::string_view lineContent() const { return withoutLineEnd(lineBytes()); }
    // The own line as the reader saw it.
    std::string_view lineRead() const { return lineAsRead(lineContent()); }

private:
    std::string_view bytes(std::size_t from, std::size_t to) const {
        if (!Text || from >= to) return {};
        return std::string_view(*Text).substr(from, to - from);
    }
};

// The lines of a text being read, as views into it, and the text itself, so
// that readers can tell which bytes each piece of the description came from.
struct SourceLines {
    SourceText Text;
    std::span<const std::string_view> All;
    // The handles of the pieces read.
    mutable SourceText::Shares Handles{Text};

    // Where line index begins in the text; the text's end for index past the
    // last line, so a piece that runs to the end keeps what follows its last
    // line (a final line end, a NUL and whatever came after it).
    std::size_t offsetOf(std::size_t index) const {
        if (index >= All.size()) return Text->size();
        return static_cast<std::size_t>(All[index].data() - Text->data());
    }
    // The index in All of a line of a subspan of All.
    std::size_t indexOf(const std::string_view* line) const { return static_cast<std::size_t>(line - All.data()); }
    // The piece made of lines lead .. line-1 in front and then lines line .. end-1.
    SourceSpan span(std::size_t lead, std::size_t line, std::size_t end) const {
        return SourceSpan{Handles.take(), static_cast<std::uint32_t>(offsetOf(lead)),
                          static_cast<std::uint32_t>(offsetOf(line)), static_cast<std::uint32_t>(offsetOf(end))};
    }
};

// Where a record was read from, as the record tells it: the comment lines in
// front of it and its own line, as SourceSpan says them, in a text the record
// keeps alive. A large description is mostly records, so a record keeps the
// size of its own line in 10 bits (those of a longer line are found again in
// the text).
struct RecordSource {
    const std::string* Text = nullptr;
    std::uint32_t Lead = 0;  // first byte of the lines in front
    std::uint32_t Line = 0;  // first byte of the own line
    // Bytes of the own line with its line end, or kLongLine.
    std::uint16_t LineBytes = 0;

    static constexpr std::uint16_t kLongLine = 0x3FF;

    bool empty() const { return Text == nullptr; }
    std::string_view leadBytes() const;
    // The own line with its line end; the last line of a text runs to its end.
    std::string_view lineBytes() const;
    std::string_view allBytes() const;
    std::string_view lineContent() const { return withoutLineEnd(lineBytes()); }
    std::string_view lineRead() const { return lineAsRead(lineContent()); }
};

// The largest text a description is read from: its pieces keep 32-bit offsets.
inline constexpr std::size_t kLargestDescription = 0xFFFFFFFFu;

// The line end most lines of text use: CR LF, LF or CR (CR LF when none or
// when tied, as the game writes its own files).
std::string_view dominantLineEnd(std::string_view text);
// The same for a text split into lines (views into it): only the bytes after
// each line are looked at, which for a large text is far quicker.
std::string_view dominantLineEnd(std::string_view text, std::span<const std::string_view> lines);

// The comment parts of lines that hold no data, each followed by CR LF: what
// a record read after those lines keeps as its leading comment.
std::string commentOfLines(std::string_view lines);

}  // namespace furloom
