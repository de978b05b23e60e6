#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "editing/document/breed_document.h"
#include "editing/document/refresh.h"

namespace furloom {

// One undoable change of the open breed. redo() applies it (the first time
// too), undo() takes it back; after either the caller runs refreshes().
class EditCommand {
public:
    EditCommand(std::string text, unsigned refreshes) : text_(std::move(text)), refreshes_(refreshes) {}
    virtual ~EditCommand() = default;
    EditCommand(const EditCommand&) = delete;
    EditCommand& operator=(const EditCommand&) = delete;

    // What the edit did, as the Edit menu names it ("Change scales").
    const std::string& text() const { return text_; }
    // The refreshes that must follow redo() or undo().
    unsigned refreshes() const { return refreshes_; }

    virtual void redo(BreedDocument& document) = 0;
    virtual void undo(BreedDocument& document) = 0;

    // Takes later, applied right after this one, into this edit, so that
    // undo and redo take both back and give both again (the steps of one
    // mouse drag make one edit). False when it cannot; nothing changes then.
    virtual bool mergeWith(const EditCommand& later);

private:
    std::string text_;
    unsigned refreshes_;
};

// A change of the description made by a function of the breed. The first
// redo() runs it on a copy of the sections that then takes the place of the
// originals; undo and redo exchange the two whole, so undo gives back the
// very records the edit found and redo the very records it made. It always
// asks for every refresh: the caches point into the records exchanged.
class DescriptionEdit : public EditCommand {
public:
    using Change = std::function<void(TBreed&)>;

    DescriptionEdit(std::string text, unsigned refreshes, Change change);

    void redo(BreedDocument& document) override;
    void undo(BreedDocument& document) override;

    // A description edit applied right after this one, this one applied too:
    // the document is then in later's state, which undo leaves for this
    // edit's starting state and redo enters again.
    bool mergeWith(const EditCommand& later) override;

    bool applied() const { return applied_; }

private:
    Change change_;
    SectionList other_;
    std::uint64_t before_ = 0;
    std::uint64_t after_ = 0;
    bool done_ = false;
    bool applied_ = false;
};

}  // namespace furloom
