#pragma once
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "description/lnz_decoder.h"
#include "description/text_utils.h"

namespace furloom::testing_util {

struct Report {
    ParseErrorKind kind;
    std::string section;
    std::string message;
    int line;
    bool operator==(const Report&) const = default;
};

inline void PrintTo(const Report& r, std::ostream* os) {
    *os << formatParseReport(r.kind, r.section, r.message, r.line);
}

inline Report error(std::string section, std::string message, int line) {
    return {ParseErrorKind::Error, std::move(section), std::move(message), line};
}
inline Report warning(std::string message, int line) {
    return {ParseErrorKind::Warning, "", std::move(message), line};
}

// A document read from text written with '\n' breaks, collecting its reports.
struct Loaded {
    TLNZDecoder doc;
    std::vector<Report> reports;

    explicit Loaded(const std::string& text, bool withCallback = true) {
        if (withCallback) {
            doc.OnParseError = [this](ParseErrorKind k, const std::string& s, const std::string& m, int l) {
                reports.push_back({k, s, m, l});
            };
        }
        doc.LoadFromStrings(splitIntoLines(text));
        // Read whole, the same text gives the same description.
        TLNZDecoder whole;
        whole.LoadFromText(text);
        std::string wholeText;
        whole.SaveToText(wholeText);
        EXPECT_EQ(wholeText, savedText());
    }

    // The saved text with '\n' breaks.
    std::string saved() {
        std::vector<std::string> lines;
        doc.SaveToStrings(lines);
        std::string out;
        for (const auto& l : lines) out += l + "\n";
        return out;
    }

    // The saved text as Save writes it, which is the list of lines joined.
    std::string savedText() {
        std::string text;
        doc.SaveToText(text);
        std::vector<std::string> lines;
        doc.SaveToStrings(lines);
        EXPECT_EQ(text, joinLinesCrLf(lines));
        return text;
    }
};

}  // namespace furloom::testing_util
