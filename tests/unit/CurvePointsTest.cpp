// The curves' compact point storage and the number text of the CF_TEXT rendering.
#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "kit/CCurverClipboard.h"
#include "kit/CurvePoints.h"
#include "kit/KitBlock.h"
#include "text/ShortestNumber.h"

using namespace vorlane;

TEST(CurvePointArrayTest, FloatColumnsWidenToDoublesWithoutChangingAPoint)
{
    // Past one chunk of floats, then a double: every point still reads as it was given.
    CurvePointArray a;
    const int n = static_cast<int>(NumberColumn::kChunk) + 10;
    for (int i = 0; i < n; ++i)
        a.Add({1000 + i * 0.125, static_cast<double>(static_cast<float>(i * 0.1))});
    EXPECT_FALSE(a.Values().HoldsDoubles());
    a.Add({1.0 / 3, 0.1});
    EXPECT_TRUE(a.Values().HoldsDoubles());
    EXPECT_TRUE(a.Depths().HoldsDoubles());
    ASSERT_EQ(a.GetSize(), n + 1);
    for (int i : {0, 1, n - 1}) {
        EXPECT_EQ(a[i].depth, 1000 + i * 0.125) << i;
        EXPECT_EQ(a[i].value, static_cast<double>(static_cast<float>(i * 0.1))) << i;
    }
    EXPECT_EQ(a[n].depth, 1.0 / 3);
    EXPECT_EQ(a[n].value, 0.1);
    a.SetSize(2);
    ASSERT_EQ(a.GetSize(), 2);
    EXPECT_EQ(a[1].depth, 1000.125);
    a.SetSize(0);
    EXPECT_TRUE(a.IsEmpty());
}

TEST(CurvePointArrayTest, ASharedDepthColumnIsCopiedBeforeOneCurveChangesIt)
{
    auto depths = std::make_shared<NumberColumn>();
    NumberColumn gr, sp;
    for (float d : {10.0f, 10.5f}) {
        depths->AddFloat(d);
        gr.AddFloat(d * 2);
        sp.AddFloat(-d);
    }
    CurvePointArray a, b;
    a.Adopt(depths, std::move(gr));
    b.Adopt(depths, std::move(sp));
    depths.reset();
    b.Add({11.0, 1.0});
    a.SetSize(1);
    ASSERT_EQ(b.GetSize(), 3);
    EXPECT_EQ(b[1].depth, 10.5);
    EXPECT_EQ(b[2].depth, 11.0);
    ASSERT_EQ(a.GetSize(), 1);
    EXPECT_EQ(a[0].value, 20.0);
    const CurvePointArray copy = b;  // a copy shares the depths and owns its values
    b.SetSize(0);
    EXPECT_EQ(copy.GetSize(), 3);
    EXPECT_EQ(copy[2].value, 1.0);
}

TEST(ShortestNumberTest, TheCurveTextShowsTheFileValuesAndTheBlockKeepsTheirBits)
{
    CCurverClipboard curve;
    curve.m_strName = "GR";
    curve.SetData(static_cast<double>(1000.1f), static_cast<double>(45.2f), 1);
    curve.SetData(1000.2, 0.30000000000000004, 0);
    std::string text = RenderKitText({&curve});
    EXPECT_EQ(text, std::string("DEPTH\tGR\r\n1000.1\t45.2\r\n1000.2\t0.30000000000000004\r\n") + '\0');
    DecodedKit kit;
    ASSERT_TRUE(DecodeKit(EncodeKit(KitKind::Curve, {&curve}), kit));
    const auto& back = static_cast<const CCurverClipboard&>(*kit.objects[0]);
    ASSERT_EQ(back.m_arrData.GetSize(), 2);
    EXPECT_EQ(back.m_arrData[0].value, static_cast<double>(45.2f));
    EXPECT_EQ(back.m_arrData[1].depth, 1000.2);
}

TEST(ShortestNumberTest, CurvesSharingTheirDepthsWriteThemOnceAndStillEachTheirOwn)
{
    auto depths = std::make_shared<NumberColumn>();
    NumberColumn gr, sp;
    for (int i = 0; i < 3; ++i) {
        depths->AddFloat(1000.1f + static_cast<float>(i));
        gr.AddFloat(45.2f);
        sp.AddFloat(-12.5f);
    }
    CCurverClipboard a, b;
    a.m_strName = "GR";
    b.m_strName = "SP";
    a.m_arrData.Adopt(depths, std::move(gr));
    b.m_arrData.Adopt(depths, std::move(sp));
    depths.reset();
    EXPECT_EQ(RenderKitText({&a}), std::string("DEPTH\tGR\r\n1000.1\t45.2\r\n1001.1\t45.2\r\n1002.1\t45.2\r\n") + '\0');
    EXPECT_EQ(RenderKitText({&b}), std::string("DEPTH\tSP\r\n1000.1\t-12.5\r\n1001.1\t-12.5\r\n1002.1\t-12.5\r\n") + '\0');
    b.m_arrData.Add({2000.5, 1});  // b takes its own depths; a keeps the shared ones
    EXPECT_EQ(RenderKitText({&b}),
              std::string("DEPTH\tSP\r\n1000.1\t-12.5\r\n1001.1\t-12.5\r\n1002.1\t-12.5\r\n2000.5\t1\r\n") + '\0');
    EXPECT_EQ(RenderKitText({&a}), std::string("DEPTH\tGR\r\n1000.1\t45.2\r\n1001.1\t45.2\r\n1002.1\t45.2\r\n") + '\0');
}

// Where two long texts first differ, with a few bytes of each from there ("" when equal): a
// whole text in a failure message would be megabytes.
std::string FirstDifference(const std::string& a, const std::string& b)
{
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    if (i == a.size() && i == b.size())
        return "";
    return "at " + std::to_string(i) + ": \"" + a.substr(i, 24) + "\" against \"" + b.substr(i, 24) + "\"";
}

TEST(ShortestNumberTest, ALargeCurveIsWrittenAndEncodedInPartsYetInItsOrder)
{
    // Enough chunks for the rendering, the encoding and the decoding to run in parts side by
    // side (the last chunk partly full); depths shared by two curves or the curve's own, and
    // one value a double.
    const int n = 2 * static_cast<int>(NumberColumn::kChunksPerFillPart * NumberColumn::kChunk) + 123;
    auto depths = std::make_shared<NumberColumn>();
    NumberColumn gr, sp;
    std::string grText = "DEPTH\tGR\r\n", spText = "DEPTH\tSP\r\n";
    for (int i = 0; i < n; ++i) {
        static const char* const kEighths[] = {"", ".125", ".25", ".375", ".5", ".625", ".75", ".875"};
        const std::string depth = std::to_string(1000 + i / 8) + kEighths[i % 8];  // below 100000 ("1e+05")
        depths->AddFloat(1000.0f + 0.125f * static_cast<float>(i));
        gr.AddFloat(static_cast<float>(i % 1000 - 500));
        sp.AddFloat(0.25f);
        grText += depth + "\t" + std::to_string(i % 1000 - 500) + "\r\n";
        spText += depth + "\t0.25\r\n";
    }
    CCurverClipboard shared, other, own;
    shared.m_strName = "GR";
    other.m_strName = "SP";
    own.m_strName = "GR";
    shared.m_arrData.Adopt(depths, NumberColumn(gr));
    other.m_arrData.Adopt(depths, std::move(sp));
    own.m_arrData.Adopt(std::make_shared<NumberColumn>(*depths), std::move(gr));
    EXPECT_EQ(FirstDifference(RenderKitText({&shared}), grText + '\0'), "");
    EXPECT_EQ(FirstDifference(RenderKitText({&other}), spText + '\0'), "");
    EXPECT_EQ(FirstDifference(RenderKitText({&own}), grText + '\0'), "");

    // Decoded, the floats fill both columns in one pass by parts; a double sends a column
    // down the one-column fill again.
    auto expectDecoded = [](const CCurverClipboard& curve) {
        DecodedKit kit;
        ASSERT_TRUE(DecodeKit(EncodeKit(KitKind::Curve, {&curve}), kit));
        const CurvePointArray& back = static_cast<const CCurverClipboard&>(*kit.objects[0]).m_arrData;
        ASSERT_EQ(back.GetSize(), curve.m_arrData.GetSize());
        for (int i = 0; i < back.GetSize(); ++i) {
            ASSERT_EQ(back[i].depth, curve.m_arrData[i].depth) << i;
            ASSERT_EQ(back[i].value, curve.m_arrData[i].value) << i;
        }
    };
    expectDecoded(own);
    own.m_arrData.Add({1e300, 0.1});  // both columns widen to doubles
    EXPECT_EQ(FirstDifference(RenderKitText({&own}), grText + "1e+300\t0.1\r\n" + '\0'), "");
    expectDecoded(own);
}

TEST(CurvePointArrayTest, ADecodedCurveKeepsEachColumnAsFloatsOnlyWhileEveryNumberIsOne)
{
    const double nan = std::nan("");
    struct Case {
        std::vector<CurvePoint> points;
        bool depthDoubles, valueDoubles;
    };
    const Case cases[] = {
        {{{1000.5, 45.25}, {1001, -999.25}}, false, false},
        {{{1000.5, 45.25}, {1001, 0.1}}, false, true},
        {{{1000.1, 45.25}, {1001, 2}}, true, false},
        {{{1000.5, nan}, {1001, 2}}, false, true},
        {{{1000.5, 1}, {HUGE_VAL, 2}}, true, false},
    };
    for (const Case& c : cases) {
        CCurverClipboard curve;
        for (const CurvePoint& p : c.points)
            curve.m_arrData.Add(p);
        DecodedKit kit;
        ASSERT_TRUE(DecodeKit(EncodeKit(KitKind::Curve, {&curve}), kit));
        const CurvePointArray& back = static_cast<const CCurverClipboard&>(*kit.objects[0]).m_arrData;
        EXPECT_EQ(back.Depths().HoldsDoubles(), c.depthDoubles) << c.points[1].value;
        EXPECT_EQ(back.Values().HoldsDoubles(), c.valueDoubles) << c.points[1].value;
        ASSERT_EQ(back.GetSize(), static_cast<int>(c.points.size()));
        for (int i = 0; i < back.GetSize(); ++i) {
            const CurvePoint a = back[i], b = c.points[static_cast<std::size_t>(i)];
            EXPECT_EQ(std::memcmp(&a.depth, &b.depth, 8), 0) << i;
            EXPECT_TRUE(std::memcmp(&a.value, &b.value, 8) == 0 || (std::isnan(a.value) && std::isnan(b.value))) << i;
        }
    }
}

// Columns joined in order hold the numbers of one column built whole, whatever their lengths
// (within a chunk, a chunk's boundary, several chunks) and kinds.
TEST(NumberColumnTest, AppendedColumnsHoldTheNumbersOfOneColumnInOrder)
{
    constexpr std::size_t K = NumberColumn::kChunk;
    struct Case {
        std::size_t first, second;
        bool doubles;  // the second holds a number that is no float
    };
    const Case cases[] = {{0, 10, false}, {10, 0, false},  {300, 5, false},      {K, K, false},
                          {K, 3 * K + 7, false}, {K + 1, 2 * K, false}, {5, 3 * K - 1, false},
                          {2 * K - 3, K + 3, false}, {2 * K + 9, 2 * K + 8, false}, {K + 100, 200, false},
                          {K + 100, K - 50, false},  {100, 300, false},        {K / 2, K + 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " + " + std::to_string(c.second));
        NumberColumn a, b, whole;
        for (std::size_t i = 0; i < c.first + c.second; ++i) {
            const double v = c.doubles && i == c.first + 1 ? 0.1 : static_cast<float>(i) * 0.5f;
            (i < c.first ? a : b).Add(v);
            whole.Add(v);
        }
        a.Append(std::move(b));
        EXPECT_EQ(b.Size(), 0u);
        EXPECT_TRUE(a.SameNumbers(whole));
        NumberColumn third;  // after a column that may end in a chunk not whole
        for (std::size_t i = 0; i < 1000; ++i) {
            third.Add(static_cast<float>(i) + 0.25f);
            whole.Add(static_cast<float>(i) + 0.25f);
        }
        a.Append(std::move(third));
        EXPECT_TRUE(a.SameNumbers(whole));
        a.Add(-1);  // the column grows on as before
        whole.Add(-1);
        EXPECT_TRUE(a.SameNumbers(whole));
    }
}

// Numbers added in runs give the column that adding them one by one gives: runs within a
// chunk and across chunks, a column of floats widened part way, a NaN, and a run after the
// column's text was made (which the run must drop).
TEST(NumberColumnTest, NumbersAddedInRunsAreThoseAddedOneByOne)
{
    constexpr std::size_t K = NumberColumn::kChunk;
    const auto number = [](std::size_t i, int kind) {
        if (kind == 1 && i < K + 5)
            return static_cast<double>(static_cast<float>(i) * 0.5f);  // floats, then doubles
        if (i % 1000 == 7)
            return std::nan("");
        return 1000.005 + static_cast<double>(i) * 0.001;
    };
    for (int kind : {0, 1}) {
        for (std::size_t run : {std::size_t(1), std::size_t(255), std::size_t(257), K - 1, K + 1, 3 * K}) {
            SCOPED_TRACE("kind " + std::to_string(kind) + ", runs of " + std::to_string(run));
            NumberColumn runs, single;
            for (std::size_t i = 0, r = 0; i < 4 * K + 3; i += run, ++r) {
                const std::size_t n = std::min(run, 4 * K + 3 - i);
                runs.AddEach(n, [&](std::size_t k) { return number(i + k, kind); });
                for (std::size_t k = 0; k < n; ++k)
                    single.Add(number(i + k, kind));
                if (r < 2) {  // the text made after the first run, and dropped by the second
                    ASSERT_EQ(runs.Rendered().chunks.size(), single.Rendered().chunks.size());
                    EXPECT_EQ(runs.Rendered().chunks.back().text, single.Rendered().chunks.back().text);
                }
            }
            ASSERT_EQ(runs.Size(), single.Size());
            EXPECT_EQ(runs.HoldsDoubles(), single.HoldsDoubles());
            EXPECT_TRUE(runs.SameNumbers(single));
            const RenderedNumbers& a = runs.Rendered();
            const RenderedNumbers& b = single.Rendered();
            ASSERT_EQ(a.chunks.size(), b.chunks.size());
            for (std::size_t c = 0; c < a.chunks.size(); ++c)
                EXPECT_EQ(a.chunks[c].text, b.chunks[c].text) << "chunk " << c;
        }
    }
}
