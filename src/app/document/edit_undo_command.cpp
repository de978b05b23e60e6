#include "document/edit_undo_command.h"

namespace furloom::app {

EditUndoCommand::EditUndoCommand(BreedDocument& document, std::unique_ptr<EditCommand> edit,
                                 std::shared_ptr<const ToolResult> result, int mergeKey, Applied applied,
                                 Failed failed)
    : QUndoCommand(QString::fromStdString(edit->text())),
      document_(document),
      edit_(std::move(edit)),
      result_(std::move(result)),
      mergeKey_(mergeKey),
      applied_(std::move(applied)),
      failed_(std::move(failed)) {}

void EditUndoCommand::redo() {
    // Only the first redo can fail; the edit then left the document untouched.
    Failed failed = std::move(failed_);
    failed_ = nullptr;
    try {
        edit_->redo(document_);
    } catch (...) {
        setObsolete(true);
        if (failed) failed(std::current_exception());
        return;
    }
    if (applied_) applied_(*this, false);
}

void EditUndoCommand::undo() {
    edit_->undo(document_);
    if (applied_) applied_(*this, true);
}

bool EditUndoCommand::mergeWith(const QUndoCommand* other) {
    // The stack asks only about commands of the same id, which are all ours.
    const auto* later = static_cast<const EditUndoCommand*>(other);
    return later->mergeKey_ == mergeKey_ && edit_->mergeWith(*later->edit_);
}

}  // namespace furloom::app
