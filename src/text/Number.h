// Number conversion with C atof and atol semantics in the "C" locale, whatever the process locale.
#pragma once

#include <cstddef>

namespace vorlane {

// As atof: leading white space, sign, decimal or hexadecimal digits, exponent, inf and nan;
// stops at the first byte that cannot continue the number; 0 when there is none.
double AtoF(const char* text);
// The same over a byte range that need not be zero-terminated.
double AtoF(const char* first, const char* last);

// As atol: leading white space, sign, decimal digits; 0 when there is none.
long AtoL(const char* text);
// The same over a byte range that need not be zero-terminated.
long AtoL(const char* first, const char* last);

}  // namespace vorlane
