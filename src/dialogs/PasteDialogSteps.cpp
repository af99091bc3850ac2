// The shared steps of the paste dialogs.
#include "dialogs/PasteDialogSteps.h"

#include "text/DefaultColumnLists.h"
#include "text/Number.h"

namespace vorlane {

// Sets up a paste dialog's grid and turns names and text into the depth word, the start row and
// the column map. FillGrid has to come before MapNamedColumns, which walks the columns the grid
// has at that moment.
void FillGrid(CTextParseGrid& grid, const char* nameList)
{
    grid.SetGridColor(kGridColor);
    grid.SetNameList(nameList);
    grid.PasteText();
}

CString DepthColumnName(const CString& names, std::initializer_list<const char*> words)
{
    for (const char* word : words) {
        // The order of words decides, not their order in names: "A", "B" looked up in "B,A" gives
        // "A".
        if (names.Find(word) >= 0)
            return word;
    }
    return kDepthColumnName;
}

long StartRow(const CString& text)
{
    const long row = AtoL(text.c_str());
    return row < 0 ? 0 : row;
}

void MapNamedColumns(CTextParseGrid& grid, std::initializer_list<long> keyColumns, ColumnMap& map)
{
    const long columns = grid.ColCount();
    for (long i = 0; i < columns; ++i) {
        bool key = false;
        for (long k : keyColumns)
            key = key || k == i;
        if (key)
            continue;
        const CString name = grid.GetColumnName(i, false);
        if (!name.IsEmpty())
            map.Add(static_cast<int>(i), name);
    }
}

}  // namespace vorlane
