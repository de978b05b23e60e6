#pragma once
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "description/compact_text.h"
#include "description/line_sink.h"
#include "description/lnz_line.h"
#include "description/parse_report.h"
#include "description/record_memory.h"
#include "description/section_table.h"

namespace furloom {

// One alternative of a variation group: its records, in text order.
class tvariation : public record_memory::Carved {
public:
    tvariation() = default;
    tvariation(tvariation&&) = default;
    tvariation& operator=(tvariation&&) = default;
    // Frees the records in batches (see ReleaseBatch).
    ~tvariation();

    // Appends record and returns it.
    TLNZLine& Add(std::unique_ptr<TLNZLine> record);
    int Count() const { return static_cast<int>(Lines.size()); }
    TLNZLine& operator[](int index) const { return *Lines.at(static_cast<std::size_t>(index)); }

    std::vector<std::unique_ptr<TLNZLine>> Lines;
    std::string Name;
    int Number = 0;
    // The comment lines above the variation's header.
    CompactText LeadingComment;
    // Those lines and the header line as read, and a digest of the header as
    // the tidy form wrote it then (a string of its own for every variation
    // held more than the header read): while the tidy form of the header has
    // that digest, the header is written as read.
    SourceSpan Head;
    std::uint64_t HeadAsReadDigest = 0;
};

// Picks an index in 0 .. count-1 for a group whose variation in use is not
// chosen yet.
using VariationPicker = std::function<int(int count)>;

// The picker used when none is given: uniform over the process's generator,
// seeded once from the clock.
const VariationPicker& variationPicker();
// Replaces the process-wide picker (tests make the choice predictable with
// it); an empty function restores the random one. Returns the previous one.
VariationPicker setVariationPicker(VariationPicker picker);

// Alternatives for the same records of a section, of which one is in use. A
// group of exactly one variation is a common group: plain record lines.
class TVariationGroup : public record_memory::Carved {
public:
    // Reads a block (from its first '#' header line to its "##" terminator)
    // into this group, replacing its variations. Block line j is description
    // line baseLine + j + 1. A header number that does not convert raises
    // ConversionError with its Line set; the load cannot go on after it.
    // With source, every piece read remembers the bytes it came from.
    void ParseLines(std::span<const std::string_view> block, SectionKind recordKind, const ParseErrorHandler& onError,
                    const std::string& sectionName, int baseLine, const SourceLines* source = nullptr);
    // Appends the group's text: the records alone for a common group, else the
    // block syntax with headers and terminator.
    // kind is the section's, whose record type tells a keeping sink whether a
    // record still says what it was read from. Returns whether the group went
    // out as plain record lines.
    bool WriteTo(LineSink& lines, SectionKind kind = SectionKind::skUnlisted);
    // Appends the group in the block syntax even when it is common: as plain
    // lines it would read back merged into the group before it, or not at all
    // when it holds no record.
    void WriteAsBlockTo(LineSink& lines, SectionKind kind = SectionKind::skUnlisted);

    bool IsCommon() const { return Variations.size() == 1; }
    // The variation in use; chosen at random on first access (an empty group
    // gets one empty variation first) and kept until ActiveVariationIndex changes.
    tvariation& ActiveVariation();
    tvariation& ActiveVariation(const VariationPicker& picker);

    int Count() const { return static_cast<int>(Variations.size()); }
    tvariation& operator[](int index) const { return *Variations.at(static_cast<std::size_t>(index)); }

    std::vector<std::unique_ptr<tvariation>> Variations;
    int ActiveVariationIndex = -1;
    // The user chose the variation in use; otherwise it was chosen at random.
    bool ChosenByUser = false;
    bool Linked = false;
    char LinkLetter = '\0';
    // Comment lines above the block's first header and above its "##".
    CompactText LeadingComment;
    CompactText EndComment;
    // As read: the lines above the first header, and those above the
    // terminator with the terminator itself.
    SourceSpan Lead;
    SourceSpan End;

    // The header line of variation in the tidy form; first says whether it is
    // the first header of the block, which carries the link letter.
    std::string HeaderLine(const tvariation& variation, bool first) const;

private:
    bool writeGroup(LineSink& lines, SectionKind kind, bool asBlock);
};

// How many of lines, from index from on, come before the next one that
// begins with '#' (a variation header or a block's start or end): room for
// the records read until then, so that lists are not grown record by record
// as a load reads them.
std::size_t linesBeforeNextHeader(std::span<const std::string_view> lines, std::size_t from);

// Appends the records of a variation as text lines: leading comment lines,
// then data with an optional " ;" and trailing comment. A keeping sink gets
// the bytes read for every record that still says what they say.
void writeRecords(const tvariation& variation, LineSink& lines, SectionKind kind = SectionKind::skUnlisted);
// Appends comment (lines separated by CR LF) as comment lines.
void writeCommentLines(std::string_view comment, LineSink& lines);
// Reads one record line of a section or block into a record of recordKind and
// appends it to target with pendingComment as its leading comment. A line the
// record type rejects is reported and appended as a TLNZUnparsedLine. Returns
// true when the line was read as a record.
// With source (the comment lines in front of the line and the line itself, as
// read), the record refers to those bytes for its text and comments instead of
// copying them; pendingComment is then what those lines say and is only
// cleared.
bool parseRecordLine(std::string_view line, SectionKind recordKind, tvariation& target,
                     std::string& pendingComment, const ParseErrorHandler& onError, const std::string& sectionName,
                     int lineNumber, SourceSpan* source = nullptr);

}  // namespace furloom
