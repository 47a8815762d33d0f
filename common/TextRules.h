#pragma once
// Small text rules of the compose and link dialogs.
#include <cstddef>
#include <string>
#include <string_view>

// The position of the first unit that is half of a surrogate pair without its other half
// (no encoding can send it), or npos when there is none.
size_t FirstUnpairedSurrogate(std::u16string_view text);

// Every CR LF pair becomes one space; a lone CR or LF stays.
std::u16string JoinLines(std::u16string_view text);

// Like wcsnicmp(text, prefix, count) == 0 with only 'a'-'z' folded: compares at most count
// units and stops at the end of either, so a text shorter than the prefix never matches.
bool StartsWithNoCase(size_t count, std::u16string_view text, std::u16string_view prefix);

// What AppendOnNewLine puts before an addition: "\r\n" when text is not empty and does
// not already end with CR or LF, else nothing.
std::u16string_view LineBreakBeforeAppending(std::u16string_view text);

// Appends `addition` to an edit (CHDCEdit: GetWindowTextW, SetWindowTextConcat) on a line
// of its own, leaving the caret after it.
template <typename Edit> void AppendOnNewLine(Edit& edit, const char16_t* addition) {
    if (!LineBreakBeforeAppending(edit.GetWindowTextW()).empty()) {
        edit.SetWindowTextConcat(u"\r\n", 0);
    }
    edit.SetWindowTextConcat(addition, 0);
}
