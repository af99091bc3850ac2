// CCurveData::LoadFwdTxt: keyword lines, a "#DEPTH" column-header line, then one row per depth.
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "automation/CCurveData.h"
#include "automation/ImportBoundary.h"
#include "automation/RawText.h"
#include "grid/DelimitedFields.h"
#include "kit/CCurverClipboard.h"
#include "text/Bytes.h"
#include "text/LineScan.h"
#include "text/Number.h"

namespace vorlane {

namespace {

// Cuts a text in place into zero-terminated lines exactly as the archive's line reader
// does: a line ends at LF or CR LF, and its text ends at its first zero byte.
class InPlaceLines {
public:
    explicit InPlaceLines(CString& text) : m_p(text.GetBuffer()), m_end(m_p + text.size()) {}

    char* Next()
    {
        if (m_p >= m_end)
            return nullptr;
        char* line = m_p;
        char* lf = static_cast<char*>(std::memchr(m_p, '\n', static_cast<std::size_t>(m_end - m_p)));
        if (!lf) {
            m_p = m_end;  // the string's own terminator ends the last line
            return line;
        }
        if (lf > line && lf[-1] == '\r')
            lf[-1] = '\0';
        *lf = '\0';
        m_p = lf + 1;
        return line;
    }

    // The text after the lines read so far.
    const char* Rest() const { return m_p; }
    const char* End() const { return m_end; }

    std::size_t LinesLeft() const
    {
        std::size_t n = 1;
        for (const char* p = m_p; (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(m_end - p)))); ++p)
            ++n;
        return n;
    }

private:
    char* m_p;
    char* m_end;
};

bool IsBlank(const char* line)
{
    return *line == '\0' || !HasVisibleChar(line);
}

bool IsSeparator(char c)
{
    return IsSeparatorByte(static_cast<unsigned char>(c));
}

// The interval of an "RLEV" line: the number that ends it, within its last ten bytes.
float RlevInterval(const char* line)
{
    const std::size_t n = std::strlen(line);
    return static_cast<float>(AtoF(n > 10 ? line + n - 10 : line));
}

enum class HeaderLine { Other, Interval, Columns };

HeaderLine Classify(const char* line)
{
    if (std::strstr(line, "STDEP") || std::strstr(line, "ENDEP"))
        return HeaderLine::Other;
    if (std::strstr(line, "RLEV"))
        return HeaderLine::Interval;
    if (std::strstr(line, "CURVENAME"))
        return HeaderLine::Other;
    return std::strstr(line, "#DEPTH") ? HeaderLine::Columns : HeaderLine::Other;
}

// The values of a delimited row's fields, inside their quotes; 0 when its first field (the
// depth) holds no number.
std::size_t ReadFields(const char* line, char delimiter, std::vector<float>& row)
{
    FieldReader reader(line, line + std::strlen(line), delimiter);
    DelimitedField field;
    std::size_t i = 0;
    while (i < row.size() && reader.Next(field)) {
        const DelimitedField inside = WithinQuotes(field);
        if (i == 0 && !StartsWithNumber(inside.first, inside.last))
            return 0;
        row[i++] = static_cast<float>(AtoFOr(inside.first, inside.last, kKitNullValue));
    }
    return i;
}

// The values of a row's tokens; 0 when its first token (the depth) holds no number or it
// has none.
std::size_t ReadTokens(const char* line, std::vector<float>& row)
{
    std::size_t i = 0;
    const char* p = line;
    while (i < row.size()) {
        while (IsSeparator(*p))
            ++p;
        if (*p == '\0')
            break;
        const char* token = p;
        while (*p != '\0' && !IsSeparator(*p))
            ++p;
        if (i == 0 && !StartsWithNumber(token, p))
            return 0;
        row[i++] = static_cast<float>(AtoFOr(token, p, kKitNullValue));
    }
    return i;
}

// Value i of a row is the number of token i (of field i in a delimited file); a value
// without a number, and a column the row does not reach, get the kit's null value. False
// when the row has no depth: such a row gives no point.
bool ReadRow(const char* line, char delimiter, std::vector<float>& row)
{
    std::size_t i = delimiter == kNoDelimiter ? ReadTokens(line, row) : ReadFields(line, delimiter, row);
    if (i == 0)
        return false;
    for (; i < row.size(); ++i)
        row[i] = static_cast<float>(kKitNullValue);
    return true;
}

using CurveList = std::vector<std::unique_ptr<CCurverClipboard>>;

CurveList MakeCurves(const NameList& names, float interval, std::size_t rowsHint)
{
    CurveList curves;
    for (int c = 1; c < names.GetSize(); ++c) {
        auto curve = std::make_unique<CCurverClipboard>();
        curve->m_arrData.SetSize(0);
        curve->m_arrData.Reserve(static_cast<int>(rowsHint));
        curve->m_fInterval = interval;
        curve->m_strName = names[c];
        curves.push_back(std::move(curve));
    }
    return curves;
}

}  // namespace

bool CCurveData::LoadFwdTxt(const char* path)
{
    return RunImport(*this, [&] {
        CString text;
        {
            CFile file(path, CFile::modeRead);
            text = ReadWholeFile(file);
        }
        InPlaceLines lines(text);
        float interval = 0;
        NameList names;
        char delimiter = kNoDelimiter;
        while (char* line = lines.Next()) {
            if (IsBlank(line))
                continue;
            const HeaderLine kind = Classify(line);
            if (kind == HeaderLine::Interval)
                interval = RlevInterval(line);
            if (kind == HeaderLine::Columns) {
                delimiter = DecideDelimiter(line, line + std::strlen(line), lines.Rest(), lines.End());
                SplitNames(line, delimiter, names);
                break;
            }
        }
        if (names.GetSize() == 0)
            return false;

        CurveList curves = MakeCurves(names, interval, lines.LinesLeft());
        std::vector<float> row(static_cast<std::size_t>(names.GetSize()));
        int first = 1;
        while (char* line = lines.Next()) {
            if (IsBlank(line))
                continue;
            if (!ReadRow(line, delimiter, row))
                continue;
            for (std::size_t c = 1; c < row.size(); ++c)
                curves[c - 1]->SetData(row[0], row[c], first);
            first = 0;
        }

        // Everything that can fail comes before the object changes: the new collection is
        // whole, then it, the count and the names replace the previous import's at once.
        CClipboardKit kit;
        for (auto& curve : curves)
            kit.Add(curve.release());
        const int count = names.GetSize() - 1;
        m_kit.Swap(kit);
        m_nCount = count;
        m_arrNames = std::move(names);
        return true;
    });
}

}  // namespace vorlane
