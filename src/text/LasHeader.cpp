// LasHeader: sections, header lines, the well values and the curve mnemonics of a LAS file.
#include "text/LasHeader.h"

#include <cstring>
#include <map>

#include "text/Bytes.h"
#include "text/Number.h"

namespace vorlane {

namespace {

// Reads a LAS header one line at a time. Feed decides at the first visible line that is no comment
// whether the text is LAS; after that a "~" line picks the section through StartSection, and the
// lines below it go to the curve list or to the version or well reader. m_state and m_section
// carry over between calls, so lines must come in file order. Feed returns false when the text is
// not LAS or the log data begins, and Header then gives the result.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool HasVisible(const char* line)
{
    for (auto p = reinterpret_cast<const unsigned char*>(line); *p; ++p) {
        if (IsVisibleByte(*p))
            return true;
    }
    return false;
}

const char* SkipBlanks(const char* p)
{
    while (IsBlank(*p))
        ++p;
    return p;
}

std::string Trimmed(const char* first, const char* last)
{
    while (first != last && IsBlank(*first))
        ++first;
    // A CR is dropped only at the end, where a line split at LF may still carry one.
    while (last != first && (IsBlank(last[-1]) || last[-1] == '\r'))
        --last;
    return std::string(first, last);
}


// A header value that is wholly one decimal number (blanks around it allowed).
bool HeaderNumber(const std::string& text, double& value)
{
    return WholeDecimal(text.data(), text.data() + text.size(), value);
}

struct HeaderLine {
    std::string mnemonic;  // upper-cased; empty when the line has none
    std::string value;     // trimmed
};

// MNEM.UNIT VALUE : DESCRIPTION. A line without a "." has no mnemonic and no value.
HeaderLine SplitHeaderLine(const char* line)
{
    HeaderLine out;
    // The first dot counts: "STRT.M 1670.0 : START" gives mnemonic STRT, skips the unit M and
    // gives value 1670.0.
    const char* dot = std::strchr(line, '.');
    if (!dot)
        return out;
    out.mnemonic = Trimmed(line, dot);
    MakeUpperAscii(out.mnemonic.data(), out.mnemonic.data() + out.mnemonic.size());
    const char* p = dot + 1;
    // The unit has to touch the dot. In "STEP. 0.125" a blank follows at once, so the unit is
    // empty and 0.125 is the value.
    while (*p && !IsBlank(*p) && *p != ':')
        ++p;  // the unit
    // The first colon after the unit ends the value, so "10:30" is kept as "10". Without a colon
    // the value runs to the end of the line.
    const char* colon = std::strchr(p, ':');
    out.value = Trimmed(p, colon ? colon : p + std::strlen(p));
    return out;
}

// The section's name: the word after "~" up to a blank or "|", upper-cased.
std::string SectionName(const char* line)
{
    // The line's first character after blanks must be "~", since it is stepped over without a
    // test.
    const char* p = SkipBlanks(line) + 1;
    const char* end = p;
    while (*end && !IsBlank(*end) && *end != '|' && *end != '\r')
        ++end;
    std::string name(p, end);
    MakeUpperAscii(name.data(), name.data() + name.size());
    return name;
}

bool EndsWith(const std::string& s, const char* tail)
{
    const std::size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// LAS 3.0 names its sections after their data set: "Core_Definition", "Drilling_Data",
// "Core_Data[1]". Only the log set's are the curves and the log data.
bool IsDataSetSection(const std::string& name)
{
    // Cuts an index, so "CORE_DATA[1]" is tested as "CORE_DATA"; a name without "[" stays whole.
    std::string base = name.substr(0, name.find('['));
    return EndsWith(base, "_DEFINITION") || EndsWith(base, "_DATA") || EndsWith(base, "_PARAMETER");
}

}  // namespace

bool IsLasComment(const char* line)
{
    return *SkipBlanks(line) == '#';
}

bool IsLasText(const char* first, const char* last)
{
    // The range need not be zero-terminated, so each step is checked against the line's end.
    while (first != last) {
        const char* nl = static_cast<const char*>(std::memchr(first, '\n', static_cast<std::size_t>(last - first)));
        const char* end = nl ? nl : last;
        const char* p = first;
        while (p != end && IsBlank(*p))
            ++p;
        bool visible = false;
        for (const char* q = p; q != end && *q && !visible; ++q)
            visible = IsVisibleByte(static_cast<unsigned char>(*q));
        // The first visible line that is no comment decides alone; later lines are not looked at.
        if (visible && *p != '#')
            return end - p >= 2 && p[0] == '~' && AsciiUpper(p[1]) == 'V';
        if (!nl)
            break;
        first = nl + 1;
    }
    return false;
}

bool LasHeaderReader::Feed(const char* line)
{
    // Both end states are final: further lines are refused and change nothing.
    if (m_state == State::NotLas || m_state == State::Data)
        return false;
    if (!HasVisible(line) || IsLasComment(line))
        return true;
    const char* p = SkipBlanks(line);
    if (m_state == State::Undecided) {
        if (!(p[0] == '~' && AsciiUpper(p[1]) == 'V')) {
            m_state = State::NotLas;
            return false;
        }
        // There is no return here, because the "~V" line must also open the version section below.
        m_state = State::Header;
    }
    if (*p == '~') {
        StartSection(p);
        return m_state != State::Data;
    }
    if (m_section == Section::Curves) {
        std::string mnemonic = SplitHeaderLine(p).mnemonic;
        // A curve line without a mnemonic still takes its place, so the curves after it keep their
        // positions.
        m_header.curves.push_back(mnemonic.empty() ? "UNKNOWN" : mnemonic);
        return true;
    }
    const HeaderLine h = SplitHeaderLine(p);
    if (m_section == Section::Version)
        ReadVersionLine(h.mnemonic, h.value);
    else if (m_section == Section::Well)
        ReadWellLine(h.mnemonic, h.value);
    return true;
}

void LasHeaderReader::StartSection(const char* line)
{
    // Done before the new section is chosen, so that only the first curve section fills the list
    // and a later one is passed over as Other.
    if (m_section == Section::Curves)
        m_bCurvesRead = true;
    const std::string name = SectionName(line);
    m_section = Section::Other;
    // Must come before the switch on the first letter, which would take "CORE_DATA" for the curve
    // section because of its C.
    if (IsDataSetSection(name)) {
        if (name == "LOG_DEFINITION" && !m_bCurvesRead)
            m_section = Section::Curves;
        else if (name == "LOG_DATA")
            m_state = State::Data;
        return;
    }
    // One letter is enough: "~Curve", "~CURVE" and "~C" all open the curves. A lone "~" has an
    // empty name and stays Other.
    switch (name.empty() ? '\0' : name[0]) {
    case 'V': m_section = Section::Version; break;
    case 'W': m_section = Section::Well; break;
    case 'C': m_section = m_bCurvesRead ? Section::Other : Section::Curves; break;
    case 'A': m_state = State::Data; break;
    default: break;
    }
}

void LasHeaderReader::ReadVersionLine(const std::string& mnemonic, const std::string& value)
{
    // Only the first word is compared, so "yes" with more text after it still means wrapped. The
    // version keeps the whole value.
    std::string word = value.substr(0, value.find_first_of(" \t"));
    MakeUpperAscii(word.data(), word.data() + word.size());
    if (mnemonic == "VERS") {
        m_header.version = value;
    } else if (mnemonic == "WRAP") {
        m_header.bWrapped = word == "YES";
    } else if (mnemonic == "DLM") {
        if (word == "TAB")
            m_header.delimiter = LasDelimiter::Tab;
        else if (word == "COMMA")
            m_header.delimiter = LasDelimiter::Comma;
        else
            m_header.delimiter = LasDelimiter::Blanks;
    }
}

void LasHeaderReader::ReadWellLine(const std::string& mnemonic, const std::string& value)
{
    struct Item { const char* mnemonic; bool LasHeader::*has; double LasHeader::*value; };
    static const Item kItems[] = {
        {"STRT", &LasHeader::bHasStart, &LasHeader::dStart},
        {"STOP", &LasHeader::bHasStop, &LasHeader::dStop},
        {"STEP", &LasHeader::bHasStep, &LasHeader::dStep},
        {"NULL", &LasHeader::bHasNull, &LasHeader::dNull},
    };
    for (const Item& item : kItems) {
        double v = 0;
        // The first readable number wins. A value that is not a number leaves the flag unset, so a
        // later line with the same mnemonic can still fill it.
        if (mnemonic == item.mnemonic && !(m_header.*item.has) && HeaderNumber(value, v)) {
            m_header.*item.has = true;
            m_header.*item.value = v;
        }
    }
}

LasHeader LasHeaderReader::Header() const
{
    // Works on a copy, so m_header keeps the plain names and a second call does not number them
    // again.
    LasHeader header = m_header;
    std::map<std::string, int> counts;
    // Counting comes first, because the first of several equal names needs a number too: GR, DEN,
    // GR become GR:1, DEN, GR:2.
    for (const std::string& name : header.curves)
        ++counts[name];
    std::map<std::string, int> seen;
    for (std::string& name : header.curves) {
        if (counts[name] > 1)
            name += ":" + std::to_string(++seen[name]);
    }
    return header;
}

}  // namespace vorlane
