#pragma once
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "description/parse_report.h"
#include "description/section_table.h"
#include "description/variation_group.h"

namespace furloom {

// One named section of a description: its groups of records in text order.
class TSection : public record_memory::Carved {
public:
    // The kind (and so the record type) that Name selects.
    SectionKind Kind() const { return SectionKindOf(Name); }

    // Builds the groups from the section's lines; line k is description line
    // headerLine + k + 1. Problems go to onError; a rejected record line stays
    // as a TLNZUnparsedLine.
    // With source, every piece remembers the bytes it was read from; returns
    // the index in source of the first line no piece took (the comments after
    // the last record, an unterminated block), which the caller gives to Tail.
    std::size_t ParseLines(std::span<const std::string_view> lines, int headerLine, const ParseErrorHandler& onError,
                           const SourceLines* source = nullptr);
    // Appends the header comment of the record type (if any), the header line
    // and every group; then, written as read, what followed the section's
    // last record, or else one empty line.
    void WriteTo(LineSink& lines);

    int GroupCount() const { return static_cast<int>(Groups.size()); }
    TVariationGroup& Group(int index) const { return *Groups.at(static_cast<std::size_t>(index)); }
    TVariationGroup& AddGroup(std::unique_ptr<TVariationGroup> group);
    void ClearGroups();

    // The group that edit tools add records to (the first one unless chosen);
    // an empty section gets one empty group first.
    TVariationGroup& ActiveGroup();
    // Where new records go: the variation in use of the active group.
    tvariation& ActiveLines();
    // The records in use of group index; an empty section gets one common
    // group, whose variation is returned whatever the index.
    tvariation& GroupLines(int index);

    std::string Name;
    std::vector<std::unique_ptr<TVariationGroup>> Groups;
    int ActiveGroupIndex = -1;
    // Made by an edit rather than read: while it holds no record it is not
    // written, so looking at a breed never adds an empty section to its file.
    bool CreatedByEditor = false;

    // As read: the header line (with the lines above the first section in
    // front of it); what followed the last piece of the section up to the
    // next header; the line end most of the text used, one of those
    // dominantLineEnd gives.
    SourceSpan Head;
    SourceSpan Tail;
    std::string_view LineEnd = "\r\n";
    // Forgets where the section's pieces came from, down to every record:
    // it is then written in the tidy form.
    void ForgetSource();

    // No variation of any group holds a record.
    bool IsEmpty() const;
};

// The name a section header line ("[" name "]") gives, as a view into it.
std::string_view sectionNameOfHeader(std::string_view line);

}  // namespace furloom
