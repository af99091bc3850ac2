// The two header scans: line loop, line limit, the depth words and the RLEV interval.
#include "automation/HeaderScan.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "grid/CellNumber.h"
#include "grid/DelimitedFields.h"
#include "automation/LasRecords.h"
#include "text/LasData.h"
#include "text/Bytes.h"
#include "text/DefaultColumnLists.h"
#include "platform/Exceptions.h"
#include "text/LasHeader.h"
#include "text/LasMessages.h"
#include "text/LineScan.h"
#include "text/Number.h"
#include "text/TextLines.h"

namespace vorlane {

namespace {

constexpr const char kItemName[] = "项目名称";  // 8 bytes in code page 936

bool IsBlankLine(const CString& line)
{
    return line.IsEmpty() || !HasVisibleChar(line);
}

// The first word of a data line is a number: the line's first run of bytes between blanks,
// commas, semicolons and quotes is wholly one.
bool IsDataLine(const CString& line)
{
    const auto ends = [](char c) { return IsSeparatorByte(static_cast<unsigned char>(c)) || c == ';' || c == '"'; };
    const char* p = line.c_str();
    while (*p != '\0' && ends(*p))
        ++p;
    const char* word = p;
    while (*p != '\0' && !ends(*p))
        ++p;
    double value = 0;
    return p != word && WholeDecimal(word, p, value);
}

// The column-header line of a file that is not LAS, and the lines after it.
struct HeaderLine {
    CString line;
    TextLines after{nullptr, 0};
    bool found = false;
    bool comment = false;  // the line is a comment line
};

// A comment line: "#" then a blank or nothing ("# depth in m"), not a mark such as "#DEPTH".
bool IsCommentLine(const CString& line)
{
    const char* p = line.c_str();
    while (*p == ' ' || *p == '\t')
        ++p;
    return p[0] == '#' && (p[1] == '\0' || IsSeparatorByte(static_cast<unsigned char>(p[1])));
}

// The header line: of the lines isHeader takes (it may change the line it is given), the
// last one before the first data line that follows one of them, so that a title or comment
// line that mentions depth above the header is passed over; lines above the header are no
// names. A comment line below a header that is none is no header of its own ("DEPTH,GR"
// then "# depth in m"): isHeader is not asked of it. visit sees each non-blank line up to
// that data line, in order, before isHeader does. At most kHeaderScanLines non-blank lines
// are looked at before the first line isHeader takes, and as many after it.
template <class Visit, class IsHeader>
HeaderLine FindHeaderLine(TextLines lines, Visit&& visit, IsHeader&& isHeader)
{
    HeaderLine header;
    CString line;
    for (int counted = 0; counted < kHeaderScanLines && lines.Next(line);) {
        if (IsBlankLine(line))
            continue;
        if (header.found && IsDataLine(line))
            break;
        visit(line);
        const bool comment = IsCommentLine(line);
        if (!(header.found && !header.comment && comment) && isHeader(line)) {
            if (!header.found)
                counted = 0;
            header.line = line;
            header.after = lines;
            header.found = true;
            header.comment = comment;
        }
        ++counted;
    }
    return header;
}

// Whether the file is a comma- or tab-separated export, from its header line and the lines
// after it.
char DelimiterAfter(const CString& header, TextLines& lines)
{
    DelimiterProbe probe(header.data(), header.data() + header.size());
    CString line;
    while (probe.Candidate() != kNoDelimiter && lines.Next(line)) {
        if (!IsBlankLine(line) && !probe.Feed(line.data(), line.data() + line.size()))
            break;
    }
    return probe.Delimiter();
}

float IntervalOfRlevLine(const CString& line)
{
    int at = line.Find('\t');
    if (at < 0)
        at = line.Find('=');
    return static_cast<float>(AtoF(line.c_str() + (at < 0 ? 0 : at + 1)));
}

// The first number after the line's "RLEV", when it is a usable interval.
std::optional<float> UsableInterval(const CString& line)
{
    const char* const end = line.c_str() + line.size();
    for (const char* p = line.c_str() + FindWord(line, "RLEV") + 4; p < end; ++p) {
        const char c = *p;
        const bool mayStart = (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-';
        if (mayStart && StartsWithNumber(p, end)) {
            const float interval = static_cast<float>(AtoF(p, end));
            return std::isfinite(interval) && interval > 0 ? std::optional<float>(interval) : std::nullopt;
        }
    }
    return std::nullopt;
}

// A token that, without its outer quotes, starts with "DEPT" (ASCII case ignored): DEPT,
// Dept_m, "DEPT".
bool HasDeptToken(const CString& line)
{
    NameList tokens;
    SplitTokens(line, tokens);
    for (int i = 0; i < tokens.GetSize(); ++i) {
        const char* t = tokens[i].c_str();
        if (*t == '"')
            ++t;
        if (StartsWithIgnoringAsciiCase(t, std::strlen(t), "DEPT", 4))
            return true;
    }
    return false;
}

// The number that follows the keyword as the next token, when that token is wholly one.
bool NumberAfter(const CString& line, int at, double& value)
{
    NameList tokens;
    SplitTokens(line.c_str() + at, tokens);
    if (tokens.GetSize() < 2)
        return false;
    const CString& token = tokens[1];
    return WholeDecimal(token.c_str(), token.c_str() + token.GetLength(), value);
}

// Forward-text "STDEP" and "ENDEP" lines: the depths a file says it spans.
void ReadStatedDepths(const CString& line, CurveHeader& header)
{
    for (const char* keyword : {"STDEP", "ENDEP"}) {
        const int at = FindWord(line, keyword);
        double depth = 0;
        if (at >= 0 && NumberAfter(line, at, depth))
            header.depths.push_back(depth);
    }
}

// A LAS file: its header is read up to the log data, and its curves are the names. Wrapped
// data whose steps break the rule refuse the file.
bool ScanLasHeader(const char* text, std::size_t size, NameList& names, CurveHeader& header)
{
    const LasText las = ReadLasText(text, size);
    if (!las.bLas)
        return false;
    if (las.bStepFault)
        throw CImportRefusal(WrappedStepMessage(las.faultDepth));
    for (const std::string& curve : las.header.curves)
        names.Add(CString(curve));
    header.bLas = true;
    if (!las.header.curves.empty())
        header.strIndexName = las.header.curves.front();
    const float step = static_cast<float>(std::fabs(las.header.dStep));
    if (las.header.bHasStep && std::isfinite(step) && step > 0)
        header.boxInterval = step;
    if (las.header.bHasStart)
        header.depths.push_back(las.header.dStart);
    if (las.header.bHasStop)
        header.depths.push_back(las.header.dStop);
    header.leftOut = las.header.leftOut;
    return true;
}

// The words of text-layer headers, as spreadsheets, well-data portals and Chinese result
// tables write them. A short word names a column only when equal to it.
struct DepthWordEntry {
    const char* word;
    bool equalOnly;
};
const DepthWordEntry kTopWords[] = {
    {"顶深", false}, {"顶界深度", false}, {"顶界", false}, {"起始深度", false}, {"顶部深度", false},
    {"开始深度", false}, {"Top", false}, {"Top Depth", false}, {"TopDepth", false}, {"Top_MD", false},
    {"TopMD", false}, {"From", true}, {"Depth From", false}, {"Start Depth", false}, {"StartDepth", false},
    {"TOPT", false},
};
const DepthWordEntry kBottomWords[] = {
    {"底深", false}, {"底界深度", false}, {"底界", false}, {"终止深度", false}, {"底部深度", false},
    {"结束深度", false}, {"Bottom", false}, {"Bottom Depth", false}, {"BottomDepth", false}, {"Base", false},
    {"BaseDepth", false}, {"Bot", true}, {"Btm", false}, {"Base_MD", false}, {"BaseMD", false},
    {"BottomMD", false}, {"To", true}, {"Depth To", false}, {"End Depth", false}, {"EndDepth", false},
    {"TOPB", false},
};
// A depth column that is the top when no name of the header is a top word (a tops table
// "Formation,MD").
const DepthWordEntry kDepthWords[] = {{"Depth", true}, {"MD", true}, {"深度", true}, {"井深", true}};

// Rows of data whose cells decide whether a column holds texts.
constexpr int kTextTestRows = 10;

bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool NamesWord(const char* name, std::size_t size, const DepthWordEntry& entry)
{
    const std::size_t n = std::strlen(entry.word);
    if (!StartsWithIgnoringAsciiCase(name, size, entry.word, n))
        return false;
    if (size == n)
        return true;
    // a letter goes on with the word: an ASCII one, or a double-byte character
    const char next = name[n];
    return !entry.equalOnly && !IsAsciiLetter(next) && !IsLeadByte(static_cast<unsigned char>(next));
}

template <std::size_t N>
bool NamesAnyOf(const char* name, std::size_t size, const DepthWordEntry (&words)[N])
{
    for (const DepthWordEntry& entry : words) {
        if (NamesWord(name, size, entry))
            return true;
    }
    return false;
}

// A blank-aligned header's units in brackets ("Top (m)") belong to the name before them.
void JoinUnitTokens(NameList& names)
{
    NameList joined;
    for (int i = 0; i < names.GetSize(); ++i) {
        const char first = names[i].IsEmpty() ? '\0' : names[i][0];
        if ((first == '(' || first == '[') && joined.GetSize() > 0)
            joined[joined.GetSize() - 1] += " " + names[i];
        else
            joined.Add(names[i]);
    }
    names = joined;
}

// The line's names as the grid has its cells.
NameList LineNames(const CString& line, char delimiter)
{
    NameList names;
    SplitNames(line, delimiter, names);
    return names;
}

// The header's top and bottom columns; top -1 when none is named.
void FindDepthColumns(const NameList& names, int& top, int& bottom)
{
    top = bottom = -1;
    int depth = -1;
    for (int i = 0; i < names.GetSize(); ++i) {
        const DepthWord word = NamedDepth(names[i].data(), names[i].size());
        if (word == DepthWord::Top && top < 0)
            top = i;
        else if (word == DepthWord::Bottom && bottom < 0)
            bottom = i;
        else if (word == DepthWord::None && depth < 0 && NamesAnyOf(names[i].data(), names[i].size(), kDepthWords))
            depth = i;
    }
    if (top < 0)
        top = depth;
}

// The next visible line of the text; false at its end.
bool NextVisibleLine(TextLines& lines, CString& line)
{
    while (lines.Next(line)) {
        if (!IsBlankLine(line))
            return true;
    }
    return false;
}

// A cell's number, its text as LineNames gives it: a comma left in it is a delimited
// file's mark in a number (a comma file's stands within quotes), read as the grid reads it.
double CellTextNumber(const CString& cell)
{
    return MarkedNumber(cell.data(), cell.data() + cell.size(), false);
}

// Columns whose first data cells hold a text (a cell that is no number, or only empty ones).
std::vector<bool> TextColumns(TextLines lines, char delimiter, int columns)
{
    const auto n = static_cast<std::size_t>(columns);
    std::vector<bool> numbers(n, false);
    std::vector<bool> texts(n, false);
    CString line;
    for (int row = 0; row < kTextTestRows && NextVisibleLine(lines, line); ++row) {
        const NameList cells = LineNames(line, delimiter);
        for (std::size_t c = 0; c < n && c < static_cast<std::size_t>(cells.GetSize()); ++c) {
            const CString& cell = cells[static_cast<int>(c)];
            if (!cell.IsEmpty())
                (std::isnan(CellTextNumber(cell)) ? texts : numbers)[c] = true;
        }
    }
    for (std::size_t c = 0; c < n; ++c)
        texts[c] = texts[c] || !numbers[c];
    return texts;
}

bool LineHoldsNumber(const CString& line, char delimiter)
{
    return HoldsNumber(line.data(), line.data() + line.size(), delimiter);
}

// The header found at grid row row; lines reads on from the line after it.
TextLayerHeader TextLayerHeaderAt(long row, char delimiter, const NameList& names, int top, int bottom,
                                  TextLines lines)
{
    TextLayerHeader out;
    out.nDataRow = row + 1;
    TextLines data = lines;
    TextLines afterFirst = lines;
    CString first, second;
    if (NextVisibleLine(afterFirst, first) && !LineHoldsNumber(first, delimiter)) {
        TextLines afterSecond = afterFirst;
        if (NextVisibleLine(afterSecond, second) && LineHoldsNumber(second, delimiter)) {
            ++out.nDataRow;  // a units row between the names and the data
            data = afterFirst;
        }
    }
    out.columns.push_back({top, kTopColumnName});
    if (bottom >= 0)
        out.columns.push_back({bottom, kBottomColumnName});
    const std::vector<bool> texts = TextColumns(data, delimiter, names.GetSize());
    for (int c = 0; c < names.GetSize(); ++c) {
        if (c != top && c != bottom && !names[c].IsEmpty() && texts[static_cast<std::size_t>(c)])
            out.columns.push_back({c, names[c]});
    }
    return out;
}

// A LAS file with a tops data set whose definition has a top curve: the top column first
// (顶深), then the bottom column (底深) and the text columns, its first data row the grid's.
// A LAS file without one names nothing (its header lines are no table's header); false for
// a text that is no LAS file.
bool ScanLasTops(const char* text, std::size_t size, TextLayerHeader& header)
{
    const LasText las = ReadLasText(text, size, kLasTopsSet.kind);
    if (!las.bLas)
        return false;
    if (!las.bHasData)
        return true;
    const std::vector<std::string>& curves = las.header.curves;
    const auto at = [&](const char* mnemonic) {
        return static_cast<int>(std::find(curves.begin(), curves.end(), mnemonic) - curves.begin());
    };
    const int top = at(kLasTopsSet.top);
    const int bottom = at(kLasTopsSet.bottom);
    if (top == static_cast<int>(curves.size()))
        return true;
    header.columns.push_back({top, CString(kTopColumnName)});
    if (bottom != static_cast<int>(curves.size()))
        header.columns.push_back({bottom, CString(kBottomColumnName)});
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const int c = static_cast<int>(i);
        if (c != top && c != bottom && (curves[i] == kLasTopsSet.text || las.header.stringCurves[i]))
            header.columns.push_back({c, CString(curves[i])});
    }
    header.nDataRow = las.headerRows;
    header.strLasDataSet = kLasTopsSet.kind;
    return true;
}

// The header's names, split at the delimiter the text has.
NameList HeaderNames(const CString& line, char delimiter)
{
    NameList names = LineNames(line, delimiter);
    if (delimiter == kNoDelimiter)
        JoinUnitTokens(names);
    return names;
}

}  // namespace

DepthWord NamedDepth(const char* name, std::size_t size)
{
    if (NamesAnyOf(name, size, kBottomWords))
        return DepthWord::Bottom;
    if (NamesAnyOf(name, size, kTopWords))
        return DepthWord::Top;
    return DepthWord::None;
}

TextLayerHeader ScanTextLayerHeader(const char* text, std::size_t size)
{
    TextLayerHeader tops;
    if (ScanLasTops(text, size, tops))
        return tops;
    long row = -1, headerRow = -1;
    const auto visit = [&](const CString&) { ++row; };
    HeaderLine found = FindHeaderLine(TextLines(text, size), visit, [&](CString& line) {
        // the delimiter the line would have if the text is delimited
        const DelimiterProbe probe(line.data(), line.data() + line.size());
        int top = -1, bottom = -1;
        FindDepthColumns(HeaderNames(line, probe.Candidate()), top, bottom);
        if (top >= 0)
            headerRow = row;
        return top >= 0;
    });
    if (!found.found)
        return TextLayerHeader();
    TextLines after = found.after;
    const char delimiter = DelimiterAfter(found.line, after);
    const NameList names = HeaderNames(found.line, delimiter);
    int top = -1, bottom = -1;
    FindDepthColumns(names, top, bottom);
    if (top < 0)
        return TextLayerHeader();
    return TextLayerHeaderAt(headerRow, delimiter, names, top, bottom, found.after);
}

namespace {

// The header words of the two scans; each may change the line it is given.
bool NamesCurveDepth(CString& line)
{
    MakeUpperAscii(line);
    return FindWord(line, "#DEPTH") >= 0 || FindWord(line, "DEPTH") >= 0 || HasDeptToken(line) ||
           FindWord(line, kItemName) >= 0;
}

bool NamesDiscreteDepth(CString& line)
{
    static const char* const kWords[] = {"#DEPTH", "#depth", "DEPTH", "depth"};
    bool isHeader = HasDeptToken(line);
    for (const char* word : kWords)
        isHeader = isHeader || FindWord(line, word) >= 0;
    return isHeader;
}

// A line the row readers pass over as a comment: its first token starts with '#', ';' or '~'.
bool IsReaderComment(const CString& line)
{
    const char* p = line.c_str();
    while (IsSeparatorByte(static_cast<unsigned char>(*p)))
        ++p;
    return *p == '#' || *p == ';' || *p == '~';
}

}  // namespace

std::size_t RowsWithoutDepthAboveData(const char* text, std::size_t size, HeaderWords words)
{
    if (IsLasText(text, text + size))
        return 0;
    HeaderLine found = FindHeaderLine(TextLines(text, size), [](const CString&) {},
                                      words == HeaderWords::Curve ? &NamesCurveDepth : &NamesDiscreteDepth);
    std::size_t rows = 0;
    CString line;
    for (int seen = 0; found.found && seen < kHeaderScanLines && found.after.Next(line);) {
        if (IsBlankLine(line) || IsReaderComment(line))
            continue;
        if (IsDataLine(line))
            break;
        rows += HoldsNumber(line.data(), line.data() + line.size(), kNoDelimiter) ? 1 : 0;
        ++seen;
    }
    return rows;
}

CurveHeader ScanCurveHeader(const char* text, std::size_t size, NameList& names)
{
    CurveHeader header;
    if (ScanLasHeader(text, size, names, header))
        return header;
    const auto visit = [&](const CString& line) {
        if (FindWord(line, "RLEV") >= 0) {
            header.fInterval = IntervalOfRlevLine(line);
            header.boxInterval = UsableInterval(line);
        }
        ReadStatedDepths(line, header);
    };
    HeaderLine found = FindHeaderLine(TextLines(text, size), visit, &NamesCurveDepth);
    if (!found.found)
        return header;
    const int item = FindWord(found.line, kItemName);
    const bool byDepth = FindWord(found.line, "DEPTH") >= 0 || HasDeptToken(found.line);
    const char* const first = found.line.c_str() + (byDepth || item < 0 ? 0 : item + (sizeof kItemName - 1));
    SplitNames(first, DelimiterAfter(found.line, found.after), names);
    return header;
}

CurveHeader ScanDiscreteHeader(const char* text, std::size_t size, NameList& names)
{
    CurveHeader header;
    if (ScanLasHeader(text, size, names, header))
        return header;
    const auto visit = [&](const CString& line) { ReadStatedDepths(line, header); };
    HeaderLine found = FindHeaderLine(TextLines(text, size), visit, &NamesDiscreteDepth);
    if (found.found)
        SplitNames(found.line, DelimiterAfter(found.line, found.after), names);
    return header;
}

CString JoinNames(const NameList& names)
{
    CString out;
    for (int i = 0; i < names.GetSize(); ++i) {
        if (i > 0)
            out += '|';
        out += names[i];
    }
    return out;
}

}  // namespace vorlane
