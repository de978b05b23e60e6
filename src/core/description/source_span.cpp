/*
 * Keeps the text of a description alive by reference count and finds in it the bytes each piece
 * was read from, so that unchanged pieces can be written back as they were. A text gets a small
 * number when a record first asks for one, and the number returns to a pool when the last
 * reference goes. Other functions choose the line end to write with and gather leading comments,
 * and the line sink joins neighbouring stretches of bytes before passing them on.
 */
#include "description/source_span.h"

#include <algorithm>
#include <mutex>

#include "description/text_utils.h"

namespace furloom {

SourceText::SourceText(std::shared_ptr<const std::string> text) : block_(new Block) {
    block_->text = std::move(text);
}

// Retaining before releasing keeps the count above zero when a handle is assigned to itself.
SourceText& SourceText::operator=(const SourceText& other) noexcept {
    other.retain();
    release();
    block_ = other.block_;
    return *this;
}

SourceText& SourceText::operator=(SourceText&& other) noexcept {
    if (this != &other) {
        release();
        block_ = other.block_;
        other.block_ = nullptr;
    }
    return *this;
}

constinit std::array<std::atomic<SourceText::Block*>, std::size_t{1} << SourceText::kIdBits> SourceText::ids_{};

namespace {

// Numbers given back, and the first never handed out.
constinit std::mutex idLock;
// Used as a stack. It can't overflow: a number is pushed only when its block dies, and fewer
// numbers exist than there are slots.
constinit std::array<std::uint16_t, std::size_t{1} << SourceText::kIdBits> unusedIds{};
constinit std::size_t unusedCount = 0;
// Starts at 1 because 0 means no text, so slot 0 of ids_ stays null.
constinit std::size_t neverUsed = 1;

}  // namespace

std::uint16_t SourceText::numberBlock() noexcept {
    const std::lock_guard hold(idLock);
    // Checked again under the lock, since another thread may have numbered this block after
    // releaseToId read 0.
    std::uint16_t id = block_->id.load(std::memory_order_relaxed);
    if (id != 0) return id;
    if (unusedCount > 0) {
        id = unusedIds[--unusedCount];
    } else if (neverUsed < ids_.size()) {
        id = static_cast<std::uint16_t>(neverUsed++);
    } else {
        return 0;
    }
    // The slot is filled before the number is published, so a thread that reads the number from
    // the block finds the text behind it.
    ids_[id].store(block_, std::memory_order_release);
    block_->id.store(id, std::memory_order_release);
    return id;
}

// Runs once the last reference is gone, so no record still holds the number and it can stand for
// another text.
void SourceText::destroy(Block* block) noexcept {
    if (const std::uint16_t id = block->id.load(std::memory_order_relaxed); id != 0) {
        const std::lock_guard hold(idLock);
        ids_[id].store(nullptr, std::memory_order_relaxed);
        unusedIds[unusedCount++] = id;
    }
    delete block;
}

std::string_view withoutLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    return line;
}

std::string_view lineAsRead(std::string_view line) { return line.substr(0, line.find('\0')); }

std::string_view RecordSource::leadBytes() const {
    if (!Text || Lead >= Line) return {};
    return std::string_view(*Text).substr(Lead, Line - Lead);
}

std::string_view RecordSource::lineBytes() const {
    if (!Text) return {};
    // Where the reader ended the line: at its line end (CR LF, LF or CR), and
    // the last line, which one ends that is followed by a NUL or nothing, at
    // the end of the text.
    const std::string_view text = *Text;
    if (LineBytes != kLongLine) return text.substr(Line, LineBytes);
    const char* const begin = text.data() + std::min<std::size_t>(Line, text.size());
    const char* const end = text.data() + text.size();
    const char* p = begin;
    while (p != end && *p != '\n' && *p != '\r' && *p != '\0') ++p;
    // In "ab\r\ncd" the line takes 4 bytes. In "ab\n\0xyz" a NUL follows the line end, so this is
    // the last line and takes all 7.
    if (p != end && *p != '\0') {
        p += *p == '\r' && p + 1 != end && p[1] == '\n' ? 2 : 1;
        if (p != end && *p != '\0') return {begin, static_cast<std::size_t>(p - begin)};
    }
    return {begin, static_cast<std::size_t>(end - begin)};
}

std::string_view RecordSource::allBytes() const {
    const std::string_view line = lineBytes();
    // Tests the pointer, not the length: an empty own line at the end of the text still has lines
    // in front to return.
    if (line.data() == nullptr) return {};
    const std::size_t lead = std::min(Lead, Line);
    return {Text->data() + lead, static_cast<std::size_t>(line.data() - Text->data()) - lead + line.size()};
}

namespace {

struct LineEndCounts {
    std::size_t crlf = 0;
    std::size_t lf = 0;
    std::size_t cr = 0;

    void countBytes(std::string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r') {
                if (i + 1 < text.size() && text[i + 1] == '\n') {
                    ++crlf;
                    ++i;
                } else {
                    ++cr;
                }
            } else if (text[i] == '\n') {
                ++lf;
            }
        }
    }
    std::string_view dominant() const {
        // CR LF wins any tie it is part of. With 3 LF, 3 CR and 2 CR LF the result is LF.
        if (lf > crlf && lf >= cr) return "\n";
        if (cr > crlf && cr > lf) return "\r";
        return "\r\n";
    }
};

}  // namespace

std::string_view dominantLineEnd(std::string_view text) {
    LineEndCounts counts;
    counts.countBytes(text);
    return counts.dominant();
}

// The lines must be views into text, in order. For "a\nb\0c\n" they are "a" and "b": the first
// adds one LF, the second stops at the NUL, and the remaining bytes add the other LF.
std::string_view dominantLineEnd(std::string_view text, std::span<const std::string_view> lines) {
    LineEndCounts counts;
    std::size_t covered = 0;
    for (std::string_view line : lines) {
        const std::size_t at = static_cast<std::size_t>(line.data() - text.data()) + line.size();
        covered = at;
        if (at >= text.size()) break;
        if (text[at] == '\r') {
            if (at + 1 < text.size() && text[at + 1] == '\n') {
                ++counts.crlf;
                covered = at + 2;
            } else {
                ++counts.cr;
                covered = at + 1;
            }
        } else if (text[at] == '\n') {
            ++counts.lf;
            covered = at + 1;
        }
    }
    // What follows the lines (from a NUL that ended them) counts byte by byte.
    counts.countBytes(text.substr(covered));
    return counts.dominant();
}

std::string commentOfLines(std::string_view lines) {
    std::string comment;
    for (std::string_view line : splitLineViews(lines)) {
        if (hasDataPart(line)) continue;
        std::string_view part = commentPartView(line);
        if (part.empty()) continue;
        comment += part;
        comment += "\r\n";
    }
    return comment;
}

}  // namespace furloom

#include "description/line_sink.h"

namespace furloom {

void LineSink::raw(std::string_view bytes) {
    if (bytes.empty()) return;
    if (text_ != nullptr) {
        // Bytes that start where the pending ones end only lengthen the view. Nothing is copied
        // here, so the bytes must outlive the next flush.
        if (!pending_.empty() && pending_.data() + pending_.size() == bytes.data()) {
            pending_ = std::string_view(pending_.data(), pending_.size() + bytes.size());
            return;
        }
        flush();
        pending_ = bytes;
        return;
    }
    for (std::string_view line : splitLineViews(bytes)) lines_->emplace_back(line);
}

}  // namespace furloom
