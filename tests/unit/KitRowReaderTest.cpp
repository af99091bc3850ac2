// The kit's row reader against its first, byte-by-byte form: the same results, numbers and
// column bytes for every line, on generated texts with every feature and on the sample files.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "KitRowReference.h"
#include "kit/KitRowReader.h"

using namespace vorlane;

namespace {

const KitRowShape kShapes[] = {
    {{KitColumn::Number, KitColumn::Number, KitColumn::OptionalText}, 3, true},  // core, text layer
    {{KitColumn::Number, KitColumn::Number, KitColumn::Text}, 3, true},          // lithology
    {{KitColumn::Number, KitColumn::Number, KitColumn::Number}, 3, true},        // property layers
    {{KitColumn::Number, KitColumn::Word, KitColumn::OptionalText}, 3, true},    // symbols
    {{KitColumn::Number, KitColumn::Number}, 2, true},                           // discrete
    {{KitColumn::Number, KitColumn::Number}, 2, false},                          // curve
};

std::uint64_t Bits(double v)
{
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// Reads the text with both readers and compares every result and every row.
void ExpectSameRows(const std::string& text, const KitRowShape& shape)
{
    KitRowReader fast(text.data(), text.size(), shape);
    reference::RowReader slow(text.data(), text.size(), shape);
    for (int n = 0;; ++n) {
        KitRow a, b;
        const KitRowReader::Result ra = fast.Next(a), rb = slow.Next(b);
        ASSERT_EQ(ra, rb) << "row " << n << " of\n" << text;
        if (ra != KitRowReader::kRow)
            return;
        for (int i = 0; i < shape.count; ++i) {
            ASSERT_EQ(std::string(a.first[i], a.last[i]), std::string(b.first[i], b.last[i]))
                << "row " << n << " column " << i << " of\n" << text;
            if (shape.columns[i] == KitColumn::Number) {
                ASSERT_EQ(Bits(a.number[i]), Bits(b.number[i])) << "row " << n << " column " << i << " of\n" << text;
            }
        }
    }
}

// Pieces of lines: numbers of every form, words, quoted texts, separators and odd bytes.
const char* const kNumbers[] = {
    "0", "1", "-1", "+2", "1000.25", "1000.", ".5", "-.5", "+.5e1", "1e3", "1E-3", "2.5e+38", "3.5e38",
    "1e39", "-1e39", "1e308", "1e309", "4.9e-324", "1e-400", "00012", "0.000000000000000000000001",
    "123456789012345678901234", "9007199254740993", "1.5e", "1e+", "e5", ".", "-", "+", "1.2.3",
    "9999999999", "4294967296.5", "0.0000000004294967297", "18446744073709551617", "-0.18446744073709551617e20", "-0", "-0.0e5", "0x10", "nan", "inf", "12a", "1,5", "\"12.5\"", "\"1\"\"2\"", "\"7", "1000.123456789",
};
const char* const kWords[] = {
    "OIL", "sand", "砂岩", "\"fine sand, grey\"", "\"say \"\"hi\"\"\"", "\"open quote", "\"\"", "\"a\"b",
    "x\"y\"", "#x", ";y", "~z", ",", "\x01", "\x7F", "\xA0", "\x80\x81", "a\x01b", "-", "1", "DEPTH",
};
const char* const kGaps[] = {" ", "\t", ",", "  ", " , ", "\t\t", ", ", "\r", "\x01"};
const char* const kEnds[] = {"\n", "\r\n", "", " \n", ",\n", "\t\r\n", "\r\r\n"};

std::string Line(std::mt19937& rng)
{
    const auto pick = [&](const auto& list) {
        return std::string(list[rng() % (sizeof list / sizeof list[0])]);
    };
    switch (rng() % 10) {
    case 0: return pick(kEnds);                                   // a blank line
    case 1: return pick(kGaps) + pick(kWords) + " header" + pick(kEnds);  // header or comment
    default: break;
    }
    std::string line;
    if (rng() % 4 == 0)
        line += pick(kGaps);
    const int fields = 1 + static_cast<int>(rng() % 5);
    for (int f = 0; f < fields; ++f) {
        if (f)
            line += pick(kGaps);
        const unsigned kind = rng() % 8;
        if (kind < 5)
            line += pick(kNumbers);
        else if (kind < 7)
            line += pick(kWords);
        else
            line += std::string(rng() % 300, 'w');  // a long text
    }
    return line + pick(kEnds);
}

}  // namespace

TEST(KitRowReaderTest, ReadsEveryGeneratedTextAsTheFirstReaderDid)
{
    std::mt19937 rng(20270103);
    for (int t = 0; t < 4000; ++t) {
        std::string text;
        const int lines = 1 + static_cast<int>(rng() % 12);
        // texts that are mostly well formed reach far; the others end early
        const bool good = t % 2 == 0;
        for (int l = 0; l < lines; ++l)
            text += good && l > 0 && rng() % 3 ? std::to_string(1000 + l) + " " + std::to_string(l) + ".5 note " +
                                                     std::string(rng() % 4, ' ') + "\n"
                                               : Line(rng);
        for (const KitRowShape& shape : kShapes)
            ExpectSameRows(text, shape);
    }
}

TEST(KitRowReaderTest, ReadsTheSampleAndTestFilesAsTheFirstReaderDid)
{
    std::vector<std::filesystem::path> files;
    for (const std::string& dir : {std::string(VORLANE_SAMPLES), std::string(VORLANE_TESTDATA) + "/exports",
                                  std::string(VORLANE_TESTDATA) + "/las"}) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir, ec))
            if (entry.is_regular_file())
                files.push_back(entry.path());
    }
    ASSERT_GT(files.size(), 10u);
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (const KitRowShape& shape : kShapes)
            ExpectSameRows(text, shape);
    }
}
