// LasData: the data lines of a LAS text: their cells, the data sections that continue the
// data, and the depth steps of wrapped data.
#pragma once

#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "text/FieldReader.h"
#include "text/LasHeader.h"

namespace vorlane {

// One cell of a data line as the line holds it: blanks around it trimmed; a quoted field's
// outer quotes included.
struct LasCellRange {
    const char* first = nullptr;
    const char* last = nullptr;
    bool Quoted() const { return first != last && *first == '"'; }
};

// Where the data line [first, last) ends before its comment: data split at blanks, and
// wrapped data whatever they are split at, end at their first "#" (outside quotes);
// other data keep theirs, a "#" being text there.
const char* LasLineEnd(const char* first, const char* last, LasDelimiter delimiter, bool wrapped);

// Calls cell(range) for each cell of the data line [first, last) (its text ends at last or
// at a zero byte), in order, its comment left out (LasLineEnd). At blanks a run of blanks
// separates two cells and blanks at either end give none. At a tab or a comma each one ends
// a cell, so an empty field is an empty cell; a quoted field runs to its closing quote, the
// delimiters inside it included, as in comma- and tab-separated exports.
template <class OnCell>
void ForEachLasCell(const char* first, const char* last, LasDelimiter delimiter, bool wrapped, OnCell&& cell);

// The text of a cell: a quoted one without its outer quotes, "" inside standing for one quote.
std::string LasCellText(const LasCellRange& range);

// Reads wrapped data (WRAP YES) step by step: a step begins with its index alone on its
// line, and its cells, one per curve, end with a line.
class LasWrappedSteps {
public:
    explicit LasWrappedSteps(std::size_t curves) : m_curves(curves) {}

    // The cells of the next data line (comment and blank lines left out); false at the first
    // line that breaks the rule.
    bool Line(std::size_t cells, const LasCellRange& firstCell);
    // After the last line: false when the last step is short.
    bool Finish();
    // The index of the step that broke the rule, as the file writes it.
    const std::string& FaultDepth() const { return m_fault; }

private:
    bool Fault(const std::string& depth);

    std::size_t m_curves;
    std::size_t m_have = 0;   // cells of the step being read
    std::string m_depth;      // its index
    std::string m_lastDepth;  // the index of the last whole step
    std::string m_fault;
};

// What a LAS text holds, read with a header reader of a kind: its header, and, past the
// header, the data sections left out and the first wrapped step that breaks the rule.
struct LasText {
    bool bLas = false;
    bool bHasData = false;   // the data section of the kind was found
    int headerRows = 0;      // visible lines up to and including the data section's line
    LasHeader header;        // its leftOut names the sections of the kind left out
    bool bStepFault = false;
    std::string faultDepth;  // the index of that step
};

// The cells of one row of the data set: a data line, or a depth step of wrapped data.
using LasRowSink = std::function<void(const std::vector<LasCellRange>& cells)>;

// Reads the text's header with a reader of the kind, then its data: with rows, every row of
// the data set and of the sections that continue it is handed to rows, in order.
LasText ReadLasText(const char* text, std::size_t size, const char* dataSetKind = "LOG",
                    const LasRowSink& rows = nullptr);

// ---------------------------------------------------------------------------------------

template <class OnCell>
void ForEachLasCell(const char* first, const char* last, LasDelimiter delimiter, bool wrapped, OnCell&& cell)
{
    if (const void* zero = std::memchr(first, '\0', static_cast<std::size_t>(last - first)))
        last = static_cast<const char*>(zero);
    last = LasLineEnd(first, last, delimiter, wrapped);
    if (delimiter != LasDelimiter::Blanks) {
        FieldReader fields(first, last, delimiter == LasDelimiter::Tab ? '\t' : ',');
        for (DelimitedField f; fields.Next(f);)
            cell(LasCellRange{f.first, f.last});
        return;
    }
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    for (const char* p = first;;) {
        while (p != last && blank(*p))
            ++p;
        if (p == last)
            return;
        const char* start = p;
        while (p != last && !blank(*p))
            ++p;
        cell(LasCellRange{start, p});
    }
}

}  // namespace vorlane
