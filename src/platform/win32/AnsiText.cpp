// Code-page conversions with the system's ANSI code page (CP_ACP).
#include "platform/win32/AnsiText.h"

#include <cwchar>

namespace vorlane::win32 {

std::string ToAnsi(const wchar_t* text, std::size_t length)
{
    // The API fails on a length of zero, so empty input is answered before it is asked; null
    // counts as empty text.
    if (!text || length == 0)
        return {};
    // Asked with no output buffer, the call only returns the bytes needed. The explicit length
    // means that zeros inside the text are converted and no terminator is counted: on code page
    // 936 one Latin letter and one Chinese character give n = 1 + 2 = 3.
    const int n = WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(length), nullptr, 0,
                                      nullptr, nullptr);
    if (n <= 0)
        return {};
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(length), out.data(), n, nullptr,
                        nullptr);
    return out;
}

std::string ToAnsi(const wchar_t* text)
{
    return text ? ToAnsi(text, std::wcslen(text)) : std::string();
}

std::string BstrToAnsi(BSTR text)
{
    // A BSTR carries its length with it, so zeros inside the text do not cut it short.
    return text ? ToAnsi(text, SysStringLen(text)) : std::string();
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

}  // namespace vorlane::win32
