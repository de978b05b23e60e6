#pragma once
#include <exception>
#include <functional>
#include <memory>

#include <QUndoCommand>

#include "editing/document/edit_command.h"
#include "editing/tools/tool_result.h"

namespace furloom::app {

// One core edit on the document's undo stack. After every redo and undo the
// owner hears of it (applied) and runs the edit's refreshes. An edit whose
// first redo fails marks itself obsolete, so that the stack drops it, and
// hands the error to failed. The steps of one mouse drag share a merge key:
// each step merges into the command before it, so the drag is one command.
class EditUndoCommand : public QUndoCommand {
public:
    // The id() of commands that may merge; their merge keys tell drags apart.
    static constexpr int kMergeId = 1;
    using Applied = std::function<void(const EditUndoCommand& command, bool undo)>;
    using Failed = std::function<void(std::exception_ptr)>;

    EditUndoCommand(BreedDocument& document, std::unique_ptr<EditCommand> edit,
                    std::shared_ptr<const ToolResult> result, int mergeKey, Applied applied, Failed failed);

    void redo() override;
    void undo() override;
    int id() const override { return mergeKey_ != 0 ? kMergeId : -1; }
    bool mergeWith(const QUndoCommand* other) override;

    const EditCommand& edit() const { return *edit_; }
    // What a tool's edit did on its first redo; null for other edits.
    const ToolResult* result() const { return result_.get(); }

private:
    BreedDocument& document_;
    std::unique_ptr<EditCommand> edit_;
    std::shared_ptr<const ToolResult> result_;
    int mergeKey_;
    Applied applied_;
    Failed failed_;
};

}  // namespace furloom::app
