/*
 * Turns the lines under a section header into variation groups holding records, and writes them
 * back out. Reading notes, for each group and record, the stretch of source lines it came from,
 * comments above it included; writing reuses the header and tail bytes where the sink keeps them
 * and composes them otherwise. ForgetSource drops those ties to the text read. The remaining
 * methods give editing code a group or variation to work on, creating one when the section has
 * none.
 */
#include "description/section.h"

#include "description/record_factory.h"
#include "description/text_utils.h"

namespace furloom {

namespace {

// The one variation is needed at once: ParseLines and GroupLines take Variations.front() without
// checking.
std::unique_ptr<TVariationGroup> newCommonGroup() {
    auto group = std::make_unique<TVariationGroup>();
    group->Variations.push_back(std::make_unique<tvariation>());
    return group;
}

}  // namespace

// With a source, the result is the index in it of the first line that no record or block has
// claimed, so trailing comments and an unfinished block are left to the caller. Without one,
// records do not advance it.
std::size_t TSection::ParseLines(std::span<const std::string_view> lines, int headerLine,
                                 const ParseErrorHandler& onError, const SourceLines* source) {
    const SectionKind kind = Kind();
    std::string pendingComment;
    TVariationGroup* common = nullptr;
    const std::size_t base = source != nullptr ? source->indexOf(lines.data()) : 0;
    std::size_t pieceStart = base;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string_view line = lines[k];
        const int lineNumber = headerLine + static_cast<int>(k) + 1;
        if (!line.empty() && line[0] == '#') {
            // The search starts at the opening line itself, so a line starting with "##" is a
            // whole block of one line.
            std::size_t end = k;
            bool terminated = false;
            for (; end < lines.size(); ++end) {
                const std::string_view l = lines[end];
                if (l.size() >= 2 && l[0] == '#' && l[1] == '#') {
                    terminated = true;
                    break;
                }
            }
            if (!terminated) {
                if (onError) {
                    onError(ParseErrorKind::Error, Name, "Variation group not complete!",
                            headerLine + static_cast<int>(lines.size()));
                }
                // Nothing from the opening line on is parsed, since without an end there is no
                // telling which records belong to the block.
                break;
            }
            auto& group = AddGroup(std::make_unique<TVariationGroup>());
            // The comments above a block are its own, not those of the
            // record after it.
            group.LeadingComment = std::move(pendingComment);
            // A moved-from string has no guaranteed content, so it is emptied before more comments
            // are added.
            pendingComment.clear();
            if (source != nullptr) group.Lead = source->span(pieceStart, base + k, base + k);
            group.ParseLines(lines.subspan(k, end - k + 1), kind, onError, Name, lineNumber - 1, source);
            pieceStart = base + end + 1;
            k = end;
            // Records after the block start a new common group, which keeps the order of groups as
            // in the text.
            common = nullptr;
            continue;
        }
        if (!hasDataPart(line)) {
            std::string_view comment = commentPartView(line);
            if (!comment.empty()) {
                pendingComment += comment;
                pendingComment += "\r\n";
            }
            // pieceStart stays put, so blank and comment lines fall into the span of the next
            // record or block.
            continue;
        }
        if (common == nullptr) {
            common = &AddGroup(newCommonGroup());
            common->Variations.front()->Lines.reserve(linesBeforeNextHeader(lines, k));
        }
        tvariation& target = *common->Variations.front();
        if (source != nullptr) {
            // With base 100, comments at k 0 and 1 and a record at k 2, the span is (100, 102,
            // 103) and the next piece starts at 103.
            SourceSpan span = source->span(pieceStart, base + k, base + k + 1);
            parseRecordLine(line, kind, target, pendingComment, onError, Name, lineNumber, &span);
            pieceStart = base + k + 1;
        } else {
            parseRecordLine(line, kind, target, pendingComment, onError, Name, lineNumber);
        }
    }
    if (Groups.empty()) AddGroup(newCommonGroup());
    // Lists grown record by record hold up to twice the room they need; a
    // large description is mostly these lists and the records.
    for (auto& group : Groups) {
        for (auto& variation : group->Variations) {
            auto& records = variation->Lines;
            // Slack up to an eighth is left, to spare a reallocation: 80 records keep a capacity
            // of 90 but not one of 91.
            if (records.capacity() - records.size() > records.size() / 8) records.shrink_to_fit();
        }
    }
    return pieceStart;
}

void TSection::WriteTo(LineSink& lines) {
    const bool keep = lines.keeps();
    const SectionKind kind = Kind();
    if (keep && !Head.empty()) {
        // The name is read again from the header rather than kept: a large
        // description has thousands of sections.
        if (Name == sectionNameOfHeader(Head.lineRead())) {
            // The name is unchanged, so the header goes out byte for byte; after a rename only
            // what stood before it does.
            lines.raw(Head.allBytes());
        } else {
            lines.raw(Head.leadBytes());
            lines.add({"[", Name, "]"});
        }
    } else {
        const std::string headerComment = HeaderCommentOf(kind);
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
    }
    // Plain record lines run together, so a common group right after another
    // written plainly, or one holding nothing among other groups, keeps its
    // edges only as a block.
    bool previousPlain = false;
    for (auto& group : Groups) {
        const bool common = group->IsCommon();
        // Of three common groups in a row holding records, the second becomes a block and the
        // third can be plain again. A lone empty group needs no block, as ParseLines adds one to a
        // section without any.
        if (common && (previousPlain || (Groups.size() > 1 && group->Variations.front()->Lines.empty()))) {
            group->WriteAsBlockTo(lines, kind);
            previousPlain = false;
        } else {
            previousPlain = group->WriteTo(lines, kind);
        }
    }
    if (keep && !Tail.empty()) {
        lines.raw(Tail.allBytes());
    } else {
        lines.add(std::string_view());
    }
}

void TSection::ForgetSource() {
    Head = {};
    Tail = {};
    LineEnd = "\r\n";
    for (auto& group : Groups) {
        group->Lead = {};
        group->End = {};
        for (auto& variation : group->Variations) {
            variation->Head = {};
            variation->HeadAsReadDigest = 0;
            for (auto& record : variation->Lines) record->ForgetSource();
        }
    }
}

// "[Move]" gives "Move", and so does "[Move" with its bracket missing: the first character is then
// dropped unseen. The result points into line and lives no longer than its text.
std::string_view sectionNameOfHeader(std::string_view line) {
    const auto close = line.find(']');
    if (close == std::string_view::npos) return line.size() > 1 ? line.substr(1) : std::string_view();
    const auto open = line.find('[');
    // A ']' before the first '[' leaves nothing between them.
    return open != std::string_view::npos && open < close ? line.substr(open + 1, close - open - 1) : std::string_view();
}

// Looks for records rather than groups, because a parsed section has at least one group even when
// it holds nothing.
bool TSection::IsEmpty() const {
    for (const auto& group : Groups) {
        for (const auto& variation : group->Variations) {
            if (!variation->Lines.empty()) return false;
        }
    }
    return true;
}

// The group must not be null. Its address survives later additions, as the list moves only the
// owning pointers; ParseLines relies on this for common.
TVariationGroup& TSection::AddGroup(std::unique_ptr<TVariationGroup> group) {
    Groups.push_back(std::move(group));
    return *Groups.back();
}

void TSection::ClearGroups() {
    Groups.clear();
    ActiveGroupIndex = -1;
}

// An index left out of range, as after groups were removed, falls back to the first group and is
// stored as 0.
TVariationGroup& TSection::ActiveGroup() {
    if (ActiveGroupIndex >= 0 && ActiveGroupIndex < GroupCount()) {
        return *Groups[static_cast<std::size_t>(ActiveGroupIndex)];
    }
    if (Groups.empty()) AddGroup(std::make_unique<TVariationGroup>());
    ActiveGroupIndex = 0;
    return *Groups.front();
}

tvariation& TSection::ActiveLines() { return ActiveGroup().ActiveVariation(); }

// In a section without groups the index is ignored and the new group's variation is returned.
tvariation& TSection::GroupLines(int index) {
    if (Groups.empty()) {
        AddGroup(newCommonGroup());
        return *Groups.front()->Variations.front();
    }
    return Group(index).ActiveVariation();
}

}  // namespace furloom
