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
// any section is reported and kept in the text Save writes. The one exception is a variation header whose number does not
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
    // The same for a text the document may keep as it is: its records refer
    // to it rather than to a copy.
    void LoadFromText(std::shared_ptr<const std::string> text);
    // Appends the text of every section in the tidy form, each followed by one
    // empty line.
    void SaveToStrings(std::vector<std::string>& lines);
    // Appends the same lines to text, each ended by CR LF.
    void SaveToText(std::string& text);
    // Appends the text as Save writes it: every piece no edit changed as the
    // bytes it was read from, in its place, and what edits changed or made in
    // the tidy form with the line end the text mostly used. Nothing edited,
    // it is the text read.
    void SaveKeptText(std::string& text);
    // The same text as lines, without their line ends.
    void SaveKeptLines(std::vector<std::string>& lines);
    // Reads a header line ("[" name "]") found at lineNumber; returns its kind
    // and sets name.
    SectionKind ReadSectionHeader(std::string_view line, int lineNumber, std::string& name);

    int SectionCount() const { return static_cast<int>(Sections.size()); }
    TSection& Section(int index) const { return *Sections.at(static_cast<std::size_t>(index)); }

    std::vector<std::unique_ptr<TSection>> Sections;
    ParseErrorHandler OnParseError;
    // A text read without any section is kept whole here, so that Save gives
    // it back.
    std::string Unsectioned;

private:
    void loadLines(const SourceLines& source);
    void saveTo(LineSink& lines);
};

}  // namespace furloom
