// LasData: comments and cells of LAS data lines, wrapped steps, and the walk over a LAS text's data.
#include "text/LasData.h"

#include <cstring>

#include "text/Bytes.h"

namespace vorlane {

namespace {

const char* SkipBlanks(const char* p, const char* last)
{
    while (p != last && (*p == ' ' || *p == '\t'))
        ++p;
    return p;
}

// Calls line(first, last, next) for each line of [first, end): its text (up to LF, CR LF or a
// zero byte) and where the next line starts; stops when it returns false.
template <class OnLine>
void ForEachLine(const char* first, const char* end, OnLine&& line)
{
    while (first < end) {
        const char* nl = static_cast<const char*>(std::memchr(first, '\n', static_cast<std::size_t>(end - first)));
        const char* last = nl ? nl : end;
        const char* textEnd = last != first && last[-1] == '\r' ? last - 1 : last;
        if (const void* zero = std::memchr(first, '\0', static_cast<std::size_t>(textEnd - first)))
            textEnd = static_cast<const char*>(zero);
        const char* next = nl ? nl + 1 : end;
        if (!line(first, textEnd, next))
            return;
        first = next;
    }
}

}  // namespace

const char* LasLineEnd(const char* first, const char* last, LasDelimiter delimiter, bool wrapped)
{
    if (delimiter == LasDelimiter::Blanks) {
        const void* hash = std::memchr(first, '#', static_cast<std::size_t>(last - first));
        return hash ? static_cast<const char*>(hash) : last;
    }
    if (!wrapped)
        return last;
    bool quoted = false;
    for (const char* p = first; p != last; ++p) {
        if (*p == '"')
            quoted = !quoted;
        else if (*p == '#' && !quoted)
            return p;
    }
    return last;
}

std::string LasCellText(const LasCellRange& range)
{
    DelimitedField field;
    field.first = range.first;
    field.last = range.last;
    return FieldText(field);
}

bool LasWrappedSteps::Fault(const std::string& depth)
{
    m_fault = depth;
    return false;
}

bool LasWrappedSteps::Line(std::size_t cells, const LasCellRange& firstCell)
{
    if (cells == 0)
        return true;
    if (m_have == 0) {
        // A step's index stands alone on its line. A line of several cells here means the
        // step before took this one's index as its last value: that step was short.
        if (cells != 1)
            return Fault(m_lastDepth.empty() ? LasCellText(firstCell) : m_lastDepth);
        m_depth = LasCellText(firstCell);
        m_have = 1;
    } else {
        m_have += cells;
    }
    if (m_have > m_curves)
        return Fault(m_depth);
    if (m_have == m_curves) {
        m_lastDepth = m_depth;
        m_have = 0;
    }
    return true;
}

bool LasWrappedSteps::Finish()
{
    return m_have == 0 || Fault(m_depth);
}

LasText ReadLasText(const char* text, std::size_t size, const char* dataSetKind, const LasRowSink& rows)
{
    LasText out;
    LasHeaderReader reader(dataSetKind);
    const char* const end = text + size;
    const char* dataFrom = end;
    std::string held;
    ForEachLine(text, end, [&](const char* first, const char* last, const char* next) {
        held.assign(first, last);
        for (const char* p = first; p != last; ++p) {
            if (IsVisibleByte(static_cast<unsigned char>(*p))) {
                ++out.headerRows;
                break;
            }
        }
        if (reader.Feed(held.c_str()))
            return true;
        dataFrom = next;
        return false;
    });
    out.bLas = reader.IsLas();
    out.bHasData = reader.InData();
    if (!out.bLas || !out.bHasData) {
        out.header = reader.Header();
        return out;
    }
    const LasHeader header = reader.Header();
    const bool wrapped = header.bWrapped;
    LasWrappedSteps steps(header.curves.size());
    std::vector<LasCellRange> cells;
    bool inSet = true;
    ForEachLine(dataFrom, end, [&](const char* first, const char* last, const char*) {
        const char* p = SkipBlanks(first, last);
        if (p == last || *p == '#')
            return true;
        if (*p == '~') {
            held.assign(p, last);
            inSet = reader.ContinuesData(held.c_str());
            return true;
        }
        if (!inSet || (!wrapped && !rows))
            return true;
        const std::size_t before = cells.size();
        ForEachLasCell(first, last, header.delimiter, wrapped, [&](const LasCellRange& cell) { cells.push_back(cell); });
        if (wrapped) {
            out.bStepFault = !steps.Line(cells.size() - before, before < cells.size() ? cells[before] : LasCellRange());
            if (out.bStepFault)
                return false;
            if (cells.size() < header.curves.size())
                return true;
        }
        if (rows && !cells.empty())
            rows(cells);
        cells.clear();
        return true;
    });
    if (wrapped && !out.bStepFault)
        out.bStepFault = !steps.Finish();
    out.faultDepth = steps.FaultDepth();
    out.header = reader.Header();
    return out;
}

}  // namespace vorlane
