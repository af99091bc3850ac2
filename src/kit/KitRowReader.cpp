// The rows of a kit text: line splitting, comment and header skipping, shape matching.
#include "kit/KitRowReader.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/ByteSearch.h"
#include "text/Bytes.h"
#include "text/FieldReader.h"
#include "text/Number.h"

namespace vorlane {

namespace {

// Cuts a kit text into rows in place: each line ends at its LF, is tested for visible bytes and
// comment marks, and is then matched column by column against the shape. Next drives this, taking
// lines from NextLine and handing them to Parse, whose results point into the caller's text. The
// cursor m_p only moves forward, so one reader serves one pass. The first row that parses sets
// m_seenRow, which ends the tolerance for header lines.
bool IsSeparator(char c)
{
    return IsSeparatorByte(static_cast<unsigned char>(c));
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

const char* SkipSeparators(const char* p, const char* last)
{
    while (p != last && IsSeparator(*p))
        ++p;
    return p;
}

const char* TokenEnd(const char* p, const char* last)
{
    while (p != last && !IsSeparator(*p))
        ++p;
    return p;
}

// A token's end; one that opens with a quote runs past its closing quote first.
const char* FieldTokenEnd(const char* p, const char* last)
{
    if (p != last && *p == '"')
        p = PastClosingQuote(p, last);
    return TokenEnd(p, last);
}

// A word or required text holds a visible byte that is not a separator: one of control
// bytes and commas only is none (it would read back empty from the kit's own rendering).
bool HoldsWord(const char* p, const char* last)
{
    return std::any_of(p, last, [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return IsVisibleByte(b) && !IsSeparatorByte(b);
    });
}

bool IsCommentStart(char c)
{
    return c == '#' || c == ';' || c == '~';
}

}  // namespace

namespace {

// Exact powers of ten: every one up to 10^22 is a double.
constexpr double kExactPowersOfTen[] = {
    1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22,
};
constexpr int kMaxExactPower = 22;
constexpr int kMaxSignificandDigits = 19;
constexpr std::uint64_t kMaxExactSignificand = std::uint64_t(1) << 53;

}  // namespace

// The form is read and, for the common decimal (a significand of at most 19 digits and 2^53,
// a power of ten of at most 22 either way), the value found in the same pass by AtoF's own
// rule: one correctly rounded multiply or divide. Any other number goes to AtoF. The digits
// are summed in 32 bits while they are few, as 32-bit hosts make 64-bit steps of several
// instructions.
const char* ScanKitNumber(const char* first, const char* last, bool* number, double* value)
{
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (p != last && (*p == '+' || *p == '-'))
        ++p;
    std::uint32_t small = 0;  // the first nine significant digits
    std::uint64_t w = 0;      // all of them, from the tenth on
    int significant = 0;      // digits from the first one that is not zero
    int digits = 0;           // all digits of the significand
    const auto add = [&](unsigned d) {
        if (significant < 9) {
            small = small * 10 + d;
        } else if (significant < kMaxSignificandDigits) {
            if (significant == 9)
                w = small;
            w = w * 10 + d;
        }
        ++significant;
    };
    for (; p != last && IsDigit(*p); ++p, ++digits) {
        if (significant || *p != '0')
            add(static_cast<unsigned>(*p - '0'));
    }
    int exp10 = 0;
    if (p != last && *p == '.') {
        const char* const decimals = ++p;
        for (; p != last && IsDigit(*p); ++p) {
            if (significant || *p != '0')
                add(static_cast<unsigned>(*p - '0'));
        }
        digits += static_cast<int>(p - decimals);
        exp10 = -static_cast<int>(p - decimals);
    }
    *number = false;
    if (digits == 0)
        return p;
    if (p != last && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool negativeExp = p != last && *p == '-';
        if (p != last && (*p == '+' || *p == '-'))
            ++p;
        int e = 0;
        int expDigits = 0;
        for (; p != last && IsDigit(*p); ++p, ++expDigits) {
            if (e < 100000)
                e = e * 10 + (*p - '0');
        }
        if (expDigits == 0)
            return p;
        exp10 += negativeExp ? -e : e;
    }
    *number = true;
    if (significant <= 9)
        w = small;
    if (significant <= kMaxSignificandDigits && w <= kMaxExactSignificand && exp10 >= -kMaxExactPower &&
        exp10 <= kMaxExactPower) {
        const double significand = static_cast<double>(w);
        const double v = w == 0 ? 0.0
                         : exp10 < 0 ? significand / kExactPowersOfTen[-exp10]
                                     : significand * kExactPowersOfTen[exp10];
        *value = negative ? -v : v;
        return p;
    }
    *value = AtoF(first, p);
    return p;
}

bool KitNumber(const char* first, const char* last, double* value)
{
    bool number = false;
    double v = 0;
    if (ScanKitNumber(first, last, &number, &v) != last || !number)
        return false;
    *value = v;
    return true;
}

KitRowReader::KitRowReader(const char* text, std::size_t size, const KitRowShape& shape)
    : m_shape(shape), m_text(text), m_p(text), m_end(text + size)
{
}

int KitRowReader::CountVisibleLines(const char* p, const char* end)
{
    int n = 0;
    while (p < end) {
        const char* nl = FindByte(p, end, '\n');
        const char* stop = nl ? nl : end;
        while (p < stop && !IsVisibleByte(static_cast<unsigned char>(*p)))
            ++p;
        if (p < stop)
            ++n;
        p = nl ? nl + 1 : end;
    }
    return n;
}

bool KitRowReader::NextLine(const char*& first, const char*& last)
{
    if (m_p >= m_end)
        return false;
    const char* nl = FindByte(m_p, m_end, '\n');
    const char* stop = nl ? nl : m_end;
    first = m_p;
    last = stop;
    if (last != first && last[-1] == '\r')
        --last;
    m_p = nl ? nl + 1 : m_end;
    return true;
}

KitRowReader::Result KitRowReader::Next(KitRow& row)
{
    const char* first;
    const char* last;
    while (NextLine(first, last)) {
        // A line of separators only, or without a visible byte, is blank. The first byte that
        // is no separator tells at once when it is visible, as it mostly is.
        const char* token = SkipSeparators(first, last);
        if (token == last)
            continue;
        if (!IsVisibleByte(static_cast<unsigned char>(*token)) &&
            !std::any_of(token, last, [](char c) { return IsVisibleByte(static_cast<unsigned char>(c)); }))
            continue;
        if (IsCommentStart(*token))
            continue;
        if (Parse(token, last, row)) {
            m_seenRow = true;
            return kRow;
        }
        if (m_seenRow || StartsWithNumber(token, TokenEnd(token, last)))
            return kMalformed;
    }
    return kEnd;
}

void KitRowReader::TakeBytes(KitRow& row, int i, const char* p, const char* end)
{
    if (p == end || *p != '"') {
        row.first[i] = p;
        row.last[i] = end;
        return;
    }
    row.unquoted[i] = FieldText(DelimitedField{p, end});
    row.first[i] = row.unquoted[i].data();
    row.last[i] = row.first[i] + row.unquoted[i].size();
}

bool KitRowReader::AcceptedNumber(double v) const
{
    return std::isfinite(v) && !(m_shape.floats && std::fabs(v) > FLT_MAX);
}

bool KitRowReader::Parse(const char* p, const char* last, KitRow& row) const
{
    for (int i = 0; i < m_shape.count; ++i) {
        p = SkipSeparators(p, last);
        const KitColumn col = m_shape.columns[i];
        if (col == KitColumn::Text || col == KitColumn::OptionalText) {
            const char* end = last;
            // a quoted text keeps the separators inside its quotes
            const char* const quoted = p != last && *p == '"' ? PastClosingQuote(p, last) : p;
            while (end != quoted && IsSeparator(end[-1]))
                --end;
            TakeBytes(row, i, p, end);
            if (col == KitColumn::Text && !HoldsWord(row.first[i], row.last[i]))
                return false;
            p = last;
            continue;
        }
        if (col == KitColumn::Number && p != last && *p != '"') {
            // read as far as it is a number, which must be the whole token
            bool number = false;
            double v = 0;
            const char* const end = ScanKitNumber(p, last, &number, &v);
            if (!number || (end != last && !IsSeparator(*end)) || !AcceptedNumber(v))
                return false;
            row.first[i] = p;
            row.last[i] = end;
            row.number[i] = v;
            p = end;
            continue;
        }
        const char* end = FieldTokenEnd(p, last);
        if (end == p)
            return false;
        TakeBytes(row, i, p, end);
        if (col == KitColumn::Word && !HoldsWord(row.first[i], row.last[i]))
            return false;
        if (col == KitColumn::Number) {
            double v;
            if (!KitNumber(row.first[i], row.last[i], &v) || !AcceptedNumber(v))
                return false;
            row.number[i] = v;
        }
        p = end;
    }
    return SkipSeparators(p, last) == last;
}

}  // namespace vorlane
