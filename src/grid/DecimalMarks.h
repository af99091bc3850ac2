// DecimalMarks: numbers of delimited exports whose decimal mark is a comma or whose digits
// are grouped by thousands, and the evidence a file's numbers give of which it uses.
#pragma once

#include <string>

namespace vorlane {

// What a file's number cells tell of their marks. A cell that can be read one way only
// tells: "45.2" and "1,234.5" a point as the decimal mark, "1,234,567" commas grouping
// thousands (so a point as the decimal mark), "45,2", "1200,500" and "1.234,5" a comma as
// the decimal mark. "1,234" (one comma before three digits, one to three digits before it)
// tells nothing.
struct MarkEvidence {
    bool point = false;
    bool comma = false;

    void Note(const char* first, const char* last);
    // Whether a comma that could be either groups thousands: only when the file shows the
    // point as its decimal mark and never the comma.
    bool CommaGroups() const { return point && !comma; }
};

// The number of [first, last) when, blanks around it aside, the whole range is one under
// the number rule once its marks are read: of a comma and a point, the last one is the
// decimal mark (once) and the other groups the digits before it by thousands (one to three
// digits, then threes); a lone comma is the decimal mark unless it could group thousands
// ("1,234") and commaGroups says the file's commas do; several commas and no point group
// thousands. NaN for anything else ("1,2,3", "12,34.5"). A range without a comma is read
// by the number rule alone.
double MarkedNumber(const char* first, const char* last, bool commaGroups);

// The text of a number written with a comma, as MarkedNumber reads it, in the number rule's
// own form: the decimal mark a point and no grouping marks ("1.234,5" gives "1234.5"); the
// blanks around it left out. False, text undefined, for a range without a comma or one that
// is no number.
bool MarkedNumberText(const char* first, const char* last, bool commaGroups, std::string& text);

}  // namespace vorlane
