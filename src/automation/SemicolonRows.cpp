// SemicolonRows: the decision over the first lines, and each line's fields written anew.
#include "automation/SemicolonRows.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "grid/DecimalMarks.h"
#include "grid/DelimitedFields.h"
#include "kit/CClipboardKit.h"
#include "kit/KitCodec.h"
#include "text/Bytes.h"
#include "text/FieldReader.h"

namespace vorlane {

namespace {

struct Line {
    const char* first;
    const char* last;  // before its CR LF or LF
    const char* next;  // where the next line starts
};

Line LineAt(const char* p, const char* end)
{
    const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    const char* stop = nl ? nl : end;
    const char* last = stop != p && stop[-1] == '\r' ? stop - 1 : stop;
    return {p, last, nl ? nl + 1 : end};
}

// The line's first visible byte; null for a blank line.
const char* FirstVisible(const Line& line)
{
    const char* p =
        std::find_if(line.first, line.last, [](char c) { return IsVisibleByte(static_cast<unsigned char>(c)); });
    return p != line.last ? p : nullptr;
}

bool IsCommentStart(char c)
{
    return c == '#' || c == '~';
}

// A text cell as the reader reads it back whole; token: a column read up to its first
// separator (any but a last text column, which takes the rest of its line).
void PutText(std::string& out, const std::string& text, bool token)
{
    if (text.empty()) {
        if (token)
            out += "\"\"";
        return;
    }
    if (!KitTextCellQuoted(text.data(), text.size(), token)) {
        out += text;
        return;
    }
    out += '"';
    for (char c : text) {
        out += c;
        if (c == '"')
            out += '"';
    }
    out += '"';
}

// Writes the line's fields; true when its first one holds a number.
bool PutRow(std::string& out, const Line& line, const KitRowShape& shape, std::vector<DelimitedField>& fields)
{
    fields.clear();
    FieldReader reader(line.first, line.last, ';');
    DelimitedField field;
    while (reader.Next(field))
        fields.push_back(field);
    while (!fields.empty() && fields.back().first == fields.back().last)
        fields.pop_back();
    std::string number;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += '\t';
        const KitColumn column = i < static_cast<std::size_t>(shape.count) ? shape.columns[i] : KitColumn::Word;
        const bool rest = i + 1 == static_cast<std::size_t>(shape.count) &&
                          (column == KitColumn::Text || column == KitColumn::OptionalText);
        if (rest) {
            PutText(out, FieldText(DelimitedField{fields[i].first, fields.back().last}), false);
            break;
        }
        const DelimitedField inside = WithinQuotes(fields[i]);
        if (column == KitColumn::Number && MarkedNumberText(inside.first, inside.last, false, number))
            out += number;
        else
            PutText(out, FieldText(fields[i]), true);
    }
    out += '\n';
    return !fields.empty() && !std::isnan(FieldNumber(fields[0], DelimitedFormat{';'}));
}

}  // namespace

bool IsSemicolonText(const char* text, std::size_t size)
{
    const char* const end = text + size;
    for (const char* p = text; p != end;) {
        const Line line = LineAt(p, end);
        const char* visible = FirstVisible(line);
        if (visible && !IsCommentStart(*visible) && *visible != ';')
            return DecideDelimiter(line.first, line.last, line.first, end) == ';';
        p = line.next;
    }
    return false;
}

std::string SemicolonRowsForReader(const char* text, std::size_t size, const KitRowShape& shape)
{
    std::string out;
    out.reserve(size + size / 8);
    std::vector<DelimitedField> fields;
    bool rows = false;
    const char* const end = text + size;
    for (const char* p = text; p != end;) {
        const Line line = LineAt(p, end);
        p = line.next;
        const char* visible = FirstVisible(line);
        if (!visible)
            continue;
        if (IsCommentStart(*visible))
            out.append(line.first, line.last).append(1, '\n');
        else
            rows = PutRow(out, line, shape, fields) || rows;
    }
    if (!rows)
        return {};
    return out;
}

int LoadRowsAndCopyOnce(std::unique_ptr<CClipBoadBase> object, std::string rows)
{
    const int taken = object->LoadTextFrom(rows.data(), rows.size());
    std::string().swap(rows);  // before the hand-over's blocks are made
    return taken ? CopyKitObjectOnce(std::move(object)) : 0;
}

}  // namespace vorlane
