// LasHeader: the header of a LAS log file (versions 1.2, 2.0, 3.0) as the imports read it.
//
// A LAS file is one whose first visible line, after any comment lines, begins with "~V".
// Lines that begin with "#" (blanks before it allowed) are comments in every section. A line
// that begins with "~" starts a section: ~V (version: VERS, WRAP, DLM), ~W (well: STRT,
// STOP, STEP, NULL), ~C, ~Curve or ~Log_Definition (one curve per line, the index first),
// ~A or ~Log_Data (the log data, up to the next "~" line). The other sections of LAS 3.0
// (~Core_Definition, ~Drilling_Data and the like) are passed over.
//
// A header line reads MNEM.UNIT VALUE : DESCRIPTION: the mnemonic runs to the first ".",
// the unit from there to the first blank, the value from there to the next ":".
#pragma once

#include <string>
#include <vector>

namespace vorlane {

// How the cells of a data line are split: at runs of blanks (no DLM line, or DLM SPACE), at
// each tab or at each comma.
enum class LasDelimiter { Blanks, Tab, Comma };

struct LasHeader {
    std::string version;             // the VERS value as written
    bool bWrapped = false;           // WRAP YES: one depth step over several lines
    LasDelimiter delimiter = LasDelimiter::Blanks;
    bool bHasStart = false, bHasStop = false, bHasStep = false, bHasNull = false;
    double dStart = 0, dStop = 0, dStep = 0, dNull = 0;
    // The curves' mnemonics in file order, ASCII letters upper-cased, "UNKNOWN" for a line
    // without one; a mnemonic that occurs more than once becomes "GR:1", "GR:2", ...
    std::vector<std::string> curves;
};

// Whether a line is a comment: its first byte other than space and tab is "#".
bool IsLasComment(const char* line);

// Reads a LAS file's header from its lines, fed one by one in file order.
class LasHeaderReader {
public:
    // Feeds the next line (its text up to a zero byte, no line end). False once the line
    // is the start of the log data section (that line included) or the header was found
    // not to be a LAS file's: every later line is data or no business of the header.
    bool Feed(const char* line);

    // True once the first visible line that is no comment began with "~V".
    bool IsLas() const { return m_state != State::Undecided && m_state != State::NotLas; }
    // True once the log data section has started.
    bool InData() const { return m_state == State::Data; }
    // The header read so far, duplicate mnemonics told apart.
    LasHeader Header() const;

private:
    enum class State { Undecided, NotLas, Header, Data };
    enum class Section { Other, Version, Well, Curves };

    void StartSection(const char* line);
    void ReadVersionLine(const std::string& mnemonic, const std::string& value);
    void ReadWellLine(const std::string& mnemonic, const std::string& value);

    State m_state = State::Undecided;
    Section m_section = Section::Other;
    bool m_bCurvesRead = false;  // a later curve section (a second ~C) is passed over
    LasHeader m_header;
};

// Whether the text (lines ended by LF or CR LF) is a LAS file's, judged by its first
// visible line that is no comment.
bool IsLasText(const char* first, const char* last);

}  // namespace vorlane
