// Code-page conversions with the system's ANSI code page (CP_ACP) and with UTF-8.
#include "platform/win32/AnsiText.h"

#include <climits>
#include <cstdint>
#include <cwchar>

namespace vorlane::win32 {

bool AppendAnsi(const wchar_t* text, std::size_t length, std::string& out, bool* inexact)
{
    if (length == 0)
        return true;
    if (!text || length > INT_MAX / 4)
        return false;
    const int n = static_cast<int>(length);
    // A system whose ANSI code page is UTF-8 has a form for every character and takes
    // neither the flag nor a default character.
    const bool utf8 = GetACP() == CP_UTF8;
    const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const char* const fallback = utf8 ? nullptr : "?";
    BOOL usedDefault = FALSE;
    BOOL* const used = utf8 ? nullptr : &usedDefault;
    const int bytes = WideCharToMultiByte(CP_ACP, flags, text, n, nullptr, 0, fallback, used);
    if (bytes <= 0)
        return false;
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(bytes));
    if (WideCharToMultiByte(CP_ACP, flags, text, n, out.data() + start, bytes, fallback, used) != bytes) {
        out.resize(start);
        return false;
    }
    if (inexact && usedDefault)
        *inexact = true;
    return true;
}

std::string ToAnsi(const wchar_t* text, std::size_t length, bool* inexact)
{
    std::string out;
    if (!AppendAnsi(text, length, out, inexact))
        out.clear();
    return out;
}

std::string ToAnsi(const wchar_t* text)
{
    return text ? ToAnsi(text, std::wcslen(text)) : std::string();
}

std::string BstrToAnsi(BSTR text, bool* inexact)
{
    return text ? ToAnsi(text, SysStringLen(text), inexact) : std::string();
}

std::wstring ToWide(const char* text, std::size_t length)
{
    if (!text || length == 0)
        return {};
    const int n = MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(length), nullptr, 0);
    if (n <= 0)
        return {};
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(length), out.data(), n);
    return out;
}

std::wstring ToWide(const std::string& text)
{
    return ToWide(text.data(), text.size());
}

std::string ToUtf8(const wchar_t* text, std::size_t length)
{
    std::string out;
    out.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
        std::uint32_t c = static_cast<std::uint16_t>(text[i]);
        const bool high = c >= 0xD800 && c <= 0xDBFF;
        const std::uint32_t next = i + 1 < length ? static_cast<std::uint16_t>(text[i + 1]) : 0;
        if (high && next >= 0xDC00 && next <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (next - 0xDC00);
            ++i;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | c >> 18);
            out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string BstrToUtf8(BSTR text)
{
    return text ? ToUtf8(text, SysStringLen(text)) : std::string();
}

bool Utf8ToWide(const char* text, std::size_t length, std::wstring* out)
{
    out->clear();
    if (length == 0)
        return true;
    if (!text || length > INT_MAX)
        return false;
    const int n = static_cast<int>(length);
    const int wide = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, n, nullptr, 0);
    if (wide <= 0)
        return false;
    out->resize(static_cast<std::size_t>(wide));
    return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, n, out->data(), wide) == wide;
}

std::string WindowTextAnsi(HWND window)
{
    const int length = GetWindowTextLengthW(window);
    if (length <= 0)
        return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int got = GetWindowTextW(window, text.data(), length + 1);
    return ToAnsi(text.data(), got > 0 ? static_cast<std::size_t>(got) : 0);
}

BSTR NewBstr(const char* text, std::size_t length)
{
    // Empty or null text still yields a BSTR, one of length zero, so null is left to mean a failed
    // allocation.
    const std::wstring wide = ToWide(text, length);
    return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

BSTR NewBstr(const std::string& text)
{
    return NewBstr(text.data(), text.size());
}

BSTR NewBstrFromUtf8(const std::string& text)
{
    const int n = text.empty() ? 0 : MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

}  // namespace vorlane::win32
