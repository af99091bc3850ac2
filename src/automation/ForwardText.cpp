// CCurveData::LoadFwdTxt: keyword lines, a "#DEPTH" column-header line, then one row per depth.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "automation/CCurveData.h"
#include "automation/ForwardTextRows.h"
#include "automation/ImportBoundary.h"
#include "automation/LinesInParts.h"
#include "automation/RawText.h"
#include "grid/DelimitedFields.h"
#include "kit/CCurverClipboard.h"
#include "platform/MessageBox.h"
#include "text/BlockLines.h"
#include "text/Bytes.h"
#include "text/FileText.h"
#include "text/LeftOutRows.h"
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

using Columns = ForwardColumns;

// The number of the token or field at p into value, number telling whether it has one; the
// end of the token or field, which endOf finds from a byte inside it (end is the line's
// terminator). A number never runs
// into a separator or a delimiter, so a token that starts with a digit is read once: the
// number from the line, then the end from where the number stops. Any other is cut first,
// as the number rule must not skip blanks on into the next token or field.
template <typename EndOf>
const char* ReadValue(const char* p, const char* end, EndOf endOf, double& value, bool& number)
{
    if (*p >= '0' && *p <= '9') {
        number = true;
        return endOf(ReadNumber(p, end, value));
    }
    const char* last = endOf(p);
    number = ReadNumber(p, last, value) != nullptr;
    return last;
}

// The number of a delimited row's field into value; false (value untouched) when it holds
// none. A comma in it (inside quotes in a comma file, anywhere in a semicolon or tab file)
// is read as the text's format reads it, the whole field; any other field gives its leading
// number.
bool ReadField(const DelimitedField& field, const DelimitedFormat& format, double& value)
{
    const DelimitedField inside = WithinQuotes(field);
    const bool marks = format.delimiter != ',' || field.Quoted();
    if (marks && std::memchr(inside.first, ',', static_cast<std::size_t>(inside.last - inside.first))) {
        const double v = FieldNumber(field, format);
        if (v != v)
            return false;
        value = v;
        return true;
    }
    return ReadNumber(inside.first, inside.last, value) != nullptr;
}

// Whether words follow the number that begins [first, last) within it: a depth field such as
// "101 46 2.2" is a line aligned with blanks among delimited ones, whose values the
// delimiter does not part, so it gives no depth rather than a depth with its values lost.
bool WordsAfterNumber(const char* first, const char* last)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    const char* p = std::find_if(first, last, blank);
    return std::find_if_not(p, last, blank) != last;
}

// The depth field's number as ReadValue reads a field; none when words follow the number. A
// depth that ends where its field does, as nearly every one, is not looked at again.
template <typename EndOf>
const char* ReadDepth(const char* p, const char* end, EndOf endOf, double& depth, bool& number)
{
    if (*p < '0' || *p > '9') {
        const char* last = ReadValue(p, end, endOf, depth, number);
        number = number && !WordsAfterNumber(p, last);
        return last;
    }
    const char* stop = ReadNumber(p, end, depth);
    const char* last = endOf(stop);
    number = stop == last || !WordsAfterNumber(stop, last);
    return last;
}

// A delimited row's fields, inside their quotes, into the columns; false (nothing added)
// when its first field (the depth) holds no number.
bool AddQuotedFields(const char* line, const DelimitedFormat& format, Columns& columns)
{
    FieldReader reader(line, line + std::strlen(line), format.delimiter);
    DelimitedField field;
    double depth = 0;
    if (!reader.Next(field) || !ReadField(field, format, depth) ||
        (!field.Quoted() && WordsAfterNumber(field.first, field.last)))
        return false;
    columns.depths->AddFloat(static_cast<float>(depth));
    bool more = true;
    for (NumberColumn& column : columns.values) {
        more = more && reader.Next(field);
        double v = kKitNullValue;
        if (more)
            ReadField(field, format, v);
        column.AddFloat(static_cast<float>(v));
    }
    return true;
}

// The same for a row without quotes, read in one pass: a field is what lies between two
// delimiters (or the line's zero byte), without the blanks around it, as the field reader
// cuts it.
bool AddPlainFields(const char* line, const char* end, char delimiter, Columns& columns)
{
    const auto skipBlanks = [delimiter](const char* p) {
        while (*p == ' ' || (*p == '\t' && delimiter != '\t'))
            ++p;
        return p;
    };
    const auto fieldEnd = [delimiter](const char* p) {
        while (*p != '\0' && *p != delimiter)
            ++p;
        return p;
    };
    double depth = 0;
    bool number = false;
    const char* p = ReadDepth(skipBlanks(line), end, fieldEnd, depth, number);
    if (!number)
        return false;
    columns.depths->AddFloat(static_cast<float>(depth));
    for (NumberColumn& column : columns.values) {
        double v = kKitNullValue;
        if (*p == delimiter)
            p = ReadValue(skipBlanks(p + 1), end, fieldEnd, v, number);
        column.AddFloat(static_cast<float>(v));
    }
    return true;
}

// A delimited row into the columns; in one pass when it holds no quote, nor, in a file
// whose delimiter is not the comma, a comma.
bool AddFields(const char* line, const char* end, const DelimitedFormat& format, Columns& columns)
{
    const auto n = static_cast<std::size_t>(end - line);
    if (std::memchr(line, '"', n) || (format.delimiter != ',' && std::memchr(line, ',', n)))
        return AddQuotedFields(line, format, columns);
    return AddPlainFields(line, end, format.delimiter, columns);
}

const char* SkipSeparators(const char* p)
{
    while (IsSeparator(*p))
        ++p;
    return p;
}

const char* TokenEnd(const char* p)
{
    while (*p != '\0' && !IsSeparator(*p))
        ++p;
    return p;
}

// A row's tokens into the columns; false (nothing added) when its first token (the depth)
// holds no number or it has none. end is the line's terminator.
bool AddTokens(const char* line, const char* end, Columns& columns)
{
    const char* p = SkipSeparators(line);
    if (*p == '\0')
        return false;
    double depth = 0;
    bool number = false;
    p = ReadValue(p, end, TokenEnd, depth, number);
    if (!number)
        return false;
    columns.depths->AddFloat(static_cast<float>(depth));
    for (NumberColumn& column : columns.values) {
        p = SkipSeparators(p);
        double v = kKitNullValue;
        if (*p != '\0')
            p = ReadValue(p, end, TokenEnd, v, number);
        column.AddFloat(static_cast<float>(v));
    }
    return true;
}

// Whether a row's text (up to its zero byte) holds a byte other than a blank, a comma, the
// delimiter or a quote: a row of empty fields loses nothing when it gives no point.
bool HoldsMoreThanSeparators(const char* line, const char* end, char delimiter)
{
    for (const char* p = line; p != end && *p != '\0'; ++p) {
        if (*p != ' ' && *p != '\t' && *p != ',' && *p != '"' && *p != '\r' && *p != delimiter)
            return true;
    }
    return false;
}

}  // namespace

// Value i of a row is the number of token i (of field i in a delimited file); a value
// without a number, and a column the row does not reach, get the kit's null value. A row
// without a depth gives no point, and is counted unless it held nothing.
bool AddForwardRow(const char* line, const char* end, const DelimitedFormat& format, ForwardColumns& columns)
{
    if (format.delimiter == kNoDelimiter ? AddTokens(line, end, columns) : AddFields(line, end, format, columns))
        return true;
    columns.rowsWithoutDepth += HoldsMoreThanSeparators(line, end, format.delimiter) ? 1 : 0;
    return false;
}

bool ReadForwardHeader(BlockLines& lines, float& interval, NameList& names, DelimitedFormat& format)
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
            format = DecideFormat(header.c_str(), header.c_str() + header.size(), ahead.first, ahead.last);
            SplitNames(header.c_str(), format.delimiter, names);
            return true;
        }
    }
    return false;
}

std::unique_ptr<BlockLines> ForwardFileLines(CFile& file, Utf8Evidence* evidence)
{
    std::string first(static_cast<std::size_t>(std::min<std::uint64_t>(file.GetLength(), BlockLines::kBlockBytes)), '\0');
    first.resize(file.Read(first.data(), static_cast<std::uint32_t>(first.size())));
    if (NeedsWholeDecoding(first.data(), first.size()))
        return std::make_unique<BlockLines>(ReadWholeFile(file));
    file.Seek(0, CFile::begin);
    auto lines = std::make_unique<BlockLines>(file);
    if (evidence)
        lines->FeedUtf8Evidence(*evidence);
    return lines;
}

void ForwardNamesToAnsi(NameList& names, const CFile& file)
{
    for (int i = 0; i < names.GetSize(); ++i) {
        if (!Utf8ToAnsi(names[i]))
            throw CFileException(CFileException::textNotConvertible, 0, file.GetFilePath());
    }
}

namespace {

// Work of fewer bytes than these a part stays on the caller's thread.
constexpr std::uint64_t kRowsPerPart = 4u << 20;

// The bytes a part reads at least: kRowsPerPart, and the bytes of a chunk's rows at the
// length of the lines after the header that the reader holds, so that the parts' columns
// are joined by handing their chunks over (shorter ones are copied, and the memory they
// leave behind is not the system's again until the import ends).
std::uint64_t PartBytes(BlockLines& lines)
{
    const BlockLines::Range ahead = lines.Ahead(DelimiterProbe::kLines);
    const auto bytes = static_cast<std::uint64_t>(ahead.last - ahead.first);
    const auto count = static_cast<std::uint64_t>(std::count(ahead.first, ahead.last, '\n'));
    return std::max(kRowsPerPart, NumberColumn::kChunk * (count ? bytes / count : bytes));
}

// The evidence of the file's bytes [0, end), read again (the header section, read by lines).
void FeedEvidence(CFile& file, std::uint64_t end, Utf8Evidence& evidence)
{
    std::string block(static_cast<std::size_t>(std::min<std::uint64_t>(end, PartLines::kBufferBytes)), '\0');
    for (std::uint64_t at = 0; at < end;) {
        const auto want = static_cast<std::uint32_t>(std::min<std::uint64_t>(end - at, block.size()));
        const std::uint32_t got = file.ReadAt(at, block.data(), want);
        if (got == 0)
            break;
        evidence.Feed(block.data(), got);
        at += got;
    }
}

// A part's rows into its columns.
[[gnu::flatten]] void AddPartRows(PartLines& lines, const DelimitedFormat& format, ForwardColumns& columns)
{
    while (const char* line = lines.Next())
        AddForwardRow(line, lines.End(), format, columns);
}

// The rows of [first, last) of the source in parts side by side, each into columns of its
// own, then joined in order, column by column side by side.
std::unique_ptr<ForwardColumns> ReadRows(LineSource& source, std::uint64_t first, std::uint64_t last,
                                         std::uint64_t partBytes, const DelimitedFormat& format, std::size_t curves,
                                         Utf8Evidence* evidence)
{
    const int parts = PartsFor(last - first, partBytes);
    std::vector<std::unique_ptr<ForwardColumns>> partColumns(static_cast<std::size_t>(parts));
    for (auto& c : partColumns)
        c = std::make_unique<ForwardColumns>(curves);
    ReadLinesInParts(source, first, last, parts, evidence, [&](int part, PartLines& lines) {
        AddPartRows(lines, format, *partColumns[static_cast<std::size_t>(part)]);
    });
    ForwardColumns& joined = *partColumns[0];
    const std::size_t count = curves + 1;  // the depths, then each curve's values
    const auto column = [&](ForwardColumns& c, std::size_t i) -> NumberColumn& {
        return i == 0 ? *c.depths : c.values[i - 1];
    };
    if (partColumns.size() > 1) {
        const int joinParts = PartsFor(count, 1);
        RunParts(joinParts, [&](int part) {
            for (std::size_t i = count * part / joinParts; i < count * (part + 1) / joinParts; ++i) {
                for (std::size_t p = 1; p < partColumns.size(); ++p)
                    column(joined, i).Append(std::move(column(*partColumns[p], i)));
            }
        });
        for (std::size_t p = 1; p < partColumns.size(); ++p)
            joined.rowsWithoutDepth += partColumns[p]->rowsWithoutDepth;
    }
    return std::move(partColumns[0]);
}

}  // namespace

bool ReadForwardText(CFile& file, ForwardText& out)
{
    file.Seek(0, CFile::begin);
    const std::uint64_t length = TextLength(file);  // the limit every import of a whole text has
    std::unique_ptr<BlockLines> lines = ForwardFileLines(file, nullptr);
    DelimitedFormat format;
    if (!ReadForwardHeader(*lines, out.interval, out.names, format) || out.names.GetSize() == 0)
        return false;
    const std::size_t curves = static_cast<std::size_t>(out.names.GetSize()) - 1;
    const std::uint64_t first = lines->NextOffset();
    const std::uint64_t partBytes = PartBytes(*lines);
    if (lines->InMemory()) {  // a text decoded whole: its names are in the code page already
        const BlockLines::Range text = lines->Held();
        TextLineSource source(text.first, static_cast<std::size_t>(text.last - text.first));
        out.columns = ReadRows(source, first, static_cast<std::uint64_t>(text.last - text.first), partBytes, format,
                               curves, nullptr);
        return true;
    }
    lines.reset();
    Utf8Evidence evidence;
    FeedEvidence(file, first, evidence);
    FileLineSource source(file);
    out.columns = ReadRows(source, first, std::max(first, length), partBytes, format, curves, &evidence);
    CheckFileStillHolds(file, length);  // a text decoded whole was checked as it was read
    if (evidence.IsUtf8())
        ForwardNamesToAnsi(out.names, file);
    return true;
}

bool CCurveData::LoadFwdTxt(const char* path)
{
    return RunImport(*this, [&] {
        CFile file(path, CFile::modeRead);
        ForwardText text;
        if (!ReadForwardText(file, text))
            return false;
        file.Close();
        const std::size_t curves = static_cast<std::size_t>(text.names.GetSize()) - 1;
        const float interval = text.interval;
        NameList& names = text.names;
        ForwardColumns& columns = *text.columns;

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
        if (columns.rowsWithoutDepth > 0)
            AfxMessageBox(RowsWithoutDepthMessage(columns.rowsWithoutDepth), sys::kMbOk | sys::kMbIconInformation);
        return true;
    });
}

}  // namespace vorlane
