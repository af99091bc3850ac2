// The ANSI code page of the system: WideCharToMultiByte without best-fit mapping.
#include <windows.h>

#include <string>

#include "platform/Sys.h"
#include "platform/win32/AnsiText.h"

namespace vorlane::sys {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 is the system's wide text");

bool WideToAnsi(const char16_t* text, std::size_t count, std::string& out)
{
    return win32::AppendAnsi(reinterpret_cast<const wchar_t*>(text), count, out);
}

}  // namespace vorlane::sys
