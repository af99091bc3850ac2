// CellNumber: a grid cell's number, when the whole cell is one.
#pragma once

namespace vorlane {

// The number that AtoF reads from [first, last) when it reads every byte of it (leading
// blanks allowed); NaN when the range is empty or holds anything more, "inf", "nan" and
// hexadecimal forms included, which are no numbers. Every NaN result is the one quiet NaN.
double WholeCellNumber(const char* first, const char* last);

// The same for the cell that starts at first and runs to the next tab, space, comma or
// zero byte, or to end; found without a scan for the cell's end in the common case.
double CellNumberAt(const char* first, const char* end);

}  // namespace vorlane
