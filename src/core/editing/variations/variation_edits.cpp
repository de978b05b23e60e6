/*
 * Edits the variation groups of a breed's sections while keeping ball and texture references
 * valid. Those numbers are positions among the lines in use, counted group by group, so an
 * operation that removes such lines or swaps in a variation of another length first goes through
 * deleteInUse or insertInUse and then changes the containers. The plain functions check their
 * indexes and throw Error on a bad one. The factories at the end wrap them as commands that hold
 * indexes, not pointers, and look them up when they run.
 */
#include "editing/variations/variation_edits.h"

#include <algorithm>

#include "common/errors.h"
#include "description/ball_records.h"
#include "description/text_utils.h"
#include "model/breed.h"

namespace furloom {

namespace {

// Not empty, so renumberVariations leaves it alone; a nameless variation at index 1 becomes
// "Variation 2" there.
const char* const kNewName = "Unnamed";

// A command keeps only the index, and the section list may have changed by the time it runs, so
// the range is checked on each use.
TSection& sectionAt(TBreed& breed, int s) {
    if (s < 0 || s >= breed.SectionCount()) throw Error("That section no longer exists.");
    return breed.Section(s);
}

TVariationGroup& groupAt(TSection& section, int g) {
    if (g < 0 || g >= section.GroupCount()) throw Error("That variation group no longer exists.");
    return section.Group(g);
}

void checkVariation(const TVariationGroup& group, int v) {
    if (v < 0 || v >= group.Count()) throw Error("That variation no longer exists.");
}

std::unique_ptr<tvariation> newVariation(std::string name, int number) {
    auto variation = std::make_unique<tvariation>();
    variation->Name = std::move(name);
    variation->Number = number;
    return variation;
}

// Index i carries number i + 1, as a reload without sequence warnings reads
// it; a variation without a name gets the one a reload would give it.
void renumberVariations(TVariationGroup& group) {
    if (group.Count() < 2) return;
    for (int i = 0; i < group.Count(); ++i) {
        tvariation& v = group[i];
        v.Number = i + 1;
        if (v.Name.empty()) v.Name = "Variation " + formatInteger(v.Number);
    }
}

// Position of record among the records in use of section; -1 when not in use.
int positionInUse(TSection& section, const TLNZLine* record) {
    // With 3 lines in use in group 0, the second line of group 1 has position 4. Lines of
    // variations not in use are not counted.
    int position = 0;
    for (int g = 0; g < section.GroupCount(); ++g) {
        const auto& lines = section.GroupLines(g).Lines;
        for (const auto& line : lines) {
            if (line.get() == record) return position;
            ++position;
        }
    }
    return -1;
}

// Does nothing when the record is no longer there, which lets deleteInUse call it after
// DeleteAddBall whatever that call has already taken out. The pointer is only compared, so it may
// be stale.
void eraseRecord(tvariation& variation, const TLNZLine* record) {
    auto& lines = variation.Lines;
    auto it = std::find_if(lines.begin(), lines.end(), [record](const auto& l) { return l.get() == record; });
    if (it != lines.end()) lines.erase(it);
}

// Takes the given records of variation (records in use, in order) out of the
// breed as the delete tools do, the highest first, so every reference to the
// balls or textures after them moves down with them.
void deleteInUse(TBreed& breed, TSection& section, tvariation& variation, std::vector<const TLNZLine*> going) {
    if (going.empty()) return;
    const SectionKind kind = section.Kind();
    // Lines of other kinds are left in place here; the callers drop them together with the
    // variation or group, or clear them.
    if (kind != SectionKind::skAddBall && kind != SectionKind::skTextureList) return;
    // Only the section the model reads counts; a second one of that name is inert.
    if (breed.FindSectionByKind(kind) != &section) return;
    for (auto it = going.rbegin(); it != going.rend(); ++it) {
        // Looked up afresh for each record, since deleting one add ball can take others with it
        // and shift the rest.
        const int position = positionInUse(section, *it);
        if (position < 0) continue;  // already gone with a ball it hung on
        if (kind == SectionKind::skTextureList) {
            // The position must be known before the line is erased, as it counts lines that are
            // still present. The false marks a removal, where insertInUse passes true.
            breed.RenumberAll(ReferenceKind::Texture, position, false);
            eraseRecord(variation, *it);
            continue;
        }
        // Add balls follow the base balls: with 10 base balls, position 2 is ball 12.
        const int ball = breed.BallCount() + position;
        if (breed.GetAddBall(ball) != nullptr) {
            breed.DeleteAddBall(ball);
        } else {
            // An unreadable line holds a number but has nothing hanging on it.
            breed.RenumberAll(ReferenceKind::Ball, ball, false);
        }
        eraseRecord(variation, *it);
    }
}

// The variation taking the place of the one in use of group g holds count
// records more from position from on: the balls or textures after them move
// up, and every reference to them follows. The newcomer's own records already
// count that way and are left as they are.
void insertInUse(TBreed& breed, TSection& section, int g, tvariation& newcomer, std::size_t from, std::size_t count) {
    const SectionKind kind = section.Kind();
    if (kind != SectionKind::skAddBall && kind != SectionKind::skTextureList) return;
    if (breed.FindSectionByKind(kind) != &section) return;
    // Lines in use in the groups before g, which come first in the numbering.
    int base = 0;
    for (int i = 0; i < g; ++i) base += section.GroupLines(i).Count();
    std::vector<std::unique_ptr<TLNZLine>> own;
    // RenumberAll must not see the newcomer's own lines, because their references already allow
    // for the added records. They are parked here and swapped back after the loop.
    own.swap(newcomer.Lines);
    // Opens one slot per call, in rising order: with base 2, from 3 and count 2 the slots are 5
    // and 6, and what was at 5 ends at 7.
    for (std::size_t j = 0; j < count; ++j) {
        const int position = base + static_cast<int>(from + j);
        if (kind == SectionKind::skTextureList) {
            breed.RenumberAll(ReferenceKind::Texture, position, true);
        } else {
            breed.RenumberAll(ReferenceKind::Ball, breed.BallCount() + position, true);
        }
    }
    own.swap(newcomer.Lines);
}

// A from beyond 0 picks only the surplus lines, as removeVariation needs when the successor is
// shorter.
std::vector<const TLNZLine*> recordsOf(const tvariation& variation, std::size_t from = 0) {
    std::vector<const TLNZLine*> out;
    for (std::size_t i = from; i < variation.Lines.size(); ++i) out.push_back(variation.Lines[i].get());
    return out;
}

// Compares addresses, so the answer follows the variation GroupLines really hands out rather than
// the stored index.
bool inUse(TSection& section, int g, int v) { return &section.GroupLines(g) == &section.Group(g)[v]; }

}  // namespace

bool isLinkLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Blanks around the letter are ignored and its case is kept: " b " gives 'b', while "ab" and an
// empty answer give none.
std::optional<char> linkLetterOf(const std::string& answer) {
    const std::string trimmed = trimText(answer);
    if (trimmed.size() != 1 || !isLinkLetter(trimmed[0])) return std::nullopt;
    return trimmed[0];
}

// Returns the message to show, or nothing when the name will do. An empty name passes because
// renameVariation takes it as "leave the name alone".
std::optional<std::string> checkVariationName(const std::string& name) {
    if (name.empty()) return std::nullopt;
    const bool blank = trimText(name).empty();
    // Without the cast, bytes above 127 would be negative where char is signed and would count as
    // control characters.
    const bool control =
        std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 32; });
    // The blank test stands first so that the first trimmed character is read only when there is
    // one. Testing the trimmed text also catches " #x", which would be stored as "#x".
    if (blank || control || name.find('.') != std::string::npos || name.find(';') != std::string::npos ||
        trimText(name)[0] == '#') {
        return std::string("A variation name cannot contain '.' or ';', begin with '#' or be nothing but blanks.");
    }
    return std::nullopt;
}

void addVariationGroup(TBreed& breed, int s) {
    TSection& section = sectionAt(breed, s);
    auto group = std::make_unique<TVariationGroup>();
    group->Variations.push_back(newVariation(kNewName, 1));
    section.AddGroup(std::move(group));
}

void addVariation(TBreed& breed, int s, int g) {
    TVariationGroup& group = groupAt(sectionAt(breed, s), g);
    // The choice in use stays what it was: a group that had none yet settles it
    // now rather than leaving it to chance among more variations.
    if (group.Count() > 0) group.ActiveVariation();
    group.Variations.push_back(newVariation(kNewName, group.Count() + 1));
    renumberVariations(group);
}

// Removes the group with its variations, and adjusts references only for the variation in use,
// since the others hold no numbers.
void removeVariationGroup(TBreed& breed, int s, int g) {
    TSection& section = sectionAt(breed, s);
    TVariationGroup& group = groupAt(section, g);
    if (group.Count() > 0) {
        tvariation& active = section.GroupLines(g);
        // Must come before the group is erased: positions are found by walking the section's
        // groups, this one included.
        deleteInUse(breed, section, active, recordsOf(active));
    }
    section.Groups.erase(section.Groups.begin() + g);
    // Keeps the index on the same group: with group 3 active, removing group 1 makes it 2.
    // Removing the active group itself leaves -1.
    if (section.ActiveGroupIndex == g) {
        section.ActiveGroupIndex = -1;
    } else if (section.ActiveGroupIndex > g) {
        --section.ActiveGroupIndex;
    }
    // A section is not left without groups; the last one is replaced by a group holding a single
    // nameless, empty variation.
    if (section.Groups.empty()) {
        auto common = std::make_unique<TVariationGroup>();
        common->Variations.push_back(std::make_unique<tvariation>());
        section.AddGroup(std::move(common));
    }
}

void removeVariation(TBreed& breed, int s, int g, int v) {
    TSection& section = sectionAt(breed, s);
    TVariationGroup& group = groupAt(section, g);
    checkVariation(group, v);
    // A group does not stay behind empty, so its last variation takes the group with it.
    if (group.Count() == 1) {
        removeVariationGroup(breed, s, g);
        return;
    }
    if (inUse(section, g, v)) {
        // The first of the others takes its place: its records stand for the
        // same numbers, and only those the removed variation had beyond them go.
        tvariation& newcomer = group[v == 0 ? 1 : 0];
        const std::size_t kept = newcomer.Lines.size();
        const std::size_t had = group[v].Lines.size();
        if (kept < had) deleteInUse(breed, section, group[v], recordsOf(group[v], kept));
        if (kept > had) insertInUse(breed, section, g, newcomer, had, kept - had);
        // Right in both cases: the newcomer is at 0 already, or it is at 1 and moves to 0 when
        // variation 0 is erased below.
        group.ActiveVariationIndex = 0;
    } else if (group.ActiveVariationIndex > v) {
        // The variation in use stays the same one: index 2 becomes 1 when variation 0 goes.
        --group.ActiveVariationIndex;
    }
    group.Variations.erase(group.Variations.begin() + v);
    renumberVariations(group);
}

void clearVariation(TBreed& breed, int s, int g, int v) {
    TSection& section = sectionAt(breed, s);
    TVariationGroup& group = groupAt(section, g);
    checkVariation(group, v);
    // References are settled while the lines still exist. The clear below then empties what is
    // left, including lines of kinds deleteInUse passes over; the variation keeps its name and
    // number.
    if (inUse(section, g, v)) deleteInUse(breed, section, group[v], recordsOf(group[v]));
    group[v].Lines.clear();
}

void renameVariation(TBreed& breed, int s, int g, int v, const std::string& name) {
    TVariationGroup& group = groupAt(sectionAt(breed, s), g);
    checkVariation(group, v);
    // Checked before the empty test, so a name of blanks throws while an empty one changes
    // nothing.
    if (auto problem = checkVariationName(name)) throw Error(*problem);
    if (name.empty()) return;
    // The reader trims a name; so is it stored.
    group[v].Name = trimText(name);
}

void setActiveGroup(TBreed& breed, int s, int g) {
    TSection& section = sectionAt(breed, s);
    // Called only for its range check, which throws before the index is stored.
    groupAt(section, g);
    section.ActiveGroupIndex = g;
}

void setActiveVariation(TBreed& breed, int s, int g, int v) {
    TVariationGroup& group = groupAt(sectionAt(breed, s), g);
    checkVariation(group, v);
    group.ActiveVariationIndex = v;
    // Tells randomChoicesCollapseKeeps that this choice was deliberate, so the group is not
    // reported there.
    group.ChosenByUser = true;
}

void setLinkLetter(TBreed& breed, int s, int g, const std::string& answer) {
    TVariationGroup& group = groupAt(sectionAt(breed, s), g);
    const std::optional<char> letter = linkLetterOf(answer);
    if (!letter) throw Error("A link letter is one letter from A to Z or a to z.");
    group.LinkLetter = *letter;
}

void setLinked(TBreed& breed, int s, int g, bool linked) {
    TVariationGroup& group = groupAt(sectionAt(breed, s), g);
    // Only linking needs a letter; unlinking works whatever the group holds.
    if (linked && !isLinkLetter(group.LinkLetter)) throw Error("Set a link letter for the group first.");
    group.Linked = linked;
}

// Merges the chosen variation of each group into one group per section. Lines are joined in group
// order, the order in which positions are counted, so no renumbering is needed: after 3 lines from
// group 0, the first line of group 1 is at position 3 before and after.
void collapseAllVariations(TBreed& breed) {
    for (auto& section : breed.Sections) {
        auto merged = std::make_unique<TVariationGroup>();
        tvariation& into = *merged->Variations.emplace_back(std::make_unique<tvariation>());
        for (int g = 0; g < section->GroupCount(); ++g) {
            auto& lines = section->Group(g).ActiveVariation().Lines;
            for (auto& line : lines) into.Lines.push_back(std::move(line));
            // The moved-from pointers are null, so they are removed before other code can meet
            // them.
            lines.clear();
        }
        section->ClearGroups();
        section->AddGroup(std::move(merged));
    }
}

// Reports what collapseAllVariations would drop by a choice the user did not make. It asks
// ActiveVariation just as the collapse does, so both speak of the same variation.
std::vector<CollapseLoss> randomChoicesCollapseKeeps(TBreed& breed) {
    std::vector<CollapseLoss> out;
    for (auto& section : breed.Sections) {
        for (int g = 0; g < section->GroupCount(); ++g) {
            TVariationGroup& group = section->Group(g);
            if (group.Count() < 2 || group.ChosenByUser) continue;
            const tvariation& kept = group.ActiveVariation();
            CollapseLoss loss{section->Name, g, kept.Name, 0};
            // Adds up the lines of the variations not kept: with 4, 3 and 5 lines and the second
            // kept, Dropped is 9.
            for (const auto& v : group.Variations) {
                if (v.get() != &kept) loss.Dropped += v->Count();
            }
            out.push_back(std::move(loss));
        }
    }
    return out;
}

// As in the factories below, the work is delayed until the command runs, so a bad index throws
// then and not here.
std::unique_ptr<DescriptionEdit> addVariationGroupEdit(int s) {
    return std::make_unique<DescriptionEdit>("Add variation group", kRefreshAll,
                                             [s](TBreed& b) { addVariationGroup(b, s); });
}

std::unique_ptr<DescriptionEdit> addVariationEdit(int s, int g) {
    return std::make_unique<DescriptionEdit>("Add variation", kRefreshAll,
                                             [s, g](TBreed& b) { addVariation(b, s, g); });
}

std::unique_ptr<DescriptionEdit> removeVariationGroupEdit(int s, int g) {
    return std::make_unique<DescriptionEdit>("Remove variation group", kRefreshAll,
                                             [s, g](TBreed& b) { removeVariationGroup(b, s, g); });
}

std::unique_ptr<DescriptionEdit> removeVariationEdit(int s, int g, int v) {
    return std::make_unique<DescriptionEdit>("Remove variation", kRefreshAll,
                                             [s, g, v](TBreed& b) { removeVariation(b, s, g, v); });
}

std::unique_ptr<DescriptionEdit> clearVariationEdit(int s, int g, int v) {
    return std::make_unique<DescriptionEdit>("Clear variation", kRefreshAll,
                                             [s, g, v](TBreed& b) { clearVariation(b, s, g, v); });
}

// The name is moved into the lambda, which owns it for as long as the command lives.
std::unique_ptr<DescriptionEdit> renameVariationEdit(int s, int g, int v, std::string name) {
    return std::make_unique<DescriptionEdit>(
        "Rename variation", kRefreshAll,
        [s, g, v, name = std::move(name)](TBreed& b) { renameVariation(b, s, g, v, name); });
}

std::unique_ptr<DescriptionEdit> setActiveGroupEdit(int s, int g) {
    return std::make_unique<DescriptionEdit>("Choose variation group", kRefreshAll,
                                             [s, g](TBreed& b) { setActiveGroup(b, s, g); });
}

std::unique_ptr<DescriptionEdit> setActiveVariationEdit(int s, int g, int v) {
    return std::make_unique<DescriptionEdit>("Choose variation", kRefreshAll,
                                             [s, g, v](TBreed& b) { setActiveVariation(b, s, g, v); });
}

std::unique_ptr<DescriptionEdit> setLinkLetterEdit(int s, int g, std::string answer) {
    return std::make_unique<DescriptionEdit>(
        "Set link letter", kRefreshAll,
        [s, g, answer = std::move(answer)](TBreed& b) { setLinkLetter(b, s, g, answer); });
}

std::unique_ptr<DescriptionEdit> setLinkedEdit(int s, int g, bool linked, std::optional<std::string> letterAnswer) {
    return std::make_unique<DescriptionEdit>(linked ? "Link variation group" : "Unlink variation group", kRefreshAll,
                                             [s, g, linked, letterAnswer = std::move(letterAnswer)](TBreed& b) {
                                                 // The letter goes first because setLinked refuses to
                                                 // link a group without one. With no answer given,
                                                 // the letter the group already has must do.
                                                 if (letterAnswer) setLinkLetter(b, s, g, *letterAnswer);
                                                 setLinked(b, s, g, linked);
                                             });
}

std::unique_ptr<DescriptionEdit> collapseAllVariationsEdit() {
    return std::make_unique<DescriptionEdit>("Collapse all variations", kRefreshAll,
                                             [](TBreed& b) { collapseAllVariations(b); });
}

}  // namespace furloom
