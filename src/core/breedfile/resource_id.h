#pragma once
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace furloom {

// Identifies a resource type, name or language in a module: either a number
// or a UTF-16 string, never both. A string never equals a number.
class ResourceId {
public:
    ResourceId(std::uint32_t number) : value_(number) {}  // NOLINT: numbers are the common case
    ResourceId(std::u16string name) : value_(std::move(name)) {}  // NOLINT
    // An 8-bit name in the game's code page (Windows-1252).
    ResourceId(std::string_view name);  // NOLINT
    ResourceId(const char* name) : ResourceId(std::string_view(name)) {}  // NOLINT
    ResourceId(const char16_t* name) : value_(std::u16string(name)) {}  // NOLINT

    bool isNumber() const { return std::holds_alternative<std::uint32_t>(value_); }
    bool isName() const { return !isNumber(); }
    // Precondition: isNumber() / isName().
    std::uint32_t number() const { return std::get<std::uint32_t>(value_); }
    const std::u16string& name() const { return std::get<std::u16string>(value_); }

    // Exact: names compare code unit by code unit.
    bool operator==(const ResourceId& other) const { return value_ == other.value_; }
    // Names compare ignoring case (the loader's rule); numbers by value.
    bool equalsIgnoringCase(const ResourceId& other) const;

    // Decimal for numbers, UTF-8 for names.
    std::string toDisplayString() const;

private:
    std::variant<std::uint32_t, std::u16string> value_;
};

// Upper case of one UTF-16 code unit as far as names in modules need it
// (ASCII and Latin-1 letters); other units are returned unchanged.
char16_t upperCaseUnit(char16_t unit);
std::u16string upperCase(std::u16string_view text);

// Order of entries inside one resource directory table: names before numbers,
// names ascending ignoring case (ties broken by code unit), numbers ascending.
std::strong_ordering compareResourceIds(const ResourceId& a, const ResourceId& b);

// Identities the breed files use.
inline constexpr std::uint32_t kRtString = 6;
inline constexpr std::uint32_t kRtRcdata = 10;
inline constexpr std::uint32_t kLanguageUsEnglish = 1033;

}  // namespace furloom
