// The forward-text reader: the header section, the rows as columns, and the rows read in parts.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "grid/DelimitedFields.h"
#include "kit/CurvePoints.h"
#include "platform/CFile.h"
#include "text/BlockLines.h"
#include "text/NameList.h"
#include "text/TextDecoder.h"

namespace vorlane {

// The rows as columns: one depth column that every curve shares, one value column a curve.
struct ForwardColumns {
    explicit ForwardColumns(std::size_t curves) : depths(std::make_shared<NumberColumn>()), values(curves) {}

    std::shared_ptr<NumberColumn> depths;
    std::vector<NumberColumn> values;
    // Rows that gave no point although they held more than separators (no number for a depth).
    std::size_t rowsWithoutDepth = 0;
};

// What a forward text gives: the curves' interval, the column names (the depth's first), and
// the columns.
struct ForwardText {
    float interval = 0;
    NameList names;
    std::unique_ptr<ForwardColumns> columns;
};

// Reads the file (open, at any position): false when it has no column-header line or the
// line names nothing. The rows after the header are read in parts side by side, each by
// positioned reads (a text decoded whole first: from memory). Throws the file's exceptions,
// CMemoryException and std::bad_alloc.
bool ReadForwardText(CFile& file, ForwardText& out);

// The pieces ReadForwardText reads with, also for a serial reader of the same rules.
//
// The file's lines as the imports read them: 8-bit text in blocks (the evidence, when given,
// sees every byte, for a file that turns out to be UTF-8), any other text decoded whole first.
std::unique_ptr<BlockLines> ForwardFileLines(CFile& file, Utf8Evidence* evidence);
// The header section: the last "RLEV" interval before the column-header line, that line's
// names and the text's format (decided on the lines after it). False when the text has
// no column-header line.
bool ReadForwardHeader(BlockLines& lines, float& interval, NameList& names, DelimitedFormat& format);
// One row into the columns; false (nothing added) when it holds no depth, and counted then
// unless it holds nothing but separators.
bool AddForwardRow(const char* line, const char* end, const DelimitedFormat& format, ForwardColumns& columns);
// The names of a UTF-8 file read on the block path, in the ANSI code page.
void ForwardNamesToAnsi(NameList& names, const CFile& file);

}  // namespace vorlane
