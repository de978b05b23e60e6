/*
 * Folds case in, displays, compares and orders resource identities. Case-blind equality and
 * directory order both rest on upperCaseUnit, so a change there alters lookups and the sorting of
 * tables together.
 */
#include "breedfile/resource_id.h"

#include <algorithm>

#include "breedfile/codepage_1252.h"

namespace furloom {

ResourceId::ResourceId(std::string_view name) : value_(cp1252ToUtf16(name)) {}

char16_t upperCaseUnit(char16_t unit) {
    if (unit >= u'a' && unit <= u'z') return static_cast<char16_t>(unit - 0x20);
    // 0xF7 is the division sign, which sits among the letters but has no case. 0xE9 becomes 0xC9.
    if (unit >= 0xE0 && unit <= 0xFE && unit != 0xF7) return static_cast<char16_t>(unit - 0x20);
    // The capital of this letter lies outside Latin-1, so the usual distance of 0x20 does not
    // apply.
    if (unit == 0xFF) return 0x178;
    if (unit == 0x161 || unit == 0x153 || unit == 0x17E) return static_cast<char16_t>(unit - 1);
    return unit;
}

std::u16string upperCase(std::u16string_view text) {
    std::u16string out(text);
    std::transform(out.begin(), out.end(), out.begin(), upperCaseUnit);
    return out;
}

bool ResourceId::equalsIgnoringCase(const ResourceId& other) const {
    if (isNumber() || other.isNumber()) return *this == other;
    return upperCase(name()) == upperCase(other.name());
}

std::string ResourceId::toDisplayString() const {
    if (isNumber()) return std::to_string(number());
    return utf16ToUtf8(name());
}

std::strong_ordering compareResourceIds(const ResourceId& a, const ResourceId& b) {
    if (a.isName() != b.isName()) return a.isName() ? std::strong_ordering::less : std::strong_ordering::greater;
    if (a.isNumber()) return a.number() <=> b.number();
    const auto byCase = upperCase(a.name()) <=> upperCase(b.name());
    if (byCase != 0) return byCase;
    // Names that differ in case alone still get a fixed order.
    return a.name() <=> b.name();
}

}  // namespace furloom
