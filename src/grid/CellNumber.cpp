// CellNumber: the whole-cell number test, on std::from_chars, with atof's values.
#include "grid/CellNumber.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "text/Bytes.h"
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

bool EndsCell(char c)
{
    return IsSeparatorByte(static_cast<unsigned char>(c)) || c == '\0';
}

const char* CellEnd(const char* p, const char* end)
{
    while (p != end && !EndsCell(*p))
        ++p;
    return p;
}

double Normalised(double v)
{
    return std::isnan(v) ? kNaN : v;
}

// "0x..." after the sign: whole when hexadecimal digits (and an exponent) fill the rest.
double WholeHexNumber(const char* first, const char* digits, const char* last)
{
    if (digits == last || IsSign(*digits))
        return kNaN;
    double v = 0.0;
    const auto r = std::from_chars(digits, last, v, std::chars_format::hex);
    if (r.ec == std::errc::invalid_argument || r.ptr != last)
        return kNaN;
    return Normalised(AtoF(first, last));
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
    if (p == last || IsSign(*p))
        return kNaN;
    if (last - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X'))
        return WholeHexNumber(first, p + 2, last);
    double v = 0.0;
    const auto r = std::from_chars(p, last, v, std::chars_format::general);
    if (r.ec == std::errc::invalid_argument || r.ptr != last)
        return kNaN;
    if (r.ec == std::errc::result_out_of_range)
        return AtoF(first, last);  // atof's overflow and underflow values
    return Normalised(negative ? -v : v);
}

double CellNumberAt(const char* first, const char* end)
{
    const char* p = first;
    const bool negative = p != end && *p == '-';
    if (p != end && IsSign(*p))
        ++p;
    // blanks, a second sign or a hexadecimal number: the general test over the whole cell
    if (p == end || IsBlank(*first) || IsSign(*p) || (*p == '0' && end - p >= 2 && (p[1] | 0x20) == 'x'))
        return WholeCellNumber(first, CellEnd(first, end));
    double v = 0.0;
    const auto r = std::from_chars(p, end, v, std::chars_format::general);
    if (r.ec == std::errc::invalid_argument || (r.ptr != end && !EndsCell(*r.ptr)))
        return kNaN;
    if (r.ec == std::errc::result_out_of_range)
        return AtoF(first, r.ptr);
    return Normalised(negative ? -v : v);
}

}  // namespace vorlane
