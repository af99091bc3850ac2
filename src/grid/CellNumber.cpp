// CellNumber: the whole-cell number test, with the number rule's values; the usual cell read
// eight bytes at a time.
#include "grid/CellNumber.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

#include "text/Number.h"

namespace vorlane {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsSign(char c)
{
    return c == '+' || c == '-';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool EndsCell(char c)
{
    return c == '\t' || c == ' ' || c == ',' || c == '\0';
}

const char* CellEnd(const char* p, const char* end)
{
    while (p != end && !EndsCell(*p))
        ++p;
    return p;
}

// A decimal number's digits start at p (after its sign): a digit, or a point and a digit.
// No other start is a number, so from_chars never reads an infinity or a NaN.
bool StartsDigits(const char* p, const char* last)
{
    if (p == last)
        return false;
    return IsDigit(*p) || (*p == '.' && last - p >= 2 && IsDigit(p[1]));
}

// The eight bytes at p as a number whose lowest byte is p[0].
std::uint64_t Load8(const char* p)
{
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    w = __builtin_bswap64(w);
#endif
    return w;
}

// How many of the eight bytes of w (lowest first) are ASCII digits before the first that is
// not. A byte is a digit when its high half is 3 and stays 3 with 6 added; a carry out of a
// byte of 0xFA or more reaches only the byte after one that is no digit.
int LeadingDigits(std::uint64_t w)
{
    constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0ULL, kThrees = 0x3030303030303030ULL;
    const std::uint64_t other = ((w & kHigh) ^ kThrees) | (((w + 0x0606060606060606ULL) & kHigh) ^ kThrees);
    return other ? __builtin_ctzll(other) / 8 : 8;
}

// The number of the first n digit bytes of w (n from 1 to 7): the bytes moved up so that
// zeros lead, then digits paired, paired again and summed in three multiplications.
std::uint64_t DigitsValue(std::uint64_t w, int n)
{
    w <<= 8 * (8 - n);
    w = ((w & 0x0F0F0F0F0F0F0F0FULL) * 2561) >> 8;
    w = ((w & 0x00FF00FF00FF00FFULL) * 6553601) >> 16;
    return ((w & 0x0000FFFF0000FFFFULL) * 42949672960001ULL) >> 32;
}

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};

// The usual cell, read eight bytes at a time: up to 7 digits, a point and up to 7 digits,
// then the cell's end. Both parts together have at most 14 digits, an exact double, as is
// 10^(fraction digits), so the one correctly rounded division gives the nearest double to
// the decimal, the value of the number rule. False (nothing decided) for any other cell and
// near the text's end; p is after the sign.
bool ShortDecimal(const char* p, const char* end, double& value)
{
    if (end - p < 17)
        return false;
    const int whole = LeadingDigits(Load8(p));
    if (whole == 8)
        return false;
    std::uint64_t digits = whole ? DigitsValue(Load8(p), whole) : 0;
    const char* q = p + whole;
    int fraction = 0;
    if (*q == '.') {
        const std::uint64_t w = Load8(q + 1);
        fraction = LeadingDigits(w);
        if (fraction == 8 || whole + fraction == 0)
            return false;
        if (fraction)
            digits = digits * static_cast<std::uint64_t>(kPowersOfTen[fraction]) + DigitsValue(w, fraction);
        q += 1 + fraction;
    } else if (whole == 0) {
        return false;
    }
    if (!EndsCell(*q))
        return false;
    value = static_cast<double>(digits) / kPowersOfTen[fraction];
    return true;
}

}  // namespace

double WholeCellNumber(const char* first, const char* last)
{
    while (first != last && IsBlank(*first))
        ++first;
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (p != last && IsSign(*p))
        ++p;
    if (!StartsDigits(p, last))
        return kNaN;
    double v = 0.0;
    const auto r = std::from_chars(p, last, v, std::chars_format::general);
    if (r.ptr != last)
        return kNaN;
    if (r.ec == std::errc::result_out_of_range)
        return AtoF(first, last);  // atof's overflow and underflow values
    return negative ? -v : v;
}

double CellNumberAt(const char* first, const char* end)
{
    const bool negative = first != end && *first == '-';
    const char* const p = first != end && IsSign(*first) ? first + 1 : first;
    double v = 0.0;
    if (ShortDecimal(p, end, v))
        return negative ? -v : v;
    if (first != end && IsBlank(*first))  // leading blanks: the general test over the whole cell
        return WholeCellNumber(first, CellEnd(first, end));
    const char* const e = ReadNumber(first, end, v);
    if (!e || (e != end && !EndsCell(*e)))
        return kNaN;
    return v;
}

}  // namespace vorlane
