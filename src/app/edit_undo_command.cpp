/*
 * Puts one document edit on a Qt undo stack and runs the refresh callback after each successful
 * redo, undo or extension.
 */
#include "edit_undo_command.h"

#include "common/errors.h"

namespace furloom::app {

EditUndoCommand::EditUndoCommand(BreedDocument& document, std::unique_ptr<EditCommand> edit, AfterChange afterChange,
                                 OnFailure onFailure)
    : QUndoCommand(QString::fromStdString(edit->text())),
      document_(document),
      edit_(std::move(edit)),
      afterChange_(std::move(afterChange)),
      onFailure_(std::move(onFailure)) {}

void EditUndoCommand::redo() {
    // Only the first redo can fail; the edit then left the document untouched.
    OnFailure onFailure = std::move(onFailure_);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly; later
    // redos then find no handler.
    onFailure_ = nullptr;
    try {
        edit_->redo(document_);
    } catch (...) {
        setObsolete(true);
        if (onFailure) onFailure(std::current_exception());
        return;
    }
    if (afterChange_) afterChange_(edit_->refreshes());
}

void EditUndoCommand::undo() {
    edit_->undo(document_);
    if (afterChange_) afterChange_(edit_->refreshes());
}

// Applies the change straight to the document inside this existing command, so a drag of several
// steps is undone as one. An edit of another type is refused before anything changes.
void EditUndoCommand::extend(const DescriptionEdit::Change& change) {
    auto* edit = dynamic_cast<DescriptionEdit*>(edit_.get());
    if (!edit) throw Error("This edit cannot take further steps");
    edit->extend(document_, change);
    if (afterChange_) afterChange_(edit_->refreshes());
}

}  // namespace furloom::app
