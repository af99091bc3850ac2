// DelimitedFields: the numbers and names of comma-, semicolon- and tab-separated lines (their
// fields: FieldReader), and the test that tells such a text from one aligned with blanks.
#pragma once

#include <string>

#include "grid/DecimalMarks.h"
#include "text/FieldReader.h"
#include "text/NameList.h"

namespace vorlane {

// The field's number when the whole text of it is one; NaN otherwise (an empty field too).
double FieldNumber(const DelimitedField& field);

// How a delimited text writes its cells: its delimiter, and whether a lone comma that could
// group thousands ("1,234") does (the file's evidence, MarkEvidence).
struct DelimitedFormat {
    char delimiter = kNoDelimiter;
    bool commaGroups = false;
};

// The field's number under the text's format: a comma in a number (inside quotes in a comma
// file; anywhere in a semicolon or tab file) is read as DecimalMarks reads it. In a
// semicolon file a comma is always the decimal mark.
double FieldNumber(const DelimitedField& field, const DelimitedFormat& format);

// The number of delimiters outside quotes in [first, last).
int CountDelimiters(const char* first, const char* last, char delimiter);

// Whether a field of the line (split at delimiter, or at blanks and commas when there is
// none) is wholly a number, its commas read as the delimiter's files write them ("1200,5"
// in a semicolon file).
bool HoldsNumber(const char* first, const char* last, char delimiter);

// Appends the texts of the line's fields to out (empty fields included).
void SplitFields(const char* line, char delimiter, NameList& out);

// A header line's names: its fields in a delimited text, else its tokens (SplitTokens).
void SplitNames(const char* line, char delimiter, NameList& out);

// Decides, from a header line and the visible lines after it (at most kLines), whether a
// text is delimited, and by which of the delimiters the header holds outside quotes: ';',
// ',' and '\t', tried in this order, the first that the lines bear out. Each line tells for
// a delimiter when it holds it and no field of it looks aligned with blanks (a field, not
// quoted, whose first word is a number and that has more words: "100 3", "5 45"); it tells
// against it when a field looks so; a line of one field that does not is no evidence. The
// delimiter is borne out when at least one line tells for it and at least half of the lines
// that tell anything do. How many fields a line holds does not count: a line with missing
// trailing fields, a trailing delimiter or extra fields tells for its delimiter like any.
class DelimiterProbe {
public:
    static constexpr int kLines = 100;

    DelimiterProbe(const char* first, const char* last);

    // The next visible line after the header; false once the decision is made.
    bool Feed(const char* first, const char* last);
    // ';', ',' or '\t' when the text is delimited, else kNoDelimiter.
    char Delimiter() const { return Format().delimiter; }
    // The delimiter and, from the numbers of the lines fed, how its commas read.
    DelimitedFormat Format() const;
    // The first delimiter the header line holds, whatever the lines after it hold.
    char Candidate() const;

private:
    struct Tally {
        char delimiter = kNoDelimiter;  // none: the header does not hold it
        int for_ = 0;
        int against = 0;
        MarkEvidence evidence;
    };
    static void Tell(Tally& tally, const char* first, const char* last);

    Tally m_tallies[3];
    int m_lines = 0;
};

// The same decision over a text's lines: the header line [first, last), then the lines of
// [rest, end) (ended by LF or CR LF; blank ones skipped).
DelimitedFormat DecideFormat(const char* first, const char* last, const char* rest, const char* end);
inline char DecideDelimiter(const char* first, const char* last, const char* rest, const char* end)
{
    return DecideFormat(first, last, rest, end).delimiter;
}

}  // namespace vorlane
