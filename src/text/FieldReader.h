// FieldReader: the fields of a comma- or tab-separated line, quoted ones as spreadsheets write them.
#pragma once

#include <string>

namespace vorlane {

// The delimiter of a text: ',', ';' or '\t', or this for columns aligned with blanks.
constexpr char kNoDelimiter = '\0';

// One field of a delimited line, as the line holds it: the blanks around it trimmed, its
// outer quotes (when it has them) included. An empty field is an empty range.
struct DelimitedField {
    const char* first = nullptr;
    const char* last = nullptr;

    bool Quoted() const { return first != last && *first == '"'; }
};

// Where a quoted text that opens at open (a double quote) ends: just past its closing quote
// ("" inside stands for one quote and closes nothing), or last when it has none.
const char* PastClosingQuote(const char* open, const char* last);

// Reads a line's fields in order. Each delimiter ends one field, so a line of n delimiters
// has n + 1 fields. A field that starts with a double quote runs to its closing quote,
// delimiters inside included ("" inside stands for one quote); one without a closing quote
// runs to the end of the line. The line's text ends at last or at a zero byte.
class FieldReader {
public:
    FieldReader(const char* first, const char* last, char delimiter);

    // The next field; false when every field of the line has been read.
    bool Next(DelimitedField& field);

private:
    bool IsBlank(char c) const { return c == ' ' || (c == '\t' && m_delimiter != '\t'); }

    const char* m_p;
    const char* m_end;
    char m_delimiter;
    bool m_done = false;
};

// The bytes inside the field's outer quotes ("" left as it stands); the field itself when
// it has none.
DelimitedField WithinQuotes(const DelimitedField& field);

// The field's text: without its outer quotes, "" inside them standing for one quote; what
// follows the closing quote is kept as it stands.
std::string FieldText(const DelimitedField& field);

}  // namespace vorlane
