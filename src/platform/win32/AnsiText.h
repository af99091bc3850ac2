// Conversions between the 8-bit strings of the system (the ANSI code page), UTF-8 and UTF-16.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <cstddef>
#include <string>

namespace vorlane::win32 {

// Appends UTF-16 text in the ANSI code page. A character the code page has no form for
// becomes "?" (never a look-alike: no best-fit mapping), and *inexact, when given, is set.
// False, with out as it was, when the system cannot convert.
bool AppendAnsi(const wchar_t* text, std::size_t length, std::string& out, bool* inexact = nullptr);

// UTF-16 to the ANSI code page, as AppendAnsi converts; "" when the system cannot convert.
std::string ToAnsi(const wchar_t* text, std::size_t length, bool* inexact = nullptr);
std::string ToAnsi(const wchar_t* text);  // up to the first zero
std::string BstrToAnsi(BSTR text, bool* inexact = nullptr);  // the BSTR's own length; null gives ""

// The ANSI code page to UTF-16.
std::wstring ToWide(const char* text, std::size_t length);
std::wstring ToWide(const std::string& text);

// UTF-16 to UTF-8, exactly: a lone surrogate keeps its own three-byte form, which is no
// UTF-8, so a path holding one is refused where it is opened rather than turned into another.
std::string ToUtf8(const wchar_t* text, std::size_t length);
std::string BstrToUtf8(BSTR text);  // null gives ""
// UTF-8 to UTF-16; false for bytes that are no UTF-8.
bool Utf8ToWide(const char* text, std::size_t length, std::wstring* out);

// A window's text (an edit box's, what the user typed) in the ANSI code page, as AppendAnsi
// converts it.
std::string WindowTextAnsi(HWND window);

// A new BSTR from 8-bit text; null when memory is exhausted.
BSTR NewBstr(const char* text, std::size_t length);
BSTR NewBstr(const std::string& text);
// A new BSTR from UTF-8 text (bytes that are no UTF-8 become U+FFFD); null when memory is exhausted.
BSTR NewBstrFromUtf8(const std::string& text);

}  // namespace vorlane::win32
