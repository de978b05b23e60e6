/*
 * Copies sections by writing each one out as text and parsing that text into a new TSection. What
 * the text does not carry, such as the active indexes and texture bitmaps, is then taken over from
 * the source by position.
 */
#include "editing/description_copy.h"

#include "description/list_records.h"

namespace furloom {

namespace {

void copyLoadedState(const TSection& from, TSection& to) {
    to.ActiveGroupIndex = from.ActiveGroupIndex;
    to.CreatedByEditor = from.CreatedByEditor;
    const std::size_t groups = std::min(from.Groups.size(), to.Groups.size());
    for (std::size_t g = 0; g < groups; ++g) {
        const TVariationGroup& a = *from.Groups[g];
        TVariationGroup& b = *to.Groups[g];
        // An index only means the same variation when both groups hold equally many; otherwise the
        // copy keeps the index its parsing left.
        if (a.Variations.size() == b.Variations.size()) b.ActiveVariationIndex = a.ActiveVariationIndex;
        const std::size_t variations = std::min(a.Variations.size(), b.Variations.size());
        for (std::size_t v = 0; v < variations; ++v) {
            const auto& aLines = a.Variations[v]->Lines;
            const auto& bLines = b.Variations[v]->Lines;
            const std::size_t n = std::min(aLines.size(), bLines.size());
            for (std::size_t i = 0; i < n; ++i) {
                const auto* texture = dynamic_cast<const tLNZtexturelist*>(aLines[i].get());
                if (texture == nullptr) continue;
                // Both casts must succeed, so a line that parsed back as another record type at
                // this position gets no bitmap.
                if (auto* copy = dynamic_cast<tLNZtexturelist*>(bLines[i].get())) copy->Bitmap = texture->Bitmap;
            }
        }
    }
}

}  // namespace

SectionList copySections(const SectionList& sections) {
    SectionList copy;
    copy.reserve(sections.size());
    std::vector<std::string> lines;
    for (const auto& section : sections) {
        lines.clear();
        section->WriteTo(lines);
        // Everything before the header line is the record type's header comment.
        std::size_t header = 0;
        while (header < lines.size() && (lines[header].empty() || lines[header][0] != '[')) ++header;
        auto& target = *copy.emplace_back(std::make_unique<TSection>());
        target.Name = section->Name;
        // Skips the header line itself: for a comment, "[X]" and one record, header is 1 and
        // parsing starts at 2. Without a header line, first equals the size and the span is empty.
        const std::size_t first = header < lines.size() ? header + 1 : lines.size();
        target.ParseLines(std::span<const std::string>(lines).subspan(first), 0, {});
        copyLoadedState(*section, target);
    }
    return copy;
}

}  // namespace furloom
