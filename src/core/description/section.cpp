#include "description/section.h"

#include "description/record_factory.h"
#include "description/text_utils.h"

namespace furloom {

namespace {

std::unique_ptr<TVariationGroup> newCommonGroup() {
    auto group = std::make_unique<TVariationGroup>();
    group->Variations.push_back(std::make_unique<tvariation>());
    return group;
}

}  // namespace

void TSection::ParseLines(std::span<const std::string_view> lines, int headerLine, const ParseErrorHandler& onError) {
    const SectionKind kind = Kind();
    std::string pendingComment;
    TVariationGroup* common = nullptr;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string_view line = lines[k];
        const int lineNumber = headerLine + static_cast<int>(k) + 1;
        if (!line.empty() && line[0] == '#') {
            auto& group = AddGroup(std::make_unique<TVariationGroup>());
            std::size_t end = k;
            bool terminated = false;
            for (; end < lines.size(); ++end) {
                const std::string_view l = lines[end];
                if (l.size() >= 2 && l[0] == '#' && l[1] == '#') {
                    terminated = true;
                    break;
                }
            }
            if (terminated) {
                group.ParseLines(lines.subspan(k, end - k + 1), kind, onError, Name, lineNumber - 1);
                k = end;
            } else {
                if (onError) {
                    onError(ParseErrorKind::Error, Name, "Variation group not complete!",
                            headerLine + static_cast<int>(lines.size()));
                }
                k = lines.size();
            }
            common = nullptr;
            continue;
        }
        if (!hasDataPart(line)) {
            std::string_view comment = commentPartView(line);
            if (!comment.empty()) {
                pendingComment += comment;
                pendingComment += "\r\n";
            }
            continue;
        }
        if (common == nullptr) common = &AddGroup(newCommonGroup());
        parseRecordLine(line, kind, *common->Variations.front(), pendingComment, onError, Name, lineNumber);
    }
    if (Groups.empty()) AddGroup(newCommonGroup());
}

void TSection::WriteTo(LineSink& lines) {
    const std::string headerComment = HeaderCommentOf(Kind());
    if (!headerComment.empty()) {
        const std::string_view comment = headerComment;
        std::size_t start = 0;
        for (;;) {
            auto br = comment.find("\r\n", start);
            lines.add(comment.substr(start, br == std::string_view::npos ? std::string_view::npos : br - start));
            if (br == std::string_view::npos) break;
            start = br + 2;
        }
    }
    lines.add({"[", Name, "]"});
    // Plain record lines run together, so a common group right after another
    // written plainly, or one holding nothing among other groups, keeps its
    // edges only as a block.
    bool previousPlain = false;
    for (auto& group : Groups) {
        const bool common = group->IsCommon();
        if (common && (previousPlain || (Groups.size() > 1 && group->Variations.front()->Lines.empty()))) {
            group->WriteAsBlockTo(lines);
            previousPlain = false;
        } else {
            group->WriteTo(lines);
            previousPlain = common;
        }
    }
}

bool TSection::IsEmpty() const {
    for (const auto& group : Groups) {
        for (const auto& variation : group->Variations) {
            if (!variation->Lines.empty()) return false;
        }
    }
    return true;
}

TVariationGroup& TSection::AddGroup(std::unique_ptr<TVariationGroup> group) {
    Groups.push_back(std::move(group));
    return *Groups.back();
}

void TSection::ClearGroups() {
    Groups.clear();
    ActiveGroupIndex = -1;
}

TVariationGroup& TSection::ActiveGroup() {
    if (ActiveGroupIndex >= 0 && ActiveGroupIndex < GroupCount()) {
        return *Groups[static_cast<std::size_t>(ActiveGroupIndex)];
    }
    if (Groups.empty()) AddGroup(std::make_unique<TVariationGroup>());
    ActiveGroupIndex = 0;
    return *Groups.front();
}

tvariation& TSection::ActiveLines() { return ActiveGroup().ActiveVariation(); }

tvariation& TSection::GroupLines(int index) {
    if (Groups.empty()) {
        AddGroup(newCommonGroup());
        return *Groups.front()->Variations.front();
    }
    return Group(index).ActiveVariation();
}

}  // namespace furloom
