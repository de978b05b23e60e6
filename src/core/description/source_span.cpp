#include "description/source_span.h"

#include "description/text_utils.h"

namespace furloom {

std::string_view dominantLineEnd(std::string_view text) {
    std::size_t crlf = 0;
    std::size_t lf = 0;
    std::size_t cr = 0;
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
    if (lf > crlf && lf >= cr) return "\n";
    if (cr > crlf && cr > lf) return "\r";
    return "\r\n";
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
        endOpenLine();
        text_->append(bytes);
        return;
    }
    for (std::string_view line : splitLineViews(bytes)) lines_->emplace_back(line);
}

}  // namespace furloom
