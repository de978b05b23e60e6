#pragma once
#include <memory>
#include <string>
#include <vector>

#include "editing/document/edit_command.h"
#include "editing/document/refresh.h"

namespace furloom {

class TBreed;
class TLNZLine;

// How an edit moved ball numbers and paint-ball running indexes, so that the
// window's selected ball, the start ball of a pending line and the selected
// paint ball can follow: an add ball inserted or deleted renumbers every ball
// above it, and deleting a ball takes its paint balls with it.
class NumberingChange {
public:
    // The records that carry the numbers, in numbering order.
    struct Snapshot {
        int BaseCount = 0;
        std::vector<const TLNZLine*> AddBalls;
        std::vector<const TLNZLine*> PaintBalls;
    };
    static Snapshot take(TBreed& breed);
    // Compares two snapshots of one change; the records must all have stayed
    // alive or been removed by it (none freed and another made in its place).
    static NumberingChange between(const Snapshot& before, const Snapshot& after);

    // The number after the edit of what was ball oldNumber, -1 when it went;
    // -1 stays -1, and numbers the edit did not know are kept.
    int ball(int oldNumber) const { return map(oldNumber, baseCount_, addBalls_); }
    // The same backwards, for undo: balls the edit added map to -1.
    int ballBefore(int newNumber) const { return map(newNumber, baseCount_, addBallsBack_); }
    int paintBall(int oldIndex) const { return map(oldIndex, 0, paintBalls_); }
    int paintBallBefore(int newIndex) const { return map(newIndex, 0, paintBallsBack_); }

    // Nothing was renumbered or removed.
    bool identity() const { return identity_; }

private:
    static int map(int number, int fixedBelow, const std::vector<int>& table);

    int baseCount_ = 0;
    std::vector<int> addBalls_, addBallsBack_, paintBalls_, paintBallsBack_;
    bool identity_ = true;
};

// What a tool did to the description.
struct ToolResult {
    // The log lines, in order: the success lines the tools write, or why
    // nothing was written.
    std::vector<std::string> Log;
    // The refreshes the change needs (RefreshFlag bits). An edit applied or
    // undone always needs every refresh; this tells what the steps of a drag,
    // added to an applied edit, need.
    unsigned Refreshes = kRefreshNone;
    // The description differs from before. When it does not, the window drops
    // the command (undoes it at once) and only shows the log lines.
    bool Changed = false;
    NumberingChange Numbering;

    void add(ToolResult other);
};

// A tool's change as an undoable command, and what its first redo did. Result
// is filled when Edit is first applied and stays as it was after undo/redo.
struct ToolEdit {
    std::unique_ptr<DescriptionEdit> Edit;
    std::shared_ptr<const ToolResult> Result;
};

// Wraps a tool function. The numbering of balls and paint balls before and
// after the change is compared for Result->Numbering.
ToolEdit makeToolEdit(std::string text, std::function<ToolResult(TBreed&)> apply);

}  // namespace furloom
