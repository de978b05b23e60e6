#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "common/errors.h"

namespace furloom {

// A text that should hold a number and does not. Deliberately not an
// EParseError: the section parser reports it as a corrupt line.
class ConversionError : public FormatError {
public:
    using FormatError::FormatError;
    // 1-based description line where the failure stopped a whole load; 0 when
    // the failure was not tied to a line.
    int Line = 0;
};

// Splits 8-bit text into lines at CR, LF or CR LF; a NUL ends the text. A final
// line break does not start another line. Bytes are kept as they are.
std::vector<std::string> splitIntoLines(std::string_view bytes);
// The same lines as views into bytes, for readers that do not keep them: a
// large description is then read without an allocation per line.
std::vector<std::string_view> splitLineViews(std::string_view bytes);
// Joins lines with CR LF after every line, the last included.
std::string joinLinesCrLf(const std::vector<std::string>& lines);

// Removes characters with codes 0 to 32 from both ends.
std::string trimText(std::string_view text);

// The text before the first ';', trimmed; the whole line untouched without ';'.
std::string DataPart(std::string_view line);
// The text after the first ';', trimmed; empty without ';'.
std::string CommentPart(std::string_view line);
// The same parts as views into line, for callers that only look at them.
std::string_view dataPartView(std::string_view line);
std::string_view commentPartView(std::string_view line);
// Whether dataPartView(line) is not empty; most lines answer at their first
// character, without a search for ';'.
inline bool hasDataPart(std::string_view line) {
    if (line.empty()) return false;
    if (line[0] != ';' && static_cast<unsigned char>(line[0]) > 32) return true;
    return !dataPartView(line).empty();
}
// Removes characters with codes 0 to 32 from both ends, as a view.
std::string_view trimView(std::string_view text);
// The first run of '-' and digits in text, converted; 0 when there is none.
// Raises ConversionError when the run is not a number (a lone '-').
int FirstInteger(std::string_view text);
// Field texts each but the last followed by a comma and a TAB.
std::string JoinFields(const std::vector<std::string>& fields);

// Splits a record's data text into fields: separated by commas, blanks or TABs
// in any mix; a double-quoted field may hold separators ("" stands for ").
std::vector<std::string> splitFields(std::string_view data);
// The same as views, for callers that split many records: into data, or for a
// quoted field holding a doubled quote, into a string kept in storage (a deque
// never moves its strings). Both lists are cleared first and keep their
// buffers, so splitting record after record with the same lists allocates
// nothing.
void splitFieldViews(std::string_view data, std::vector<std::string_view>& fields,
                     std::deque<std::string>& storage);

// A 32-bit signed integer: decimal with an optional sign, or hexadecimal after
// '$' or "0x" (up to 8 digits, read as the two's-complement bit pattern).
// Raises ConversionError otherwise.
std::int32_t parseInteger(std::string_view text);
// A 32-bit real: decimal with '.', optional sign and exponent (".3", "-0.5",
// "1E-5"). Raises ConversionError for anything else or a value out of range.
float parseReal(std::string_view text);

// Plain decimal, '-' when negative.
std::string formatInteger(std::int64_t value);
// At most 7 significant digits, no trailing zeros; exponent form ("1E-5",
// "1.5E7") outside 0.0001 <= |value| < 10,000,000.
std::string formatReal(double value);

}  // namespace furloom
