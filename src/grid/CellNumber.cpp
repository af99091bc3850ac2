// CellNumber: the whole-cell number test, on std::from_chars, with atof's values.
#include "grid/CellNumber.h"

#include <charconv>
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
    if (first != end && IsBlank(*first))  // leading blanks: the general test over the whole cell
        return WholeCellNumber(first, CellEnd(first, end));
    double v = 0.0;
    const char* const e = ReadNumber(first, end, v);
    if (!e || (e != end && !EndsCell(*e)))
        return kNaN;
    return v;
}

}  // namespace vorlane
