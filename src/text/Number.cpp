// Number conversion with C atof and atol semantics in the "C" locale, on std::from_chars.
#include "text/Number.h"

#include <array>
#include <charconv>
#include <climits>
#include <limits>
#include <system_error>

namespace vorlane {

namespace {

bool IsBlank(unsigned char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

bool IsHexDigit(unsigned char c)
{
    return IsDigit(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f');
}

// Bytes that can occur in the text of a number: digits, letters (hex digits, exponents, inf,
// nan and its payload), the point, signs, nan's parentheses and the underscore of a payload.
constexpr std::array<bool, 256> MakeNumberBytes()
{
    std::array<bool, 256> bytes{};
    for (int c = '0'; c <= '9'; ++c)
        bytes[c] = true;
    for (int c = 'a'; c <= 'z'; ++c) {
        bytes[c] = true;
        bytes[c - 'a' + 'A'] = true;
    }
    for (unsigned char c : {'.', '+', '-', '(', ')', '_'})
        bytes[c] = true;
    return bytes;
}

constexpr std::array<bool, 256> kNumberBytes = MakeNumberBytes();

const char* SkipBlanks(const char* p, const char* last)
{
    while (p != last && IsBlank(static_cast<unsigned char>(*p)))
        ++p;
    return p;
}

// The end of the candidate text of a number at p in a zero-terminated string.
const char* EndOfNumberBytes(const char* p)
{
    while (kNumberBytes[static_cast<unsigned char>(*p)])
        ++p;
    return p;
}

// For a number that from_chars found out of range, [first, last) being exactly its text
// without sign: true when it is too large (overflow), false when too small (underflow).
// The value is 0.ddd * base^lead * 2^binExp (hex) or * 10^exp (decimal): the sign of the
// total exponent tells the two apart, since both ranges lie hundreds of orders away from 1.
bool IsOverflow(const char* first, const char* last, bool hex)
{
    bool (*const isDigit)(unsigned char) = hex ? IsHexDigit : IsDigit;
    const char* p = first;
    long long intDigits = 0;
    long long fracZeros = 0;
    bool significant = false;
    for (; p != last && isDigit(static_cast<unsigned char>(*p)); ++p) {
        significant = significant || *p != '0';
        if (significant)
            ++intDigits;
    }
    if (p != last && *p == '.') {
        for (++p; p != last && isDigit(static_cast<unsigned char>(*p)); ++p) {
            if (significant || *p != '0')
                significant = true;
            else
                ++fracZeros;
        }
    }
    const long long lead = intDigits > 0 ? intDigits : -fracZeros;
    long long exp = 0;
    if (p != last && (*p | 0x20) == (hex ? 'p' : 'e')) {
        ++p;
        const bool negExp = p != last && *p == '-';
        if (p != last && (*p == '-' || *p == '+'))
            ++p;
        for (; p != last && IsDigit(static_cast<unsigned char>(*p)); ++p) {
            if (exp < 1000000000LL)
                exp = exp * 10 + (*p - '0');
        }
        exp = negExp ? -exp : exp;
    }
    return (hex ? 4 * lead : lead) + exp > 0;
}

double OutOfRange(const char* first, const char* last, bool hex)
{
    return IsOverflow(first, last, hex) ? std::numeric_limits<double>::infinity() : 0.0;
}

// The hexadecimal digits after "0x": a digit, or a point followed by one.
bool StartsHexDigits(const char* p, const char* last)
{
    if (p == last)
        return false;
    if (IsHexDigit(static_cast<unsigned char>(*p)))
        return true;
    return *p == '.' && last - p >= 2 && IsHexDigit(static_cast<unsigned char>(p[1]));
}

double ConvertHex(const char* digits, const char* last, bool negative)
{
    if (!StartsHexDigits(digits, last))
        return negative ? -0.0 : 0.0;  // just the "0" before the x
    double value = 0.0;
    const auto r = std::from_chars(digits, last, value, std::chars_format::hex);
    if (r.ec == std::errc::result_out_of_range)
        value = OutOfRange(digits, r.ptr, true);
    else if (r.ec != std::errc())
        value = 0.0;
    return negative ? -value : value;
}

double Convert(const char* p, const char* last)
{
    p = SkipBlanks(p, last);
    bool negative = false;
    if (p != last && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    if (p == last || *p == '-')  // from_chars would take a second sign
        return 0.0;
    if (last - p >= 2 && p[0] == '0' && (p[1] | 0x20) == 'x')
        return ConvertHex(p + 2, last, negative);
    double value = 0.0;
    const auto r = std::from_chars(p, last, value, std::chars_format::general);
    if (r.ec == std::errc::invalid_argument)
        return 0.0;
    if (r.ec == std::errc::result_out_of_range)
        value = OutOfRange(p, r.ptr, false);
    return negative ? -value : value;
}

long ConvertLong(const char* p, const char* last)
{
    p = SkipBlanks(p, last);
    bool negative = false;
    if (p != last && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    const unsigned long limit = negative ? static_cast<unsigned long>(LONG_MAX) + 1UL
                                         : static_cast<unsigned long>(LONG_MAX);
    unsigned long magnitude = 0;
    bool overflow = false;
    for (; p != last && IsDigit(static_cast<unsigned char>(*p)); ++p) {
        const unsigned long digit = static_cast<unsigned long>(*p - '0');
        if (!overflow && magnitude <= (limit - digit) / 10)
            magnitude = magnitude * 10 + digit;
        else
            overflow = true;
    }
    if (overflow)
        return negative ? LONG_MIN : LONG_MAX;
    if (!negative || magnitude == 0)
        return static_cast<long>(magnitude);
    return -static_cast<long>(magnitude - 1) - 1;
}

}  // namespace

double AtoF(const char* text)
{
    if (!text)
        return 0.0;
    const char* p = text;
    while (IsBlank(static_cast<unsigned char>(*p)))
        ++p;
    return Convert(p, EndOfNumberBytes(p));
}

double AtoF(const char* first, const char* last)
{
    if (!first || last <= first)
        return 0.0;
    return Convert(first, last);
}

long AtoL(const char* text)
{
    if (!text)
        return 0;
    const char* p = text;
    while (IsBlank(static_cast<unsigned char>(*p)))
        ++p;
    const char* end = p;
    if (*end == '+' || *end == '-')
        ++end;
    while (IsDigit(static_cast<unsigned char>(*end)))
        ++end;
    return ConvertLong(p, end);
}

long AtoL(const char* first, const char* last)
{
    if (!first || last <= first)
        return 0;
    return ConvertLong(first, last);
}

}  // namespace vorlane
