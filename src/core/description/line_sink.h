#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace furloom {

// Where a description's lines are written: a list of lines, or one text in
// which every line ends with a line end, as a breed file stores it. Writing
// the text directly spares a large description an allocation per line and a
// join.
//
// A sink in keeping mode writes the description as Save does: the pieces that
// still say what they said when read go out as the bytes read (raw), the
// others as lines in the tidy form ending with the text's own line end. A sink
// that does not keep writes the tidy form throughout, CR LF after every line.
class LineSink {
public:
    explicit LineSink(std::vector<std::string>& lines, bool keep = false) : lines_(&lines), keep_(keep) {}
    explicit LineSink(std::string& text, bool keep = false, std::string_view lineEnd = "\r\n")
        : text_(&text), keep_(keep), lineEnd_(lineEnd) {}

    bool keeps() const { return keep_; }
    void setLineEnd(std::string_view lineEnd) { lineEnd_ = lineEnd; }

    // Appends one line made of parts, in order.
    void add(std::initializer_list<std::string_view> parts) {
        if (text_ != nullptr) {
            flush();
            endOpenLine();
            for (std::string_view part : parts) text_->append(part);
            text_->append(lineEnd_);
            return;
        }
        std::size_t size = 0;
        for (std::string_view part : parts) size += part.size();
        std::string& line = lines_->emplace_back();
        line.reserve(size);
        for (std::string_view part : parts) line.append(part);
    }
    void add(std::string_view line) { add({line}); }

    // Appends bytes read from a text: whole lines, each with its own line end
    // (the last one may have none when it ended the text). Into a text, bytes
    // that continue the bytes given last are gathered and written together
    // (most of an unedited description is one run of them): flush() writes
    // what is gathered.
    void raw(std::string_view bytes);
    void flush() {
        if (pending_.empty()) return;
        endOpenLine();
        text_->append(pending_);
        pending_ = {};
    }

private:
    // A line read last in its text may lack a line end; anything written after
    // it must not run into it.
    void endOpenLine() {
        if (!text_->empty() && text_->back() != '\n' && text_->back() != '\r') text_->append(lineEnd_);
    }

    std::vector<std::string>* lines_ = nullptr;
    std::string* text_ = nullptr;
    bool keep_ = false;
    std::string_view lineEnd_ = "\r\n";
    std::string_view pending_;
};

}  // namespace furloom
