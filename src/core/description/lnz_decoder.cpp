/*
 * Turns the text of a breed description into sections and writes them back. The load calls end in
 * one pass over the lines, which starts a section at each line beginning with '[' and lets that
 * section parse the lines below it. While reading, sections take spans of the source text for the
 * header and for what lies between sections, so a later save can repeat pieces no edit touched.
 * The save calls differ in their LineSink and share one walk over the sections in order.
 */
#include "description/lnz_decoder.h"

#include <algorithm>
#include <span>

#include "description/edit_distance.h"
#include "description/text_utils.h"

namespace furloom {

void TLNZDecoder::LoadFromStrings(const std::vector<std::string>& lines) {
    LoadFromText(std::make_shared<const std::string>(joinLinesCrLf(lines)));
}

void TLNZDecoder::LoadFromText(std::string_view text) { LoadFromText(std::make_shared<const std::string>(text)); }

void TLNZDecoder::LoadFromText(std::shared_ptr<const std::string> text) {
    // Records store their offsets in the text as 32-bit numbers, so the size is checked before any
    // line is split.
    if (text->size() > kLargestDescription) {
        throw FormatError("The description is too large to be read (4 GB or more).");
    }
    const std::vector<std::string_view> lines = splitLineViews(*text);
    // The views in lines point into the string itself. Moving the shared pointer leaves that
    // string where it is, so they stay valid.
    loadLines(SourceLines{SourceText(std::move(text)), lines});
}

void TLNZDecoder::loadLines(const SourceLines& source) {
    const std::span<const std::string_view> all = source.All;
    // A load appends, so sections from earlier loads lie below this index and keep the line end
    // they have.
    const std::size_t firstNew = Sections.size();
    TSection* previous = nullptr;
    std::size_t previousEnd = 0;
    const auto closePrevious = [&](std::size_t next) {
        // The Tail runs from where the section's own parsing stopped up to the next header or the
        // end of the text, so blank lines, comments and stray lines between sections are kept.
        if (previous != nullptr) previous->Tail = source.span(previousEnd, previousEnd, next);
    };
    std::size_t i = 0;
    while (i < all.size()) {
        const std::string_view line = all[i];
        if (!hasDataPart(line)) {
            ++i;
            continue;
        }
        if (line[0] == '[') {
            closePrevious(i);
            auto& section = *Sections.emplace_back(std::make_unique<TSection>());
            const int headerLine = static_cast<int>(i) + 1;
            ReadSectionHeader(line, headerLine, section.Name);
            // The first section of a load also takes everything above its header. For later ones
            // those lines are already in the Tail of the section before.
            section.Head = source.span(previous == nullptr ? 0 : i, i, i + 1);
            // An empty line ends a section as a new header does. With the header at index 4,
            // records at 5 and 6 and an empty line at 7, end is 7 and two lines are parsed.
            std::size_t end = i + 1;
            while (end < all.size() && !all[end].empty() && all[end][0] != '[') ++end;
            previousEnd = section.ParseLines(all.subspan(i + 1, end - i - 1), headerLine, OnParseError, &source);
            previous = &section;
            i = end;
            continue;
        }
        if (OnParseError) OnParseError(ParseErrorKind::Error, "", "Line is outside of section", static_cast<int>(i) + 1);
        ++i;
    }
    closePrevious(all.size());
    // No header was found in this load, so there is no Head or Tail to hold the text and it is
    // kept whole.
    if (previous == nullptr) {
        Unsectioned = *source.Text;
        return;
    }
    const std::string_view lineEnd = dominantLineEnd(*source.Text, all);
    for (std::size_t s = firstNew; s < Sections.size(); ++s) Sections[s]->LineEnd = lineEnd;
}

void TLNZDecoder::SaveToStrings(std::vector<std::string>& lines) {
    // Roughly one line per record plus a few per section and group; saves the
    // list from growing step by step on large descriptions.
    std::size_t estimate = 0;
    for (const auto& section : Sections) {
        estimate += 4;
        for (const auto& group : section->Groups) {
            // A group with one variation of 10 records adds 1 + 1 + 10 = 12, on top of the 4 for
            // its section.
            estimate += 1 + group->Variations.size();
            for (const auto& variation : group->Variations) estimate += variation->Lines.size();
        }
    }
    lines.reserve(lines.size() + estimate);
    LineSink sink(lines);
    saveTo(sink);
}

void TLNZDecoder::SaveToText(std::string& text) {
    LineSink sink(text);
    saveTo(sink);
    sink.flush();
}

void TLNZDecoder::SaveKeptText(std::string& text) {
    if (Sections.empty()) {
        text += Unsectioned;
        return;
    }
    // The first section that was read from a text decides the sink's line end. CR LF stands when
    // edits made them all.
    std::string_view lineEnd = "\r\n";
    for (const auto& section : Sections) {
        if (!section->Head.empty()) {
            lineEnd = section->LineEnd;
            break;
        }
    }
    // Most of what Save writes is the text read; sized for it at once.
    if (!Sections.front()->Head.empty()) text.reserve(text.size() + Sections.front()->Head.Text->size());
    LineSink sink(text, true, lineEnd);
    saveTo(sink);
    sink.flush();
}

void TLNZDecoder::SaveKeptLines(std::vector<std::string>& lines) {
    if (Sections.empty()) {
        for (std::string_view line : splitLineViews(Unsectioned)) lines.emplace_back(line);
        return;
    }
    LineSink sink(lines, true);
    saveTo(sink);
}

void TLNZDecoder::saveTo(LineSink& lines) {
    for (auto& section : Sections) {
        // A section added by an edit and never filled leaves no header behind, while an empty one
        // that was read is still written.
        if (section->CreatedByEditor && section->IsEmpty()) continue;
        section->WriteTo(lines);
    }
}

SectionKind TLNZDecoder::ReadSectionHeader(std::string_view line, int lineNumber, std::string& name) {
    // The name is set before the bracket is checked, so the caller gets one even from a header
    // without ']'. That case returns early and is reported once, with no second report about an
    // unknown name.
    name = sectionNameOfHeader(line);
    if (line.find(']') == std::string_view::npos) {
        if (OnParseError) OnParseError(ParseErrorKind::Error, "", "Section name missing closing ']'", lineNumber);
        return SectionKindOf(name);
    }
    SectionKind kind = SectionKindOf(name);
    if (kind == SectionKind::skUnlisted && OnParseError) {
        int best = 1000;
        std::string_view suggestion;
        // A name more than twice as long as every row name is further from each
        // row than the row is long: nothing is near it, and comparing a long
        // name with every row in full made a file of such headers check many
        // times slower than ordinary text.
        static const std::size_t longestRowName = [] {
            std::size_t longest = 0;
            for (const auto& row : sectionTable()) longest = std::max(longest, row.Name.size());
            return longest;
        }();
        const bool searched = name.size() <= 2 * longestRowName;
        for (const auto& row : sectionTable()) {
            if (!searched) break;
            // The distance is at least the difference in length, so rows that
            // cannot beat the best so far are not computed.
            const auto gap = name.size() > row.Name.size() ? name.size() - row.Name.size() : row.Name.size() - name.size();
            // With a best of 3, a 10-letter name skips a row of 13 or more letters. A tie would
            // not replace the suggestion, so the earlier row wins.
            if (gap >= static_cast<std::size_t>(best)) continue;
            int d = boundedEditDistance(name, row.Name, best);
            if (d < best) {
                best = d;
                suggestion = row.Name;
            }
        }
        if (!suggestion.empty()) {
            OnParseError(ParseErrorKind::Error, "",
                         "Unknown section name \"" + name + "\". Did you mean \"" + std::string(suggestion) + "\"?",
                         lineNumber);
        } else {
            OnParseError(ParseErrorKind::Error, "", "Unknown section name \"" + name + "\"", lineNumber);
        }
    }
    return kind;
}

}  // namespace furloom
