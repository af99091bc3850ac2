// LasHeader: sections, data sets, header lines, the well values and the curve mnemonics of a LAS file.
#include "text/LasHeader.h"

#include <cstring>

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

void MakeUpper(std::string& s)
{
    MakeUpperAscii(s.data(), s.data() + s.size());
}

struct HeaderLine {
    std::string mnemonic;  // upper-cased; empty when the line has none
    std::string value;     // trimmed
    bool bString = false;  // the description's format is a string's: {S}
};

// Whether the description's last "{...}" gives a string format.
bool IsStringFormat(const char* description)
{
    const char* brace = std::strrchr(description, '{');
    return brace && AsciiUpper(brace[1]) == 'S';
}

// MNEM.UNIT VALUE : DESCRIPTION. A line without a "." has no mnemonic and no value.
HeaderLine SplitHeaderLine(const char* line)
{
    HeaderLine out;
    const char* dot = std::strchr(line, '.');
    if (!dot)
        return out;
    out.mnemonic = Trimmed(line, dot);
    MakeUpper(out.mnemonic);
    const char* p = dot + 1;
    while (*p && !IsBlank(*p) && *p != ':')
        ++p;  // the unit
    const char* colon = std::strchr(p, ':');
    out.value = Trimmed(p, colon ? colon : p + std::strlen(p));
    out.bString = colon && IsStringFormat(colon);
    return out;
}

// A section line's names: the word after "~" up to a blank or "|" (as written and
// upper-cased), its base (the upper-cased word without its index "[n]") and the definition
// it names after a "|" (upper-cased, empty when none).
struct SectionName {
    std::string written;
    std::string word;
    std::string base;
    std::string association;
};

SectionName ReadSectionName(const char* line)
{
    SectionName out;
    const char* p = SkipBlanks(line) + 1;
    const char* end = p;
    while (*end && !IsBlank(*end) && *end != '|' && *end != '\r')
        ++end;
    out.written.assign(p, end);
    out.word = out.written;
    MakeUpper(out.word);
    out.base = out.word.substr(0, out.word.find('['));
    if (const char* bar = std::strchr(end, '|')) {
        const char* a = SkipBlanks(bar + 1);
        const char* aEnd = a;
        while (*aEnd && !IsBlank(*aEnd) && *aEnd != '\r')
            ++aEnd;
        out.association.assign(a, aEnd);
        MakeUpper(out.association);
    }
    return out;
}

bool EndsWith(const std::string& s, const char* tail)
{
    const std::size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// LAS 3.0 names its sections after their data set: "Core_Definition", "Drilling_Data",
// "Core_Data[1]", "Log_Parameter".
bool IsDataSetSection(const std::string& base)
{
    return EndsWith(base, "_DEFINITION") || EndsWith(base, "_DATA") || EndsWith(base, "_PARAMETER");
}

// Whether the section holds data: a data set's data, or LAS 1.2 and 2.0's ~A.
bool IsDataSection(const std::string& base)
{
    return IsDataSetSection(base) ? EndsWith(base, "_DATA") : !base.empty() && base[0] == 'A';
}

// A section line: "~" then a letter (a line of "~~~~" is a banner, no section).
bool IsSectionLine(const char* p)
{
    const char c = AsciiUpper(p[1]);
    return p[0] == '~' && c >= 'A' && c <= 'Z';
}

// A well value as a number: wholly one decimal number, its comma the decimal mark where the
// data's is.
bool WellNumber(const std::string& text, LasDelimiter delimiter, double& value)
{
    std::string number = text;
    const char* comma = nullptr;
    if (delimiter == LasDelimiter::Blanks)  // a comma of a delimited file's value may part values
        comma = LasDecimalComma(text.data(), text.data() + text.size());
    if (comma)
        number[static_cast<std::size_t>(comma - text.data())] = '.';
    return WholeDecimal(number.data(), number.data() + number.size(), value);
}

}  // namespace

bool IsLasComment(const char* line)
{
    return *SkipBlanks(line) == '#';
}

const char* LasDecimalComma(const char* first, const char* last)
{
    const auto size = static_cast<std::size_t>(last - first);
    const char* comma = static_cast<const char*>(std::memchr(first, ',', size));
    if (!comma || std::memchr(comma + 1, ',', static_cast<std::size_t>(last - comma - 1)) ||
        std::memchr(first, '.', size))
        return nullptr;
    return comma;
}

LasHeaderReader::LasHeaderReader(const char* dataSetKind) : m_kind(dataSetKind) {}

bool LasHeaderReader::Feed(const char* line)
{
    if (m_state == State::NotLas || m_state == State::Data)
        return false;
    if (!HasVisible(line) || IsLasComment(line))
        return true;
    const char* p = SkipBlanks(line);
    if (IsSectionLine(p)) {
        StartSection(p);
        return m_state == State::Header;
    }
    if (m_state == State::Undecided) {
        // a title line before the sections
        if (++m_linesBefore > kLasLinesBeforeSections)
            m_state = State::NotLas;
        return m_state != State::NotLas;
    }
    if (m_section == Section::Other)
        return true;
    const HeaderLine h = SplitHeaderLine(p);
    if (m_section == Section::Definition) {
        Definition& d = m_definitions[m_definitionName];
        d.curves.push_back(h.mnemonic.empty() ? "UNKNOWN" : h.mnemonic);
        d.stringCurves.push_back(h.bString);
    } else if (m_section == Section::Version) {
        ReadVersionLine(h.mnemonic, h.value);
    } else {
        ReadWellLine(h.mnemonic, h.value);
    }
    return true;
}

void LasHeaderReader::StartSection(const char* line)
{
    m_state = State::Header;
    m_section = Section::Other;
    const SectionName name = ReadSectionName(line);
    const bool dataSet = IsDataSetSection(name.base);
    if (IsDataSection(name.base)) {
        // the version must come before the data
        if (!m_bVersionSeen) {
            m_state = State::NotLas;
            return;
        }
        if (dataSet ? name.base == m_kind + "_DATA" : m_kind == "LOG") {
            m_state = State::Data;
            m_header.dataSection = name.written;
            m_dataDefinition = DefinitionOf(name.word, name.association);
        }
        return;
    }
    const bool definition = dataSet ? name.base == m_kind + "_DEFINITION" : m_kind == "LOG" && name.base[0] == 'C';
    if (definition) {
        // a second section of one name (a second ~C) is passed over
        if (m_definitions.count(name.word) == 0) {
            m_section = Section::Definition;
            m_definitionName = name.word;
            m_definitions[name.word];
            m_definitionOrder.push_back(name.word);
        }
        return;
    }
    if (dataSet)
        return;
    if (name.base[0] == 'V') {
        m_section = Section::Version;
        m_bVersionSeen = true;
    } else if (name.base[0] == 'W') {
        m_section = Section::Well;
    }
}

std::string LasHeaderReader::DefinitionOf(const std::string& name, const std::string& association) const
{
    if (!association.empty())
        return association;
    const std::size_t bracket = name.find('[');
    if (bracket != std::string::npos) {
        const std::string own = m_kind + "_DEFINITION" + name.substr(bracket);
        if (m_definitions.count(own))
            return own;
    }
    return m_definitionOrder.empty() ? std::string() : m_definitionOrder.front();
}

bool LasHeaderReader::ContinuesData(const char* line)
{
    const char* p = SkipBlanks(line);
    if (m_state != State::Data || !IsSectionLine(p))
        return false;
    const SectionName name = ReadSectionName(p);
    if (!IsDataSection(name.base))
        return false;
    if (IsDataSetSection(name.base) ? name.base != m_kind + "_DATA" : m_kind != "LOG")
        return false;
    if (DefinitionOf(name.word, name.association) == m_dataDefinition)
        return true;
    m_header.leftOut.push_back(name.written);
    return false;
}

void LasHeaderReader::ReadVersionLine(const std::string& mnemonic, const std::string& value)
{
    std::string word = value.substr(0, value.find_first_of(" \t"));
    MakeUpper(word);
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
    // the first that is a number counts; which is one is known once the DLM line is read
    if (mnemonic == "STRT" || mnemonic == "STOP" || mnemonic == "STEP" || mnemonic == "NULL")
        m_wellValues.emplace_back(mnemonic, value);
}

LasHeader LasHeaderReader::Header() const
{
    LasHeader header = m_header;
    struct Item { const char* mnemonic; bool LasHeader::*has; double LasHeader::*value; };
    static const Item kItems[] = {
        {"STRT", &LasHeader::bHasStart, &LasHeader::dStart},
        {"STOP", &LasHeader::bHasStop, &LasHeader::dStop},
        {"STEP", &LasHeader::bHasStep, &LasHeader::dStep},
        {"NULL", &LasHeader::bHasNull, &LasHeader::dNull},
    };
    for (const Item& item : kItems) {
        for (const auto& [mnemonic, value] : m_wellValues) {
            double v = 0;
            if (mnemonic == item.mnemonic && WellNumber(value, header.delimiter, v)) {
                header.*item.has = true;
                header.*item.value = v;
                break;
            }
        }
    }
    const auto definition = m_definitions.find(m_state == State::Data ? m_dataDefinition
                                               : m_definitionOrder.empty() ? std::string()
                                                                           : m_definitionOrder.front());
    if (definition == m_definitions.end())
        return header;
    header.curves = definition->second.curves;
    header.stringCurves = definition->second.stringCurves;
    std::map<std::string, int> counts;
    for (const std::string& name : header.curves)
        ++counts[name];
    std::map<std::string, int> seen;
    for (std::string& name : header.curves) {
        if (counts[name] > 1)
            name += ":" + std::to_string(++seen[name]);
    }
    return header;
}

bool IsLasText(const char* first, const char* last)
{
    LasHeaderReader reader;
    std::string line;
    while (first != last) {
        const char* nl = static_cast<const char*>(std::memchr(first, '\n', static_cast<std::size_t>(last - first)));
        const char* end = nl ? nl : last;
        line.assign(first, end);
        if (!reader.Feed(line.c_str()))
            break;
        first = nl ? nl + 1 : last;
    }
    return reader.IsLas();
}

}  // namespace vorlane
