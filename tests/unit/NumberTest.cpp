// AtoF and AtoL against the C library's strtod and strtol (held to the decimal forms the number
// rule reads), in the "C" locale and in a comma locale; the rule's own cases.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "text/Number.h"

using namespace vorlane;

namespace {

// Sets LC_NUMERIC for the scope of the guard; ok() tells whether the locale exists.
class NumericLocale {
public:
    explicit NumericLocale(const char* name) : m_saved(std::setlocale(LC_NUMERIC, nullptr))
    {
        m_ok = std::setlocale(LC_NUMERIC, name) != nullptr;
    }
    ~NumericLocale() { std::setlocale(LC_NUMERIC, m_saved.c_str()); }
    NumericLocale(const NumericLocale&) = delete;
    NumericLocale& operator=(const NumericLocale&) = delete;
    bool ok() const { return m_ok; }

private:
    std::string m_saved;
    bool m_ok = false;
};

// The decimal digits of start * base^n.
std::string PowerDigits(std::uint64_t start, int base, int n)
{
    std::vector<int> digits;  // least significant first
    for (; start; start /= 10)
        digits.push_back(static_cast<int>(start % 10));
    for (int i = 0; i < n; ++i) {
        int carry = 0;
        for (int& d : digits) {
            const int v = d * base + carry;
            d = v % 10;
            carry = v / 10;
        }
        for (; carry; carry /= 10)
            digits.push_back(carry % 10);
    }
    std::string out;
    for (auto d = digits.rbegin(); d != digits.rend(); ++d)
        out += static_cast<char>('0' + *d);
    return out;
}

std::vector<std::string> AwkwardInputs()
{
    std::vector<std::string> in = {
        // plain numbers and the fast path
        "0", "-0", "123.45", "-1.5e3", "1.", ".5", "-.5e-3", "  +3", "00012.5000e-0003",
        "1.7976931348623157e308", "2.2250738585072011e-308", "2.2250738585072014e-308",
        "0.1", "9007199254740993", "123456789012345678901234567890",
        // blanks, signs and what cannot start a number
        "", "   ", "\t\n\v\f\r 42", "+", "-", "+-1", "--1", "-+1", "+ 1", ".", "-.", "e5",
        "abc", "\xA1\xA1", "\x7F" "1", "\xA0" "1",
        // where a number stops
        "1,5", "12abc", "1e", "1e+", "1e-x", ".e1", "1.5.5", "1e5e5", "1e+05x", "3;4", "7\r",
        // overflow, underflow and denormals
        "1e400", "-1e400", "1e-400", "-1e-400", "1.7976931348623159e308", "4.9e-324",
        "2.4703282292062327e-324", "2.4703282292062328e-324", "-2.4703282292062328e-324",
        "1e-320", "1e99999999999999999999", "1e-99999999999999999999", "0e99999", "0.0e-99999",
        // hexadecimal forms: the number ends at the x
        "0x", "0X", "-0x", "0x1p-1074", "0x1p-1075", "0x1.8p-1075", "0x1p1024",
        "-0x1.fffffffffffff8p1023", "0x1.fffffffffffffp1023", "0X1P3", "0x.8", "0x.p1",
        "0x1.", "0x.", "0x1p", "0x1p+", "0xinf", "0x-1", "0xg", " -0xAbC.dEfP-3", "0x1e", "00x1",
        // infinities and NaNs are no numbers
        "inf", "-Infinity", "INFINITY", "infin", "+iNf", "nan", "-nan", "NAN", "nan(123)",
        "nan(12", "nan()", "nan(a_Z9)", "nan(1.2)", "in", "na",
        // integers for AtoL
        "2147483647", "2147483648", "-2147483648", "-2147483649", "9223372036854775807",
        "9223372036854775808", "-9223372036854775808", "-9223372036854775809",
        "99999999999999999999999", "-99999999999999999999999", "0x10", "  -0012x",
    };

    // 2^-1075, half of the smallest denormal: ties to even give 0, a digit more rounds up.
    const std::string five = PowerDigits(1, 5, 1075);
    const std::string half = "0." + std::string(1075 - five.size(), '0') + five;
    in.push_back(half);
    in.push_back(half + "1");
    in.push_back(half.substr(0, half.size() - 1) + "4");
    // 2^1024 - 2^970, halfway between the largest double and 2^1024.
    const std::string top = PowerDigits((std::uint64_t(1) << 54) - 1, 2, 970);
    in.push_back(top);
    in.push_back(top.substr(0, top.size() - 1) + "1");
    in.push_back(top + ".0000000000000000000000000000001");
    // very long digit strings
    in.push_back("1" + std::string(400, '0'));
    in.push_back("0." + std::string(400, '0') + "1");
    in.push_back("1" + std::string(400, '0') + "e-400");
    in.push_back("0." + std::string(400, '0') + "1e400");
    in.push_back("1." + std::string(1000, '0') + "1");
    in.push_back(std::string(800, '9'));
    in.push_back("0x" + std::string(40, 'f'));
    in.push_back("0x0." + std::string(300, '0') + "1");
    in.push_back(std::string(30, '0') + "42");
    return in;
}

// strtod held to the decimal forms: it reads the longest prefix made of blanks, digits, points,
// signs and e, in which it can find no infinity, NaN or hexadecimal number.
double DecimalStrtod(const std::string& s)
{
    const std::size_t n = s.find_first_not_of(" \t\n\v\f\r0123456789.+-eE");
    return std::strtod(s.substr(0, n).c_str(), nullptr);
}

std::uint64_t Bits(double d)
{
    std::uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

void ExpectSameDouble(double got, double want)
{
    if (std::isnan(want)) {
        EXPECT_TRUE(std::isnan(got)) << got;
        return;
    }
    EXPECT_EQ(Bits(got), Bits(want)) << std::hexfloat << got << " instead of " << want;
}

struct Expected {
    std::string text;
    double f;
    long l;
};

// What the C library makes of every awkward input in the "C" locale, held to decimal forms.
std::vector<Expected> CLibraryResults()
{
    NumericLocale c("C");
    std::vector<Expected> out;
    for (const std::string& s : AwkwardInputs())
        out.push_back({s, DecimalStrtod(s), std::strtol(s.c_str(), nullptr, 10)});
    return out;
}

// Both forms of both conversions; the range form gets an exactly sized copy, no terminator.
void ExpectAsCLibrary(const Expected& e)
{
    SCOPED_TRACE(testing::PrintToString(e.text.size() > 60 ? e.text.substr(0, 60) + "..." : e.text));
    ExpectSameDouble(AtoF(e.text.c_str()), e.f);
    EXPECT_EQ(AtoL(e.text.c_str()), e.l);
    const std::vector<char> bytes(e.text.begin(), e.text.end());
    ExpectSameDouble(AtoF(bytes.data(), bytes.data() + bytes.size()), e.f);
    EXPECT_EQ(AtoL(bytes.data(), bytes.data() + bytes.size()), e.l);
}

}  // namespace

TEST(NumberTest, MatchesTheCLibraryInTheCLocale)
{
    NumericLocale c("C");
    for (const Expected& e : CLibraryResults())
        ExpectAsCLibrary(e);
}

TEST(NumberTest, CommaLocaleChangesNothing)
{
    const std::vector<Expected> expected = CLibraryResults();
    const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8",
                           "ru_RU.UTF-8", "nl_NL.UTF-8", "es_ES.UTF-8", "it_IT.UTF-8"};
    for (const char* name : names) {
        NumericLocale comma(name);
        if (!comma.ok() || std::strcmp(std::localeconv()->decimal_point, ",") != 0)
            continue;
        ASSERT_EQ(std::strtod("1,5", nullptr), 1.5);  // the locale is live for the C library
        for (const Expected& e : expected)
            ExpectAsCLibrary(e);
        return;
    }
    GTEST_SKIP() << "no locale with a decimal comma is installed";
}

TEST(NumberTest, RangeFormStopsAtItsEnd)
{
    // The bytes after the range would change the result if they were read.
    struct Case { const char* text; std::size_t length; };
    const Case cases[] = {
        {"123456", 3}, {"1e5", 2}, {"1e-5", 3}, {"1.5", 2}, {"0x1p4", 3}, {"0x1p4", 2},
        {"-7", 1}, {"  7", 2}, {"infinity", 5}, {"nan(1)", 5}, {"1e400", 4}, {"99999999999", 10},
        {"12", 0},
    };
    NumericLocale c("C");
    for (const Case& k : cases) {
        const std::string prefix(k.text, k.length);
        SCOPED_TRACE(prefix);
        ExpectSameDouble(AtoF(k.text, k.text + k.length), DecimalStrtod(prefix));
        EXPECT_EQ(AtoL(k.text, k.text + k.length), std::strtol(prefix.c_str(), nullptr, 10));
    }
}

TEST(NumberTest, OnlyDecimalFormsAreNumbers)
{
    struct Case {
        const char* text;
        bool number;  // a number can be read at the start
        double value; // AtoF's value
    };
    const Case cases[] = {
        {"inf", false, 0}, {"-Infinity", false, 0}, {"INFO", false, 0}, {"nan", false, 0},
        {"nan(1)", false, 0}, {"0x10", true, 0}, {"-0x1p3", true, -0.0}, {"0X1P3", true, 0},
        {"1e5", true, 1e5}, {" +.5x", true, 0.5}, {"-.e1", false, 0}, {"e5", false, 0},
        {"", false, 0}, {"-", false, 0}, {".", false, 0}, {"abc", false, 0}, {",1", false, 0},
        {"12inf", true, 12}, {"1.5e3nan", true, 1500}, {"-0", true, -0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const char* last = c.text + std::strlen(c.text);
        EXPECT_EQ(StartsWithNumber(c.text, last), c.number);
        ExpectSameDouble(AtoF(c.text), c.value);
        ExpectSameDouble(AtoF(c.text, last), c.value);
        ExpectSameDouble(AtoFOr(c.text, last, -999.25), c.number ? c.value : -999.25);
    }
}

TEST(NumberTest, WholeDecimalTakesOnlyARangeThatIsOneFiniteNumber)
{
    struct Case {
        const char* text;
        bool whole;
        double value;
    };
    const Case cases[] = {
        {"1200.5", true, 1200.5}, {"+0.125", true, 0.125}, {"-99999", true, -99999}, {".5", true, 0.5},
        {"1e3", true, 1000}, {"-0", true, -0.0}, {"", false, 0}, {"+", false, 0}, {"++1", false, 0},
        {"+-1", false, 0}, {"--1", false, 0}, {" 1", false, 0}, {"1 ", false, 0}, {"1,5", false, 0},
        {"inf", false, 0}, {"-nan", false, 0}, {"0x10", false, 0}, {"1e999", false, 0}, {"1.5e", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double value = 7;
        EXPECT_EQ(WholeDecimal(c.text, c.text + std::strlen(c.text), value), c.whole);
        ExpectSameDouble(value, c.whole ? c.value : 7.0);
    }
}
