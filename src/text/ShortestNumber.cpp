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

int DigitCount(std::uint32_t v)
{
    const int estimate = ((32 - __builtin_clz(v | 1)) * 1233) >> 12;  // log10 from log2, at most 1 short
    return estimate + (v >= kPow10[estimate]);
}

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the digits are put in words, first digit lowest");

// The two digits of each number below 100, the first lowest.
struct DigitPairs {
    std::uint16_t pair[100];
    constexpr DigitPairs() : pair()
    {
        for (int i = 0; i < 100; ++i)
            pair[i] = static_cast<std::uint16_t>(('0' + i / 10) | (('0' + i % 10) << 8));
    }
};
constexpr DigitPairs kDigitPairs;

// The eight digits of v (below 10^8, leading zeros included) as the bytes of a word, the
// first digit lowest: v split in halves and quarters by multiplications, each quarter's two
// digits from the table.
std::uint64_t EightDigits(std::uint32_t v)
{
    const std::uint32_t high = v / 10000, low = v % 10000;
    const std::uint32_t a = (high * 5243) >> 19, c = (low * 5243) >> 19;  // / 100 below 43699
    const std::uint32_t first = kDigitPairs.pair[a] | (static_cast<std::uint32_t>(kDigitPairs.pair[high - 100 * a]) << 16);
    const std::uint32_t last = kDigitPairs.pair[c] | (static_cast<std::uint32_t>(kDigitPairs.pair[low - 100 * c]) << 16);
    return first | (static_cast<std::uint64_t>(last) << 32);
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
    const std::uint64_t eight = EightDigits(v);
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

// Whether the decimal of k decimals nearest to |f| = M * 2^-s reads back as f (k < s), and
// if so its digits: scaled by 10^k, f is M * 5^k units of 2^-(s-k) and its rounding interval
// reaches 5^k / 2 of them to either side. In words of U: 32 bits where the point lies that
// low (so that 32-bit builds spare their 64-bit steps), else 64. Not for counts at which two
// decimals are equally near.
template <class U>
bool NearestReadsBackIn(std::uint64_t scaled, int shift, std::uint32_t pow5, std::uint32_t& digits)
{
    const U one = static_cast<U>(U{1} << shift);
    const U rest = static_cast<U>(scaled) & static_cast<U>(one - 1);
    const U twice = static_cast<U>(2 * std::min(rest, static_cast<U>(one - rest)));  // twice the distance
    if (twice > pow5)
        return false;
    digits = static_cast<std::uint32_t>(scaled >> shift) + (rest > one / 2);
    return true;
}

bool NearestReadsBack(std::uint32_t mantissa, int s, int k, std::uint32_t& digits)
{
    const int shift = s - k;
    const std::uint64_t scaled = static_cast<std::uint64_t>(mantissa) * kPow5[k];
    return shift < 32 ? NearestReadsBackIn<std::uint32_t>(scaled, shift, kPow5[k], digits)
                      : NearestReadsBackIn<std::uint64_t>(scaled, shift, kPow5[k], digits);
}

// v >> n for 0 <= n <= 30 where that is below 2^32: in 32-bit words where those are the
// machine's, since a 64-bit shift by a variable count costs a 32-bit build several steps.
std::uint32_t ShiftDown(std::uint64_t v, int n)
{
    if constexpr (sizeof(void*) >= 8)
        return static_cast<std::uint32_t>(v >> n);
    const auto high = static_cast<std::uint32_t>(v >> 32);
    return (high << 1 << (31 - n)) | (static_cast<std::uint32_t>(v) >> n);
}

// The shortest decimal that reads back as |f| = M * 2^-s (0 <= s <= 43, M no power of two),
// as digits d with k decimals: the nearest such decimal where several are equally short.
// Whole numbers (codes, whole depths) are told by their bits: f is whole where its bits below
// the point are zeros, and any other float lies at least 2^-s from a whole number, beyond
// the 2^-(s+1) its rounding interval reaches. Then, at K = floor(s log10 2) + 1 decimals, the
// interval, 10^K * 2^-s units wide, holds one to ten whole units, and at K - 1 decimals at
// most one: the shortest has K decimals (the unit nearest to f) unless the interval holds a
// multiple of ten; then K - 1 unless it holds one of a hundred; else fewer, found by trying
// the counts from 1 up (once a count reads back every larger one does). So the values of
// seven or eight digits take one step, and the short ones a few. Scaled by 10^K, f is
// M * 5^K units of 2^-(s-K) and the interval reaches 5^K / 2 of them to either side, exact in
// 64 bits; its ends are no decimals (in halves of those units they are odd). False where two
// decimals are equally near.
bool ShortestDecimal(std::uint32_t mantissa, int s, std::uint32_t& d, int& k)
{
    k = 0;
    if (s < 24 && (mantissa & ((1u << s) - 1)) == 0) {  // below 1 (s >= 24) f is never whole
        d = mantissa >> s;
        return true;
    }
    const int decimals = (s * 1233 >> 12) + 1;
    const int shift = s - decimals;  // 0 to 30
    const std::uint32_t pow5 = kPow5[decimals];
    // f * 10^K is units + rest / 2^shift; the ends of the interval lie (2 rest -+ 5^K) halves
    // of 2^-shift from the units, all in 32-bit words.
    const std::uint64_t scaled = static_cast<std::uint64_t>(mantissa) * pow5;
    const std::uint32_t units = ShiftDown(scaled, shift);
    const std::uint32_t rest = static_cast<std::uint32_t>(scaled) & ((1u << shift) - 1);
    const std::uint32_t low = units + static_cast<std::uint32_t>(static_cast<std::int32_t>(2 * rest - pow5) >> (shift + 1));
    const std::uint32_t high = units + ((2 * rest + pow5) >> (shift + 1));
    const std::uint32_t tens = high / 10;
    const bool fewer = 10 * tens > low;  // a multiple of ten inside: fewer decimals
    if (fewer && tens % 10 == 0) {  // fewer than K - 1 decimals: at most K - 2
        for (k = 1; !NearestReadsBack(mantissa, s, k, d); ++k) {
        }
        return true;
    }
    const bool tie = shift > 0 && 2 * rest == (1u << shift);  // f is half a unit off two of them
    d = fewer ? tens : units + (2 * rest > (1u << shift));
    k = decimals - fewer;
    return fewer || !tie;
}

// The shortest text of f in fixed form, found exactly. False (nothing written) where the
// search does not apply: magnitudes outside its range, powers of two (whose rounding interval
// is lopsided), equally near candidates, and values whose shortest text is scientific.
bool WriteShortestFixed(char*& out, float f)
{
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    const int field = static_cast<int>((bits >> 23) & 0xFF);
    const std::uint32_t mantissa = (bits & 0x7FFFFF) | 0x800000;
    if (field < kMinExponentField || field > kMaxExponentField || mantissa == 0x800000)
        return false;
    const int s = kMaxExponentField - field;  // |f| = mantissa * 2^-s
    std::uint32_t d = 0;
    int k = 0;
    if (!ShortestDecimal(mantissa, s, d, k))
        return false;
    return WriteFixed(out, (bits >> 31) != 0, d, k);
}

// Out of line, so that the fixed form's path keeps no frame for the call (a 32-bit build
// spilled the search's words to one).
__attribute__((noinline)) char* WriteByToChars(char* out, float v)
{
    return std::to_chars(out, out + kShortestNumberMax, v).ptr;
}

}  // namespace

char* WriteShortest(char* out, float v)
{
    if (WriteShortestFixed(out, v))
        return out;
    return WriteByToChars(out, v);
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
