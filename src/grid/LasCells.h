// LasCells: the number a LAS file's data cell holds.
#pragma once

namespace vorlane {

// The number of a zero-terminated data cell when, blanks around it aside, the whole cell is
// one (the grid's number rule); NaN otherwise. A cell with one comma and no point has the
// comma as its decimal mark ("123,42" is 123.42), whatever the data's delimiter.
double LasCellNumber(const char* cell);

}  // namespace vorlane
