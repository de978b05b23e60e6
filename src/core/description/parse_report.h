#pragma once
#include <functional>
#include <string>

namespace furloom {

enum class ParseErrorKind { Error = 0, Hint = 1, Warning = 2 };

// Receives every problem found while a description is read: its kind, the
// section it is in (empty when it is not about a line inside a section), the
// message and the 1-based line number in the whole description.
using ParseErrorHandler =
    std::function<void(ParseErrorKind kind, const std::string& sectionName, const std::string& message, int line)>;

// One report as the log shows it, e.g. "[Warning] Line 12: Variations missing"
// or "[Error] Ballz Info(7): Line is corrupt!".
std::string formatParseReport(ParseErrorKind kind, const std::string& sectionName, const std::string& message,
                              int line);

}  // namespace furloom
