// Number conversion with C atof and atol semantics in the "C" locale: the common decimal exactly
// by one floating-point operation, any other by std::from_chars.
#include "text/Number.h"

#include <array>
#include <charconv>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cmath>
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

// Bytes that can occur in the text of a number: digits, the point, signs, the exponent's e.
constexpr std::array<bool, 256> MakeNumberBytes()
{
    std::array<bool, 256> bytes{};
    for (int c = '0'; c <= '9'; ++c)
        bytes[c] = true;
    for (unsigned char c : {'.', '+', '-', 'e', 'E'})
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

const char* SkipSign(const char* p, const char* last)
{
    return p != last && (*p == '+' || *p == '-') ? p + 1 : p;
}

// The end of the candidate text of a number at p in a zero-terminated string.
const char* EndOfNumberBytes(const char* p)
{
    while (kNumberBytes[static_cast<unsigned char>(*p)])
        ++p;
    return p;
}

// A number's digits start at p: a digit, or a point followed by one.
bool StartsDigits(const char* p, const char* last)
{
    if (p == last)
        return false;
    if (IsDigit(static_cast<unsigned char>(*p)))
        return true;
    return *p == '.' && last - p >= 2 && IsDigit(static_cast<unsigned char>(p[1]));
}

// For a number that from_chars found out of range, [first, last) being exactly its text
// without sign: true when it is too large (overflow), false when too small (underflow).
// The value is 0.ddd * 10^(lead + exp): the sign of that total exponent tells the two
// apart, since both ranges lie hundreds of orders away from 1.
bool IsOverflow(const char* first, const char* last)
{
    const char* p = first;
    long long intDigits = 0;
    long long fracZeros = 0;
    bool significant = false;
    for (; p != last && IsDigit(static_cast<unsigned char>(*p)); ++p) {
        significant = significant || *p != '0';
        if (significant)
            ++intDigits;
    }
    if (p != last && *p == '.') {
        for (++p; p != last && IsDigit(static_cast<unsigned char>(*p)); ++p) {
            if (significant || *p != '0')
                significant = true;
            else
                ++fracZeros;
        }
    }
    const long long lead = intDigits > 0 ? intDigits : -fracZeros;
    long long exp = 0;
    if (p != last && (*p | 0x20) == 'e') {
        ++p;
        const bool negExp = p != last && *p == '-';
        p = SkipSign(p, last);
        for (; p != last && IsDigit(static_cast<unsigned char>(*p)); ++p) {
            if (exp < 1000000000LL)
                exp = exp * 10 + (*p - '0');
        }
        exp = negExp ? -exp : exp;
    }
    return lead + exp > 0;
}

// Exact powers of ten: every one up to 10^22 is a double.
constexpr double kExactPowersOfTen[] = {
    1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22,
};
constexpr int kMaxExactPower = 22;
constexpr int kMaxSignificandDigits = 19;  // any 19 digits fit in 64 bits
constexpr std::uint64_t kMaxExactSignificand = std::uint64_t(1) << 53;
constexpr std::ptrdiff_t kMaxFractionDigits = 1000;  // more (zeros) are left to the general path

// The common decimal, its digits in [p, last) after the sign: when its significand w has at
// most 19 digits and is at most 2^53, and its power of ten e is at most 22 either way, both
// w and 10^|e| are exact doubles, so one correctly rounded multiply or divide gives exactly
// the nearest double to the decimal, the value strtod gives. Returns the end of the number's
// text, or nullptr when the decimal is not of this kind (nothing is decided then).
const char* ExactDecimal(const char* p, const char* last, double& value)
{
    std::uint64_t w = 0;
    int digits = 0;  // in w, from the first one that is not zero
    int exp10 = 0;
    while (p != last && *p == '0')
        ++p;
    for (; p != last && IsDigit(static_cast<unsigned char>(*p)); ++p, ++digits)
        w = w * 10 + static_cast<unsigned>(*p - '0');
    if (p != last && *p == '.') {
        const char* fraction = ++p;
        if (digits == 0) {
            while (p != last && *p == '0')
                ++p;
        }
        for (; p != last && IsDigit(static_cast<unsigned char>(*p)); ++p, ++digits)
            w = w * 10 + static_cast<unsigned>(*p - '0');
        if (p - fraction > kMaxFractionDigits)
            return nullptr;
        exp10 = -static_cast<int>(p - fraction);
    }
    if (digits > kMaxSignificandDigits)
        return nullptr;
    if (p != last && (*p | 0x20) == 'e') {  // an exponent counts only with its digits
        const char* q = p + 1;
        const bool negative = q != last && *q == '-';
        q = SkipSign(q, last);
        if (q != last && IsDigit(static_cast<unsigned char>(*q))) {
            int e = 0;
            for (; q != last && IsDigit(static_cast<unsigned char>(*q)); ++q) {
                if (e < 100000)
                    e = e * 10 + (*q - '0');
            }
            exp10 += negative ? -e : e;
            p = q;
        }
    }
    if (w == 0) {
        value = 0.0;
        return p;
    }
    if (w > kMaxExactSignificand || exp10 < -kMaxExactPower || exp10 > kMaxExactPower)
        return nullptr;
    const double significand = static_cast<double>(w);
    value = exp10 < 0 ? significand / kExactPowersOfTen[-exp10] : significand * kExactPowersOfTen[exp10];
    return p;
}

// Any decimal, its digits in [p, last) after the sign, by from_chars; out of range, the
// infinity or zero that strtod gives. Returns the end of the number's text.
const char* GeneralDecimal(const char* p, const char* last, double& value)
{
    double v = 0.0;
    const auto r = std::from_chars(p, last, v, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range)
        v = IsOverflow(p, r.ptr) ? std::numeric_limits<double>::infinity() : 0.0;
    value = v;
    return r.ptr;
}

// The number at the start of [p, last) into value, and the end of its text; nullptr (value
// untouched) when none.
const char* Convert(const char* p, const char* last, double& value)
{
    p = SkipBlanks(p, last);
    const bool negative = p != last && *p == '-';
    p = SkipSign(p, last);
    if (!StartsDigits(p, last))
        return nullptr;
    double v = 0.0;
    const char* end = ExactDecimal(p, last, v);
    if (!end)
        end = GeneralDecimal(p, last, v);
    value = negative ? -v : v;
    return end;
}

long ConvertLong(const char* p, const char* last)
{
    p = SkipBlanks(p, last);
    const bool negative = p != last && *p == '-';
    p = SkipSign(p, last);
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
    double value = 0.0;
    Convert(p, EndOfNumberBytes(p), value);
    return value;
}

double AtoF(const char* first, const char* last)
{
    return AtoFOr(first, last, 0.0);
}

const char* ReadNumber(const char* first, const char* last, double& value)
{
    if (!first || last <= first)
        return nullptr;
    return Convert(first, last, value);
}

double AtoFOr(const char* first, const char* last, double none)
{
    if (!first || last <= first)
        return none;
    double value = none;
    Convert(first, last, value);
    return value;
}

bool StartsWithNumber(const char* first, const char* last)
{
    if (!first || last <= first)
        return false;
    return StartsDigits(SkipSign(SkipBlanks(first, last), last), last);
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

bool WholeDecimal(const char* first, const char* last, double& value)
{
    const char* digits = first;
    if (digits != last && (*digits == '+' || *digits == '-'))
        ++digits;
    if (digits == last || !((*digits >= '0' && *digits <= '9') || *digits == '.'))
        return false;
    if (*first == '+')
        first = digits;  // from_chars reads a minus sign but not a plus
    double v = 0;
    const auto r = std::from_chars(first, last, v, std::chars_format::general);
    if (r.ec != std::errc() || r.ptr != last || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

}  // namespace vorlane
