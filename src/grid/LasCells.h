// LasCells: the number a LAS file's data cell holds.
#pragma once

#include "text/LasHeader.h"

namespace vorlane {

// The number of a zero-terminated data cell when, blanks around it aside, the whole cell is
// one (the grid's number rule); NaN otherwise. Split at blanks, a cell with one comma and
// no point has the comma as its decimal mark ("123,42" is 123.42).
double LasCellNumber(const char* cell, LasDelimiter delimiter);

}  // namespace vorlane
