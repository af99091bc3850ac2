// The number text of the CF_TEXT rendering: shortest forms, a float's own, the same text as
// the standard's on every magnitude. Built into the native and the Windows test programs.
#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "text/ShortestNumber.h"

using namespace vorlane;

TEST(ShortestNumberTest, AValueThatIsAFloatIsWrittenInItsFloatForm)
{
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {static_cast<double>(45.2f), "45.2"},   // what a forward-text file gives
        {45.2, "45.2"},                         // the double nearest 45.2: its own form
        {static_cast<double>(0.1f), "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {-999.25, "-999.25"},
        {1e300, "1e+300"},
        {static_cast<double>(FLT_MAX), "3.4028235e+38"},
        {-0.0, "-0"},
    };
    for (const Case& c : cases) {
        char text[kShortestNumberMax];
        EXPECT_EQ(std::string(text, WriteShortest(text, c.value)), c.text) << c.value;
        // Read back at the value's own precision, the text gives the same number.
        const std::string s(text, WriteShortest(text, c.value));
        float f = 0;
        double d = 0;
        std::from_chars(s.data(), s.data() + s.size(), f);
        std::from_chars(s.data(), s.data() + s.size(), d);
        EXPECT_TRUE(static_cast<double>(f) == c.value || d == c.value) << s;
    }
}

TEST(ShortestNumberTest, FloatTextIsStdToCharsTextOnASpreadOfEveryMagnitude)
{
    // The float printer's own fixed-form search against the standard's shortest text: floats
    // spread over every exponent (both signs), the neighbours of powers of two and ten, and
    // whole numbers around the switch to the scientific form. bench's `shortest` checks all.
    std::vector<float> floats;
    for (std::uint64_t bits = 0; bits < (std::uint64_t{1} << 32); bits += 4099) {
        const auto b = static_cast<std::uint32_t>(bits);
        float f;
        std::memcpy(&f, &b, sizeof f);
        floats.push_back(f);
    }
    for (float edge = 1e-7f; edge < 1e8f; edge *= 10) {
        for (float around : {edge, std::ldexp(1.0f, std::ilogb(edge))}) {
            float f = around;
            for (int i = 0; i < 3; ++i)
                f = std::nextafter(f, 0.0f);
            for (int i = 0; i < 7; ++i, f = std::nextafter(f, FLT_MAX))
                floats.push_back(f);
        }
    }
    for (float whole : {99999.0f, 100000.0f, 120000.0f, 1000000.0f, 1230000.0f, 16777215.0f, 16777216.0f})
        floats.push_back(whole);
    for (float f : floats) {
        if (!std::isfinite(f))
            continue;
        for (float v : {f, -f}) {
            char ours[kShortestNumberMax], theirs[kShortestNumberMax];
            const std::string a(ours, WriteShortest(ours, v));
            const std::string b(theirs, std::to_chars(theirs, theirs + sizeof theirs, v).ptr);
            ASSERT_EQ(a, b) << std::hexfloat << v;
        }
    }
}

TEST(ShortestNumberTest, EverydayValuesOfEveryDigitCountAreStdToCharsText)
{
    // Well-log values from 0.001 to 10^7 with one to eight significant digits (so that the
    // shortest text has every count of decimals the search can end at: none, a few, one
    // short of the float's precision, and all of it), with the floats next to each.
    std::uint32_t seed = 2463534242u;
    for (int digits = 1; digits <= 8; ++digits) {
        for (int exponent = -3 - digits; exponent <= 7 - digits; ++exponent) {
            for (int i = 0; i < 40; ++i) {
                seed ^= seed << 13, seed ^= seed >> 17, seed ^= seed << 5;
                const std::string text = std::to_string(seed % 100000000 % static_cast<std::uint32_t>(std::pow(10, digits)) + 1) + "e" + std::to_string(exponent);
                const float value = std::strtof(text.c_str(), nullptr);
                for (float v : {value, std::nextafter(value, 0.0f), std::nextafter(value, FLT_MAX), -value}) {
                    char ours[kShortestNumberMax], theirs[kShortestNumberMax];
                    const std::string a(ours, WriteShortest(ours, v));
                    const std::string b(theirs, std::to_chars(theirs, theirs + sizeof theirs, v).ptr);
                    ASSERT_EQ(a, b) << text;
                }
            }
        }
    }
}
