// The path of a message: UTF-8 decoded to UTF-16, then in the ANSI code page without best fit.
#include "platform/PathText.h"

#include <cstdint>
#include <string>

#include "platform/Sys.h"

namespace vorlane {

namespace {

constexpr char16_t kNoForm = u'?';

// The length of the UTF-8 sequence that starts with lead, and the bits lead gives; 0 for a
// byte no sequence starts with.
int SequenceLength(unsigned char lead, std::uint32_t* bits)
{
    if (lead < 0x80) { *bits = lead; return 1; }
    if (lead >= 0xC2 && lead < 0xE0) { *bits = lead & 0x1Fu; return 2; }
    if (lead >= 0xE0 && lead < 0xF0) { *bits = lead & 0x0Fu; return 3; }
    if (lead >= 0xF0 && lead < 0xF5) { *bits = lead & 0x07u; return 4; }
    return 0;
}

// The character at p (n bytes left), or kNoForm for a sequence that is no UTF-8 or a
// character beyond the basic plane, which no ANSI code page of the users has; *used gets the
// bytes it took.
char16_t NextCharacter(const unsigned char* p, std::size_t n, std::size_t* used)
{
    std::uint32_t c = 0;
    const int length = SequenceLength(p[0], &c);
    *used = 1;
    if (length == 0 || static_cast<std::size_t>(length) > n)
        return kNoForm;
    for (int i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return kNoForm;
        c = c << 6 | (p[i] & 0x3Fu);
    }
    *used = static_cast<std::size_t>(length);
    const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < least[length] || (c >= 0xD800 && c <= 0xDFFF) || c > 0xFFFF)
        return kNoForm;
    return static_cast<char16_t>(c);
}

}  // namespace

CString PathAsShown(const CString& path)
{
    const auto* p = reinterpret_cast<const unsigned char*>(path.c_str());
    const std::size_t n = static_cast<std::size_t>(path.GetLength());
    std::u16string wide;
    wide.reserve(n);
    for (std::size_t i = 0; i < n;) {
        std::size_t used = 1;
        wide += NextCharacter(p + i, n - i, &used);
        i += used;
    }
    std::string shown;
    if (sys::WideToAnsi(wide.data(), wide.size(), shown))
        return shown;
    for (char16_t c : wide)  // the system cannot convert: its ASCII alone
        shown += c < 0x80 ? static_cast<char>(c) : '?';
    return shown;
}

}  // namespace vorlane
