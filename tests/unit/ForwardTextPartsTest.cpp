// The forward-text rows read in parts against the serial reader of the same rules, and the
// parts' cut at line starts against the lines of one reader.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "automation/ForwardTextRows.h"
#include "automation/LinesInParts.h"
#include "automation/RawText.h"
#include "grid/DelimitedFields.h"
#include "text/BlockLines.h"
#include "text/TextDecoder.h"

using namespace vorlane;

namespace {

// The reader the parts replace: the file's lines one after the other, the evidence fed by the
// block reader itself.
bool ReadSerially(CFile& file, ForwardText& out)
{
    file.Seek(0, CFile::begin);
    TextLength(file);
    Utf8Evidence evidence;
    const std::unique_ptr<BlockLines> lines = ForwardFileLines(file, &evidence);
    DelimitedFormat format;
    if (!ReadForwardHeader(*lines, out.interval, out.names, format) || out.names.GetSize() == 0)
        return false;
    out.columns = std::make_unique<ForwardColumns>(static_cast<std::size_t>(out.names.GetSize()) - 1);
    while (const char* line = lines->Next())
        AddForwardRow(line, lines->End(), format, *out.columns);
    if (evidence.IsUtf8())
        ForwardNamesToAnsi(out.names, file);
    return true;
}

void ExpectSameText(const std::string& path)
{
    SCOPED_TRACE(path);
    CFile serialFile(path.c_str(), CFile::modeRead), partsFile(path.c_str(), CFile::modeRead);
    ForwardText serial, parts;
    const bool serialOk = ReadSerially(serialFile, serial);
    ASSERT_EQ(ReadForwardText(partsFile, parts), serialOk);
    if (!serialOk)
        return;
    EXPECT_EQ(std::memcmp(&parts.interval, &serial.interval, sizeof(float)), 0);
    ASSERT_EQ(parts.names.GetSize(), serial.names.GetSize());
    for (int i = 0; i < serial.names.GetSize(); ++i)
        EXPECT_EQ(std::string(parts.names[i].c_str()), std::string(serial.names[i].c_str())) << "name " << i;
    const ForwardColumns& a = *parts.columns;
    const ForwardColumns& b = *serial.columns;
    EXPECT_GT(b.depths->Size(), 0u);
    EXPECT_TRUE(a.depths->SameNumbers(*b.depths)) << a.depths->Size() << " depths, not " << b.depths->Size();
    EXPECT_EQ(a.rowsWithoutDepth, b.rowsWithoutDepth);  // each part's rows counted
    ASSERT_EQ(a.values.size(), b.values.size());
    for (std::size_t c = 0; c < b.values.size(); ++c) {
        EXPECT_TRUE(a.values[c].SameNumbers(b.values[c])) << "column " << c;
        EXPECT_EQ(a.values[c].HoldsDoubles(), b.values[c].HoldsDoubles());
    }
}

std::string ScratchPath(const std::string& name)
{
    return ::testing::TempDir() + "vorlane-" + std::to_string(getpid()) + "-" + name;
}

class Random {
public:
    unsigned Next() { return m_seed = m_seed * 1103515245u + 12345u; }
    unsigned Below(unsigned n) { return (Next() >> 8) % n; }

private:
    unsigned m_seed = 7;
};

// A row of the given separator: a depth and values, now and then a short or a long row, a
// cell without a number, a quoted field (delimited texts), a blank line, a line of text, a
// zero byte, a CR LF.
std::string Row(Random& r, long i, const char* sep, bool quotes)
{
    std::string row;
    const unsigned kind = r.Below(40);
    if (kind == 0)
        return "\n";
    if (kind == 1)
        return std::string(" \t ") + "\n";
    if (kind == 2)
        return "remark without a depth\n";
    char cell[48];
    std::snprintf(cell, sizeof cell, "%.3f", 1000 + i * 0.125);
    row = kind == 3 && quotes ? "\"" + std::string(cell) + "\"" : cell;
    const unsigned cells = kind == 4 ? r.Below(3) : kind == 5 ? 9 + r.Below(6) : 6;
    for (unsigned c = 0; c < cells; ++c) {
        const unsigned what = r.Below(50);
        if (what == 0)
            std::snprintf(cell, sizeof cell, "nan");
        else if (what == 1)
            std::snprintf(cell, sizeof cell, "%s", quotes ? "\"1,5\"" : "x");
        else if (what == 2)
            std::snprintf(cell, sizeof cell, "%.17g", r.Below(100000) / 7.0);
        else if (what == 3 && quotes)
            cell[0] = '\0';
        else
            std::snprintf(cell, sizeof cell, "%.4f", r.Below(1000000) / 97.0);
        row += sep;
        row += cell;
    }
    if (kind == 6)
        row += std::string("\0 9.5", 5);
    return row + (kind == 7 ? "\r\n" : "\n");
}

struct Generated {
    const char* name;
    const char* header;  // before the rows
    const char* sep;
    bool quotes;
    const char* tail;  // after the rows
};

// Each about 20 MB, so that its rows are read in several parts.
const Generated kGenerated[] = {
    {"blank", "STDEP 1000\nRLEV   0.25\nCURVENAME x\n\n  #DEPTH GR SP AC DEN CNL RT\n", " ", false, "1999.5 7"},
    {"tabs", "RLEV 0.5\n#DEPTH\tGR\tSP\tAC\tDEN\tCNL\tRT\n", "\t", false, "\n"},
    {"commas", "#DEPTH,GR,SP,AC,DEN,CNL,RT\n", ",", true, "2000,\"1\",,3\n"},
    {"semicolons", "#DEPTH;GR;SP;AC;DEN;CNL;RT\n", ";", false, ""},
    {"decimal-commas", "#DEPTH;GR;SP;AC;DEN;CNL;RT\n", ";", false, "2000,5;1,25\n"},
    // UTF-8: names of two-byte characters, the first three-byte one in the last line
    {"utf8-late", "#DEPTH \xC3\xA9 \xC3\xBC SP AC DEN CNL\n", " ", false, "1 2 \xE2\x82\xAC\n"},
    // the same, and a byte no UTF-8 text holds after it: 8-bit text
    {"gbk-late", "#DEPTH \xC3\xA9 \xC3\xBC SP AC DEN CNL\n", " ", false, "1 2 \xE2\x82\xAC \xFF\n"},
    {"short-header", "#DEPTH GR\n", " ", false, "3000\n"},
    {"no-rows-after", "#DEPTH GR SP\n", " ", false, "\n\n\n"},
};

std::string GeneratedText(const Generated& g, std::size_t bytes)
{
    Random r;
    std::string text = g.header;
    for (long i = 0; text.size() < bytes; ++i)
        text += Row(r, i, g.sep, g.quotes);
    if (std::string(g.name) == "decimal-commas") {
        for (std::size_t i = std::strlen(g.header); i < text.size(); ++i)
            text[i] = text[i] == '.' ? ',' : text[i];
    }
    return text + g.tail;
}

void Write(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

TEST(ForwardTextPartsTest, TheRowsReadInPartsAreTheSerialReadersForGeneratedTexts)
{
    for (const Generated& g : kGenerated) {
        const std::string path = ScratchPath(std::string("parts-") + g.name + ".txt");
        Write(path, GeneratedText(g, std::string(g.name) == "no-rows-after" ? 64 : 20u << 20));
        ExpectSameText(path);
        std::remove(path.c_str());
    }
}

// A line longer than a part's buffer, CR-only line ends and UTF-16 (both decoded whole first).
TEST(ForwardTextPartsTest, TheRowsReadInPartsAreTheSerialReadersForLongLinesAndTextsDecodedWhole)
{
    std::string text = GeneratedText(kGenerated[0], 10u << 20);
    std::string longRow = "1500";
    while (longRow.size() < 3 * PartLines::kBufferBytes)
        longRow += " 1.25";
    text.insert(text.find('\n', 6u << 20) + 1, longRow + "\n");
    const std::string path = ScratchPath("parts-long.txt");
    Write(path, text);
    ExpectSameText(path);

    std::string cr = GeneratedText(kGenerated[1], 12u << 20);
    for (char& c : cr)
        c = c == '\n' ? '\r' : c;
    Write(path, cr);
    ExpectSameText(path);

    const std::string ascii = GeneratedText(kGenerated[0], 6u << 20);
    std::string utf16 = "\xFF\xFE";
    for (char c : ascii)
        utf16 += std::string(1, c) + '\0';
    Write(path, utf16);
    ExpectSameText(path);
    std::remove(path.c_str());
}

TEST(ForwardTextPartsTest, TheRowsReadInPartsAreTheSerialReadersForTheSamplesAndTestFiles)
{
    std::vector<std::string> files = {std::string(VORLANE_SAMPLES) + "/forward.txt",
                                      std::string(VORLANE_SAMPLES) + "/core.txt"};
#ifdef VORLANE_TESTDATA  // test data from other software, when it lies beside the clone
    for (const char* f : {"/las/sample_big.las", "/las/encodings_utf8.las", "/las/encodings_utf16lebom.las",
                          "/exports/6038187_frame.csv", "/exports/sample_big_frame.tsv"})
        files.push_back(std::string(VORLANE_TESTDATA) + f);
#endif
    for (const std::string& f : files)
        ExpectSameText(f);
}

// The lines of every part, in order, are the lines of one reader, for every number of parts:
// each line once, whatever byte a part's start falls on; the evidence of the parts is that
// of the whole text.
TEST(ForwardTextPartsTest, PartsCutAtLineStartsGiveEveryLineOnce)
{
    const std::string texts[] = {
        "a\nbb\nccc\n",
        "\n\n\n\n",
        "one line without an end",
        "ab\r\ncd\r\n\r\nlast\r",
        std::string("zero\0byte\nafter\n", 16),
        "cr\ralone\nin a line\n",
        "\xC3\xA9\n\xC3\xBC\n\xE2\x82\xAC\n",          // UTF-8, its one three-byte character last
        "\xE6\xB7\n\xB1\xE5\xBA\xA6\n\xE2\x82\xAC\n",  // a character cut by a line end
        "\xE6\xB7\xB1\n\xE5\xBA\xA6\n\xE2\x82",         // the last one unfinished
        std::string(700, 'x') + "\n" + std::string(PartLines::kBufferBytes + 3, 'y') + "\nz\n",
    };
    for (const std::string& text : texts) {
        BlockLines whole{CString(text)};
        std::vector<std::string> expected;
        while (const char* line = whole.Next())
            expected.emplace_back(line, whole.End());
        Utf8Evidence wholeEvidence;
        wholeEvidence.Feed(text.data(), text.size());
        const int most = static_cast<int>(std::min<std::size_t>(text.size(), 40)) + 2;
        for (int parts = 1; parts <= most; ++parts) {
            SCOPED_TRACE(text.substr(0, 20) + " in " + std::to_string(parts) + " parts");
            TextLineSource source(text.data(), text.size());
            std::vector<std::vector<std::string>> got(static_cast<std::size_t>(parts));
            Utf8Evidence evidence;
            ReadLinesInParts(source, 0, text.size(), parts, &evidence, [&](int part, PartLines& lines) {
                while (const char* line = lines.Next())
                    got[static_cast<std::size_t>(part)].emplace_back(line, lines.End());
            });
            std::vector<std::string> joined;
            for (const auto& p : got)
                joined.insert(joined.end(), p.begin(), p.end());
            EXPECT_EQ(joined, expected);
            EXPECT_EQ(evidence.IsUtf8(), wholeEvidence.IsUtf8());
        }
    }
}

}  // namespace
