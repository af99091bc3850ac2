// Fuzz target: the number conversions against the C library held to the decimal forms the
// number rule reads, and the grid's whole-cell test against them.
#include <cmath>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "grid/CellNumber.h"
#include "text/Number.h"

using namespace vorlane;
using namespace vorlane::fuzz;

namespace {

// strtod over the longest prefix made of blanks, digits, points, signs and e: there it can
// find no infinity, NaN or hexadecimal number. consumed is how many bytes it read.
double DecimalStrtod(const std::string& s, std::size_t& consumed)
{
    const std::string prefix = s.substr(0, s.find_first_not_of(" \t\n\v\f\r0123456789.+-eE"));
    char* end = nullptr;
    const double v = std::strtod(prefix.c_str(), &end);
    consumed = static_cast<std::size_t>(end - prefix.c_str());
    return v;
}

bool EndsCell(char c)
{
    return c == '\t' || c == ' ' || c == ',' || c == '\0';
}

}  // namespace

VORLANE_FUZZ_TARGET(4096, kNoChoice)
{
    const std::string& text = input.bytes;
    const std::string& shown = input.shown;
    const char* first = text.data();
    const char* last = first + text.size();

    // The range form reads no further than its end; strtod and strtol stop at a zero byte.
    const std::string upToZero = text.substr(0, text.find('\0'));
    std::size_t consumed = 0;
    const double want = DecimalStrtod(upToZero, consumed);
    FUZZ_CHECK(SameNumber(AtoF(first, last), want), shown);
    FUZZ_CHECK(SameNumber(AtoF(text.c_str()), want), shown);
    FUZZ_CHECK(AtoL(first, last) == std::strtol(upToZero.c_str(), nullptr, 10), shown);
    FUZZ_CHECK(AtoL(text.c_str()) == std::strtol(upToZero.c_str(), nullptr, 10), shown);

    const bool number = consumed > 0;
    FUZZ_CHECK(StartsWithNumber(first, last) == number, shown);
    FUZZ_CHECK(SameNumber(AtoFOr(first, last, -999.25), number ? want : -999.25), shown);
    double read = -999.25;
    const char* end = ReadNumber(first, last, read);
    FUZZ_CHECK(number ? end == first + consumed && SameNumber(read, want) : !end && read == -999.25, shown);

    // A cell is a number when the rule reads all of it (leading blanks allowed).
    const bool whole = number && consumed == text.size();
    const double cell = WholeCellNumber(first, last);
    FUZZ_CHECK(whole ? SameNumber(cell, want) : std::isnan(cell), shown);

    // The fast form, which finds the cell's end itself, agrees with the whole-cell test.
    std::size_t cellEnd = 0;
    while (cellEnd < text.size() && !EndsCell(text[cellEnd]))
        ++cellEnd;
    FUZZ_CHECK(SameNumber(CellNumberAt(first, last), WholeCellNumber(first, first + cellEnd)), shown);
}
