// Column value cache: which rows of which columns each read converts, and that the numbers it
// gives are the converter's, over a fake converter that numbers every cell by its place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "grid/ColumnValueCache.h"
#include "platform/ParallelParts.h"

using namespace vorlane;

namespace {

// Cell (column, row) holds column * 1e7 + row, plus offset; every conversion is noted.
class FakeConverter final : public ColumnConverter {
public:
    explicit FakeConverter(double offset = 0) : m_offset(offset) {}

    void ConvertRows(const int* columns, double* const* outs, std::size_t count, std::size_t first,
                     std::size_t last) const override
    {
        for (std::size_t j = 0; j < count; ++j) {
            for (std::size_t row = first; row < last; ++row)
                outs[j][row - first] = Number(columns[j], row) + m_offset;
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.push_back({std::vector<int>(columns, columns + count), first, last});
    }
    static double Number(int column, std::size_t row) { return column * 1e7 + static_cast<double>(row); }

    // The pass since the last one looked at: its columns and rows [first, last), joined over
    // its parts; no columns when nothing was converted.
    struct Pass {
        std::vector<int> columns;
        std::size_t first = 0;
        std::size_t last = 0;
    };
    Pass TakePass()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Pass pass;
        for (const Call& call : m_calls) {
            EXPECT_TRUE(pass.columns.empty() || pass.columns == call.columns) << "one pass, one set of columns";
            pass.first = pass.columns.empty() ? call.first : std::min(pass.first, call.first);
            pass.last = std::max(pass.last, call.last);
            pass.columns = call.columns;
        }
        m_calls.clear();
        return pass;
    }

private:
    struct Call {
        std::vector<int> columns;
        std::size_t first, last;
    };
    double m_offset;
    mutable std::mutex m_mutex;
    mutable std::vector<Call> m_calls;
};

constexpr std::size_t kRows = ColumnValueCache::kWindowRows + 1000;
constexpr int kColumns = 8;
// Text bytes that let the numbers of all four columns of a pass ahead take their share.
constexpr std::size_t kRoomyText = kRows * sizeof(double) * ColumnValueCache::kPassTextFraction * ColumnValueCache::kMaxColumnsPerPass;
// Text bytes too few for any pass ahead.
constexpr std::size_t kTightText = kRows * sizeof(double) * ColumnValueCache::kPassTextFraction;

class ColumnValueCacheTest : public ::testing::Test {
protected:
    // Reads the cell, checks its number and gives the pass it took.
    FakeConverter::Pass Read(int column, std::size_t row)
    {
        EXPECT_EQ(cache.Value(column, static_cast<int>(row)), FakeConverter::Number(column, row))
            << "column " << column << " row " << row;
        return fake.TakePass();
    }

    PartTeamScope scope;
    FakeConverter fake;
    ColumnValueCache cache;
};

void ExpectPass(const FakeConverter::Pass& pass, std::vector<int> columns, std::size_t first, std::size_t last)
{
    EXPECT_EQ(pass.columns, columns);
    if (pass.columns.empty())
        return;
    EXPECT_EQ(pass.first, first);
    EXPECT_EQ(pass.last, last);
}

}  // namespace

TEST_F(ColumnValueCacheTest, TheFirstColumnReadIsConvertedWholeOnceOthersInARunThenWindowsThenWhole)
{
    cache.Reset(&fake, kRows, kColumns, kTightText);
    ExpectPass(Read(0, 500), {0}, 0, kRows);
    ExpectPass(Read(0, kRows - 1), {}, 0, 0);
    ExpectPass(Read(0, 0), {}, 0, 0);

    const std::size_t run = ColumnValueCache::kFirstRunRows;
    ExpectPass(Read(3, 100), {3}, 100, 100 + run);
    ExpectPass(Read(3, 100 + run - 1), {}, 0, 0);
    ExpectPass(Read(3, 100 + run), {3}, 100 + run, 100 + run + ColumnValueCache::kWindowRows);
    ExpectPass(Read(3, kRows - 1), {3}, kRows - 1, kRows);  // a window starts at the row asked for
    ExpectPass(Read(3, 50), {3}, 0, kRows);  // read again from an earlier row: the whole column
    ExpectPass(Read(3, 99), {}, 0, 0);
}

TEST_F(ColumnValueCacheTest, TwoColumnsReadInTurnStayHeldAndAThirdTakesTheSlotAskedForLessRecently)
{
    cache.Reset(&fake, kRows, kColumns, kTightText);
    Read(0, 0);
    Read(5, 10);
    for (std::size_t row = 0; row < 200; ++row) {
        ExpectPass(Read(0, row + 10), {}, 0, 0);
        ExpectPass(Read(5, row + 10), {}, 0, 0);
    }
    ExpectPass(Read(6, 10), {6}, 10, 10 + ColumnValueCache::kFirstRunRows);  // in the slot of 0
    ExpectPass(Read(5, 11), {}, 0, 0);
    ExpectPass(Read(0, 10), {0}, 10, 10 + ColumnValueCache::kFirstRunRows);
}

// The dialogs read a value column's cells each after the depth's (column 0), a column after
// the other.
TEST_F(ColumnValueCacheTest, ColumnsReadOneAfterTheOtherAreConvertedAheadWhereTheTextHasRoom)
{
    const std::size_t run = ColumnValueCache::kFirstRunRows;
    struct Case {
        std::size_t textBytes;
        std::vector<int> along;  // the columns of column 2's second pass
    };
    for (const Case& c : {Case{kRoomyText, {2, 3, 4, 5}}, Case{kRoomyText / 2, {2, 3}}, Case{kTightText, {2}}}) {
        SCOPED_TRACE(c.textBytes);
        cache.Reset(&fake, kRows, kColumns, c.textBytes);
        ExpectPass(Read(0, 0), {0}, 0, kRows);
        ExpectPass(Read(1, 0), {1}, 0, run);
        Read(0, run);
        ExpectPass(Read(1, run), {1}, run, run + ColumnValueCache::kWindowRows);  // 1 follows no column
        Read(0, 0);
        ExpectPass(Read(2, 0), {2}, 0, run);
        Read(0, run);
        if (c.along.size() == 1) {
            ExpectPass(Read(2, run), {2}, run, run + ColumnValueCache::kWindowRows);
            continue;
        }
        ExpectPass(Read(2, run), c.along, 0, kRows);
        for (std::size_t k = 1; k < c.along.size(); ++k) {
            Read(0, 0);
            ExpectPass(Read(c.along[k], kRows - 1), {}, 0, 0);
            ExpectPass(Read(c.along[k], 0), {}, 0, 0);
        }
        Read(0, 0);
        ExpectPass(Read(c.along.back() + 1, 0), {c.along.back() + 1}, 0, run);
    }
}

TEST_F(ColumnValueCacheTest, AResetForgetsTheColumnsConvertedAhead)
{
    cache.Reset(&fake, kRows, kColumns, kRoomyText);
    Read(0, 0);
    Read(1, 0);
    Read(0, 0);
    Read(2, 0);
    Read(0, kRows - 1);
    ExpectPass(Read(2, kRows - 1), {2, 3, 4, 5}, 0, kRows);

    const FakeConverter next(0.5);  // another text's numbers
    cache.Reset(&next, kRows, kColumns, kRoomyText);
    EXPECT_EQ(cache.Value(4, 7), FakeConverter::Number(4, 7) + 0.5);
}

TEST_F(ColumnValueCacheTest, CellsOutOfRangeAreNaNAndConvertNothing)
{
    cache.Reset(&fake, kRows, kColumns, kTightText);
    const int rows = static_cast<int>(kRows);
    for (auto [column, row] : {std::pair{-1, 0}, {kColumns, 0}, {0, -1}, {0, rows}, {3, rows}, {3, -5}}) {
        EXPECT_TRUE(std::isnan(cache.Value(column, row))) << column << ", " << row;
        ExpectPass(fake.TakePass(), {}, 0, 0);
    }
    cache.Reset(nullptr, 0, 0, 0);
    EXPECT_TRUE(std::isnan(cache.Value(0, 0)));
}
