#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace furloom {

// Where a description's lines are written: a list of lines, or one text in
// which every line ends with CR LF, as a breed file stores it. Writing the
// text directly spares a large description an allocation per line and a join.
class LineSink {
public:
    explicit LineSink(std::vector<std::string>& lines) : lines_(&lines) {}
    explicit LineSink(std::string& text) : text_(&text) {}

    // Appends one line made of parts, in order.
    void add(std::initializer_list<std::string_view> parts) {
        if (text_ != nullptr) {
            for (std::string_view part : parts) text_->append(part);
            text_->append("\r\n");
            return;
        }
        std::size_t size = 0;
        for (std::string_view part : parts) size += part.size();
        std::string& line = lines_->emplace_back();
        line.reserve(size);
        for (std::string_view part : parts) line.append(part);
    }
    void add(std::string_view line) { add({line}); }

private:
    std::vector<std::string>* lines_ = nullptr;
    std::string* text_ = nullptr;
};

}  // namespace furloom
