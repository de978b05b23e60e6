/*
 * Turns the parsed description into the labels of the variations tree. Each kind of node has its
 * own text function, and variationsTreeLines walks sections, groups, variations and, on request,
 * record lines in their stored order to build the whole listing. The functions keep no state of
 * their own, so the text follows the description as it is at the call. Asking for the variation in
 * use can make the group choose one, which is why that path takes the group non-const.
 */
#include "editing/variations/variations_tree.h"

namespace furloom {

std::string groupNodeText(const TSection& section, int group) {
    const TVariationGroup& g = section.Group(group);
    if (g.IsCommon()) return "Common group";
    std::string text = "Variation group " + std::to_string(group);
    if (g.Linked) {
        text += " '";
        text += g.LinkLetter;
        text += "'";
    }
    return text;
}

std::string variationNodeText(const TVariationGroup& group, int variation) {
    const tvariation& v = group[variation];
    const std::string count = "[" + std::to_string(v.Count()) + "]";
    if (group.IsCommon()) return "(Common) " + count;
    return v.Name + " " + count;
}

std::string lineNodeText(TLNZLine& line) {
    if (const auto* unparsed = dynamic_cast<const TLNZUnparsedLine*>(&line)) {
        return std::string(unparsed->Text()) + "   (not read: " + unparsed->Problem + ")";
    }
    std::string text;
    line.WriteText(text);
    if (line.TrailingComment().empty()) return text;
    return text + " ;" + std::string(line.TrailingComment());
}

// An index outside 0 .. GroupCount() - 1 falls back to 0, so with three groups a stored 5 gives 0.
// A section without groups also gives 0, so the result is not proof that a group exists.
int activeGroupIndex(const TSection& section) {
    return section.ActiveGroupIndex >= 0 && section.ActiveGroupIndex < section.GroupCount() ? section.ActiveGroupIndex
                                                                                            : 0;
}

int activeVariationIndex(TVariationGroup& group) {
    // An empty group has nothing to choose from, so it is answered before ActiveVariation() is
    // asked.
    if (group.Count() == 0) return -1;
    // Called for its effect on ActiveVariationIndex, which is read only afterwards; the returned
    // variation is not needed.
    group.ActiveVariation();
    return group.ActiveVariationIndex;
}

std::vector<std::string> variationsTreeLines(TLNZDecoder& description, bool withLines) {
    std::vector<std::string> out;
    for (const auto& section : description.Sections) {
        out.push_back(section->Name);
        const bool groupRadio = groupsHaveRadio(*section);
        const int activeGroup = activeGroupIndex(*section);
        for (int g = 0; g < section->GroupCount(); ++g) {
            TVariationGroup& group = section->Group(g);
            std::string groupLine = "  " + groupNodeText(*section, g);
            if (groupRadio && g == activeGroup) groupLine += " (*)";
            out.push_back(std::move(groupLine));
            const bool variationRadio = variationsHaveRadio(group);
            // A group with fewer than two variations is not asked, so listing it does not trigger
            // a choice; -1 matches no v.
            const int activeVariation = variationRadio ? activeVariationIndex(group) : -1;
            for (int v = 0; v < group.Count(); ++v) {
                std::string variationLine = "    " + variationNodeText(group, v);
                if (variationRadio && v == activeVariation) variationLine += " (*)";
                out.push_back(std::move(variationLine));
                if (!withLines) continue;
                for (auto& line : group[v].Lines) out.push_back("      " + lineNodeText(*line));
            }
        }
    }
    return out;
}

}  // namespace furloom
