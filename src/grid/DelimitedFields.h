// DelimitedFields: the numbers and names of comma- and tab-separated lines (their fields:
// FieldReader), and the test that tells such a text from one aligned with blanks.
#pragma once

#include <string>

#include "text/FieldReader.h"
#include "text/NameList.h"

namespace vorlane {

// The field's number when the whole text of it is one; NaN otherwise (an empty field too).
double FieldNumber(const DelimitedField& field);

// The number of delimiters outside quotes in [first, last).
int CountDelimiters(const char* first, const char* last, char delimiter);

// Whether a field of the line (split at delimiter, or at blanks and commas when there is
// none) is wholly a number.
bool HoldsNumber(const char* first, const char* last, char delimiter);

// Appends the texts of the line's fields to out (empty fields included).
void SplitFields(const char* line, char delimiter, NameList& out);

// A header line's names: its fields in a delimited text, else its tokens (SplitTokens).
void SplitNames(const char* line, char delimiter, NameList& out);

// Decides, from a header line and the visible lines after it, whether a text is delimited:
// by commas when the header holds a comma outside quotes, else by tabs when it holds a
// tab, when every line after it holds as many delimiters. The first line after the header
// may be a units row (a row without numbers) with any count. At least one line after the
// header is needed; at most kLines are looked at.
class DelimiterProbe {
public:
    static constexpr int kLines = 100;

    DelimiterProbe(const char* first, const char* last);

    // The next visible line after the header; false once the decision is made.
    bool Feed(const char* first, const char* last);
    // ',' or '\t' when the text is delimited, else kNoDelimiter.
    char Delimiter() const;
    // The delimiter the header line holds, whatever the lines after it hold.
    char Candidate() const { return m_delimiter; }

private:
    char m_delimiter = kNoDelimiter;
    int m_count = 0;
    int m_lines = 0;
    bool m_unitsRow = false;
    bool m_failed = false;
};

// The same decision over a text's lines: the header line [first, last), then the lines of
// [rest, end) (ended by LF or CR LF; blank ones skipped).
char DecideDelimiter(const char* first, const char* last, const char* rest, const char* end);

}  // namespace vorlane
