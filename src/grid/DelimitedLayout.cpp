// DelimitedLayout: whether the pasted text is a comma-, semicolon- or tab-separated export,
// and the rows of such a text (one cell per field).
#include "grid/DelimitedLayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "grid/DelimitedFields.h"

namespace vorlane {

namespace {

struct LineRange {
    const char* first;
    const char* last;
};

bool IsVisibleLine(const char* first, const char* last)
{
    return std::any_of(first, last, [](char c) { return IsVisibleByte(static_cast<unsigned char>(c)); });
}

// The first visible lines of the text, at most n.
std::vector<LineRange> FirstLines(const char* text, std::size_t size, std::size_t n)
{
    std::vector<LineRange> lines;
    const char* p = text;
    const char* const end = p + size;
    while (p != end && lines.size() < n) {
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        const char* stop = nl ? nl : end;
        const char* last = stop != p && stop[-1] == '\r' ? stop - 1 : stop;
        if (IsVisibleLine(p, last))
            lines.push_back({p, last});
        if (!nl)
            break;
        p = nl + 1;
    }
    return lines;
}

// A row of names: no number in it, whether split at the delimiter or at blanks.
bool IsNameRow(const LineRange& line, char delimiter)
{
    return !HoldsNumber(line.first, line.last, kNoDelimiter) && !HoldsNumber(line.first, line.last, delimiter);
}

// A field that holds numbers among other words ("1 2 fine") tells of columns aligned with
// blanks, in a line that happens to hold commas.
bool HasMixedField(const LineRange& line, char delimiter)
{
    FieldReader reader(line.first, line.last, delimiter);
    DelimitedField field;
    while (reader.Next(field)) {
        if (std::isnan(FieldNumber(field, DelimitedFormat{delimiter})) && HoldsNumber(field.first, field.last, kNoDelimiter))
            return true;
    }
    return false;
}

DelimitedFormat ProbeFrom(DelimiterProbe& probe, const std::vector<LineRange>& lines, std::size_t next)
{
    for (; next < lines.size(); ++next) {
        if (!probe.Feed(lines[next].first, lines[next].last))
            break;
    }
    return probe.Format();
}

}  // namespace

// The header line is not known here: each of the first rows without a number is tried as
// one, in order, and the first that makes the text delimited decides. A text with no such
// row at all (no header) is judged from its first line, unless a field of that line mixes
// numbers with other words.
DelimitedFormat DelimitedLayout::FormatOf(const GridText& text)
{
    const std::vector<LineRange> lines = FirstLines(text.bytes.data(), text.bytes.size(),
                                                    static_cast<std::size_t>(kHeaderSearchRows) + DelimiterProbe::kLines + 1);
    const std::size_t candidates = std::min(lines.size(), static_cast<std::size_t>(kHeaderSearchRows));
    bool hasNameRow = false;
    for (std::size_t h = 0; h < candidates; ++h) {
        DelimiterProbe probe(lines[h].first, lines[h].last);
        if (!IsNameRow(lines[h], probe.Candidate()))
            continue;
        hasNameRow = true;
        if (probe.Candidate() == kNoDelimiter)
            continue;
        const DelimitedFormat format = ProbeFrom(probe, lines, h + 1);
        if (format.delimiter != kNoDelimiter)
            return format;
    }
    if (hasNameRow || lines.empty())
        return DelimitedFormat{};
    DelimiterProbe probe(lines[0].first, lines[0].last);
    if (probe.Candidate() == kNoDelimiter || HasMixedField(lines[0], probe.Candidate()))
        return DelimitedFormat{};
    return ProbeFrom(probe, lines, 1);
}

void DelimitedLayout::Index()
{
    IndexLinesInParts(m_text, [this](IndexPart& part, std::uint32_t first, std::uint32_t last) {
        AddFields(part, first, last);
    });
}

// A field's cell is the offset of its first byte after the blanks (for an empty field, of the
// delimiter or the line's end that ends it).
void DelimitedLayout::AddFields(IndexPart& part, std::uint32_t first, std::uint32_t last) const
{
    const char* const base = m_text.bytes.data();
    if (!IsVisibleLine(base + first, base + last))
        return;
    part.row.clear();
    FieldReader reader(base + first, base + last, m_format.delimiter);
    DelimitedField field;
    while (reader.Next(field))
        part.row.push_back(static_cast<std::uint32_t>(field.first - base));
    part.colCount = std::max(part.colCount, static_cast<int>(part.row.size()));
    part.cells.AddRow(part.row.data(), part.row.size());
}

const char* DelimitedLayout::CellEnd(const char* first, const char* end) const
{
    DelimitedField field;
    FieldReader(first, end, m_format.delimiter).Next(field);
    return field.last;
}

std::string DelimitedLayout::TextOf(const char* first, const char* last) const
{
    return FieldText(DelimitedField{first, last});
}

double DelimitedLayout::NumberOf(const char* first, const char* last) const
{
    return FieldNumber(DelimitedField{first, last}, m_format);
}

void DelimitedLayout::ConvertRows(const int* columns, double* const* outs, std::size_t count, std::size_t first,
                                  std::size_t last) const
{
    const char* const text = m_text.bytes.data();
    const char* const end = text + m_text.bytes.size();
    const DelimitedFormat format = m_format;
    ConvertCellRows(m_text, columns, outs, count, first, last,
                    [text, end, format](int, std::size_t, std::uint32_t start) {
                        DelimitedField field;
                        FieldReader(text + start, end, format.delimiter).Next(field);
                        return FieldNumber(field, format);
                    });
}

}  // namespace vorlane
