// CTextPasteDlg: the modal "粘贴 ASCII 文本数据" dialog that maps grid columns to text layers.
#pragma once

#include <string>
#include <vector>

#include "dialogs/CPasteDialog.h"

namespace vorlane {

class CTextPasteDlg : public CPasteDialog {
public:
    enum { IDD = IDD_TEXT_PASTE };
    // The text layers go to kit.
    explicit CTextPasteDlg(CClipboardKit& kit) : CPasteDialog(IDD, kit) {}

    // What the file's header names, set before DoModal: the grid columns to come up named
    // ("顶深", "底深" and the text columns under their own names) and the grid row of the
    // first data line, where the start row starts; the data set a LAS file's grid shows
    // ("TOPS"; empty: the grid's own choice).
    void SetHeaderColumns(std::vector<ColumnMapEntry> columns, long dataRow, std::string lasDataSet = {});

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void PreselectColumns() override;
    // The top column is needed; without a bottom column each row ends at the next top.
    bool FindKeyColumns(std::vector<long>& keys, CString& role, CString& name) override;
    bool PrepareRows(const std::vector<long>& keys, long firstRow) override;
    void ReportRows() override;
    double RangeDepth(double depth) const override { return static_cast<float>(depth); }
    void BuildObjects(const std::vector<long>& keys, long firstRow) override;

private:
    // The layer of one named column.
    std::unique_ptr<CClipBoadBase> BuildObject(const ColumnMapEntry& column, const std::vector<long>& keys,
                                               long firstRow);
    long NextNamedColumn(long column, const std::vector<long>& keys) const;
    // Where a row of a text aligned with blanks holds more words in a text column left of
    // the top column than the header has cells there ("Upper Ness   1250" under "Formation
    // Top"): the number of cells that the columns right of that text column stand further
    // right in it; 0 for any other row.
    long WordsShift(const std::vector<long>& keys, long row);
    long ShiftedColumn(long column, std::size_t i) const;

    std::vector<ColumnMapEntry> m_headerColumns;
    long m_nDataRow = -1;
    std::string m_strLasDataSet;
    // From the start row on: each row's top and bottom (its own, or the next row's top when
    // it has none, the end depth for the last), the rows left out for a bottom not below
    // the top, and whether a bottom came from a next top.
    std::vector<float> m_tops;
    std::vector<float> m_bottoms;
    // Each row's cells shift (WordsShift) for the columns right of m_nShiftFrom, the named
    // text column nearest left of the top column (-1: none); the last named column.
    std::vector<long> m_shifts;
    long m_nShiftFrom = -1;
    long m_nLastNamed = -1;
    int m_nLeftOut = 0;
    std::size_t m_nWithoutTop = 0;  // rows from the start row on whose top holds no number
    bool m_bTopsOnly = false;
};

}  // namespace vorlane
