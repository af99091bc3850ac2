// The two header scans: line loop, line limit, the depth words and the RLEV interval.
#include "automation/HeaderScan.h"

#include <cmath>

#include "grid/DelimitedFields.h"
#include "platform/CArchive.h"
#include "text/Bytes.h"
#include "text/LineScan.h"
#include "text/Number.h"

namespace vorlane {

namespace {

constexpr const char kItemName[] = "项目名称";  // 8 bytes in code page 936

bool IsBlankLine(const CString& line)
{
    return line.IsEmpty() || !HasVisibleChar(line);
}

// Calls examine(line, ar) for each non-blank line until it returns true or the limit is
// reached; examine may read on from the archive.
template <class Examine>
void ScanLines(CFile& file, Examine&& examine)
{
    file.Seek(0, CFile::begin);
    CArchive ar(&file, CArchive::load, 4096);
    CString line;
    for (int counted = 0; counted < kHeaderScanLines && ar.ReadString(line);) {
        if (IsBlankLine(line))
            continue;
        if (examine(line, ar))
            break;
        ++counted;
    }
    ar.Close();
}

// Whether the file is a comma- or tab-separated export, from its header line and the lines
// the archive gives after it.
char DelimiterAfter(const CString& header, CArchive& ar)
{
    DelimiterProbe probe(header.data(), header.data() + header.size());
    CString line;
    while (probe.Candidate() != kNoDelimiter && ar.ReadString(line)) {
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
    for (const char* p = line.c_str() + line.Find("RLEV") + 4; p < end; ++p) {
        const char c = *p;
        const bool mayStart = (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-';
        if (mayStart && StartsWithNumber(p, end)) {
            const float interval = static_cast<float>(AtoF(p, end));
            return std::isfinite(interval) && interval > 0 ? std::optional<float>(interval) : std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace

CurveHeader ScanCurveHeader(CFile& file, NameList& names)
{
    CurveHeader header;
    ScanLines(file, [&](CString& line, CArchive& ar) {
        if (line.Find("RLEV") >= 0) {
            header.fInterval = IntervalOfRlevLine(line);
            header.boxInterval = UsableInterval(line);
        }
        MakeUpperAscii(line);
        if (line.Find("#DEPTH") >= 0 || line.Find("DEPTH") >= 0) {
            SplitNames(line, DelimiterAfter(line, ar), names);
            return true;
        }
        const int at = line.Find(kItemName);
        if (at >= 0) {
            SplitNames(line.c_str() + at + (sizeof kItemName - 1), DelimiterAfter(line, ar), names);
            return true;
        }
        return false;
    });
    return header;
}

void ScanDiscreteHeader(CFile& file, NameList& names)
{
    static const char* const kWords[] = {"#DEPTH", "#depth", "DEPTH", "depth"};
    ScanLines(file, [&](CString& line, CArchive& ar) {
        for (const char* word : kWords) {
            if (line.Find(word) >= 0) {
                SplitNames(line, DelimiterAfter(line, ar), names);
                return true;
            }
        }
        return false;
    });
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
