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
class TSection {
public:
    // The kind (and so the record type) that Name selects.
    SectionKind Kind() const { return SectionKindOf(Name); }

    // Builds the groups from the section's lines; line k is description line
    // headerLine + k + 1. Problems go to onError; a rejected record line stays
    // as a TLNZUnparsedLine.
    void ParseLines(std::span<const std::string_view> lines, int headerLine, const ParseErrorHandler& onError);
    // Appends the header comment of the record type (if any), the header line
    // and every group.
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

    // No variation of any group holds a record.
    bool IsEmpty() const;
};

}  // namespace furloom
