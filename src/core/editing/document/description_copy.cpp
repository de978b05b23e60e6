#include "editing/document/description_copy.h"

#include "description/list_records.h"
#include "description/text_utils.h"

namespace furloom {

namespace {

// The records of from, each written and read again as the section's record
// type, into to. Going variation by variation rather than through the whole
// section's text keeps every group as it is, even those that as text would
// run into their neighbour (two common groups in a row) or vanish (an empty one).
void copyRecords(const tvariation& from, tvariation& to, SectionKind kind, const std::string& sectionName,
                 std::vector<std::string>& scratch) {
    scratch.clear();
    LineSink sink(scratch);
    writeRecords(from, sink);
    to.Lines.reserve(from.Lines.size());
    std::string pendingComment;
    for (const std::string& line : scratch) {
        if (dataPartView(line).empty()) {
            std::string_view comment = commentPartView(line);
            if (!comment.empty()) {
                pendingComment += comment;
                pendingComment += "\r\n";
            }
            continue;
        }
        parseRecordLine(line, kind, to, pendingComment, {}, sectionName, 0);
    }
    // Where each record was read from is not in the tidy text either; the
    // copy reads one record per record, so they pair up by position.
    if (from.Lines.size() == to.Lines.size()) {
        for (std::size_t i = 0; i < from.Lines.size(); ++i) to.Lines[i]->KeepSourceOf(*from.Lines[i]);
    }
    // Texture images are not in the text.
    const std::size_t n = std::min(from.Lines.size(), to.Lines.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto* texture = dynamic_cast<const tLNZtexturelist*>(from.Lines[i].get());
        if (texture == nullptr) continue;
        if (auto* copy = dynamic_cast<tLNZtexturelist*>(to.Lines[i].get())) copy->Bitmap = texture->Bitmap;
    }
}

}  // namespace

SectionList copySections(const SectionList& sections) {
    SectionList copy;
    copy.reserve(sections.size());
    std::vector<std::string> scratch;
    for (const auto& section : sections) {
        auto& target = *copy.emplace_back(std::make_unique<TSection>());
        target.Name = section->Name;
        target.ActiveGroupIndex = section->ActiveGroupIndex;
        target.CreatedByEditor = section->CreatedByEditor;
        target.Head = section->Head;
        target.Tail = section->Tail;
        target.LineEnd = section->LineEnd;
        const SectionKind kind = section->Kind();
        target.Groups.reserve(section->Groups.size());
        for (const auto& group : section->Groups) {
            auto& g = target.AddGroup(std::make_unique<TVariationGroup>());
            g.ActiveVariationIndex = group->ActiveVariationIndex;
            g.ChosenByUser = group->ChosenByUser;
            g.Linked = group->Linked;
            g.LinkLetter = group->LinkLetter;
            g.LeadingComment = group->LeadingComment;
            g.EndComment = group->EndComment;
            g.Lead = group->Lead;
            g.End = group->End;
            g.Variations.reserve(group->Variations.size());
            for (const auto& variation : group->Variations) {
                auto& v = *g.Variations.emplace_back(std::make_unique<tvariation>());
                v.Name = variation->Name;
                v.Number = variation->Number;
                v.LeadingComment = variation->LeadingComment;
                v.Head = variation->Head;
                v.HeadAsReadDigest = variation->HeadAsReadDigest;
                copyRecords(*variation, v, kind, section->Name, scratch);
            }
        }
    }
    return copy;
}

}  // namespace furloom
