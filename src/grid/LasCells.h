// LasCells: the cells of a LAS file's data lines and the number a data cell holds.
#pragma once

#include <cstring>

#include "text/LasHeader.h"

namespace vorlane {

inline bool IsLasBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\0';
}

// Splits the data line [first, last) (zero-terminated at last) into its cells and ends each
// with a zero byte written over the separator after it; calls cell(p) with each cell's
// first byte, in order. At blanks, a run of blanks separates two cells and blanks at either
// end give none. At a tab or a comma each one ends a cell, so an empty field is an empty
// cell and a text with spaces stays one cell.
template <class OnCell>
void SplitLasLine(char* first, char* last, LasDelimiter delimiter, OnCell&& cell)
{
    if (delimiter == LasDelimiter::Blanks) {
        char* p = first;
        for (;;) {
            while (p != last && IsLasBlank(*p))
                ++p;
            if (p == last)
                return;
            cell(p);
            while (p != last && !IsLasBlank(*p))
                ++p;
            if (p == last)
                return;
            *p++ = '\0';
        }
    }
    const char separator = delimiter == LasDelimiter::Tab ? '\t' : ',';
    char* p = first;
    for (;;) {
        cell(p);
        char* end = static_cast<char*>(std::memchr(p, separator, static_cast<std::size_t>(last - p)));
        if (!end)
            return;
        *end = '\0';
        p = end + 1;
    }
}

// The number of a zero-terminated data cell when, blanks around it aside, the whole cell is
// one (the grid's number rule); NaN otherwise. Split at blanks, a cell with one comma and
// no point has the comma as its decimal mark ("123,42" is 123.42).
double LasCellNumber(const char* cell, LasDelimiter delimiter);

}  // namespace vorlane
