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

TLNZLine::TLNZLine(const TLNZLine& other)
    : digestRead_(other.digestRead_),
      owned_(other.owned_ ? std::make_unique<Owned>(*other.owned_) : nullptr),
      Source(other.Source),
      sourceHasExtra_(other.sourceHasExtra_) {}

TLNZLine& TLNZLine::operator=(const TLNZLine& other) {
    if (this == &other) return *this;
    Source = other.Source;
    digestRead_ = other.digestRead_;
    owned_ = other.owned_ ? std::make_unique<Owned>(*other.owned_) : nullptr;
    sourceHasExtra_ = other.sourceHasExtra_;
    return *this;
}

std::unique_ptr<TLNZLine> TLNZLine::CreateWithText(std::string text) {
    auto line = std::make_unique<TLNZLine>();
    line->SetText(std::move(text));
    return line;
}

TLNZLine::Owned& TLNZLine::owned() {
    if (!owned_) owned_ = std::make_unique<Owned>();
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
    if (owned_ && owned_->Text) return *owned_->Text;
    if (!Source.empty() && TextIsData()) return dataPartView(Source.lineRead());
    return {};
}

void TLNZLine::SetText(std::string text) { owned().Text = std::move(text); }

std::string TLNZLine::LeadingComment() const {
    if (owned_ && owned_->Leading) return *owned_->Leading;
    if (!Source.empty()) return commentOfLines(Source.leadBytes());
    return {};
}

void TLNZLine::SetLeadingComment(std::string comment) { owned().Leading = std::move(comment); }

std::string_view TLNZLine::TrailingComment() const {
    if (owned_ && owned_->Trailing) return *owned_->Trailing;
    if (!Source.empty()) return commentRead();
    return {};
}

void TLNZLine::SetTrailingComment(std::string comment) { owned().Trailing = std::move(comment); }

std::string_view TLNZLine::commentRead() const { return commentPartView(Source.lineRead()); }

void TLNZLine::KeepSource(SourceSpan span) {
    Source = std::move(span);
    MarkAsRead();
}

void TLNZLine::MarkAsRead() { digestRead_ = FieldsDigest(); }

void TLNZLine::KeepSourceOf(const TLNZLine& other) {
    Source = other.Source;
    digestRead_ = other.digestRead_;
    sourceHasExtra_ = other.sourceHasExtra_;
    dropStringsSameAs(other);
}

void TLNZLine::dropStringsSameAs(const TLNZLine& other) {
    if (!owned_ || Source.empty()) return;
    const Owned* theirs = other.owned_.get();
    if (owned_->Leading && !(theirs != nullptr && theirs->Leading) && *owned_->Leading == other.LeadingComment()) {
        owned_->Leading.reset();
    }
    if (owned_->Trailing && !(theirs != nullptr && theirs->Trailing) && *owned_->Trailing == other.TrailingComment()) {
        owned_->Trailing.reset();
    }
    if (owned_->Text && TextIsData() && other.TextIsData() && !(theirs != nullptr && theirs->Text) &&
        *owned_->Text == other.Text()) {
        owned_->Text.reset();
    }
}

void TLNZLine::keepOwnStrings() {
    std::string leading = LeadingComment();
    std::string trailing(TrailingComment());
    std::optional<std::string> text;
    if (TextIsData() && !(owned_ && owned_->Text)) text = std::string(Text());
    Owned& own = owned();
    own.Leading = std::move(leading);
    own.Trailing = std::move(trailing);
    if (text) own.Text = std::move(text);
}

void TLNZLine::ForgetSource() {
    if (Source.empty()) return;
    keepOwnStrings();
    Source = {};
    sourceHasExtra_ = false;
}

bool TLNZLine::LeadingCommentAsRead() const {
    if (Source.empty()) return false;
    return !(owned_ && owned_->Leading) || *owned_->Leading == commentOfLines(Source.leadBytes());
}

bool TLNZLine::SaysWhatWasRead() const {
    if (Source.empty() || FieldsDigest() != digestRead_) return false;
    if (!owned_) return true;
    if (owned_->Trailing && *owned_->Trailing != commentRead()) return false;
    return LeadingCommentAsRead();
}

}  // namespace furloom
