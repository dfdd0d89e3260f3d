#pragma once
// A text field of a record that can also be "nothing": save files and tables write it as null.
// Reading a null text gives the empty string, so rules never have to test for nothing first.
#include <compare>
#include <string>
#include <string_view>

namespace game {

class optText {
public:
    optText() = default;
    optText(std::string s) : value_(std::move(s)), null_(false) {}
    optText(const char* s) : value_(s ? s : ""), null_(s == nullptr) {}
    optText(std::string_view s) : value_(s), null_(false) {}

    // True for a text never set (written as null).
    bool isNull() const { return null_; }
    // The text; empty for nothing.
    const std::string& str() const { return value_; }
    operator const std::string&() const { return value_; }
    operator std::string_view() const { return value_; }
    const char* c_str() const { return value_.c_str(); }
    bool empty() const { return value_.empty(); }
    size_t size() const { return value_.size(); }
    // Back to nothing.
    void reset() {
        value_.clear();
        null_ = true;
    }

    friend bool operator==(const optText& a, const optText& b) { return a.null_ == b.null_ && a.value_ == b.value_; }
    // Comparing with plain text compares the text; nothing equals no text.
    friend bool operator==(const optText& a, std::string_view b) { return !a.null_ && a.value_ == b; }
    friend bool operator==(const optText& a, const char* b) { return !a.null_ && a.value_ == b; }
    friend bool operator==(const optText& a, const std::string& b) { return !a.null_ && a.value_ == b; }
    friend std::string operator+(const optText& a, std::string_view b) { return a.value_ + std::string(b); }
    friend std::string operator+(std::string_view a, const optText& b) { return std::string(a) + b.value_; }
    friend std::string operator+(const char* a, const optText& b) { return std::string(a) + b.value_; }
    friend std::string operator+(const optText& a, const char* b) { return a.value_ + b; }
    friend std::string operator+(const std::string& a, const optText& b) { return a + b.value_; }
    friend std::string operator+(const optText& a, const std::string& b) { return a.value_ + b; }

private:
    std::string value_;
    bool null_ = true;
};

}  // namespace game
