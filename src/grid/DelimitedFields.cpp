// DelimitedFields: field numbers, names and the delimiter decision.
#include "grid/DelimitedFields.h"

#include <cmath>
#include <cstring>

#include "grid/CellNumber.h"
#include "grid/DecimalMarks.h"
#include "text/Bytes.h"
#include "text/LineScan.h"

namespace vorlane {

namespace {

// Splits a line into delimited fields, reads their text and numbers, and decides from the lines
// themselves whether comma or tab is the delimiter. Counting, splitting and the number test go
// through FieldReader, so they agree on where a quoted field ends. DecideDelimiter gives the first
// line to a DelimiterProbe, feeds it the visible lines that follow until it has enough or fails,
// and then takes its verdict. Without a delimiter, lines are handled as tokens.
bool IsTokenSeparator(char c)
{
    return IsSeparatorByte(static_cast<unsigned char>(c));
}

bool IsVisible(const char* first, const char* last)
{
    for (; first != last; ++first) {
        if (IsVisibleByte(static_cast<unsigned char>(*first)))
            return true;
    }
    return false;
}

// A line of blank-aligned columns: whether one of its tokens is wholly a number.
bool TokenHoldsNumber(const char* p, const char* last)
{
    while (p != last) {
        while (p != last && IsTokenSeparator(*p))
            ++p;
        const char* token = p;
        while (p != last && *p != '\0' && !IsTokenSeparator(*p))
            ++p;
        if (p != token && !std::isnan(WholeCellNumber(token, p)))
            return true;
        // A zero byte stops the token scan without being passed, so the line ends here.
        if (p != last && *p == '\0')
            break;
    }
    return false;
}

}  // namespace

double FieldNumber(const DelimitedField& field)
{
    if (!field.Quoted())
        return WholeCellNumber(field.first, field.last);
    const std::string text = FieldText(field);
    return WholeCellNumber(text.data(), text.data() + text.size());
}

int CountDelimiters(const char* first, const char* last, char delimiter)
{
    FieldReader reader(first, last, delimiter);
    DelimitedField field;
    int fields = 0;
    while (reader.Next(field))
        ++fields;
    // Even an empty line gives one field, so the result is never below 0; the line "a,b",c has two
    // fields and counts 1.
    return fields - 1;
}

bool HoldsNumber(const char* first, const char* last, char delimiter)
{
    if (delimiter == kNoDelimiter)
        return TokenHoldsNumber(first, last);
    FieldReader reader(first, last, delimiter);
    DelimitedField field;
    while (reader.Next(field)) {
        if (!std::isnan(FieldNumber(field, DelimitedFormat{delimiter})))
            return true;
    }
    return false;
}

void SplitFields(const char* line, char delimiter, NameList& out)
{
    FieldReader reader(line, line + std::strlen(line), delimiter);
    DelimitedField field;
    while (reader.Next(field))
        out.Add(CString(FieldText(field)));
}

void SplitNames(const char* line, char delimiter, NameList& out)
{
    if (delimiter == kNoDelimiter)
        SplitTokens(line, out);
    else
        SplitFields(line, delimiter, out);
}

double FieldNumber(const DelimitedField& field, const DelimitedFormat& format)
{
    if (format.delimiter == ',' && !field.Quoted())
        return WholeCellNumber(field.first, field.last);
    const DelimitedField inside = WithinQuotes(field);
    if (!std::memchr(inside.first, ',', static_cast<std::size_t>(inside.last - inside.first)))
        return FieldNumber(field);
    const std::string text = FieldText(field);
    return MarkedNumber(text.data(), text.data() + text.size(), format.delimiter != ';' && format.commaGroups);
}

namespace {

constexpr char kCandidates[] = {';', ',', '\t'};

// A field, not quoted, whose first word is a number and that has more words after it: a
// line of columns aligned with blanks that happens to hold the delimiter.
bool LooksBlankAligned(const DelimitedField& field)
{
    if (field.Quoted())
        return false;
    const char* p = field.first;
    while (p != field.last && *p != ' ' && *p != '\t')
        ++p;
    if (p == field.last || std::isnan(MarkedNumber(field.first, p, false)))
        return false;
    while (p != field.last && (*p == ' ' || *p == '\t'))
        ++p;
    return p != field.last;
}

}  // namespace

DelimiterProbe::DelimiterProbe(const char* first, const char* last)
{
    for (std::size_t i = 0; i < sizeof kCandidates; ++i) {
        if (CountDelimiters(first, last, kCandidates[i]) > 0)
            m_tallies[i].delimiter = kCandidates[i];
    }
}

char DelimiterProbe::Candidate() const
{
    for (const Tally& tally : m_tallies) {
        if (tally.delimiter != kNoDelimiter)
            return tally.delimiter;
    }
    return kNoDelimiter;
}

void DelimiterProbe::Tell(Tally& tally, const char* first, const char* last)
{
    FieldReader reader(first, last, tally.delimiter);
    DelimitedField field;
    int fields = 0;
    bool aligned = false;
    while (reader.Next(field)) {
        ++fields;
        aligned = aligned || LooksBlankAligned(field);
        const std::string text = FieldText(field);
        tally.evidence.Note(text.data(), text.data() + text.size());
    }
    if (aligned)
        ++tally.against;
    else if (fields > 1)
        ++tally.for_;
}

bool DelimiterProbe::Feed(const char* first, const char* last)
{
    if (Candidate() == kNoDelimiter || m_lines >= kLines)
        return false;
    for (Tally& tally : m_tallies) {
        if (tally.delimiter != kNoDelimiter)
            Tell(tally, first, last);
    }
    return ++m_lines < kLines;
}

DelimitedFormat DelimiterProbe::Format() const
{
    for (const Tally& tally : m_tallies) {
        if (tally.delimiter != kNoDelimiter && tally.for_ > 0 && tally.for_ >= tally.against)
            return DelimitedFormat{tally.delimiter, tally.delimiter != ';' && tally.evidence.CommaGroups()};
    }
    return DelimitedFormat{};
}

DelimitedFormat DecideFormat(const char* first, const char* last, const char* rest, const char* end)
{
    DelimiterProbe probe(first, last);
    const char* p = rest;
    while (p < end) {
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        const char* stop = nl ? nl : end;
        const char* lineEnd = stop != p && stop[-1] == '\r' ? stop - 1 : stop;
        if ((IsVisible(p, lineEnd) && !probe.Feed(p, lineEnd)) || !nl)
            break;
        p = nl + 1;
    }
    return probe.Format();
}

}  // namespace vorlane
