// ColumnMap: the grid columns a paste dialog's user named, in the order they were added.
#include "text/NameList.h"

namespace vorlane {

int ColumnMap::Add(int column, const CString& name)
{
    CString copy(name);  // name may be an entry of this map, which growing moves
    const int i = GetSize();
    SetSize(i + 1);
    ColumnMapEntry& entry = ElementAt(i);
    entry.nColumn = column;
    entry.strName = std::move(copy);
    return i;
}

}  // namespace vorlane
