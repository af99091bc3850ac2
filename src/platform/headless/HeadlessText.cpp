// The headless back end's ANSI code page: 936, from the C library's iconv converter.
//
// The converter is asked once for every character of the basic plane; texts are then
// converted through that table. (Asking iconv to go on after each character it cannot
// convert costs microseconds a time, too slow for a file full of such characters.)
#include <iconv.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/Sys.h"
#include "platform/headless/Headless.h"

namespace vorlane::sys {

namespace {

constexpr std::uint16_t kNoForm = 0xFFFF;  // no code of code page 936 is FF FF

// Code page 936 bytes of every character of the basic plane: the byte itself below 0x100
// for a one-byte code, lead << 8 | trail for a two-byte code, kNoForm when there is none.
using CodeTable = std::vector<std::uint16_t>;

std::uint16_t CodeOf(iconv_t cd, char16_t c)
{
    char* in = reinterpret_cast<char*>(&c);
    std::size_t inLeft = sizeof c;
    unsigned char bytes[4];
    char* out = reinterpret_cast<char*>(bytes);
    std::size_t outLeft = sizeof bytes;
    if (iconv(cd, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1))
        return kNoForm;
    const std::size_t n = sizeof bytes - outLeft;
    if (n == 1)
        return bytes[0];
    return n == 2 && bytes[0] >= 0x81 ? static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]) : kNoForm;
}

std::unique_ptr<CodeTable> MakeTable()
{
    const char16_t one = 1;
    unsigned char first;
    std::memcpy(&first, &one, 1);
    const iconv_t cd = iconv_open("CP936", first == 1 ? "UTF-16LE" : "UTF-16BE");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return nullptr;
    auto table = std::make_unique<CodeTable>(0x10000, kNoForm);
    for (std::uint32_t c = 0; c < 0x10000; ++c) {
        if (c < 0xD800 || c > 0xDFFF)
            (*table)[c] = CodeOf(cd, static_cast<char16_t>(c));
    }
    iconv_close(cd);
    return table;
}

const CodeTable* Table()
{
    static const std::unique_ptr<CodeTable> table = MakeTable();
    return table.get();
}

}  // namespace

bool WideToAnsi(const char16_t* text, std::size_t count, std::string& out)
{
    const CodeTable* table = Table();
    if (!table || headless::Strikes(headless::Fault::TextConversion))
        return false;
    const std::size_t start = out.size();
    out.resize(start + 2 * count);  // at most two bytes a character
    char* to = out.data() + start;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint16_t code = (*table)[text[i]];
        if (code == kNoForm) {
            *to++ = '?';
        } else if (code < 0x100) {
            *to++ = static_cast<char>(code);
        } else {
            *to++ = static_cast<char>(code >> 8);
            *to++ = static_cast<char>(code & 0xFF);
        }
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
    return true;
}

}  // namespace vorlane::sys
