// LeftOutRows: what an import tells the user about the rows of a file it did not import.
#pragma once

#include <cstddef>

#include "platform/CString.h"

namespace vorlane {

// Rows (rows > 0) whose depth (depth: the column's name, "顶深" for a layer's top) holds no
// number: a word, an empty depth, or a line aligned with blanks among delimited ones, which
// the delimiter does not part into cells.
CString RowsWithoutDepthMessage(std::size_t rows, const char* depth = "深度");

}  // namespace vorlane
