// LasCells: a data cell's number, with its decimal comma.
#include "grid/LasCells.h"

#include <cstring>
#include <string>

#include "grid/CellNumber.h"
#include "text/LasHeader.h"

namespace vorlane {

double LasCellNumber(const char* cell)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    const char* first = cell;
    const char* last = cell + std::strlen(cell);
    while (first != last && blank(*first))
        ++first;
    while (last != first && blank(last[-1]))
        --last;
    if (const char* comma = LasDecimalComma(first, last)) {
        std::string point(first, last);
        point[static_cast<std::size_t>(comma - first)] = '.';
        return WholeCellNumber(point.data(), point.data() + point.size());
    }
    return WholeCellNumber(first, last);
}

}  // namespace vorlane
