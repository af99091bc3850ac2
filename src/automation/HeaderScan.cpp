// The two header scans: line loop, line limit, the depth words and the RLEV interval.
#include "automation/HeaderScan.h"

#include <cmath>
#include <cstring>

#include "grid/DelimitedFields.h"
#include "text/Bytes.h"
#include "text/LasHeader.h"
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
};

// The header line: of the lines isHeader takes (it may change the line it is given), the
// last one before the first data line that follows one of them, so that a title or comment
// line that mentions depth above the header is passed over; lines above the header are no
// names. visit sees each non-blank line up to that data line, in order, before isHeader
// does. At most kHeaderScanLines non-blank lines are looked at before the first line
// isHeader takes, and as many after it.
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
        if (isHeader(line)) {
            if (!header.found)
                counted = 0;
            header.line = line;
            header.after = lines;
            header.found = true;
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

// A LAS file (decided by its first visible line that is no comment): its header is read
// up to the log data, and its curves are the names.
bool ScanLasHeader(TextLines lines, NameList& names, CurveHeader& header)
{
    LasHeaderReader reader;
    CString line;
    while (lines.Next(line) && reader.Feed(line)) {
    }
    if (!reader.IsLas())
        return false;
    const LasHeader las = reader.Header();
    for (const std::string& curve : las.curves)
        names.Add(CString(curve));
    header.bLas = true;
    if (!las.curves.empty())
        header.strIndexName = las.curves.front();
    const float step = static_cast<float>(std::fabs(las.dStep));
    if (las.bHasStep && std::isfinite(step) && step > 0)
        header.boxInterval = step;
    if (las.bHasStart)
        header.depths.push_back(las.dStart);
    if (las.bHasStop)
        header.depths.push_back(las.dStop);
    return true;
}

}  // namespace

CurveHeader ScanCurveHeader(const char* text, std::size_t size, NameList& names)
{
    CurveHeader header;
    if (ScanLasHeader(TextLines(text, size), names, header))
        return header;
    const auto visit = [&](const CString& line) {
        if (FindWord(line, "RLEV") >= 0) {
            header.fInterval = IntervalOfRlevLine(line);
            header.boxInterval = UsableInterval(line);
        }
        ReadStatedDepths(line, header);
    };
    HeaderLine found = FindHeaderLine(TextLines(text, size), visit, [](CString& line) {
        MakeUpperAscii(line);
        return FindWord(line, "#DEPTH") >= 0 || FindWord(line, "DEPTH") >= 0 || HasDeptToken(line) ||
               FindWord(line, kItemName) >= 0;
    });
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
    static const char* const kWords[] = {"#DEPTH", "#depth", "DEPTH", "depth"};
    CurveHeader header;
    if (ScanLasHeader(TextLines(text, size), names, header))
        return header;
    const auto visit = [&](const CString& line) { ReadStatedDepths(line, header); };
    HeaderLine found = FindHeaderLine(TextLines(text, size), visit, [](CString& line) {
        bool isHeader = HasDeptToken(line);
        for (const char* word : kWords)
            isHeader = isHeader || FindWord(line, word) >= 0;
        return isHeader;
    });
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
