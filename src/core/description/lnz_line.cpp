/*
 * Implements the base record, which either refers to bytes of a shared source text or also owns
 * strings that override them. Getters look for an own string first and fall back to the source;
 * the first setter call moves the record to the owning form through owned(). In both forms the
 * record holds one reference to its text, which is handed over or released exactly once. A digest
 * taken when the record was read is later compared with the current fields to tell whether the
 * original line can still be written.
 */
#include "description/lnz_line.h"

#include <cstring>

#include "description/text_utils.h"

namespace furloom {

EPEWrongNum::EPEWrongNum(int found, int required)
    : EParseError("Wrong number of parameters: " + std::to_string(found) + " found, " + std::to_string(required) +
                  " required."),
      Found(found),
      Required(required) {}

ETexturenotfound::ETexturenotfound(const std::string& name)
    : Error("Texture '" + name + "' not found!"), TextureName(name) {}

FieldDigest& FieldDigest::add(std::string_view text) {
    // The length goes in first, so that "ab" then "c" differs from "a" then "bc", and the zero
    // padding of the last word cannot be confused with text. An 11-byte text adds three words: 11,
    // its first 8 bytes, and the other 3 padded.
    add(text.size());
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + i, 8);
        add(word);
    }
    if (i < text.size()) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + i, text.size() - i);
        add(word);
    }
    return *this;
}

// A large description is mostly records: see where_.
static_assert(sizeof(void*) != 8 || sizeof(TLNZLine) == 24);

// The owned bit is left out until the copy of Owned exists. Without own strings the copied number
// stands for a second reference to the text, so it has to be retained, as the destructor will
// release it.
TLNZLine::TLNZLine(const TLNZLine& other) : digestRead_(0), where_(other.where_ & ~kOwnedBit) {
    if (other.holdsOwned()) {
        owned_ = new Owned(*other.owned_);
        where_ |= kOwnedBit;
        return;
    }
    digestRead_ = other.digestRead_;
    if (const std::uint16_t id = textId(); id != 0) SourceText::retainId(id);
}

TLNZLine& TLNZLine::operator=(const TLNZLine& other) {
    if (this == &other) return *this;
    // Copied before anything of this record is let go: the copy may throw.
    auto own = other.holdsOwned() ? std::make_unique<Owned>(*other.owned_) : nullptr;
    if (!own && other.textId() != 0) SourceText::retainId(other.textId());
    // This reads where_ to learn which union member is live, so it must run before where_ is
    // overwritten.
    releaseHeld();
    where_ = other.where_;
    if (own) {
        owned_ = own.release();
    } else {
        digestRead_ = other.digestRead_;
    }
    return *this;
}

TLNZLine::~TLNZLine() { releaseHeld(); }

void TLNZLine::releaseHeld() noexcept {
    if (holdsOwned()) {
        delete owned_;
    } else if (const std::uint16_t id = textId(); id != 0) {
        SourceText::releaseId(id);
    }
}

SourceText TLNZLine::textHandle() const {
    if (holdsOwned()) return owned_->Read;
    const std::uint16_t id = textId();
    if (id == 0) return {};
    // The handle returned releases a reference of its own when it goes, so one is added for it
    // first.
    SourceText::retainId(id);
    return SourceText::adoptId(id);
}

SourceText TLNZLine::takeText() noexcept {
    if (holdsOwned()) return std::move(owned_->Read);
    const std::uint16_t id = textId();
    if (id == 0) return {};
    // The record's reference passes to the handle without a change of count. Clearing the number
    // keeps the destructor from releasing it again.
    setTextId(0);
    return SourceText::adoptId(id);
}

void TLNZLine::holdText(SourceText text) {
    // Let go only after: text may be the one held.
    SourceText held = takeText();
    if (!text) return;
    if (!holdsOwned()) {
        // A result of 0 means no number could stand for the text. The handle then still holds it
        // and goes into Owned instead.
        if (const std::uint16_t id = text.releaseToId(); id != 0) {
            setTextId(id);
            return;
        }
    }
    owned().Read = std::move(text);
}

void TLNZLine::setDigestRead(std::uint64_t digest) {
    if (holdsOwned()) {
        owned_->DigestRead = digest;
    } else {
        digestRead_ = digest;
    }
}

std::unique_ptr<TLNZLine> TLNZLine::CreateWithText(std::string text) {
    auto line = std::make_unique<TLNZLine>();
    line->SetText(std::move(text));
    return line;
}

TLNZLine::Owned& TLNZLine::owned() {
    if (!holdsOwned()) {
        auto own = std::make_unique<Owned>();
        // The digest and owned_ share one word, so the digest is saved before the pointer replaces
        // it. The allocation comes first: if it throws, the record is unchanged.
        own->DigestRead = digestRead_;
        own->Read = takeText();
        owned_ = own.release();
        where_ |= kOwnedBit;
    }
    return *owned_;
}

void TLNZLine::Assign(TLNZLine& source) {
    // Written into a text of its own first: source may be this very record.
    std::string text;
    source.WriteText(text);
    ParseText(text);
}

std::string TLNZLine::GetDescription() const { return std::string(Text()); }

void TLNZLine::ParseText(std::string_view text) { SetText(std::string(text)); }

void TLNZLine::WriteText(std::string& out) const { out.assign(Text()); }

void TLNZLine::UpdateText() {}

bool TLNZLine::Renumber(ReferenceKind, int, bool) { return true; }

std::uint64_t TLNZLine::FieldsDigest() const { return FieldDigest().add(Text()).value(); }

std::string_view TLNZLine::Text() const {
    const Owned* own = ownedIfAny();
    if (own != nullptr && own->Text) return *own->Text;
    // A typed record without an own Text gives an empty view here, since its line may no longer
    // match its fields.
    if (const RecordSource source = Source(); !source.empty() && TextIsData()) return dataPartView(source.lineRead());
    return {};
}

void TLNZLine::SetText(std::string text) { owned().Text = std::move(text); }

std::string TLNZLine::LeadingComment() const {
    const Owned* own = ownedIfAny();
    if (own != nullptr && own->Leading) return *own->Leading;
    if (const RecordSource source = Source(); !source.empty()) return commentOfLines(source.leadBytes());
    return {};
}

void TLNZLine::SetLeadingComment(std::string comment) { owned().Leading = std::move(comment); }

std::string_view TLNZLine::TrailingComment() const {
    const Owned* own = ownedIfAny();
    if (own != nullptr && own->Trailing) return *own->Trailing;
    if (textRead() != nullptr) return commentRead();
    return {};
}

void TLNZLine::SetTrailingComment(std::string comment) { owned().Trailing = std::move(comment); }

std::string_view TLNZLine::commentRead() const { return commentPartView(Source().lineRead()); }

void TLNZLine::setSourceOffsets(std::uint32_t lead, std::uint32_t line, std::uint16_t lineBytes) {
    // Lines in front of a line are read as none.
    const std::uint32_t back = lead < line ? line - lead : 0;
    // With the line at 400 and the lead at 100, back is 300, too far for 8 bits: 255 is stored as
    // a marker and 100 goes into Owned. This must precede the reading of where_ below, because
    // owned() sets the owned bit and clears the text number.
    if (back >= kLongLead) owned().Lead = lead;
    const std::uint64_t keep = where_ & ((kIdMask << kIdShift) | kExtraBit | kOwnedBit);
    where_ = keep | line | (std::uint64_t{lineBytes} << kLineBytesShift) |
             (std::uint64_t{back >= kLongLead ? kLongLead : back} << kLeadShift);
}

void TLNZLine::clearSource() noexcept {
    takeText();
    where_ &= kOwnedBit;
}

void TLNZLine::SetSource(SourceSpan span) {
    const std::uint32_t bytes = span.End - span.Line;
    setSourceOffsets(span.Lead, span.Line,
                     bytes < RecordSource::kLongLine ? static_cast<std::uint16_t>(bytes) : RecordSource::kLongLine);
    holdText(std::move(span.Text));
}

SourceSpan TLNZLine::TakeSource() {
    const RecordSource source = Source();
    if (source.empty()) return {};
    // The end is worked out from the text, since the stored length may be just the marker for a
    // long line.
    const auto end = static_cast<std::uint32_t>(source.Line + source.lineBytes().size());
    SourceSpan span{takeText(), source.Lead, source.Line, end};
    clearSource();
    return span;
}

void TLNZLine::KeepSource(SourceSpan span) {
    SetSource(std::move(span));
    MarkAsRead();
}

void TLNZLine::MarkAsRead() { setDigestRead(FieldsDigest()); }

void TLNZLine::KeepSourceOf(const TLNZLine& other) {
    const RecordSource theirs = other.Source();
    setSourceOffsets(theirs.Lead, theirs.Line, theirs.LineBytes);
    holdText(other.textHandle());
    setDigestRead(other.digestRead());
    setSourceHasExtraFields(other.sourceHasExtraFields());
    // Done last, because a string dropped here is read from the source set above from then on.
    dropStringsSameAs(other);
}

void TLNZLine::dropStringsSameAs(const TLNZLine& other) {
    if (!holdsOwned() || !owned_->Read) return;
    Owned& own = *owned_;
    const Owned* theirs = other.ownedIfAny();
    // A string is dropped when other has none of its own for the same part. Otherwise equal
    // strings would not prove that the source says the same.
    if (own.Leading && !(theirs != nullptr && theirs->Leading) && *own.Leading == other.LeadingComment()) {
        own.Leading.reset();
    }
    if (own.Trailing && !(theirs != nullptr && theirs->Trailing) && *own.Trailing == other.TrailingComment()) {
        own.Trailing.reset();
    }
    if (own.Text && TextIsData() && other.TextIsData() && !(theirs != nullptr && theirs->Text) &&
        *own.Text == other.Text()) {
        own.Text.reset();
    }
}

void TLNZLine::keepOwnStrings() {
    std::string leading = LeadingComment();
    std::string trailing(TrailingComment());
    std::optional<std::string> text;
    const Owned* had = ownedIfAny();
    // For a typed record the text comes from its fields, so none is copied from the line.
    if (TextIsData() && !(had != nullptr && had->Text)) text = std::string(Text());
    Owned& own = owned();
    own.Leading = std::move(leading);
    own.Trailing = std::move(trailing);
    if (text) own.Text = std::move(text);
}

void TLNZLine::ForgetSource() {
    if (textRead() == nullptr) return;
    // The copies are made while the text is still held, as clearing the source may let go of its
    // last reference.
    keepOwnStrings();
    clearSource();
}

bool TLNZLine::LeadingCommentAsRead() const {
    const RecordSource source = Source();
    if (source.empty()) return false;
    const Owned* own = ownedIfAny();
    return !(own != nullptr && own->Leading) || *own->Leading == commentOfLines(source.leadBytes());
}

bool TLNZLine::SaysWhatWasRead() const {
    // Comparing digests instead of marking edits means that a field changed from 2 to 3 and back
    // to 2 counts as unchanged. Own comments are likewise compared by content, so setting the same
    // comment again keeps the original line.
    if (textRead() == nullptr || FieldsDigest() != digestRead()) return false;
    const Owned* own = ownedIfAny();
    if (own == nullptr) return true;
    if (own->Trailing && *own->Trailing != commentRead()) return false;
    return LeadingCommentAsRead();
}

}  // namespace furloom
