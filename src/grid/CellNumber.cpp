// CellNumber: the whole-cell number test, on std::from_chars, with atof's values.
#include "grid/CellNumber.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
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

// Exact powers of ten: every one up to 10^22 is a double.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The common cell: digits with an optional point and no exponent, at most 19 digits whose
// value is at most 2^53. Its digits and 10^(fraction digits) are then exact doubles, so the
// one correctly rounded division gives the nearest double to the decimal, as from_chars
// does. False (nothing decided) for any other cell; p is after the sign.
bool PlainDecimal(const char* p, const char* end, double& value)
{
    std::uint64_t digits = 0;
    const char* q = p;
    for (; q != end && IsDigit(*q); ++q)
        digits = digits * 10 + static_cast<unsigned>(*q - '0');
    std::ptrdiff_t count = q - p;
    std::ptrdiff_t fraction = 0;
    if (q != end && *q == '.') {
        const char* const after = ++q;
        for (; q != end && IsDigit(*q); ++q)
            digits = digits * 10 + static_cast<unsigned>(*q - '0');
        fraction = q - after;
        count += fraction;
    }
    if (count == 0 || count > 19 || (q != end && !EndsCell(*q)) || digits > (std::uint64_t(1) << 53))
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
    const char* p = first;
    const bool negative = p != end && *p == '-';
    if (p != end && IsSign(*p))
        ++p;
    double plain = 0.0;
    if (PlainDecimal(p, end, plain))
        return negative ? -plain : plain;
    if (p != end && IsBlank(*first))  // leading blanks: the general test over the whole cell
        return WholeCellNumber(first, CellEnd(first, end));
    if (!StartsDigits(p, end))
        return kNaN;
    double v = 0.0;
    const auto r = std::from_chars(p, end, v, std::chars_format::general);
    if (r.ptr != end && !EndsCell(*r.ptr))
        return kNaN;
    if (r.ec == std::errc::result_out_of_range)
        return AtoF(first, r.ptr);
    return negative ? -v : v;
}

}  // namespace vorlane
