// TextDecoder: byte-order marks, UTF-16 by its zero bytes, UTF-8 evidence, decoding in chunks.
#include "text/TextDecoder.h"

#include <cstring>

#include "platform/Sys.h"

namespace vorlane {

namespace {

constexpr char16_t kQuestionMark = u'?';
constexpr std::size_t kChunkUnits = 16384;

// What a UTF-8 lead byte asks of the bytes after it; false for a byte no character starts with.
struct Utf8Lead {
    int need = 0;
    unsigned char low = 0x80;   // the second byte's range (the rest lie in 0x80..0xBF)
    unsigned char high = 0xBF;
    char32_t bits = 0;
};

bool ReadLead(unsigned char c, Utf8Lead& lead)
{
    lead = Utf8Lead();
    if (c >= 0xC2 && c <= 0xDF) {
        lead.need = 1;
        lead.bits = c & 0x1Fu;
    } else if (c >= 0xE0 && c <= 0xEF) {
        lead.need = 2;
        lead.bits = c & 0x0Fu;
        if (c == 0xE0)
            lead.low = 0xA0;   // no overlong forms
        if (c == 0xED)
            lead.high = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        lead.need = 3;
        lead.bits = c & 0x07u;
        if (c == 0xF0)
            lead.low = 0x90;
        if (c == 0xF4)
            lead.high = 0x8F;  // nothing above U+10FFFF
    } else {
        return false;
    }
    return true;
}

// Collects UTF-16 units of the basic plane and converts them to the ANSI code page a chunk
// at a time, so that no second copy of the whole text is made.
class AnsiSink {
public:
    explicit AnsiSink(std::string& out) : m_out(out), m_start(out.size()) { m_units.reserve(kChunkUnits); }

    // One character; one beyond the basic plane, or a surrogate, has no form in the code page.
    void Put(char32_t c)
    {
        m_units.push_back(c > 0xFFFF || (c >= 0xD800 && c <= 0xDFFF) ? kQuestionMark : static_cast<char16_t>(c));
        if (m_units.size() >= kChunkUnits)
            Flush();
    }

    // False, with the output as it was, when a chunk could not be converted.
    bool Finish()
    {
        Flush();
        if (!m_ok)
            m_out.resize(m_start);
        return m_ok;
    }

private:
    void Flush()
    {
        if (m_ok && !m_units.empty())
            m_ok = sys::WideToAnsi(m_units.data(), m_units.size(), m_out);
        m_units.clear();
    }

    std::string& m_out;
    std::size_t m_start;
    std::u16string m_units;
    bool m_ok = true;
};

void DecodeUtf8(const unsigned char* p, const unsigned char* last, AnsiSink& sink)
{
    while (p < last) {
        const unsigned char c = *p++;
        if (c < 0x80) {
            sink.Put(c);
            continue;
        }
        Utf8Lead lead;
        if (!ReadLead(c, lead)) {
            sink.Put(kQuestionMark);
            continue;
        }
        char32_t value = lead.bits;
        int got = 0;
        for (; got < lead.need && p < last; ++got) {
            const unsigned char low = got == 0 ? lead.low : 0x80;
            const unsigned char high = got == 0 ? lead.high : 0xBF;
            if (*p < low || *p > high)
                break;
            value = (value << 6) | (*p++ & 0x3Fu);
        }
        // A sequence cut short is one "?"; the byte that cut it starts anew.
        sink.Put(got == lead.need ? value : kQuestionMark);
    }
}

void DecodeUtf16(const unsigned char* p, const unsigned char* last, bool bigEndian, AnsiSink& sink)
{
    const auto unitAt = [bigEndian](const unsigned char* q) {
        return bigEndian ? static_cast<char16_t>(q[0] << 8 | q[1]) : static_cast<char16_t>(q[1] << 8 | q[0]);
    };
    for (; last - p >= 2; p += 2) {
        const char16_t unit = unitAt(p);
        // A pair of surrogates is one character beyond the basic plane: one "?".
        if (unit >= 0xD800 && unit <= 0xDBFF && last - p >= 4 && unitAt(p + 2) >= 0xDC00 && unitAt(p + 2) <= 0xDFFF)
            p += 2;
        sink.Put(unit);
    }
    if (p < last)
        sink.Put(kQuestionMark);
}

bool AreAscii8(const unsigned char* p)
{
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return (word & 0x8080808080808080ULL) == 0;
}

// Whether the zero bytes of the first pairs lie in one place of the two: the high bytes of
// the ASCII characters of UTF-16 text.
bool ZerosInPlace(std::size_t inPlace, std::size_t elsewhere, std::size_t pairs)
{
    return inPlace > 0 && inPlace * 8 >= pairs && elsewhere * 8 <= inPlace;
}

}  // namespace

TextKind SniffTextKind(const char* bytes, std::size_t count)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    if (count >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
        return {TextEncoding::Utf8, 3};
    if (count >= 2 && b[0] == 0xFF && b[1] == 0xFE)
        return {TextEncoding::Utf16Le, 2};
    if (count >= 2 && b[0] == 0xFE && b[1] == 0xFF)
        return {TextEncoding::Utf16Be, 2};

    const std::size_t pairs = (count < kUtf16SniffBytes ? count : kUtf16SniffBytes) / 2;
    std::size_t evenZeros = 0;
    std::size_t oddZeros = 0;
    for (std::size_t i = 0; i < pairs; ++i) {
        evenZeros += b[2 * i] == 0;
        oddZeros += b[2 * i + 1] == 0;
    }
    if (ZerosInPlace(oddZeros, evenZeros, pairs))
        return {TextEncoding::Utf16Le, 0};
    if (ZerosInPlace(evenZeros, oddZeros, pairs))
        return {TextEncoding::Utf16Be, 0};
    return {};
}

bool Utf8Evidence::FeedSlow(unsigned char c)
{
    if (m_need > 0) {
        if (c < m_low || c > m_high)
            return false;
        m_low = 0x80;
        m_high = 0xBF;
        --m_need;
        return true;
    }
    if (c < 0x80)
        return true;
    Utf8Lead lead;
    if (!ReadLead(c, lead))
        return false;
    m_need = lead.need;
    m_low = lead.low;
    m_high = lead.high;
    m_long += lead.need == 2;
    return true;
}

void Utf8Evidence::Feed(const char* bytes, std::size_t count)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    const unsigned char* const last = p + count;
    m_fed = m_fed || count > 0;
    while (m_valid && p < last) {
        if (m_need == 0) {  // runs of ASCII eight bytes at a time
            while (last - p >= 8 && AreAscii8(p))
                p += 8;
            if (p == last)
                break;
        }
        m_valid = FeedSlow(*p++);
    }
}

bool Utf8Evidence::IsUtf8() const
{
    return m_valid && m_need == 0 && m_long >= kUtf8LongCharacters;
}

// The later bytes start after a line end, where a valid text has no character unfinished:
// one left unfinished here is invalid, as the line end would have made it.
void Utf8Evidence::Append(const Utf8Evidence& later)
{
    if (!later.m_fed)
        return;
    m_valid = m_valid && m_need == 0 && later.m_valid;
    m_need = later.m_need;
    m_low = later.m_low;
    m_high = later.m_high;
    m_long += later.m_long;
    m_fed = true;
}

TextKind DetectTextKind(const char* bytes, std::size_t count)
{
    const TextKind kind = SniffTextKind(bytes, count);
    if (kind.encoding != TextEncoding::Ansi)
        return kind;
    Utf8Evidence evidence;
    evidence.Feed(bytes, count);
    return evidence.IsUtf8() ? TextKind{TextEncoding::Utf8, 0} : kind;
}

bool DecodeToAnsi(const TextKind& kind, const char* bytes, std::size_t count, std::string& out)
{
    const std::size_t mark = kind.markBytes < count ? kind.markBytes : count;
    const auto* first = reinterpret_cast<const unsigned char*>(bytes) + mark;
    const auto* last = reinterpret_cast<const unsigned char*>(bytes) + count;
    if (kind.encoding == TextEncoding::Ansi) {
        out.append(reinterpret_cast<const char*>(first), static_cast<std::size_t>(last - first));
        return true;
    }
    out.reserve(out.size() + static_cast<std::size_t>(last - first));
    AnsiSink sink(out);
    if (kind.encoding == TextEncoding::Utf8)
        DecodeUtf8(first, last, sink);
    else
        DecodeUtf16(first, last, kind.encoding == TextEncoding::Utf16Be, sink);
    return sink.Finish();
}

}  // namespace vorlane
