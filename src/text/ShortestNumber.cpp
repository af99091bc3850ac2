// Shortest round-trip decimal text of floats and doubles: an exact fixed-form search for the
// floats of everyday magnitudes, std::to_chars for everything else.
#include "text/ShortestNumber.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace vorlane {

namespace {

// The fixed-form search covers floats from 2^-20 up to (not including) 2^24: there a float is
// M * 2^-s with a 24-bit M and 0 <= s <= 43, and M * 5^k for k <= 13 fits in 64 bits.
constexpr int kMinExponentField = 127 - 20;
constexpr int kMaxExponentField = 127 + 23;  // 2^23 <= |f| < 2^24

constexpr std::uint32_t kPow5[14] = {1u,      5u,       25u,       125u,       625u,        3125u,      15625u,
                                     78125u,  390625u,  1953125u,  9765625u,   48828125u,   244140625u, 1220703125u};
constexpr std::uint32_t kPow10[10] = {
    1u, 10u, 100u, 1000u, 10000u, 100000u, 1000000u, 10000000u, 100000000u, 1000000000u};

enum class Verdict { Fails, Holds, Undecided };

// NearestDecimal with the bits of f * 10^k below the point in words of U: 32 bits where the
// point lies that low (so that 32-bit builds spare their 64-bit steps in the search), else 64.
template <class U>
Verdict NearestDecimalIn(std::uint64_t scaled, int shift, std::uint32_t pow5, std::uint32_t& digits)
{
    const U one = static_cast<U>(U{1} << shift);
    const U rest = static_cast<U>(scaled) & static_cast<U>(one - 1);
    const U twice = static_cast<U>(2 * std::min(rest, static_cast<U>(one - rest)));  // twice the distance
    if (twice > pow5)
        return Verdict::Fails;
    const U half = one / 2;
    const std::uint64_t whole = (scaled >> shift) + (rest > half);  // rounded to the nearest
    if ((shift > 0 && rest == half) || (whole >> 32))
        return Verdict::Undecided;
    digits = static_cast<std::uint32_t>(whole);
    return Verdict::Holds;
}

// Whether the decimal with k decimals nearest to |f| = M * 2^-s reads back as f: whether it
// lies inside the float's rounding interval. Scaled by 10^k, f is M * 5^k * 2^-(s-k) and the
// interval reaches 5^k / 2 units of 2^-(s-k) to either side, so all is exact in 64 bits
// (s - k >= 0); a decimal never falls on an end (twice its distance is even, 5^k odd).
// Undecided when two decimals are equally near, or the digits do not fit a 32-bit word.
Verdict NearestDecimal(std::uint32_t mantissa, int s, int k, std::uint32_t& digits)
{
    const int shift = s - k;
    const std::uint64_t scaled = static_cast<std::uint64_t>(mantissa) * kPow5[k];
    return shift < 32 ? NearestDecimalIn<std::uint32_t>(scaled, shift, kPow5[k], digits)
                      : NearestDecimalIn<std::uint64_t>(scaled, shift, kPow5[k], digits);
}

int DigitCount(std::uint32_t v)
{
    const int estimate = ((32 - __builtin_clz(v | 1)) * 1233) >> 12;  // log10 from log2, at most 1 short
    return estimate + (v >= kPow10[estimate]);
}

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the digits are put in words, first digit lowest");

// The four digits of v (below 10000) as the bytes of a word, the first digit lowest: both
// halves split by multiplications at once, then both quarters (no division, no table).
std::uint32_t FourDigits(std::uint32_t v)
{
    const std::uint32_t hundreds = (v * 5243) >> 19;  // v / 100 for v below 43699
    const std::uint32_t pairs = hundreds | ((v - 100 * hundreds) << 16);
    const std::uint32_t tens = ((pairs * 103) >> 10) & 0x000F000F;  // each half / 10 (below 179)
    return (tens | ((pairs - 10 * tens) << 8)) | 0x30303030;
}

// The n digits of v (n <= 9, v below 10^n) at p, a point after the first whole of them
// (none when whole == n); returns the end. Written as words kept in registers (up to 18
// bytes on), so that no digit is read back from memory.
char* PutDigits(char* p, std::uint32_t v, int n, int whole)
{
    if (n == 9) {
        *p++ = static_cast<char>('0' + v / 100000000);
        v %= 100000000;
        n = 8;
        --whole;
    }
    const std::uint64_t eight = FourDigits(v / 10000) | (static_cast<std::uint64_t>(FourDigits(v % 10000)) << 32);
    const std::uint64_t digits = eight >> (8 * (8 - n));  // leading zeros dropped
    std::memcpy(p, &digits, 8);
    if (whole == n)
        return p + n;
    p[whole] = '.';
    const std::uint64_t decimals = digits >> (8 * whole);
    std::memcpy(p + whole + 1, &decimals, 8);
    return p + n + 1;
}

// Whether the scientific form of the whole number d of n digits is shorter than its n digits
// (100000 is "1e+05").
bool ScientificIsShorter(std::uint32_t d, int n)
{
    int significant = n;
    for (; d % 10 == 0; d /= 10)
        --significant;
    return n > significant + (significant > 1) + 4;
}

// The text to_chars picks for the shortest digits d with k decimals: the fixed form when it
// is no longer than the scientific one "d.ddde-XX" (|exponent| < 100 here). False (nothing
// written) when the scientific form wins. The stores are whole words that stay inside the
// kShortestNumberMax bytes at out.
bool WriteFixed(char*& out, bool negative, std::uint32_t d, int k)
{
    const int n = DigitCount(d);
    if (k == 0 && n > 5 && ScientificIsShorter(d, n))
        return false;
    if (n <= k && k + 2 > n + (n > 1) + 4)
        return false;
    char* p = out + negative;
    *out = '-';
    if (n > k) {
        out = PutDigits(p, d, n, n - k);
    } else {
        std::memcpy(p, "0.00000000000000", 16);
        out = PutDigits(p + 2 + k - n, d, n, n);
    }
    return true;
}

// The shortest text of f in fixed form, found exactly: the fewest decimals k at which the
// nearest decimal reads back as f. False (nothing written) where the search does not apply:
// magnitudes outside its range, powers of two (whose rounding interval is lopsided), equally
// near candidates, and values whose shortest text is scientific.
bool WriteShortestFixed(char*& out, float f)
{
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    const int field = static_cast<int>((bits >> 23) & 0xFF);
    const std::uint32_t mantissa = (bits & 0x7FFFFF) | 0x800000;
    if (field < kMinExponentField || field > kMaxExponentField || mantissa == 0x800000)
        return false;
    const int s = kMaxExponentField - field;  // |f| = mantissa * 2^-s
    // With floor(s log10 2) + 1 decimals (or s, where f is whole) some decimal reads back.
    const int most = std::min((s * 1233 >> 12) + 1, s);
    for (int k = 0; k <= most; ++k) {
        std::uint32_t digits = 0;
        switch (NearestDecimal(mantissa, s, k, digits)) {
        case Verdict::Fails: continue;
        case Verdict::Undecided: return false;
        case Verdict::Holds: return WriteFixed(out, (bits >> 31) != 0, digits, k);
        }
    }
    return false;
}

}  // namespace

char* WriteShortest(char* out, float v)
{
    if (WriteShortestFixed(out, v))
        return out;
    return std::to_chars(out, out + kShortestNumberMax, v).ptr;
}

char* WriteShortest(char* out, double v)
{
    if (std::fabs(v) <= FLT_MAX) {
        const float f = static_cast<float>(v);
        if (static_cast<double>(f) == v)
            return WriteShortest(out, f);
    }
    return std::to_chars(out, out + kShortestNumberMax, v).ptr;
}

}  // namespace vorlane
