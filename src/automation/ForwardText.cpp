// CCurveData::LoadFwdTxt: keyword lines, a "#DEPTH" column-header line, then one row per depth.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "automation/CCurveData.h"
#include "automation/ImportBoundary.h"
#include "automation/RawText.h"
#include "grid/DelimitedFields.h"
#include "kit/CCurverClipboard.h"
#include "text/BlockLines.h"
#include "text/Bytes.h"
#include "text/FileText.h"
#include "text/LineScan.h"
#include "text/Number.h"

namespace vorlane {

namespace {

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

// The rows as columns: one depth column that every curve shares, one value column a curve.
struct Columns {
    explicit Columns(std::size_t curves) : depths(std::make_shared<NumberColumn>()), values(curves) {}

    void Add(const std::vector<float>& row)
    {
        depths->AddFloat(row[0]);
        for (std::size_t c = 0; c < values.size(); ++c)
            values[c].AddFloat(row[c + 1]);
    }

    std::shared_ptr<NumberColumn> depths;
    std::vector<NumberColumn> values;
};

// The header section: the last "RLEV" interval before the column-header line, that line's
// names and the text's delimiter (decided on the lines after it). False when the text has
// no column-header line.
bool ReadHeader(BlockLines& lines, float& interval, NameList& names, char& delimiter)
{
    while (char* line = lines.Next()) {
        if (IsBlank(line))
            continue;
        const HeaderLine kind = Classify(line);
        if (kind == HeaderLine::Interval)
            interval = RlevInterval(line);
        if (kind == HeaderLine::Columns) {
            const CString header(line);  // reading ahead may move the line
            const BlockLines::Range ahead = lines.Ahead(DelimiterProbe::kLines);
            delimiter = DecideDelimiter(header.c_str(), header.c_str() + header.size(), ahead.first, ahead.last);
            SplitNames(header.c_str(), delimiter, names);
            return true;
        }
    }
    return false;
}

// The file's lines as the imports read them: 8-bit text in blocks (the evidence sees every
// byte, for a file that turns out to be UTF-8), any other text decoded whole first.
std::unique_ptr<BlockLines> FileLines(CFile& file, Utf8Evidence& evidence)
{
    std::string first(static_cast<std::size_t>(std::min<std::uint64_t>(file.GetLength(), BlockLines::kBlockBytes)), '\0');
    first.resize(file.Read(first.data(), static_cast<std::uint32_t>(first.size())));
    if (NeedsWholeDecoding(first.data(), first.size()))
        return std::make_unique<BlockLines>(ReadWholeFile(file));
    file.Seek(0, CFile::begin);
    auto lines = std::make_unique<BlockLines>(file);
    lines->FeedUtf8Evidence(evidence);
    return lines;
}

// The names of a UTF-8 file read on the block path, in the ANSI code page.
void NamesToAnsi(NameList& names, const CFile& file)
{
    for (int i = 0; i < names.GetSize(); ++i) {
        if (!Utf8ToAnsi(names[i]))
            throw CFileException(CFileException::textNotConvertible, 0, file.GetFilePath());
    }
}

}  // namespace

bool CCurveData::LoadFwdTxt(const char* path)
{
    return RunImport(*this, [&] {
        CFile file(path, CFile::modeRead);
        file.Seek(0, CFile::begin);
        TextLength(file);  // the limit every import of a whole text has
        Utf8Evidence evidence;
        const std::unique_ptr<BlockLines> fileLines = FileLines(file, evidence);
        BlockLines& lines = *fileLines;
        float interval = 0;
        NameList names;
        char delimiter = kNoDelimiter;
        if (!ReadHeader(lines, interval, names, delimiter) || names.GetSize() == 0)
            return false;

        const std::size_t curves = static_cast<std::size_t>(names.GetSize()) - 1;
        Columns columns(curves);
        std::vector<float> row(curves + 1);
        while (char* line = lines.Next()) {
            if (IsBlank(line) || !ReadRow(line, delimiter, row))
                continue;
            columns.Add(row);
        }
        file.Close();
        if (evidence.IsUtf8())
            NamesToAnsi(names, file);

        // Everything that can fail comes before the object changes: the new collection is
        // whole, then it, the count and the names replace the previous import's at once.
        CClipboardKit kit;
        for (std::size_t c = 0; c < curves; ++c) {
            auto curve = std::make_unique<CCurverClipboard>();
            curve->m_fInterval = interval;
            curve->m_strName = names[static_cast<int>(c + 1)];
            curve->m_arrData.Adopt(columns.depths, std::move(columns.values[c]));
            kit.Add(curve.release());
        }
        const int count = names.GetSize() - 1;
        m_kit.Swap(kit);
        m_nCount = count;
        m_arrNames = std::move(names);
        return true;
    });
}

}  // namespace vorlane
