#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "description/lnz_line.h"
#include "description/record_fields.h"

namespace furloom {

// One field as a record writes it: a number, formatted here without a string
// of its own, or a text that outlives the write.
class FieldText {
public:
    // Not explicit: a record lists its fields plainly, numbers and texts mixed.
    FieldText(int value);
    FieldText(std::string_view text) : text_(text.data()), size_(text.size()) {}
    FieldText(const std::string& text) : FieldText(std::string_view(text)) {}
    FieldText(const char* text) : FieldText(std::string_view(text)) {}

    std::string_view view() const { return {text_ != nullptr ? text_ : digits_, size_}; }

private:
    const char* text_ = nullptr;
    std::size_t size_ = 0;
    char digits_[12] = {};
};

// Base of the record types that read their data text as fields. Breed files
// from the game carry fields after the ones a record type knows (a paint
// ball's twelfth field, a ball number after a Ballz Info line, tile sizes
// after a texture's argument), and the game reads some of them; so every such
// field is kept as read and written back after the record's own fields, and
// opening and saving a breed leaves them where the game expects them.
class TypedRecord : public TLNZLine {
public:
    // The fields after the last one this record type knows: as read (from the
    // line a record read in place refers to) or as set.
    std::vector<std::string> ExtraFields() const;
    void SetExtraFields(std::vector<std::string> fields);
    // How many fields this record type knows; the fields after them are
    // ExtraFields.
    virtual std::size_t KnownFieldCount() const = 0;

    // Text = the fields as WriteText writes them.
    void UpdateText() override;
    bool TextIsData() const override { return false; }

protected:
    TypedRecord() = default;

    // Splits text into fields, raising EPEWrongNum when fewer than required
    // are present; the fields after KnownFieldCount are kept as ExtraFields
    // (a record reading the very line it refers to leaves them there).
    // The fields are the thread's own, valid until the next call: a load
    // reads hundreds of thousands of records, and lists and texts of their
    // own would cost each of them several allocations.
    const RecordFields& readFields(std::string_view text, std::size_t required);
    // out = fields and then ExtraFields, each but the last followed by
    // separator. out keeps its buffer, so writing record after record into the
    // same text allocates nothing.
    void writeFields(std::string& out, std::initializer_list<FieldText> fields,
                     std::string_view separator = ",\t") const;
    void writeFields(std::string& out, std::span<const FieldText> fields, std::string_view separator = ",\t") const;
    bool hasExtraFields() const;
    // A digest of values and then of ExtraFields as set (those still as read
    // are the same as when the record was read).
    std::uint64_t digestFields(std::initializer_list<std::int64_t> values) const;
    std::uint64_t digestFields(FieldDigest digest) const;

    void keepOwnStrings() override;
    void dropStringsSameAs(const TLNZLine& other) override;
};

// A record of type T holding text as its data and its fields at their
// defaults, as plain records are made from raw text.
template <class T>
std::unique_ptr<T> createRecordWithText(std::string text) {
    auto record = std::make_unique<T>();
    record->SetText(std::move(text));
    return record;
}

// The field as it must be written so that it reads back as itself: quoted
// (with '"' doubled) when it is empty or holds a blank, a comma or a leading
// quote, unchanged otherwise.
std::string quoteFieldIfNeeded(const std::string& field);
// Appends the field to out as quoteFieldIfNeeded writes it.
void appendFieldQuotedIfNeeded(std::string& out, std::string_view field);

// Follows an insertion (inserted) or removal of the ball or texture at index
// in one reference. Negative references never change. Returns false, leaving
// the reference as it was, when the removed item is the one referred to.
bool shiftReference(int& reference, int index, bool inserted);

}  // namespace furloom
