#include "description/source_span.h"

#include "description/text_utils.h"

namespace furloom {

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
