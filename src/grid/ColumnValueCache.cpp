// ColumnValueCache: which rows of a column are converted when, and the conversions in parts.
#include "grid/ColumnValueCache.h"

#include <algorithm>
#include <limits>

#include "platform/ParallelParts.h"

namespace vorlane {

void ColumnValueCache::Slot::MakeRoom(std::size_t n)
{
    if (room >= n)
        return;
    values.reset();
    room = 0;
    values.reset(new double[n]);
    room = n;
}

void ColumnValueCache::Reset(const ColumnConverter* converter, std::size_t rows, int columns, std::size_t textBytes)
{
    m_converter = converter;
    m_rows = converter ? rows : 0;
    m_columns = converter ? columns : 0;
    m_textBytes = textBytes;
    for (Slot& slot : m_slots)
        slot = Slot();
    m_ahead.clear();
    m_columnRead = false;
}

double ColumnValueCache::ConvertedValue(int column, int row)
{
    const auto at = static_cast<std::size_t>(row);
    if (row < 0 || at >= m_rows || column < 0 || column >= m_columns)
        return std::numeric_limits<double>::quiet_NaN();
    Slot& slot = SlotOf(column);
    ConvertFor(column, slot, at);
    return slot.values[at - slot.first];
}

ColumnValueCache::Slot& ColumnValueCache::SlotOf(int column)
{
    Slot& recent = m_slots[m_recent];
    if (recent.column == column)
        return recent;
    m_recent ^= 1;  // the other one: asked for now, or the one asked for less recently
    Slot& other = m_slots[m_recent];
    if (other.column != column && !TakeConvertedAhead(column, other)) {
        other.previous = other.column;
        other.column = column;
        other.whole = !m_columnRead;
        m_columnRead = true;
        other.first = 0;
        other.size = 0;
    }
    return other;
}

// A column read on past its window gets the next window; one read again from an earlier
// row, or the first column read, gets every row; a column just asked for gets a short run,
// so that cells asked for here and there cost no window each.
void ColumnValueCache::ConvertFor(int column, Slot& slot, std::size_t row)
{
    if (row - slot.first < slot.size)
        return;
    if (slot.whole || (row < slot.first && slot.size > 0)) {
        slot.whole = true;
        ConvertRun(column, slot, 0, m_rows);
        return;
    }
    if (slot.size > 0 && ConvertColumnsAhead(column, slot))
        return;
    const std::size_t run = slot.size > 0 ? kWindowRows : kFirstRunRows;
    ConvertRun(column, slot, row, std::min(run, m_rows - row));
}

bool ColumnValueCache::TakeConvertedAhead(int column, Slot& slot)
{
    for (auto ahead = m_ahead.begin(); ahead != m_ahead.end(); ++ahead) {
        if (ahead->column != column)
            continue;
        const int previous = slot.column;
        slot = std::move(*ahead);
        slot.previous = previous;
        m_ahead.erase(ahead);
        return true;
    }
    return false;
}

// The column and the columns after it that no slot holds, as many as the memory share allows.
bool ColumnValueCache::ConvertColumnsAhead(int column, Slot& slot)
{
    const std::size_t fit = std::min(kMaxColumnsPerPass, m_textBytes / kPassTextFraction / (m_rows * sizeof(double)));
    if (slot.previous != column - 1 || fit < 2)
        return false;
    int columns[kMaxColumnsPerPass] = {column};
    std::size_t count = 1;
    for (int c = column + 1; c < m_columns && count < fit; ++c) {
        if (m_slots[0].column != c && m_slots[1].column != c)
            columns[count++] = c;
    }
    if (count < 2)
        return false;
    m_ahead.clear();
    slot.size = 0;
    slot.whole = true;
    slot.first = 0;
    slot.MakeRoom(m_rows);
    double* outs[kMaxColumnsPerPass] = {slot.values.get()};
    m_ahead.resize(count - 1);
    for (std::size_t j = 1; j < count; ++j) {
        Slot& ahead = m_ahead[j - 1];
        ahead.column = columns[j];
        ahead.whole = true;
        ahead.MakeRoom(m_rows);
        outs[j] = ahead.values.get();
    }
    ConvertInParts(columns, outs, count, 0, m_rows);
    slot.size = m_rows;
    for (Slot& ahead : m_ahead)
        ahead.size = m_rows;
    return true;
}

// The room is kept from window to window; new room is left unfilled, so that the parts that
// convert into it are the first to touch it, side by side.
void ColumnValueCache::ConvertRun(int column, Slot& slot, std::size_t first, std::size_t count)
{
    slot.size = 0;
    if (slot.room < count)
        slot.MakeRoom(slot.whole ? count : std::max(count, std::min(kWindowRows, m_rows)));
    slot.first = first;
    double* const out = slot.values.get();
    ConvertInParts(&column, &out, 1, first, count);
    slot.size = count;
}

void ColumnValueCache::Values(const int* columns, std::size_t count, std::size_t first, std::size_t rows,
                              double* const* outs) const
{
    const std::size_t inside = first < m_rows ? std::min(rows, m_rows - first) : 0;
    for (std::size_t j = 0; j < count; ++j)
        std::fill(outs[j] + inside, outs[j] + rows, std::numeric_limits<double>::quiet_NaN());
    if (inside == 0 || count == 0)
        return;
    const int parts = PartsFor(inside * count, kRowsPerPart);
    RunParts(parts, [&](int part) {
        const std::size_t from = inside * static_cast<std::size_t>(part) / static_cast<std::size_t>(parts);
        const std::size_t to = inside * static_cast<std::size_t>(part + 1) / static_cast<std::size_t>(parts);
        std::vector<double*> partOuts(outs, outs + count);
        for (double*& out : partOuts)
            out += from;
        m_converter->ConvertRows(columns, partOuts.data(), count, first + from, first + to);
    });
}

void ColumnValueCache::ConvertInParts(const int* columns, double* const* outs, std::size_t count,
                                      std::size_t first, std::size_t rows) const
{
    const int parts = PartsFor(rows, kRowsPerPart);
    RunParts(parts, [&](int part) {
        const std::size_t from = rows * static_cast<std::size_t>(part) / static_cast<std::size_t>(parts);
        const std::size_t to = rows * static_cast<std::size_t>(part + 1) / static_cast<std::size_t>(parts);
        double* partOuts[kMaxColumnsPerPass];
        for (std::size_t j = 0; j < count; ++j)
            partOuts[j] = outs[j] + from;
        m_converter->ConvertRows(columns, partOuts, count, first + from, first + to);
    });
}

}  // namespace vorlane
