#pragma once
#include <bit>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/errors.h"
#include "description/record_memory.h"
#include "description/source_span.h"

namespace furloom {

// What a renumbering refers to: a texture position or a ball number.
enum class ReferenceKind { Texture = 0, Ball = 1 };

// A record line that cannot be read as its section's record type.
class EParseError : public Error {
public:
    using Error::Error;
};

// A record line with fewer fields than its type requires.
class EPEWrongNum : public EParseError {
public:
    EPEWrongNum(int found, int required);
    int Found;
    int Required;
};

// A texture named by the description could not be found anywhere.
class ETexturenotfound : public Error {
public:
    explicit ETexturenotfound(const std::string& name);
    std::string TextureName;
};

// One record of a description section. The base keeps the data text exactly as
// read, which is all a section without a record type of its own needs; typed
// records parse the text into fields and rebuild it from them.
//
// A record read from a text refers to the bytes it was read from (Source)
// rather than holding its text and comments in strings of its own: a large
// description is mostly records, and copies of their lines made it take many
// times its own size. Setting a text or a comment gives the record its own
// string for it; until then it is read from Source.
//
// Records come from record_memory: see there why.
class TLNZLine : public record_memory::Carved {
public:
    TLNZLine() : digestRead_(0) {}
    virtual ~TLNZLine();

    // A plain record holding text as its data, written back verbatim.
    static std::unique_ptr<TLNZLine> CreateWithText(std::string text);

    // Rebuilds source's text from its fields and reads that text into this
    // record. Comments are not copied.
    virtual void Assign(TLNZLine& source);
    // The short text shown for the record in the variations tree.
    virtual std::string GetDescription() const;
    // Sets the fields from a data text; raises EParseError (or EPEWrongNum) on a
    // bad field count and ConversionError on a field that is not a number.
    virtual void ParseText(std::string_view text);
    // The data text as the fields say it, into out (replacing what it held);
    // the base writes Text.
    virtual void WriteText(std::string& out) const;
    // Rebuilds Text from the fields; the base keeps Text as read.
    virtual void UpdateText();
    // Follows an insertion or removal of the ball or texture at index; false when
    // the record referred to the removed item and must itself go.
    virtual bool Renumber(ReferenceKind kind, int index, bool inserted);
    // A digest of everything WriteText writes: two states of a record with the
    // same digest write the same data text.
    virtual std::uint64_t FieldsDigest() const;

    // The data part of the record's line: for a record without a type of its
    // own the text read; for a typed record what UpdateText made last.
    std::string_view Text() const;
    void SetText(std::string text);
    // Comment lines above the record, each trimmed and followed by CR LF.
    std::string LeadingComment() const;
    void SetLeadingComment(std::string comment);
    // The trimmed comment after the ';' of the record's own line.
    std::string_view TrailingComment() const;
    void SetTrailingComment(std::string comment);

    // The comment lines above the record and its own line as read; empty for
    // a record an edit made. Save writes them back unchanged as long as the
    // record still says what they say. Valid while the record keeps them.
    RecordSource Source() const;
    // Takes span as where the record was read from, the record not read yet.
    void SetSource(SourceSpan span);
    // Gives up where the record was read from, for another record to take.
    SourceSpan TakeSource();
    // Takes span as where the record was read from, as it says now.
    void KeepSource(SourceSpan span);
    // Source was set to where the record was read from, and the record
    // read: it says now what was read.
    void MarkAsRead();
    // Takes where other was read from, other saying what this one says; the
    // strings of its own that say what other reads from there are let go.
    void KeepSourceOf(const TLNZLine& other);
    // Gives the record its own text and comments and forgets where it was
    // read from: it is then written in the tidy form.
    void ForgetSource();
    // Whether the record, as it is now, writes the line it was read from:
    // the same data and the same comments.
    bool SaysWhatWasRead() const;
    // Whether the comment lines above the record are still those read.
    bool LeadingCommentAsRead() const;
    // Whether Text of a record read in place is the data part of its line (a
    // record without fields of its own) rather than made from fields.
    virtual bool TextIsData() const { return true; }

protected:
    TLNZLine(const TLNZLine& other);
    TLNZLine& operator=(const TLNZLine& other);

    // The comment of the own line as read.
    virtual std::string_view commentRead() const;

    // What the record holds in strings of its own: what was set, and the
    // fields of a line beyond those its type knows.
    struct Owned {
        std::optional<std::string> Text;
        std::optional<std::string> Leading;
        std::optional<std::string> Trailing;
        std::optional<std::vector<std::string>> Extra;
        // The text read from, which the record keeps here once it has strings
        // of its own (or when no number was left to stand for it), and where
        // the lines in front of its line begin when they are too far in front
        // for the record to say.
        SourceText Read;
        std::uint32_t Lead = 0;
        // FieldsDigest as read, which the record keeps here once it has them.
        std::uint64_t DigestRead = 0;
    };
    Owned& owned();
    const Owned* ownedIfAny() const { return holdsOwned() ? owned_ : nullptr; }
    // Gives the record its own strings for all it still reads from Source.
    virtual void keepOwnStrings();
    // Lets go of the strings of its own that say what other reads from the
    // Source both share.
    virtual void dropStringsSameAs(const TLNZLine& other);

    // Whether the line in Source holds fields after those the record's type
    // knows; found when the record read the line, so that writing it need not
    // split the line again to look.
    bool sourceHasExtraFields() const { return (where_ & kExtraBit) != 0; }
    void setSourceHasExtraFields(bool has) { where_ = has ? where_ | kExtraBit : where_ & ~kExtraBit; }

private:
    // The record's own fields follow the base's 24 bytes: one word holds the
    // digest of the fields as read or, once the record has strings of its
    // own, those strings (which then keep the digest); the other holds where
    // the record was read from:
    //   bits  0..31  the own line's offset in the text
    //   bits 32..43  the number standing for the text (SourceText), 0 for none
    //   bits 44..53  the own line's bytes, or RecordSource::kLongLine
    //   bits 54..61  how far in front of the line the lines in front begin,
    //                or kLongLead
    //   bit  62      kExtraBit, bit 63 kOwnedBit
    static constexpr unsigned kIdShift = 32;
    static constexpr unsigned kLineBytesShift = 44;
    static constexpr unsigned kLeadShift = 54;
    static constexpr std::uint64_t kIdMask = (std::uint64_t{1} << SourceText::kIdBits) - 1;
    static constexpr std::uint64_t kLineBytesMask = 0x3FF;
    static constexpr std::uint64_t kLeadMask = 0xFF;
    static constexpr std::uint64_t kExtraBit = std::uint64_t{1} << 62;
    static constexpr std::uint64_t kOwnedBit = std::uint64_t{1} << 63;
    static_assert(kIdShift + SourceText::kIdBits == kLineBytesShift);
    static_assert(RecordSource::kLongLine == kLineBytesMask);
    // The lines in front are further in front of the line than the record
    // can say; Owned says where they begin.
    static constexpr std::uint32_t kLongLead = kLeadMask;

    bool holdsOwned() const { return (where_ & kOwnedBit) != 0; }
    std::uint16_t textId() const { return static_cast<std::uint16_t>((where_ >> kIdShift) & kIdMask); }
    void setTextId(std::uint16_t id) { where_ = (where_ & ~(kIdMask << kIdShift)) | (std::uint64_t{id} << kIdShift); }
    std::uint32_t line() const { return static_cast<std::uint32_t>(where_); }
    std::uint16_t lineBytes() const { return static_cast<std::uint16_t>((where_ >> kLineBytesShift) & kLineBytesMask); }
    std::uint32_t leadBack() const { return static_cast<std::uint32_t>((where_ >> kLeadShift) & kLeadMask); }
    std::uint32_t lead() const { return leadBack() == kLongLead ? owned_->Lead : line() - leadBack(); }
    // The text read from, or null.
    const std::string* textRead() const {
        if (holdsOwned()) return owned_->Read ? &*owned_->Read : nullptr;
        const std::uint16_t id = textId();
        return id != 0 ? &SourceText::textOfId(id) : nullptr;
    }
    // Another handle to the text read from.
    SourceText textHandle() const;
    // Takes text as the text read from, letting go of the one held.
    void holdText(SourceText text);
    // Lets go of the text read from and gives back the handle that held it.
    SourceText takeText() noexcept;
    std::uint64_t digestRead() const { return holdsOwned() ? owned_->DigestRead : digestRead_; }
    void setDigestRead(std::uint64_t digest);
    void setSourceOffsets(std::uint32_t lead, std::uint32_t line, std::uint16_t lineBytes);
    // Ends the life of whichever of the digest and owned_ the record holds,
    // and lets go of the text.
    void releaseHeld() noexcept;
    void clearSource() noexcept;

    // Which one: kOwnedBit.
    union {
        std::uint64_t digestRead_;
        Owned* owned_;
    };
    std::uint64_t where_ = 0;
};

inline RecordSource TLNZLine::Source() const {
    const std::string* text = textRead();
    if (text == nullptr) return {};
    return RecordSource{text, lead(), line(), lineBytes()};
}

// A record line that its section's record type rejected. It keeps the line
// whole (comment included) as its Text, so Save writes it back exactly as it
// was read, and it keeps its place: in a positional section such as "Ballz
// Info" the records after it stay on their own balls. Nothing reads fields
// from it; lookups of a typed record find none there.
class TLNZUnparsedLine : public TLNZLine {
public:
    TLNZUnparsedLine(std::string line, std::string problem) : Problem(std::move(problem)) { SetText(std::move(line)); }

    // Why the line was rejected, in the words of the load's report.
    std::string Problem;

protected:
    // The comment is part of the kept line.
    std::string_view commentRead() const override { return {}; }
};

// A digest of values, in order, for FieldsDigest.
class FieldDigest {
public:
    FieldDigest& add(std::uint64_t value) {
        // Each step is a bijection of the state for a given value and of the
        // value for a given state, so records differing in one number field
        // alone always have other digests (other changes: by chance, 2^-64);
        // the rotation carries high bits down for the next value. One multiply
        // per value keeps reading a large description quick.
        state_ = std::rotl((state_ ^ value) * 0x9E3779B97F4A7C15ull, 29);
        return *this;
    }
    FieldDigest& add(std::string_view text);
    std::uint64_t value() const { return state_; }

private:
    std::uint64_t state_ = 0x6A09E667F3BCC908ull;
};

}  // namespace furloom
