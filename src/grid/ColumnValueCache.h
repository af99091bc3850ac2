// ColumnValueCache: the numbers of a grid's columns, converted when first asked for and held
// for the reads that follow (two columns' windows, and whole columns converted ahead of their reads).
//
// A column's numbers are held as a window of rows that moves on as the column is read on (a
// value column is read once), or as every row for the first column read after a reset (the
// dialogs' depth column, read for every object) and for a column read again from an earlier
// row. A column just asked for gets a short run first (a host may ask for a cell here and
// there). Columns read one after the other (the dialogs read them so) are converted whole,
// several in one pass over the text, where their numbers take no more than a 16th of the
// text's bytes. The converting itself is the converter's: the text layout of the grid.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace vorlane {

// Converts a text's cells to numbers for the cache.
class ColumnConverter {
public:
    // The numbers of the cells of rows [first, last) of count columns: those of columns[j]
    // into outs[j], from outs[j][0] for row first; NaN for a row without the cell. Called on
    // several threads at once, for rows apart.
    virtual void ConvertRows(const int* columns, double* const* outs, std::size_t count, std::size_t first,
                             std::size_t last) const = 0;

protected:
    ~ColumnConverter() = default;
};

class ColumnValueCache {
public:
    // A window's rows: converted in parts side by side when a column is read on past its
    // window; the short run first for a column just asked for.
    static constexpr std::size_t kWindowRows = 1 << 18;
    static constexpr std::size_t kFirstRunRows = 256;
    static constexpr std::size_t kRowsPerPart = 1 << 13;
    // The most columns converted in one pass ahead of their reads, and the share of the
    // text's bytes (one kPassTextFraction-th) their numbers may take at most.
    static constexpr std::size_t kMaxColumnsPerPass = 4;
    static constexpr std::size_t kPassTextFraction = 16;

    // Forgets every number held and converts from now on with converter, for a text of rows
    // rows, columns columns and textBytes bytes; a null converter for no text.
    void Reset(const ColumnConverter* converter, std::size_t rows, int columns, std::size_t textBytes);

    // The numbers of rows [first, first + rows) of count columns, those of columns[j] into
    // outs[j] (from outs[j][0] for row first), converted afresh and held nowhere, row after
    // row, in parts side by side when there are many cells: what Value gives for each cell.
    void Values(const int* columns, std::size_t count, std::size_t first, std::size_t rows,
                double* const* outs) const;

    // The cell's number; NaN for a row or column out of range.
    double Value(int column, int row)
    {
        // the rows a column's values hold lie within the grid: a row out of range (a negative
        // one too, as a size) is never among them
        const auto at = static_cast<std::size_t>(row);
        for (std::size_t slot = 0; slot < 2; ++slot) {
            const Slot& cached = m_slots[slot];
            if (cached.column != column)
                continue;
            m_recent = slot;
            const std::size_t i = at - cached.first;
            if (i < cached.size)
                return cached.values[i];
            break;
        }
        return ConvertedValue(column, row);
    }

private:
    // The numbers of one column: rows [first, first + size) are converted.
    struct Slot {
        int column = -1;
        int previous = -1;      // the column the slot held before
        std::size_t first = 0;  // the row of values[0]
        std::size_t size = 0;   // the rows converted
        bool whole = false;     // values holds, or is to hold, every row
        std::unique_ptr<double[]> values;  // room for `room` numbers, left unfilled until converted
        std::size_t room = 0;
        // Room for at least n numbers, unless there is: the old room is freed first, so that
        // the two are never held at once.
        void MakeRoom(std::size_t n);
    };

    // Value for a cell of a column not held or outside its rows, and for a cell out of range.
    double ConvertedValue(int column, int row);
    Slot& SlotOf(int column);
    // Makes the slot hold row: converts the rows of its run, window or column.
    void ConvertFor(int column, Slot& slot, std::size_t row);
    // Converts count rows from first into the slot, in parts side by side when there are many.
    void ConvertRun(int column, Slot& slot, std::size_t first, std::size_t count);
    // Converts rows [first, first + rows) of count columns, those of columns[j] into outs[j],
    // in parts side by side when there are many.
    void ConvertInParts(const int* columns, double* const* outs, std::size_t count, std::size_t first,
                        std::size_t rows) const;
    // For a column read on after the one before it: the column and the next ones, whole, in
    // one pass; false when memory allows no more than the one column.
    bool ConvertColumnsAhead(int column, Slot& slot);
    // Moves a column converted ahead, with another, into the slot; false when it is none.
    bool TakeConvertedAhead(int column, Slot& slot);

    const ColumnConverter* m_converter = nullptr;
    std::size_t m_rows = 0;
    int m_columns = 0;
    std::size_t m_textBytes = 0;
    // The dialogs read the depth column and one value column in turn: two slots suffice.
    std::array<Slot, 2> m_slots;
    std::vector<Slot> m_ahead;     // whole columns converted ahead, with another
    std::size_t m_recent = 0;      // the slot asked for last
    bool m_columnRead = false;     // a column was read since the reset
};

}  // namespace vorlane
