// Shortest round-trip decimal text of numbers: a double that is exactly a float in its float form.
#pragma once

namespace vorlane {

// The longest text either function writes, with room to spare.
constexpr int kShortestNumberMax = 32;

// Writes the shortest decimal form that reads back as the same float (std::to_chars's text:
// fixed or scientific, whichever is shorter) at out; returns the end. Not terminated; out
// must have room for kShortestNumberMax bytes.
char* WriteShortest(char* out, float v);

// A double that is exactly a single-precision float is written in its shortest float form
// (the float 45.2 as "45.2"), any other double in its shortest double form.
char* WriteShortest(char* out, double v);

}  // namespace vorlane
