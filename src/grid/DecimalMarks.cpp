// DecimalMarks: reading a number's commas and points, and noting what they tell.
#include "grid/DecimalMarks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "grid/CellNumber.h"

namespace vorlane {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Whether [first, last) is digits grouped by mark: one to three digits, then a mark and
// three digits, at least once.
bool GroupsThousands(const char* first, const char* last, char mark)
{
    int run = 0;
    int groups = 0;
    for (const char* p = first; p != last; ++p) {
        if (IsDigit(*p)) {
            ++run;
            continue;
        }
        if (*p != mark || run == 0 || run > 3 || (groups > 0 && run != 3))
            return false;
        ++groups;
        run = 0;
    }
    return groups > 0 && run == 3;
}

// A number's marks: the run of digits, commas and points after its sign, and how the run
// reads. decimal is the decimal mark ('\0' for none), group the mark that groups thousands.
struct Marks {
    const char* first = nullptr;  // the number's first byte after the blanks
    const char* run = nullptr;    // the run, after the sign
    const char* runEnd = nullptr;
    const char* last = nullptr;   // the number's end before the blanks
    int commas = 0;
    int points = 0;
    char decimal = '\0';
    char group = '\0';
    bool ambiguous = false;  // a lone comma that could group thousands
    bool valid = true;
};

Marks ReadMarks(const char* first, const char* last)
{
    Marks m;
    while (first != last && IsBlank(*first))
        ++first;
    while (last != first && IsBlank(last[-1]))
        --last;
    m.first = first;
    m.last = last;
    const char* p = first;
    if (p != last && (*p == '+' || *p == '-'))
        ++p;
    m.run = p;
    const char* lastMark = nullptr;
    for (; p != last && (IsDigit(*p) || *p == ',' || *p == '.'); ++p) {
        if (*p == ',')
            ++m.commas;
        if (*p == '.')
            ++m.points;
        if (!IsDigit(*p))
            lastMark = p;
    }
    m.runEnd = p;
    if (m.commas == 0)
        return m;
    if (m.points > 0) {
        m.decimal = *lastMark;
        m.group = m.decimal == ',' ? '.' : ',';
        m.valid = (m.decimal == ',' ? m.commas : m.points) == 1 && GroupsThousands(m.run, lastMark, m.group);
    } else if (GroupsThousands(m.run, m.runEnd, ',')) {
        m.group = ',';
        m.ambiguous = m.commas == 1;
    } else {
        m.decimal = ',';
        m.valid = m.commas == 1;
    }
    return m;
}

// The number's text with its marks read (the decimal mark a point, no grouping marks), a
// lone comma that could group thousands read as commaGroups says; false when the marks are
// no number's.
bool TextOf(const Marks& m, bool commaGroups, std::string& text)
{
    if (!m.valid)
        return false;
    char group = m.group;
    char decimal = m.decimal;
    if (m.ambiguous && !commaGroups) {
        group = '\0';
        decimal = ',';
    }
    text.assign(m.first, m.run);
    for (const char* p = m.run; p != m.runEnd; ++p) {
        if (*p == group)
            continue;
        text += *p == decimal ? '.' : *p;
    }
    text.append(m.runEnd, m.last);
    return true;
}

// The number the marks give, with a lone comma that could group thousands read as commaGroups says.
double NumberOf(const Marks& m, bool commaGroups)
{
    std::string text;
    if (!TextOf(m, commaGroups, text))
        return kNaN;
    return WholeCellNumber(text.data(), text.data() + text.size());
}

}  // namespace

void MarkEvidence::Note(const char* first, const char* last)
{
    const Marks m = ReadMarks(first, last);
    if (m.ambiguous || std::isnan(NumberOf(m, false)))
        return;
    if (m.commas == 0 ? m.points > 0 : m.decimal != ',')
        point = true;
    else if (m.commas > 0)
        comma = true;
}

double MarkedNumber(const char* first, const char* last, bool commaGroups)
{
    const Marks m = ReadMarks(first, last);
    if (m.commas == 0)
        return WholeCellNumber(first, last);
    return NumberOf(m, commaGroups);
}

bool MarkedNumberText(const char* first, const char* last, bool commaGroups, std::string& text)
{
    const Marks m = ReadMarks(first, last);
    if (m.commas == 0 || !TextOf(m, commaGroups, text))
        return false;
    return !std::isnan(WholeCellNumber(text.data(), text.data() + text.size()));
}

}  // namespace vorlane
