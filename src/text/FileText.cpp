// FileText: decoding, CR line ends and zero bytes, in one pass over the text.
#include "text/FileText.h"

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

bool DecodesToItself(const char* text, std::size_t count)
{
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
