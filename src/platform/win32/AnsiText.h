// Conversions between the 8-bit strings of the system (the ANSI code page) and UTF-16.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <cstddef>
#include <string>

namespace vorlane::win32 {

// UTF-16 to the ANSI code page; characters it lacks become its default character.
std::string ToAnsi(const wchar_t* text, std::size_t length);
std::string ToAnsi(const wchar_t* text);  // up to the first zero
std::string BstrToAnsi(BSTR text);  // the BSTR's own length; null gives ""

// The ANSI code page to UTF-16.
std::wstring ToWide(const char* text, std::size_t length);
std::wstring ToWide(const std::string& text);

// A new BSTR from 8-bit text; null when memory is exhausted.
BSTR NewBstr(const char* text, std::size_t length);
BSTR NewBstr(const std::string& text);

}  // namespace vorlane::win32
