// LasCells: a data cell's number, with the decimal comma of data split at blanks.
#include "grid/LasCells.h"

#include <cstring>
#include <string>

#include "grid/CellNumber.h"

namespace vorlane {

double LasCellNumber(const char* cell, LasDelimiter delimiter)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    const char* first = cell;
    const char* last = cell + std::strlen(cell);
    while (first != last && blank(*first))
        ++first;
    while (last != first && blank(last[-1]))
        --last;
    if (const char* comma = LasDecimalComma(first, last, delimiter)) {
        std::string point(first, last);
        point[static_cast<std::size_t>(comma - first)] = '.';
        return WholeCellNumber(point.data(), point.data() + point.size());
    }
    return WholeCellNumber(first, last);
}

}  // namespace vorlane
