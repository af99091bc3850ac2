// Fuzz target: the grid's paste and cell reads. The first byte picks the names offered, the
// rest is the clipboard text. Every cell read agrees with its text; names come from the list.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "grid/CellNumber.h"
#include "grid/DecimalMarks.h"
#include "grid/TextParseGridModel.h"
#include "kit/KitFormat.h"
#include "platform/headless/Headless.h"
#include "text/DefaultColumnLists.h"
#include "text/LasHeader.h"

using namespace vorlane;
using namespace vorlane::fuzz;

namespace {

constexpr int kMaxRows = 200;
constexpr int kMaxColumns = 64;

// Names offered: none, a default list, or the words of the text's first line.
std::string NameList(unsigned char pick, const std::string& text)
{
    switch (pick % 4) {
    case 0: return std::string();
    case 1: return kCurveDefaultList;
    case 2: return kTextLayerColumnList;
    default: {
        std::string list = text.substr(0, std::min(text.find('\n'), std::size_t(200)));
        std::replace(list.begin(), list.end(), ' ', '|');
        std::replace(list.begin(), list.end(), '\t', '|');
        std::replace(list.begin(), list.end(), ',', '|');
        return list;
    }
    }
}

// The value of a cell agrees with the whole-cell test of its text: the number when the text
// is one, else no number (NaN) or the kit's null value. A LAS text's cells follow the LAS
// rules (blanks around a field, a decimal comma, the file's NULL value) and are left out. A
// comma in a delimited export's cell is its decimal mark or groups thousands, as the file's
// evidence says.
double CheckCell(const TextParseGridModel& grid, int c, int r, bool las, const std::string& shown)
{
    const std::string text = grid.CellText(c, r);
    FUZZ_CHECK(text.find('\n') == std::string::npos && text.find('\0') == std::string::npos, shown);
    const double v = grid.GetCellValue(c, r);
    if (las)
        return v;
    if (text.find(',') != std::string::npos) {
        const char* const first = text.data();
        const char* const last = first + text.size();
        FUZZ_CHECK(std::isnan(v) || SameNumber(v, MarkedNumber(first, last, false)) ||
                       SameNumber(v, MarkedNumber(first, last, true)),
                   shown + "\n  cell: " + Shown(text));
        return v;
    }
    const double want = WholeCellNumber(text.data(), text.data() + text.size());
    if (!std::isnan(want))
        FUZZ_CHECK(SameNumber(v, want), shown + "\n  cell: " + Shown(text));
    else
        FUZZ_CHECK(std::isnan(v) || v == kKitNullValue, shown + "\n  cell: " + Shown(text));
    return v;
}

}  // namespace

VORLANE_FUZZ_TARGET(65536, kFirstByteChooses)
{
    const std::string& text = input.bytes;
    const std::string& shown = input.shown;
    const std::string list = NameList(input.Choice(), text);

    TextParseGridModel grid;
    grid.SetNameList(list.c_str());
    headless::PutClipboardText(text);
    FUZZ_CHECK(grid.PasteText(), shown);

    const bool las = IsLasText(text.data(), text.data() + text.size());
    const int rows = grid.RowCount();
    const int cols = grid.ColCount();
    // A row per line; a wrapped LAS text can make a row of each value of a line.
    std::size_t rowEnds = 0;
    for (char ch : text)
        rowEnds += ch == '\n' || ch == '\r' || (las && (ch == ' ' || ch == '\t' || ch == ','));
    FUZZ_CHECK(rows >= 0 && cols >= 0 && static_cast<std::size_t>(rows) <= rowEnds + 1, shown);

    // Column by column, then row by row (the value cache keeps two columns: this evicts);
    // both give the same values.
    const int rowsRead = std::min(rows, kMaxRows);
    const int colsRead = std::min(cols, kMaxColumns);
    std::vector<double> values(static_cast<std::size_t>(rowsRead * colsRead));
    for (int c = 0; c < colsRead; ++c) {
        for (int r = 0; r < rowsRead; ++r)
            values[static_cast<std::size_t>(r * colsRead + c)] = CheckCell(grid, c, r, las, shown);
    }
    for (int r = rowsRead - 1; r >= 0; --r) {
        for (int c = 0; c < colsRead; ++c)
            FUZZ_CHECK(SameNumber(CheckCell(grid, c, r, las, shown), values[static_cast<std::size_t>(r * colsRead + c)]), shown);
    }

    // Outside the cells: no text, no number.
    FUZZ_CHECK(grid.CellText(cols, 0).empty() && grid.CellText(0, rows).empty() && grid.CellText(-1, 0).empty(), shown);
    FUZZ_CHECK(std::isnan(grid.GetCellValue(-1, 0)) && std::isnan(grid.GetCellValue(0, rows)) &&
                   std::isnan(grid.GetCellValue(cols, 0)),
               shown);

    // A pre-selected name is an offered one, and FindColumn finds a column of that name.
    const std::vector<std::string> offered = grid.OfferedNames();
    for (int c = 0; c < cols; ++c) {
        const std::string name = grid.GetColumnName(c, false);
        if (name.empty())
            continue;
        FUZZ_CHECK(std::find(offered.begin(), offered.end(), name) != offered.end(), shown + "\n  name: " + Shown(name));
        const int found = grid.FindColumn(name.c_str(), false);
        FUZZ_CHECK(found >= 0 && found <= c && grid.GetColumnName(found, false) == name, shown);
    }

    // The same text pasted again gives the same grid.
    headless::PutClipboardText(text);
    FUZZ_CHECK(grid.PasteText() && grid.RowCount() == rows && grid.ColCount() == cols, shown);
}
