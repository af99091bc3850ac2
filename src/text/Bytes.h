// Byte classes of 8-bit text in code page 936: separators, visible bytes, double-byte characters, ASCII case.
//
// A double-byte character is a lead byte (0x81 to 0xFE) followed by a trail byte (0x40 to
// 0xFE but 0x7F). A trail byte can be an ASCII letter or "|" (東 is 0x96 0x7C), so case
// changes, case-ignoring comparisons and the split of a name list at "|" step over whole
// characters. Tab, space and comma lie below every trail byte: splitting at them byte by
// byte never cuts a character.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/CString.h"

namespace vorlane {

// Tab, space and comma: the separators of tokens and of grid cells.
constexpr bool IsSeparatorByte(unsigned char c)
{
    return c == '\t' || c == ' ' || c == ',';
}

// Space and tab, trimmed around names.
constexpr bool IsBlankByte(unsigned char c)
{
    return c == ' ' || c == '\t';
}

// Printable ASCII (0x21 to 0x7E) and the high bytes from 0xA1 on.
constexpr bool IsVisibleByte(unsigned char c)
{
    return (c >= 0x21 && c <= 0x7E) || c >= 0xA1;
}

constexpr bool IsLeadByte(unsigned char c)
{
    return c >= 0x81 && c <= 0xFE;
}

constexpr bool IsTrailByte(unsigned char c)
{
    return c >= 0x40 && c <= 0xFE && c != 0x7F;
}

// Bytes of the character that starts at p (p < last): 2 for a lead byte with a trail byte
// after it, else 1.
inline std::size_t CharLength(const char* p, const char* last)
{
    return IsLeadByte(static_cast<unsigned char>(*p)) && last - p >= 2 &&
                   IsTrailByte(static_cast<unsigned char>(p[1]))
               ? 2
               : 1;
}

constexpr char AsciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Upper-cases the letters a to z of [first, last); double-byte characters stay as they are.
inline void MakeUpperAscii(char* first, char* last)
{
    for (char* p = first; p < last; p += CharLength(p, last))
        *p = AsciiUpper(*p);
}

inline CString& MakeUpperAscii(CString& text)
{
    char* p = text.GetBuffer();
    MakeUpperAscii(p, p + text.size());
    return text;
}

// Equal when the letters a to z are taken as A to Z; double-byte characters compare whole.
inline bool SameIgnoringAsciiCase(const char* a, std::size_t an, const char* b, std::size_t bn)
{
    if (an != bn)
        return false;
    const char* const aEnd = a + an;
    while (a < aEnd) {
        const std::size_t n = CharLength(a, aEnd);
        if (n == 2 ? (a[0] != b[0] || a[1] != b[1]) : AsciiUpper(*a) != AsciiUpper(*b))
            return false;
        a += n;
        b += n;
    }
    return true;
}

// The same for zero-terminated strings.
inline bool SameIgnoringAsciiCase(const char* a, const char* b)
{
    std::size_t an = 0;
    std::size_t bn = 0;
    while (a[an])
        ++an;
    while (b[bn])
        ++bn;
    return SameIgnoringAsciiCase(a, an, b, bn);
}

// Whether [text, text + n) begins with the word, ASCII case ignored, the word ending at a
// whole character of the text (never inside a double-byte character).
inline bool StartsWithIgnoringAsciiCase(const char* text, std::size_t n, const char* word, std::size_t wn)
{
    if (n < wn || !SameIgnoringAsciiCase(text, wn, word, wn))
        return false;
    const char* p = text;
    while (static_cast<std::size_t>(p - text) < wn)
        p += CharLength(p, text + n);
    return static_cast<std::size_t>(p - text) == wn;
}

// The first "|" of [p, last) that is a character of its own, or last.
inline const char* FindListBar(const char* p, const char* last)
{
    while (p < last && *p != '|')
        p += CharLength(p, last);
    return p;
}

// The names of a "|"-joined list, each as it stands (an empty list gives one empty name).
inline std::vector<std::string> SplitAtListBars(const char* p, const char* last)
{
    std::vector<std::string> names;
    for (;;) {
        const char* bar = FindListBar(p, last);
        names.emplace_back(p, bar);
        if (bar == last)
            return names;
        p = bar + 1;
    }
}

// The first place in [p, last) where word starts at a character of its own (never at the
// second byte of a double-byte character), or last when there is none.
inline const char* FindWord(const char* p, const char* last, const char* word)
{
    std::size_t n = 0;
    while (word[n])
        ++n;
    for (; p < last && static_cast<std::size_t>(last - p) >= n; p += CharLength(p, last)) {
        std::size_t i = 0;
        while (i < n && p[i] == word[i])
            ++i;
        if (i == n)
            return p;
    }
    return last;
}

// The byte offset in text where word starts at a character of its own, or -1.
inline int FindWord(const CString& text, const char* word)
{
    const char* const first = text.c_str();
    const char* const last = first + text.GetLength();
    const char* const at = FindWord(first, last, word);
    return at == last ? -1 : static_cast<int>(at - first);
}

}  // namespace vorlane
