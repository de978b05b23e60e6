#include "editing/document/edit_command.h"

#include "common/errors.h"
#include "model/breed.h"

namespace furloom {

DescriptionEdit::DescriptionEdit(std::string text, unsigned refreshes, Change change)
    // Every apply exchanges the sections the caches were built from.
    : EditCommand(std::move(text), refreshes | kRefreshAll), change_(std::move(change)) {}

void DescriptionEdit::redo(BreedDocument& document) {
    if (applied_) return;
    if (!done_) {
        before_ = document.state();
        after_ = BreedDocument::newStateNumber();
        other_ = copySections(document.breed().Sections);
        document.swapSections(other_, after_);
        try {
            if (change_) change_(document.breed());
        } catch (...) {
            // The originals go back untouched; the half-changed copy is dropped.
            document.swapSections(other_, before_);
            other_.clear();
            throw;
        }
        done_ = true;
        applied_ = true;
        return;
    }
    document.swapSections(other_, after_);
    applied_ = true;
}

void DescriptionEdit::undo(BreedDocument& document) {
    if (!applied_) return;
    document.swapSections(other_, before_);
    applied_ = false;
}

bool EditCommand::mergeWith(const EditCommand&) { return false; }

bool DescriptionEdit::mergeWith(const EditCommand& later) {
    const auto* next = dynamic_cast<const DescriptionEdit*>(&later);
    if (next == nullptr || !applied_ || !next->applied_ || next->before_ != after_) return false;
    // later's own copy held this edit's result, which no state refers to any more.
    after_ = next->after_;
    return true;
}

}  // namespace furloom
