#pragma once
#include <exception>
#include <functional>
#include <memory>

#include <QUndoCommand>

#include "editing/document/edit_command.h"

namespace furloom::app {

// One core edit on the window's undo stack. Its first redo applies the edit;
// after every redo and undo the edit's refreshes run and the view repaints
// (through afterChange). An edit whose first redo fails marks itself
// obsolete, so that the stack drops it, and hands the error on.
class EditUndoCommand : public QUndoCommand {
public:
    using AfterChange = std::function<void(unsigned refreshes)>;
    using OnFailure = std::function<void(std::exception_ptr)>;

    // onFailure hears of a failed first redo (the command is deleted then).
    EditUndoCommand(BreedDocument& document, std::unique_ptr<EditCommand> edit, AfterChange afterChange,
                    OnFailure onFailure = {});

    void redo() override;
    void undo() override;

    EditCommand& edit() const { return *edit_; }
    // Adds a step to this edit (the next part of one mouse drag); only while
    // it is the newest applied edit of a description edit.
    void extend(const DescriptionEdit::Change& change);

private:
    BreedDocument& document_;
    std::unique_ptr<EditCommand> edit_;
    AfterChange afterChange_;
    OnFailure onFailure_;
};

}  // namespace furloom::app
