#include "description/record_support.h"

#include <algorithm>
#include <charconv>

#include "description/text_utils.h"

namespace furloom {

std::vector<std::string> TypedRecord::ExtraFields() const {
    const Owned* own = ownedIfAny();
    if (own != nullptr && own->Extra) return *own->Extra;
    const RecordSource source = Source();
    if (source.empty() || !sourceHasExtraFields()) return {};
    thread_local std::vector<std::string_view> fields;
    thread_local std::deque<std::string> storage;
    splitFieldViews(dataPartView(source.lineRead()), fields, storage);
    const std::size_t known = KnownFieldCount();
    if (fields.size() <= known) return {};
    return std::vector<std::string>(fields.begin() + static_cast<std::ptrdiff_t>(known), fields.end());
}

bool TypedRecord::hasExtraFields() const {
    const Owned* own = ownedIfAny();
    if (own != nullptr && own->Extra) return !own->Extra->empty();
    return sourceHasExtraFields() && !Source().empty();
}

void TypedRecord::SetExtraFields(std::vector<std::string> fields) { owned().Extra = std::move(fields); }

void TypedRecord::UpdateText() {
    std::string text;
    WriteText(text);
    SetText(std::move(text));
}

std::uint64_t TypedRecord::digestFields(std::initializer_list<std::int64_t> values) const {
    // Two chains over alternate values, side by side: a record's digest is
    // taken as it is read and again as it is saved, and one chain of
    // multiplies, each waiting for the last, was most of that time. Each
    // chain's end, and so the whole, still changes with any one value.
    FieldDigest even;
    FieldDigest odd;
    const std::int64_t* value = values.begin();
    const std::int64_t* const end = values.end();
    for (; end - value >= 2; value += 2) {
        even.add(static_cast<std::uint64_t>(value[0]));
        odd.add(static_cast<std::uint64_t>(value[1]));
    }
    if (value != end) even.add(static_cast<std::uint64_t>(*value));
    return digestFields(even.add(odd.value()));
}

std::uint64_t TypedRecord::digestFields(FieldDigest digest) const {
    const Owned* own = ownedIfAny();
    if (own == nullptr || !own->Extra) return digest.add(0).value();
    digest.add(1).add(own->Extra->size());
    for (const auto& field : *own->Extra) digest.add(field);
    return digest.value();
}

void TypedRecord::keepOwnStrings() {
    TLNZLine::keepOwnStrings();
    const Owned* own = ownedIfAny();
    if (own == nullptr || !own->Extra) owned().Extra = ExtraFields();
}

void TypedRecord::dropStringsSameAs(const TLNZLine& other) {
    TLNZLine::dropStringsSameAs(other);
    const auto* typed = dynamic_cast<const TypedRecord*>(&other);
    if (typed == nullptr) return;
    const Owned* own = ownedIfAny();
    const Owned* theirs = typed->ownedIfAny();
    if (own != nullptr && own->Extra && !(theirs != nullptr && theirs->Extra) && *own->Extra == typed->ExtraFields()) {
        owned().Extra.reset();
    }
}

const RecordFields& TypedRecord::readFields(std::string_view text, std::size_t required) {
    // Only a record reading in place is given a view into its own line; the
    // bytes of the line are enough to tell, without looking for where the
    // reader stopped in it.
    const RecordSource source = Source();
    const std::string_view line = source.lineBytes();
    const bool ownLine = !source.empty() && text.data() >= line.data() && text.data() + text.size() <= line.data() + line.size();
    thread_local RecordFields fields;
    fields.read(text, ownLine ? source.Text->data() + source.Text->size() : nullptr);
    if (fields.size() < required) {
        throw EPEWrongNum(static_cast<int>(fields.size()), static_cast<int>(required));
    }
    const std::size_t known = KnownFieldCount();
    if (ownLine) {
        // The extra fields stay in the line, which the record keeps.
        setSourceHasExtraFields(fields.size() > known);
        if (const Owned* own = ownedIfAny(); own != nullptr && own->Extra) owned().Extra.reset();
    } else if (fields.size() > known) {
        auto& extra = owned().Extra.emplace();
        extra.reserve(fields.size() - known);
        for (std::size_t k = known; k < fields.size(); ++k) extra.emplace_back(fields[k]);
    } else if (const Owned* own = ownedIfAny(); !source.empty() || (own != nullptr && own->Extra)) {
        // None, whatever the line kept says.
        owned().Extra.emplace();
    }
    return fields;
}

FieldText::FieldText(int value) {
    // to_chars, unlike the stream and printf families, ignores the locale.
    const auto written = std::to_chars(digits_, digits_ + sizeof digits_, value);
    size_ = static_cast<std::size_t>(written.ptr - digits_);
}

void TypedRecord::writeFields(std::string& out, std::initializer_list<FieldText> fields,
                              std::string_view separator) const {
    writeFields(out, std::span(fields.begin(), fields.size()), separator);
}

void TypedRecord::writeFields(std::string& out, std::span<const FieldText> fields, std::string_view separator) const {
    // Sized first and copied in one pass: records are written by the hundred
    // thousand when a large description is saved.
    std::size_t size = fields.empty() ? 0 : separator.size() * (fields.size() - 1);
    for (const FieldText& f : fields) size += f.view().size();
    out.resize(size);
    char* at = out.data();
    bool first = true;
    for (const FieldText& f : fields) {
        if (!first) at = std::copy(separator.begin(), separator.end(), at);
        const std::string_view v = f.view();
        at = std::copy(v.begin(), v.end(), at);
        first = false;
    }
    for (const auto& extra : ExtraFields()) {
        if (!first) out += separator;
        appendFieldQuotedIfNeeded(out, extra);
        first = false;
    }
}

void appendFieldQuotedIfNeeded(std::string& out, std::string_view field) {
    bool needsQuotes = field.empty() || field.front() == '"';
    for (char c : field) {
        if (static_cast<unsigned char>(c) <= 32 || c == ',') needsQuotes = true;
    }
    if (!needsQuotes) {
        out += field;
        return;
    }
    out += '"';
    for (char c : field) {
        out += c;
        if (c == '"') out += '"';
    }
    out += '"';
}

std::string quoteFieldIfNeeded(const std::string& field) {
    std::string quoted;
    appendFieldQuotedIfNeeded(quoted, field);
    return quoted;
}

bool shiftReference(int& reference, int index, bool inserted) {
    if (reference < 0) return true;
    if (inserted) {
        if (index <= reference) ++reference;
        return true;
    }
    if (index < reference) {
        --reference;
        return true;
    }
    return index != reference;
}

}  // namespace furloom
