#include "description/record_support.h"

#include "description/text_utils.h"

namespace furloom {

std::vector<std::string> TypedRecord::readFields(const std::string& text, std::size_t required, std::size_t known) {
    std::vector<std::string> fields = splitFields(text);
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

void TypedRecord::writeFields(std::vector<std::string> fields, std::string_view separator) {
    for (const auto& extra : ExtraFields) fields.push_back(quoteFieldIfNeeded(extra));
    std::size_t size = 0;
    for (const auto& f : fields) size += f.size() + separator.size();
    std::string text;
    text.reserve(size);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) text += separator;
        text += fields[i];
    }
    Text = std::move(text);
}

std::string quoteFieldIfNeeded(const std::string& field) {
    bool needsQuotes = field.empty() || field.front() == '"';
    for (char c : field) {
        if (static_cast<unsigned char>(c) <= 32 || c == ',') needsQuotes = true;
    }
    if (!needsQuotes) return field;
    std::string quoted = "\"";
    for (char c : field) {
        quoted += c;
        if (c == '"') quoted += '"';
    }
    quoted += '"';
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
