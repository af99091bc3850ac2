// LasCells: a data cell's number, with the decimal comma of data split at blanks.
#include "grid/LasCells.h"

#include <cmath>
#include <limits>
#include <string>

#include "grid/CellNumber.h"

namespace vorlane {

// Narrows the cell to the bytes between its blanks, then leaves the verdict to WholeCellNumber; a
// cell of blanks alone reaches it as an empty range.
double LasCellNumber(const char* cell, LasDelimiter delimiter)
{
    const char* first = cell;
    const char* last = cell + std::strlen(cell);
    while (first != last && IsLasBlank(*first))
        ++first;
    while (last != first && IsLasBlank(last[-1]))
        --last;
    if (delimiter == LasDelimiter::Blanks) {
        const char* comma = static_cast<const char*>(std::memchr(first, ',', static_cast<std::size_t>(last - first)));
        // "1,234" passes and reads as 1.234, while "1,234,567" and "1,234.5" fail the test and are
        // judged with their commas in place.
        if (comma && !std::memchr(comma + 1, ',', static_cast<std::size_t>(last - comma - 1)) &&
            !std::memchr(first, '.', static_cast<std::size_t>(last - first))) {
            // The point goes into a copy, so the grid's text still shows the comma.
            std::string point(first, last);
            point[static_cast<std::size_t>(comma - first)] = '.';
            return WholeCellNumber(point.data(), point.data() + point.size());
        }
    }
    return WholeCellNumber(first, last);
}

}  // namespace vorlane
