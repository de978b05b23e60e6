/*
 * Records what a tool did and how it shifted ball and paint-ball numbers. makeToolEdit takes a
 * snapshot of the records in use, runs the tool, takes a second one and has between match the two
 * by record address. The resulting tables answer lookups in both directions through map.
 */
#include "editing/tools/tool_result.h"

#include <algorithm>
#include <unordered_map>

#include "model/breed.h"

namespace furloom {

namespace {

// The pointers are borrowed from the section, and a missing section gives an empty list. A
// record's place in the list is its running index across the groups.
std::vector<const TLNZLine*> recordsInUse(TSection* section) {
    std::vector<const TLNZLine*> out;
    if (section == nullptr) return out;
    for (int g = 0; g < section->GroupCount(); ++g) {
        for (const auto& line : section->GroupLines(g).Lines) out.push_back(line.get());
    }
    return out;
}

// forward[i]: the new position of old record i (-1 gone); back: the reverse.
void matchRecords(const std::vector<const TLNZLine*>& before, const std::vector<const TLNZLine*>& after,
                  std::vector<int>& forward, std::vector<int>& back) {
    // Before {A, B, C} and after {A, C} give forward {0, -1, 1} and back {0, 2}. Addresses are
    // compared and never followed, so removed records do no harm.
    std::unordered_map<const TLNZLine*, int> where;
    for (std::size_t j = 0; j < after.size(); ++j) where.emplace(after[j], static_cast<int>(j));
    forward.assign(before.size(), -1);
    back.assign(after.size(), -1);
    for (std::size_t i = 0; i < before.size(); ++i) {
        auto it = where.find(before[i]);
        if (it == where.end()) continue;
        forward[i] = it->second;
        back[static_cast<std::size_t>(it->second)] = static_cast<int>(i);
    }
}

bool isIdentity(const std::vector<int>& table, std::size_t otherSize) {
    if (table.size() != otherSize) return false;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i] != static_cast<int>(i)) return false;
    }
    return true;
}

}  // namespace

NumberingChange::Snapshot NumberingChange::take(TBreed& breed) {
    Snapshot s;
    s.BaseCount = breed.BallCount();
    s.AddBalls = recordsInUse(breed.FindSectionByKind(SectionKind::skAddBall));
    s.PaintBalls = recordsInUse(breed.FindSectionByKind(SectionKind::skPaintBallz));
    return s;
}

NumberingChange NumberingChange::between(const Snapshot& before, const Snapshot& after) {
    NumberingChange c;
    c.baseCount_ = before.BaseCount;
    matchRecords(before.AddBalls, after.AddBalls, c.addBalls_, c.addBallsBack_);
    matchRecords(before.PaintBalls, after.PaintBalls, c.paintBalls_, c.paintBallsBack_);
    // Add balls are numbered after the base balls: with 10 base balls, record 2 becomes ball 12.
    // The -1 of a removed record must not be shifted.
    for (int& n : c.addBalls_) n = n < 0 ? -1 : n + c.baseCount_;
    for (int& n : c.addBallsBack_) n = n < 0 ? -1 : n + c.baseCount_;
    // isIdentity expects plain positions, so the base count is taken off again in a copy.
    std::vector<int> addPositions = c.addBalls_;
    for (int& n : addPositions) n = n < 0 ? -1 : n - c.baseCount_;
    c.identity_ = isIdentity(addPositions, after.AddBalls.size()) &&
                  isIdentity(c.paintBalls_, after.PaintBalls.size());
    return c;
}

int NumberingChange::map(int number, int fixedBelow, const std::vector<int>& table) {
    if (number < fixedBelow) return number;  // base balls, and -1 for none
    const std::size_t i = static_cast<std::size_t>(number - fixedBelow);
    if (i >= table.size()) return number;
    return table[i];
}

// Numbering is not merged; makeToolEdit sets it once for the whole change.
void ToolResult::add(ToolResult other) {
    for (auto& line : other.Log) Log.push_back(std::move(line));
    Refreshes |= other.Refreshes;
    Changed = Changed || other.Changed;
}

ToolEdit makeToolEdit(std::string text, std::function<ToolResult(TBreed&)> apply) {
    // Shared by the lambda and the returned ToolEdit, so the caller sees what the run fills in
    // later.
    auto result = std::make_shared<ToolResult>();
    auto edit = std::make_unique<DescriptionEdit>(std::move(text), kRefreshAll, [apply, result](TBreed& breed) {
        const NumberingChange::Snapshot before = NumberingChange::take(breed);
        ToolResult done = apply(breed);
        done.Numbering = NumberingChange::between(before, NumberingChange::take(breed));
        *result = std::move(done);
    });
    return ToolEdit{std::move(edit), result};
}

}  // namespace furloom
