// Number conversion with C atof and atol semantics in the "C" locale, whatever the process locale.
#pragma once

#include <cstddef>

namespace vorlane {

// The number rule of every import: leading white space, an optional sign, decimal digits
// with an optional point (at least one digit), an optional exponent; the first byte that
// cannot continue the number ends it. Nothing else is a number: no "inf", "nan" or
// hexadecimal form. Values are those of the C library's strtod on the same decimal text.

// The number that starts [first, last), or 0 when none can be read there.
double AtoF(const char* text);
// The same over a byte range that need not be zero-terminated.
double AtoF(const char* first, const char* last);

// The number that starts [first, last) into value, and the end of its text; nullptr (value
// untouched) when no number can be read there.
const char* ReadNumber(const char* first, const char* last, double& value);

// The number that starts [first, last), or none when no number can be read there.
double AtoFOr(const char* first, const char* last, double none);

// True when a number can be read at the start of [first, last): after blanks and a sign,
// a digit, or a point followed by a digit.
bool StartsWithNumber(const char* first, const char* last);

// The value of [first, last) when the whole range is one finite decimal number: an optional
// sign, then the number rule's digits, point and exponent, and nothing else (no blanks).
bool WholeDecimal(const char* first, const char* last, double& value);

// As atol: leading white space, sign, decimal digits; 0 when there is none.
long AtoL(const char* text);
// The same over a byte range that need not be zero-terminated.
long AtoL(const char* first, const char* last);

}  // namespace vorlane
