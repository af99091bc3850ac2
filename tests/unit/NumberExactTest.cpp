// The number rule's values against std::from_chars bit for bit, on decimals of every shape the
// rule reads exactly by one operation and on those just beyond it. Built into the native and
// the Windows test programs: the 32-bit core must compute what the 64-bit one does.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "text/Number.h"

using namespace vorlane;

namespace {

std::uint64_t Bits(double d)
{
    std::uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

// The value from_chars gives the text (after its sign), and where it stops.
double FromChars(const std::string& text, const char*& end)
{
    const char* p = text.data();
    const char* last = p + text.size();
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    double v = 0;
    end = std::from_chars(p, last, v, std::chars_format::general).ptr;
    return negative ? -v : v;
}

void ExpectAsFromChars(const std::string& text)
{
    const char* wantEnd = nullptr;
    const double want = FromChars(text, wantEnd);
    double got = 0;
    const char* gotEnd = ReadNumber(text.data(), text.data() + text.size(), got);
    ASSERT_EQ(Bits(got), Bits(want)) << text << ": " << std::hexfloat << got << " instead of " << want;
    ASSERT_EQ(gotEnd, wantEnd) << text;
}

std::string Digits(std::mt19937_64& random, int count)
{
    std::string s;
    for (int i = 0; i < count; ++i)
        s += static_cast<char>('0' + random() % 10);
    return s;
}

// A decimal of the given shape: up to 25 digits, with the point anywhere or nowhere, leading
// zeros, a sign, an exponent of either sign, and sometimes text after it.
std::string RandomDecimal(std::mt19937_64& random)
{
    std::string s;
    switch (random() % 4) {
    case 0: s += '-'; break;
    case 1: s += '+'; break;
    default: break;
    }
    if (random() % 8 == 0)
        s += std::string(random() % 25, '0');
    const int digits = 1 + static_cast<int>(random() % 25);
    std::string d = Digits(random, digits);
    const auto point = static_cast<std::size_t>(random() % (digits + 2));
    if (point <= d.size())
        d.insert(point, ".");
    s += d;
    if (random() % 3 == 0) {
        s += random() % 2 ? 'e' : 'E';
        const int sign = static_cast<int>(random() % 3);
        s += sign == 0 ? "" : sign == 1 ? "+" : "-";
        s += std::to_string(random() % 40);
    }
    if (random() % 8 == 0)
        s += " 7";
    return s;
}

}  // namespace

TEST(NumberExactTest, HardCasesGiveTheNearestDouble)
{
    // Each value is the compiler's reading of the same decimal literal, correctly rounded.
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        // a division or multiplication rounded twice (in a wider format first) errs by one
        // unit in the last place on these
        {"6230.00701454", 6230.00701454}, {"0.55496529", 0.55496529}, {"0.0005389894", 0.0005389894},
        {"0.00000002966114", 0.00000002966114}, {"0.000000000987188891273662", 0.000000000987188891273662},
        {"0.00000000001140595972", 0.00000000001140595972}, {"0.055379344447", 0.055379344447},
        {"47381267e-18", 47381267e-18}, {"4629305601e-18", 4629305601e-18},
        // 2^53 and its neighbours, halfway cases just past it
        {"9007199254740991", 9007199254740991.0}, {"9007199254740992", 9007199254740992.0},
        {"9007199254740993", 9007199254740993.0}, {"9007199254740995", 9007199254740995.0},
        {"900719925474099.3", 900719925474099.3}, {"9007199254740993e-3", 9007199254740993e-3},
        // the limits of the exact powers of ten
        {"1e22", 1e22}, {"1e23", 1e23}, {"9007199254740991e22", 9007199254740991e22}, {"1e-22", 1e-22},
        {"1e-23", 1e-23}, {"12345e-27", 12345e-27}, {"0.1", 0.1}, {"0.3", 0.3},
        // significands of 19 and 20 digits, leading and trailing zeros
        {"1234567890123456789", 1234567890123456789.0}, {"0.1234567890123456789", 0.1234567890123456789},
        {"12345678901234567890", 12345678901234567890.0}, {"000000000000000000000000042.5", 42.5},
        {"0.000000000000000000000000000001", 1e-30}, {"1.50000000000000000000", 1.5},
        {"0.30000000000000000000000000000000000001", 0.30000000000000000000000000000000000001},
        // denormals, overflow and zeros
        {"4.9e-324", 4.9e-324}, {"2.2250738585072011e-308", 2.2250738585072011e-308},
        {"1.7976931348623157e308", 1.7976931348623157e308}, {"-0.0e5", -0.0}, {"0e99999", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const double got = AtoF(c.text);
        EXPECT_EQ(Bits(got), Bits(c.value)) << std::hexfloat << got << " instead of " << c.value;
        ExpectAsFromChars(c.text);
    }
}

TEST(NumberExactTest, RandomDecimalsAreReadAsFromCharsReadsThem)
{
    std::mt19937_64 random(20261224);
    for (int i = 0; i < 300000; ++i)
        ExpectAsFromChars(RandomDecimal(random));
}

TEST(NumberExactTest, RandomDecimalsOfTheForwardTextShape)
{
    // Up to five integer and five fraction digits, the shape of a well log's values.
    std::mt19937_64 random(7);
    for (int i = 0; i < 300000; ++i) {
        const std::string text = Digits(random, 1 + static_cast<int>(random() % 5)) + "." +
                                 Digits(random, static_cast<int>(random() % 6));
        ExpectAsFromChars(text);
    }
}
