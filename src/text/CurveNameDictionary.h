// The curve-name dictionary: the column names a paste dialog offers when the file names none.
//
// The dictionary is a text file whose folder is the value "METHOD FILE LOCATION" of the
// machine key "SOFTWARE\Dravik\Tovrandelmire\2.00"; the file name is appended to the value
// as it stands (the value ends with a backslash). Every line that holds a prefix gives the
// names that follow its first occurrence, split at tabs, spaces and commas.
#pragma once

#include "platform/CString.h"

namespace vorlane {

constexpr char kCurveNamePrefix[] = "CURVE_LETTER:";
constexpr char kDiscreteNamePrefix[] = "DISCRETE_LETTER:";

// "深度" and then "|" and each name of the dictionary with that prefix, in file order; the
// default list when the key, the file or any such name is missing. A read error of an
// opened dictionary leaves as the framework's file exception.
CString BuildColumnNameList(const char* prefix, const char* defaultList);

}  // namespace vorlane
