// Shortest round-trip decimal text of floats and doubles, by std::to_chars.
#include "text/ShortestNumber.h"

#include <cfloat>
#include <charconv>
#include <cmath>

namespace vorlane {

char* WriteShortest(char* out, float v)
{
    return std::to_chars(out, out + kShortestNumberMax, v).ptr;
}

char* WriteShortest(char* out, double v)
{
    if (std::fabs(v) <= FLT_MAX) {
        const float f = static_cast<float>(v);
        if (static_cast<double>(f) == v)
            return WriteShortest(out, f);
    }
    return std::to_chars(out, out + kShortestNumberMax, v).ptr;
}

}  // namespace vorlane
