// The line test and the token splitter every import uses on its lines.
#pragma once

#include "text/NameList.h"

namespace vorlane {

// 1 when the zero-terminated line holds a visible byte (0x21..0x7E or 0xA1..0xFF), else 0.
int HasVisibleChar(const char* line);

// Appends the line's tokens (maximal runs of bytes other than tab, space and comma) to out.
void SplitTokens(const char* line, NameList& out);

}  // namespace vorlane
