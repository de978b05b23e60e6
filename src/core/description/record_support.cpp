#include "description/record_support.h"

#include <algorithm>
#include <charconv>

#include "description/text_utils.h"

namespace furloom {

const std::vector<std::string_view>& TypedRecord::readFields(const std::string& text, std::size_t required,
                                                             std::size_t known) {
    thread_local std::vector<std::string_view> fields;
    thread_local std::deque<std::string> storage;
    splitFieldViews(text, fields, storage);
    if (fields.size() < required) {
        throw EPEWrongNum(static_cast<int>(fields.size()), static_cast<int>(required));
    }
    if (fields.size() > known) {
        ExtraFields.assign(fields.begin() + static_cast<std::ptrdiff_t>(known), fields.end());
    } else {
        ExtraFields.clear();
    }
    return fields;
}

FieldText::FieldText(int value) {
    // to_chars, unlike the stream and printf families, ignores the locale.
    const auto written = std::to_chars(digits_, digits_ + sizeof digits_, value);
    size_ = static_cast<std::size_t>(written.ptr - digits_);
}

void TypedRecord::writeFields(std::initializer_list<FieldText> fields, std::string_view separator) {
    writeFields(std::span(fields.begin(), fields.size()), separator);
}

void TypedRecord::writeFields(std::span<const FieldText> fields, std::string_view separator) {
    // Sized first and copied in one pass: records are written by the hundred
    // thousand when a large description is saved.
    std::size_t size = fields.empty() ? 0 : separator.size() * (fields.size() - 1);
    for (const FieldText& f : fields) size += f.view().size();
    Text.resize(size);
    char* out = Text.data();
    bool first = true;
    for (const FieldText& f : fields) {
        if (!first) out = std::copy(separator.begin(), separator.end(), out);
        const std::string_view v = f.view();
        out = std::copy(v.begin(), v.end(), out);
        first = false;
    }
    for (const auto& extra : ExtraFields) {
        if (!first) Text += separator;
        appendFieldQuotedIfNeeded(Text, extra);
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
