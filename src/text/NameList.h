// NameList, ColumnMap and the 4-byte array: the growable lists the Parts pass around.
#pragma once

#include "text/GrowableArray.h"
#include "platform/CString.h"

namespace vorlane {

using NameList = GrowableArray<CString>;

struct ColumnMapEntry {
    int nColumn = 0;
    CString strName;
};

class ColumnMap : public GrowableArray<ColumnMapEntry> {
public:
    // Grows by one; the new last entry gets the column, then the name.
    int Add(int column, const CString& name);
    using GrowableArray<ColumnMapEntry>::Add;
};

// Growable array of 4-byte elements (32-bit values); new elements are zero.
using DWordArray = GrowableArray<unsigned int>;

}  // namespace vorlane
