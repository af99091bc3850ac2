// Header scans of the interactive imports: the column-header line among a file's first lines.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/CString.h"
#include "text/NameList.h"

namespace vorlane {

// Non-blank lines examined before a scan gives up.
constexpr int kHeaderScanLines = 100;

// What a header scan found besides the names.
struct CurveHeader {
    float fInterval = 0.125f;  // from the last "RLEV" line before the header line
    // What the interval box starts from: the first number after "RLEV" on that line, when
    // it is finite and above 0; none otherwise (the box's own default).
    std::optional<float> boxInterval;
    // A LAS file: the names are its curves; the depth column is its first curve, the index;
    // the interval box starts at |STEP|.
    bool bLas = false;
    CString strIndexName;
    // The depths the header states: LAS STRT and STOP, forward-text STDEP and ENDEP.
    std::vector<double> depths;
    // A LAS file's log data sections of another definition than the data's, left out.
    std::vector<std::string> leftOut;
};

// The scans read a file's text as ReadWholeFile gives it (decoded, line by line).

// Curve files: the first line that, upper-cased, holds "DEPTH" or a token that starts with
// "DEPT" (its tokens), or "项目名称" (the tokens after it). Names are appended upper-cased.
// A LAS file's names are its curves' mnemonics; a LAS file whose wrapped data break the
// rule of depth steps raises CImportRefusal, naming the step.
CurveHeader ScanCurveHeader(const char* text, std::size_t size, NameList& names);
inline CurveHeader ScanCurveHeader(const CString& text, NameList& names)
{
    return ScanCurveHeader(text.data(), text.size(), names);
}

// Discrete files: the first line holding "#DEPTH", "#depth", "DEPTH" or "depth"
// (case-sensitive) or a token that starts with "DEPT" (ASCII case ignored); its tokens are
// appended as they stand. A LAS file's names are its curves' mnemonics.
CurveHeader ScanDiscreteHeader(const char* text, std::size_t size, NameList& names);
inline CurveHeader ScanDiscreteHeader(const CString& text, NameList& names)
{
    return ScanDiscreteHeader(text.data(), text.size(), names);
}

// Which header words name the depth column: the curve scan's or the discrete scan's.
enum class HeaderWords { Curve, Discrete };

// The rows between the header line (found as the scan of those words finds it) and the first
// data line that hold a number but whose first word is none ("n/a 45" under "DEPTH GR"):
// rows without a depth, which a reader that takes the lines before its first row for header
// lines leaves out. Blank and comment lines, and lines without a number (a units row), are
// none. 0 for a file without a header line, and for a LAS file.
std::size_t RowsWithoutDepthAboveData(const char* text, std::size_t size, HeaderWords words);

// What a text-layer file's header line says: the grid columns it names (the top column
// "顶深", the bottom column "底深" when there is one, and each column whose first data cells
// are not all numbers under its own header name), and the grid row of its first data line.
struct TextLayerHeader {
    std::vector<ColumnMapEntry> columns;
    long nDataRow = -1;  // -1: no header line was found
    // The data set the grid shows of a LAS file ("TOPS"); empty for other texts.
    std::string strLasDataSet;
};

// The top and bottom words of text-layer headers.
enum class DepthWord { None, Top, Bottom };
// What the header name names: a name equal to a word, or one that starts with it and goes
// on with no letter ("Top (m)", "TOP_MD"), ASCII case ignored; the short words only when
// equal.
DepthWord NamedDepth(const char* name, std::size_t size);

// Text-layer files: the header line is found as the other scans find theirs, among the
// lines whose names (split as the grid splits the text: fields of a comma- or tab-separated
// export, else tokens, units in brackets joined to the name before them) name a top column.
// A units row (no numbers) may stand between it and the data. A LAS file with a tops data
// set (LAS 3.0 ~Tops_Definition, ~Tops_Data) is read by its definition: TOPT the top, TOPB
// the bottom, TOPN and the other string curves ({S}) texts under their mnemonics.
TextLayerHeader ScanTextLayerHeader(const char* text, std::size_t size);
inline TextLayerHeader ScanTextLayerHeader(const CString& text)
{
    return ScanTextLayerHeader(text.data(), text.size());
}

// The names joined by "|", with none before the first or after the last.
CString JoinNames(const NameList& names);

}  // namespace vorlane
