// KitRowReader: the line-by-line reader behind every kind's LoadText (rows of a fixed shape).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/CString.h"

namespace vorlane {

// What a row's column holds.
enum class KitColumn : unsigned char {
    Number,        // one token that is wholly a decimal number
    Word,          // one token, any bytes, a visible one among them
    Text,          // the rest of the line, from its next token to the end of its last token;
                   // it holds a visible byte other than a comma
    OptionalText,  // the same, possibly empty
};
// A column's token or text that starts with a double quote runs to its closing quote,
// separators inside included, and is read as a delimited line's field is (FieldText: the
// outer quotes dropped, "" inside one quote, what follows the closing quote kept): in a
// comma- or tab-separated line as in one aligned with blanks.

struct KitRowShape {
    KitColumn columns[3];
    int count;
    bool floats;  // numbers must fit a 32-bit float (else a double)
};

struct KitRow {
    static constexpr int kMax = 3;
    double number[kMax] = {};
    // a column's bytes: in the text, or in unquoted[i] for a quoted one
    const char* first[kMax] = {};
    const char* last[kMax] = {};
    std::string unquoted[kMax];

    float Float(int i) const { return static_cast<float>(number[i]); }
    CString Text(int i) const { return CString(first[i], static_cast<std::size_t>(last[i] - first[i])); }
};

// Reads rows from a text in place. Lines end at LF or CR LF. Blank lines and comment
// lines (first token starting with '#', ';' or '~') are skipped anywhere; lines before the
// first row whose first token does not start with a number are header lines and skipped.
// Any other line that is not of the shape (one that starts with a number, or any line
// after the first row) ends the reading as malformed.
class KitRowReader {
public:
    enum Result { kRow, kEnd, kMalformed };

    // Reads [text, text + size) in place, unchanged; the text must outlive the reader.
    KitRowReader(const char* text, std::size_t size, const KitRowShape& shape);

    Result Next(KitRow& row);
    // An upper bound for the number of rows: the lines that hold a visible byte (counted
    // over the whole text at each call).
    int LineCount() const { return CountVisibleLines(m_text, m_end); }

private:
    static int CountVisibleLines(const char* p, const char* end);
    bool NextLine(const char*& first, const char*& last);
    bool Parse(const char* first, const char* last, KitRow& row) const;
    // A number's value fits the shape's numbers.
    bool AcceptedNumber(double v) const;
    // Column i of the row: the bytes [p, end), unquoted into the row when they open with a
    // quote.
    static void TakeBytes(KitRow& row, int i, const char* p, const char* end);

    const KitRowShape& m_shape;
    const char* m_text;
    const char* m_p;
    const char* m_end;
    bool m_seenRow = false;
};

// True when [first, last) is wholly a decimal number: sign, digits with at most one point
// and at least one digit, an optional exponent. Its value by C atof rules goes to *value.
bool KitNumber(const char* first, const char* last, double* value);
// Reads the longest start of [first, last) that has a decimal number's form (sign, digits with
// at most one point, an exponent) and returns its end: *number tells whether it is one (at
// least one digit, and digits after an exponent's mark), *value then gets its value as
// KitNumber gives it.
const char* ScanKitNumber(const char* first, const char* last, bool* number, double* value);

// Hands every row of the text to add, in order; false when the text holds no row or a
// malformed one (the rows handed over so far are then the caller's to drop).
template <class Add>
bool ReadKitRowsInto(const char* text, std::size_t size, const KitRowShape& shape, Add add)
{
    KitRowReader reader(text, size, shape);
    KitRow row;
    KitRowReader::Result r;
    bool any = false;
    while ((r = reader.Next(row)) == KitRowReader::kRow) {
        add(row);
        any = true;
    }
    return r == KitRowReader::kEnd && any;
}

// Reads every row of the text; false (and out unchanged in content, possibly reserved)
// when the text holds no row or a malformed one.
template <class Record, class Make>
bool ReadKitRows(const char* text, std::size_t size, const KitRowShape& shape, std::vector<Record>& out, Make make)
{
    KitRowReader reader(text, size, shape);
    std::vector<Record> rows;
    rows.reserve(static_cast<std::size_t>(reader.LineCount()));
    KitRow row;
    KitRowReader::Result r;
    while ((r = reader.Next(row)) == KitRowReader::kRow)
        rows.push_back(make(row));
    if (r != KitRowReader::kEnd || rows.empty())
        return false;
    out = std::move(rows);
    return true;
}

}  // namespace vorlane
