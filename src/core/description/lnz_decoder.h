#pragma once
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "description/parse_report.h"
#include "description/section.h"
#include "description/section_table.h"

namespace furloom {

// A breed description: its sections in text order. Reading never stops at a
// bad line; each problem is reported once through OnParseError. A record line
// its section rejects stays in place as a TLNZUnparsedLine; a line outside
// any section is dropped. The one exception is a variation header whose number does not
// convert, which ends the load with a ConversionError (its Line says where).
class TLNZDecoder {
public:
    TLNZDecoder() = default;
    virtual ~TLNZDecoder() = default;
    TLNZDecoder(const TLNZDecoder&) = delete;
    TLNZDecoder& operator=(const TLNZDecoder&) = delete;

    // Parses lines and appends the sections found (the document is not cleared).
    void LoadFromStrings(const std::vector<std::string>& lines);
    // The same for a whole text, split as splitIntoLines splits it; the lines
    // are read in place rather than copied one by one first.
    void LoadFromText(std::string_view text);
    // Appends the text of every section, each followed by one empty line.
    void SaveToStrings(std::vector<std::string>& lines);
    // Appends the same lines to text, each ended by CR LF.
    void SaveToText(std::string& text);
    // Reads a header line ("[" name "]") found at lineNumber; returns its kind
    // and sets name.
    SectionKind ReadSectionHeader(std::string_view line, int lineNumber, std::string& name);

    int SectionCount() const { return static_cast<int>(Sections.size()); }
    TSection& Section(int index) const { return *Sections.at(static_cast<std::size_t>(index)); }

    std::vector<std::unique_ptr<TSection>> Sections;
    ParseErrorHandler OnParseError;

private:
    void loadLines(std::span<const std::string_view> lines);
    void saveTo(LineSink& lines);
};

}  // namespace furloom
