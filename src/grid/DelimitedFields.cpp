// DelimitedFields: field numbers, names and the delimiter decision.
#include "grid/DelimitedFields.h"

#include <cmath>
#include <cstring>

#include "grid/CellNumber.h"
#include "text/Bytes.h"
#include "text/LineScan.h"

namespace vorlane {

namespace {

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
    return fields - 1;
}

bool HoldsNumber(const char* first, const char* last, char delimiter)
{
    if (delimiter == kNoDelimiter)
        return TokenHoldsNumber(first, last);
    FieldReader reader(first, last, delimiter);
    DelimitedField field;
    while (reader.Next(field)) {
        if (!std::isnan(FieldNumber(field)))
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

DelimiterProbe::DelimiterProbe(const char* first, const char* last)
{
    for (const char candidate : {',', '\t'}) {
        const int count = CountDelimiters(first, last, candidate);
        if (count > 0) {
            m_delimiter = candidate;
            m_count = count;
            return;
        }
    }
}

bool DelimiterProbe::Feed(const char* first, const char* last)
{
    if (m_delimiter == kNoDelimiter || m_failed || m_lines >= kLines)
        return false;
    if (CountDelimiters(first, last, m_delimiter) == m_count) {
        ++m_lines;
    } else if (m_lines == 0 && !m_unitsRow && !HoldsNumber(first, last, m_delimiter)) {
        m_unitsRow = true;
    } else {
        m_failed = true;
        return false;
    }
    return m_lines < kLines;
}

char DelimiterProbe::Delimiter() const
{
    return m_failed || m_lines == 0 ? kNoDelimiter : m_delimiter;
}

char DecideDelimiter(const char* first, const char* last, const char* rest, const char* end)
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
    return probe.Delimiter();
}

}  // namespace vorlane
