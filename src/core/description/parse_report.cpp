/*
 * Builds the one-line text of a parse problem from its kind, its place and its message.
 */
#include "description/parse_report.h"

namespace furloom {

std::string formatParseReport(ParseErrorKind kind, const std::string& sectionName, const std::string& message,
                              int line) {
    std::string out;
    // Each case assigns the tag that starts the line; everything after the switch appends to it,
    // so the switch must come first.
    switch (kind) {
        case ParseErrorKind::Error: out = "[Error]"; break;
        case ParseErrorKind::Hint: out = "[Hint]"; break;
        case ParseErrorKind::Warning: out = "[Warning]"; break;
    }
    out += ' ';
    if (sectionName.empty()) {
        out += "Line " + std::to_string(line) + ":";
    } else {
        out += sectionName + "(" + std::to_string(line) + "):";
    }
    out += ' ';
    out += message;
    return out;
}

}  // namespace furloom
