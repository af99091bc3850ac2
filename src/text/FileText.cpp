// FileText: decoding, CR line ends and zero bytes, in one pass over the text.
#include "text/FileText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "text/TextDecoder.h"

namespace vorlane {

namespace {

// Appends one line: its text up to its first zero byte, then its line end.
void AppendLine(std::string& out, const char* first, const char* last, const char* end)
{
    const void* zero = std::memchr(first, '\0', static_cast<std::size_t>(last - first));
    out.append(first, zero ? static_cast<const char*>(zero) : last);
    out += end;
}

bool NeedsCrBeforeLf(const std::string& s)
{
    for (std::size_t at = s.find('\n'); at != std::string::npos; at = s.find('\n', at + 1)) {
        if (at == 0 || s[at - 1] != '\r')
            return true;
    }
    return false;
}

}  // namespace

bool EndsLinesAtCr(const char* text, std::size_t count)
{
    return !std::memchr(text, '\n', count) && std::memchr(text, '\r', count);
}

void NormaliseLines(CString& text, bool crLf)
{
    const std::string& s = text.str();
    const bool atCr = EndsLinesAtCr(s.data(), s.size());
    const bool hasZero = std::memchr(s.data(), '\0', s.size()) != nullptr;
    if (!atCr && !hasZero && !(crLf && NeedsCrBeforeLf(s)))
        return;

    const char breakByte = atCr ? '\r' : '\n';
    std::string out;
    out.reserve(s.size() + s.size() / 16 + 16);
    const char* p = s.data();
    const char* const last = p + s.size();
    while (p < last) {
        const char* br = static_cast<const char*>(std::memchr(p, breakByte, static_cast<std::size_t>(last - p)));
        if (!br) {
            AppendLine(out, p, last, "");
            break;
        }
        const bool crLfEnd = !atCr && br > p && br[-1] == '\r';
        const char* textEnd = crLfEnd ? br - 1 : br;
        AppendLine(out, p, textEnd, crLf || atCr || crLfEnd ? "\r\n" : "\n");
        p = br + 1;
    }
    text = CString(std::move(out));
}

bool NeedsWholeDecoding(const char* first, std::size_t count)
{
    return SniffTextKind(first, count).encoding != TextEncoding::Ansi || EndsLinesAtCr(first, count);
}

bool Utf8ToAnsi(CString& text)
{
    std::string decoded;
    if (!DecodeToAnsi({TextEncoding::Utf8, 0}, text.data(), text.size(), decoded))
        return false;
    text = CString(std::move(decoded));
    return true;
}

// Eight bytes a word, a stretch at a time, so that a text of other bytes is told soon.
bool IsPlainAscii(const char* bytes, std::size_t count)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kHighs = 0x8080808080808080ULL;
    constexpr std::size_t kStretch = 4096;  // bytes looked at between the checks for an end
    std::size_t i = 0;
    while (count - i >= 8) {
        std::uint64_t found = 0;  // a high bit where a byte is above 0x7F or zero
        for (const std::size_t stop = std::min(count - (count - i) % 8, i + kStretch); i < stop; i += 8) {
            std::uint64_t w;
            std::memcpy(&w, bytes + i, sizeof w);
            found |= w | ((w - kOnes) & ~w);
        }
        if (found & kHighs)
            return false;
    }
    for (; i < count; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == 0 || c > 0x7F)
            return false;
    }
    return true;
}

bool DecodesToItself(const char* text, std::size_t count)
{
    return DecodesToItself(text, count, IsPlainAscii(text, count));
}

bool DecodesToItself(const char* text, std::size_t count, bool plain)
{
    // Plain ASCII has no mark, is not UTF-16 and shows no UTF-8: only its line ends may change.
    if (plain)
        return !EndsLinesAtCr(text, count);
    return DetectTextKind(text, count).encoding == TextEncoding::Ansi && !EndsLinesAtCr(text, count) &&
           !std::memchr(text, '\0', count);
}

bool DecodeFileText(CString& text)
{
    const TextKind kind = DetectTextKind(text.data(), text.size());
    if (kind.encoding == TextEncoding::Ansi) {
        NormaliseLines(text, false);
        return true;
    }
    std::string decoded;
    if (!DecodeToAnsi(kind, text.data(), text.size(), decoded))
        return false;
    text = CString(std::move(decoded));
    NormaliseLines(text, true);
    return true;
}

}  // namespace vorlane
