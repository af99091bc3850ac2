// CPasteDialog: what the three paste dialogs share — depth range, start row, the grid, and
// the OK that builds one kit object per named column.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/DialogIds.h"
#include "grid/CTextParseGrid.h"
#include "kit/CClipBoadBase.h"
#include "kit/CClipboardKit.h"
#include "kit/KitFormat.h"
#include "platform/CDialog.h"
#include "platform/ParallelParts.h"
#include "text/NameList.h"

namespace vorlane {

class CPasteDialog : public CDialog {
public:
    // The number of objects the confirmed dialog added to its collection.
    int GetMappedCount() const { return m_columnMap.GetSize(); }

    // What the file's header says beyond its names, set before DoModal: its own depth
    // column (a LAS file's index curve), looked up in place of the depth words, and the
    // depths it states (LAS STRT and STOP, forward-text STDEP and ENDEP), which the depth
    // boxes take in; the data sections of a LAS file left out, which OK names once it has
    // built the objects.
    void SetFileDepths(const CString& depthColumn, std::vector<double> depths,
                       std::vector<std::string> leftOut = {});

protected:
    // The dialog adds the objects it builds to kit, which outlives it; names are the file's
    // header names ("|"-joined, empty for none).
    CPasteDialog(unsigned templateId, CClipboardKit& kit, const char* names = "")
        : CDialog(templateId), m_strNames(names), m_kit(kit) {}

    // OK: validate, find the key columns (one not found: a message names the column it
    // needs, or says that the file has no data rows, and the dialog stays open), prepare the
    // rows, map the other named columns, build one object for each under the wait cursor and
    // add it to the collection, end.
    void OnOK() override;

    // The columns every object is read against (depth; top and bottom), in order, up to the
    // first that has no column. False then, with what that column holds and the name it
    // needs ("深度" and "DEPTH"; "顶深" and "顶深"). The curve and discrete dialogs' key is
    // the depth column: the file's own (a LAS index), else the column named by the first of
    // the depth words that one of the header names equals or starts with.
    virtual bool FindKeyColumns(std::vector<long>& keys, CString& role, CString& name);
    // The depth the range test compares: the discrete and text dialogs narrow it to float.
    virtual double RangeDepth(double depth) const { return depth; }
    // Before the objects are built, from firstRow on: false (after saying why) keeps the
    // dialog open; by default, a file without data rows says so, also when its depth column
    // is named, and the rows whose depth cell holds no number are counted. After them: what
    // they left out, said once (by default, how many rows had no depth).
    virtual bool PrepareRows(const std::vector<long>& keys, long firstRow);
    virtual void ReportRows();
    // After the grid has taken in the text: names the columns the file's header names.
    virtual void PreselectColumns() {}
    // Builds the object of every named column from firstRow on, in the map's order, and adds
    // each to the collection (AddObject).
    virtual void BuildObjects(const std::vector<long>& keys, long firstRow) = 0;
    void AddObject(std::unique_ptr<CClipBoadBase> object) { m_kit.Add(object.release()); }
    // The rows from firstRow on whose depth in the key column (as RangeDepth gives it) lies in
    // the depth range: their count.
    long CountRowsInRange(long keyColumn, long firstRow);
    // The same rows in order, a band of rows at a time: take(depths, values, kept) with the
    // band's kept rows' depths (as RangeDepth gives them) and, for the j-th named column of the
    // map, values[j][i] the number of its cell in kept row i (the grid's GetCellValue).
    template <class Take>
    void ForBandsInRange(long keyColumn, long firstRow, Take&& take);
    // The parts that put a band's numbers of that many columns and rows into their objects
    // side by side: a column each at most, and one (no thread) for little work.
    static int ColumnParts(std::size_t columns, std::size_t rows);

    // Fills the grid: colour, offered names, the clipboard text, the names the header gives.
    // Then the start row of a LAS file's data, and depth boxes that take in every depth of
    // the first key column (as the range test sees it) and the header's depths, so that OK
    // alone imports every row.
    void FillGrid(const char* nameList);
    // The exchange of the discrete and text dialogs: end depth, start row, grid, start depth.
    void ExchangeRangeRowAndGrid(CDataExchange* pDX);
    void ExchangeEndDepth(CDataExchange* pDX);
    void ExchangeStartDepth(CDataExchange* pDX);
    // Whether a cell of the row holds a text: a row of empty cells (a line of delimiters
    // alone) holds nothing to lose.
    bool HoldsCell(long row);

    CString m_strNames;
    ColumnMap m_columnMap;
    double m_dEndDepth = 8000.0;
    CString m_strStartRow = "1";
    double m_dStartDepth = 0.0;
    CTextParseGrid m_grid;

private:
    void TakeInFileDepths();
    // Whether a cell of the column holds a number.
    bool HoldsNumber(long column);
    // Whether a row holds a number: a file of names and units alone has no data row.
    bool HasDataRow();
    // The rows from firstRow on whose cell of the column holds no number, of those that hold
    // a cell at all.
    std::size_t RowsWithoutNumber(long column, long firstRow);

    CClipboardKit& m_kit;
    CString m_strDepthColumn;
    std::vector<double> m_fileDepths;
    std::vector<std::string> m_leftOut;
    std::size_t m_nRowsWithoutDepth = 0;
    // The rows without a depth that filling the grid counted, and for which depth column
    // and start row.
    struct RowCount {
        long column = -1;
        long firstRow = -1;
        std::size_t rows = 0;
    } m_counted;
};

// The grid's pale yellow.
constexpr long kGridColor = 0xE6FFFF;

// The first of the words, in order, that one of the header names ("|"-joined) equals or
// starts with, ASCII case ignored ("DEPTH_M" takes "DEPTH", "TVDEPTH" does not); else "深度".
CString DepthColumnName(const CString& names, std::initializer_list<const char*> words);

// A depth in the range, bounds included; a depth that is not a number is not.
inline bool InDepthRange(double depth, double start, double end)
{
    return depth >= start && depth <= end;
}

// A value cell's number as the kit takes it: the kit's null for a cell that holds none
// (empty, missing, or not wholly a number).
inline double ValueOrNull(double value)
{
    return std::isnan(value) ? kKitNullValue : value;
}

template <class Take>
void CPasteDialog::ForBandsInRange(long keyColumn, long firstRow, Take&& take)
{
    // a band's numbers take 512 KB for each processor its conversion can use side by side,
    // 2 MB at most (a band is held beside everything the import holds at its peak)
    constexpr std::size_t kPartNumbers = 1 << 16;
    constexpr std::size_t kLeastBandRows = 64;
    const std::size_t bandNumbers = kPartNumbers * static_cast<std::size_t>(PartsFor(4 * kPartNumbers, kPartNumbers));
    std::vector<int> columns;
    for (int i = 0; i < m_columnMap.GetSize(); ++i)
        columns.push_back(m_columnMap[i].nColumn);
    const std::size_t count = columns.size();
    const long rows = m_grid.RowCount();
    if (count == 0 || firstRow >= rows)
        return;
    const std::size_t band = std::max(kLeastBandRows, bandNumbers / count);
    std::vector<double> numbers(band * count);
    std::vector<double*> values(count);
    for (std::size_t j = 0; j < count; ++j)
        values[j] = numbers.data() + j * band;
    std::vector<double> depths(band);
    std::vector<std::uint32_t> kept(band);  // the band's rows in range, from its first
    for (long r = firstRow; r < rows;) {
        const std::size_t n = std::min(band, static_cast<std::size_t>(rows - r));
        std::size_t k = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double depth = RangeDepth(m_grid.GetCellValue(keyColumn, r + static_cast<long>(i)));
            if (!InDepthRange(depth, m_dStartDepth, m_dEndDepth))
                continue;
            depths[k] = depth;
            kept[k++] = static_cast<std::uint32_t>(i);
        }
        if (k > 0) {
            const std::size_t from = kept[0], span = kept[k - 1] + 1 - from;
            m_grid.GetCellValues(columns.data(), count, r + static_cast<long>(from), span, values.data());
            if (k != span) {  // the kept rows' numbers moved up, in order
                for (double* column : values) {
                    for (std::size_t i = 0; i < k; ++i)
                        column[i] = column[kept[i] - from];
                }
            }
            take(static_cast<const double*>(depths.data()), static_cast<const double* const*>(values.data()), k);
        }
        r += static_cast<long>(n);
    }
}

}  // namespace vorlane
