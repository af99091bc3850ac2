// SemicolonRows: a semicolon-separated export brought to the form the kit's row reader takes.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "kit/CClipBoadBase.h"
#include "kit/KitRowReader.h"

namespace vorlane {

// Whether the text is a semicolon-separated export, by the grid's delimiter decision
// (DecideFormat) over its first line that is neither blank nor a comment (its header, or its
// first row when it has none) and the lines from there on.
bool IsSemicolonText(const char* text, std::size_t size);

// The rows of a semicolon-separated text as the row reader of the shape takes them: each
// line's fields (FieldReader: outer quotes dropped, "" one quote) separated by tabs, a number
// column's field written with a comma as the number rule writes it (the decimal comma a
// point, "1.234,5" as 1234.5), every other field as it is, in quotes where the reader would
// not read it back whole (KitTextCellQuoted; an empty field before the last column as ""). A
// last text column takes the rest of its line, semicolons in it included, as it takes the
// rest of a comma-separated line; empty fields at a line's end are none. Blank lines are
// left out and comment lines ('#' or '~' first) kept as they are. Empty when no line's first
// field holds a number: the text has no row, and is the reader's as it stands.
std::string SemicolonRowsForReader(const char* text, std::size_t size, const KitRowShape& shape);

// Lets the object read the rows (SemicolonRowsForReader), frees them, and copies the object
// at once when it took them (CopyKitObjectOnce); gives what LoadText gives.
int LoadRowsAndCopyOnce(std::unique_ptr<CClipBoadBase> object, std::string rows);

}  // namespace vorlane
