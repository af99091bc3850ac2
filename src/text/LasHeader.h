// LasHeader: the header of a LAS log file (versions 1.2, 2.0, 3.0) as the imports read it.
//
// A LAS file is one in which a line that begins with "~V" stands among the section lines
// before its data: whatever lines come before the first section line (a program's title
// line, up to kLasLinesBeforeSections of them) and whatever section comes first (~W first
// is common), the version section must come before the data section. Lines that begin with
// "#" (blanks before it allowed) are comments in every section. A line that begins with
// "~" starts a section: ~V (version: VERS, WRAP, DLM), ~W (well: STRT, STOP, STEP, NULL),
// ~C, ~Curve or ~Log_Definition (one curve per line, the index first), ~A or ~Log_Data (the
// log data, up to the next "~" line).
//
// LAS 3.0 groups its data in data sets: a definition section (~Log_Definition,
// ~Core_Definition[1], ~Tops_Definition) and data sections that name it after a "|"
// (~Log_Data[2] | Log_Definition[1]), an index "[n]" telling sets of one kind apart. The
// reader reads the data set of one kind (the log data by default; the tops or the core data
// for the imports of those): the first data section of that kind is the data, its curves
// are those of the definition it names (else of the definition with its own index, else of
// the first definition of the kind). Further data sections of that definition continue the
// data; sections of that kind but of another definition are left out, and noted.
//
// A header line reads MNEM.UNIT VALUE : DESCRIPTION: the mnemonic runs to the first ".",
// the unit from there to the first blank, the value from there to the next ":".
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vorlane {

// Visible lines that are no section line and no comment that may come before a LAS file's
// first section line (a title line, a program's banner).
constexpr int kLasLinesBeforeSections = 100;

// How the cells of a data line are split: at runs of blanks (no DLM line, or DLM SPACE), at
// each tab or at each comma.
enum class LasDelimiter { Blanks, Tab, Comma };

struct LasHeader {
    std::string version;             // the VERS value as written
    bool bWrapped = false;           // WRAP YES: one depth step over several lines
    LasDelimiter delimiter = LasDelimiter::Blanks;
    // The well values, read as numbers by the data's rule: in data split at blanks, a value
    // with one comma and no point has the comma as its decimal mark ("-9999,00").
    bool bHasStart = false, bHasStop = false, bHasStep = false, bHasNull = false;
    double dStart = 0, dStop = 0, dStep = 0, dNull = 0;
    // The curves of the data set read, in file order, ASCII letters upper-cased, "UNKNOWN"
    // for a line without a mnemonic; one that occurs more than once becomes "GR:1", "GR:2".
    std::vector<std::string> curves;
    // Each curve's format is a string's ({S} in its description).
    std::vector<bool> stringCurves;
    // The data set's section as the file names it ("Log_Data", "Core_Data[1]"); empty when
    // the file has none.
    std::string dataSection;
    // Data sections of the kind read that are of another definition, as the file names
    // them: no rows are taken from them.
    std::vector<std::string> leftOut;
};

// Whether a line is a comment: its first byte other than space and tab is "#".
bool IsLasComment(const char* line);

// Where the data cell [first, last) (no blanks around it) has its decimal comma: one there
// when the cell holds one comma and no point ("123,42" is 123.42), in data split at blanks
// and in comma or tab data alike (a comma data cell holds one only within quotes, as the
// exports write a decimal comma: "1200,5","45,2"). nullptr when it has none.
const char* LasDecimalComma(const char* first, const char* last);

// Reads a LAS file's header from its lines, fed one by one in file order.
class LasHeaderReader {
public:
    // The kind of data set read: "LOG" (also ~C and ~A), "TOPS", "CORE", ...
    explicit LasHeaderReader(const char* dataSetKind = "LOG");

    // Feeds the next line (its text up to a zero byte, no line end). False once the line
    // is the start of the data section (that line included) or the text was found not to
    // be a LAS file's: every later line is data or no business of the header.
    bool Feed(const char* line);

    // After the data started: a section line (its first visible byte is "~") that follows
    // the data. True when it starts a further data section of the data's definition, whose
    // rows continue the data; false for any other section (no rows until one that
    // continues). A data section of the kind but of another definition is noted as left out.
    bool ContinuesData(const char* line);

    // True once the text is known to be a LAS file's.
    bool IsLas() const { return m_bVersionSeen && m_state != State::NotLas; }
    // True once the data section has started.
    bool InData() const { return m_state == State::Data; }
    // The header read so far, duplicate mnemonics told apart.
    LasHeader Header() const;

private:
    enum class State { Undecided, NotLas, Header, Data };
    enum class Section { Other, Version, Well, Definition };
    struct Definition {
        std::vector<std::string> curves;
        std::vector<bool> stringCurves;
    };

    void StartSection(const char* line);
    void ReadVersionLine(const std::string& mnemonic, const std::string& value);
    void ReadWellLine(const std::string& mnemonic, const std::string& value);
    // The definition a data section stands for: the one it names, else the one of its own
    // index, else the first of the kind read.
    std::string DefinitionOf(const std::string& name, const std::string& association) const;

    std::string m_kind;
    State m_state = State::Undecided;
    Section m_section = Section::Other;
    bool m_bVersionSeen = false;
    int m_linesBefore = 0;          // visible lines before the first section line
    std::string m_definitionName;   // of the definition section being read
    std::vector<std::string> m_definitionOrder;
    std::map<std::string, Definition> m_definitions;
    std::string m_dataDefinition;   // the definition the data stand for
    std::vector<std::pair<std::string, std::string>> m_wellValues;  // STRT, STOP, STEP, NULL as written
    LasHeader m_header;
};

// Whether the text (lines ended by LF or CR LF) is a LAS file's: its lines up to the data
// are read by LasHeaderReader.
bool IsLasText(const char* first, const char* last);

}  // namespace vorlane
