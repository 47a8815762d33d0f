/*
 * Wraps one std::u16string and gives it CString-style members: lengths and positions are int,
 * negative positions and counts clamp to zero, and a null C string always counts as the empty
 * string.
 */
#pragma once
// CTavStringW: the framework's wide string, a thin value class over std::u16string.
// Entirely inline, so it crosses the library boundary by layout alone.
#include <string>
#include <string_view>

class CTavStringW {
public:
    CTavStringW() = default;
    // A null pointer gives an empty string instead of constructing a std::u16string from null.
    CTavStringW(const char16_t* text) : text_(text ? text : u"") {}
    CTavStringW(std::u16string text) : text_(std::move(text)) {}
    CTavStringW(std::u16string_view text) : text_(text) {}

    // The pointer stays valid only until the string is next changed or destroyed.
    operator const char16_t*() const { return text_.c_str(); }
    const char16_t* GetString() const { return text_.c_str(); }
    const std::u16string& str() const { return text_; }
    std::u16string& str() { return text_; }

    int GetLength() const { return static_cast<int>(text_.size()); }
    bool IsEmpty() const { return text_.empty(); }
    void Empty() { text_.clear(); }

    CTavStringW Left(int count) const {
        // A negative count gives an empty string, and a count past the end gives the whole text
        // because substr clamps it: for "abc", Left(-2) is "" and Left(10) is "abc".
        return CTavStringW(text_.substr(0, count < 0 ? 0 : static_cast<size_t>(count)));
    }
    CTavStringW Mid(int first) const {
        const size_t start = first < 0 ? 0 : static_cast<size_t>(first);
        // A start at or past the end returns empty before substr is reached, which would throw for
        // a start beyond the size: "abc".Mid(3) is "" and Mid(-1) is "abc".
        return start >= text_.size() ? CTavStringW() : CTavStringW(text_.substr(start));
    }
    int Find(const char16_t* part, int start = 0) const {
        const size_t found = text_.find(part, start < 0 ? 0 : static_cast<size_t>(start));
        // -1 means not found; a negative start searches from the beginning.
        return found == std::u16string::npos ? -1 : static_cast<int>(found);
    }

    CTavStringW& operator+=(std::u16string_view more) {
        text_ += more;
        return *this;
    }
    CTavStringW& operator+=(const CTavStringW& more) {
        text_ += more.text_;
        return *this;
    }
    friend CTavStringW operator+(CTavStringW a, std::u16string_view b) { return a += b; }
    friend bool operator==(const CTavStringW& a, const CTavStringW& b) {
        return a.text_ == b.text_;
    }
    friend bool operator==(const CTavStringW& a, const char16_t* b) {
        // A null pointer compares equal to an empty string.
        return a.text_ == (b ? b : u"");
    }

private:
    std::u16string text_;
};
