// The ANSI code page of the system: WideCharToMultiByte without best-fit mapping.
#include <windows.h>

#include <climits>
#include <string>

#include "platform/Sys.h"

namespace vorlane::sys {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 is the system's wide text");

bool WideToAnsi(const char16_t* text, std::size_t count, std::string& out)
{
    if (count == 0)
        return true;
    if (count > INT_MAX / 4)
        return false;
    const auto* wide = reinterpret_cast<const wchar_t*>(text);
    const int n = static_cast<int>(count);
    // A system whose ANSI code page is UTF-8 has a form for every character and takes
    // neither the flag nor a default character.
    const bool utf8 = GetACP() == CP_UTF8;
    const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const char* const fallback = utf8 ? nullptr : "?";
    const int bytes = WideCharToMultiByte(CP_ACP, flags, wide, n, nullptr, 0, fallback, nullptr);
    if (bytes <= 0)
        return false;
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(bytes));
    if (WideCharToMultiByte(CP_ACP, flags, wide, n, out.data() + start, bytes, fallback, nullptr) != bytes) {
        out.resize(start);
        return false;
    }
    return true;
}

}  // namespace vorlane::sys
