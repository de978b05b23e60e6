#include "description/record_support.h"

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

namespace {

template <class Fields>
void joinFieldsInto(std::string& text, const Fields& fields, const std::vector<std::string>& extra,
                    std::string_view separator) {
    text.clear();
    bool first = true;
    for (const auto& f : fields) {
        if (!first) text += separator;
        text += f;
        first = false;
    }
    for (const auto& f : extra) {
        if (!first) text += separator;
        appendFieldQuotedIfNeeded(text, f);
        first = false;
    }
}

}  // namespace

void TypedRecord::writeFields(std::initializer_list<std::string_view> fields, std::string_view separator) {
    joinFieldsInto(Text, fields, ExtraFields, separator);
}

void TypedRecord::writeFields(std::span<const std::string> fields, std::string_view separator) {
    joinFieldsInto(Text, fields, ExtraFields, separator);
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
