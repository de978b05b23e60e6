#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace furloom {

// A text that is mostly empty, such as the comments a description keeps
// above and after its variation blocks, in one pointer: a large description
// holds a few for every section, and a string's size for each made it
// notably larger.
class CompactText {
public:
    CompactText() = default;
    CompactText(std::string text) { assign(std::move(text)); }  // NOLINT: takes strings as a string does
    CompactText(const CompactText& other) : text_(other.text_ ? std::make_unique<std::string>(*other.text_) : nullptr) {}
    CompactText(CompactText&&) noexcept = default;
    CompactText& operator=(const CompactText& other) {
        if (this != &other) *this = CompactText(other);
        return *this;
    }
    CompactText& operator=(CompactText&&) noexcept = default;
    CompactText& operator=(std::string text) {
        assign(std::move(text));
        return *this;
    }
    ~CompactText() = default;

    bool empty() const { return !text_; }
    std::string_view view() const { return text_ ? std::string_view(*text_) : std::string_view(); }
    operator std::string_view() const { return view(); }  // NOLINT: reads as a string does

    friend bool operator==(const CompactText& text, std::string_view other) { return text.view() == other; }

private:
    void assign(std::string text) { text_ = text.empty() ? nullptr : std::make_unique<std::string>(std::move(text)); }

    std::unique_ptr<std::string> text_;
};

}  // namespace furloom
