// FileText: the text every import reads from a file, from the file's bytes.
//
// The bytes are decoded to the ANSI code page (TextDecoder). Lines end at LF or CR LF, as
// the archive's line reader ends them; a text with no LF anywhere ends its lines at CR. A
// decoded text, and one split at CR, has CR LF line ends. A zero byte ends only its own
// line's text: the bytes from it to the line's end are left out, the line end stays, and
// every other line is kept. 8-bit text with LF line ends and no zero byte stays as it is.
#pragma once

#include <cstddef>

#include "platform/CString.h"

namespace vorlane {

// True when the text ends its lines at CR alone: it holds a CR and no LF.
bool EndsLinesAtCr(const char* text, std::size_t count);

// Applies the line rules above to text; crLf gives every line end as CR LF.
void NormaliseLines(CString& text, bool crLf);

// True when DecodeFileText leaves the bytes as they are: 8-bit text (no mark, not UTF-16,
// not UTF-8 by its evidence), no zero byte, and not CR-only line ends.
bool DecodesToItself(const char* text, std::size_t count);
// The same for a text whose parts were looked at apart: plain says whether every one of them
// was plain ASCII.
bool DecodesToItself(const char* text, std::size_t count, bool plain);

// True when no byte is zero or above 0x7F.
bool IsPlainAscii(const char* text, std::size_t count);

// Replaces the file's bytes with the text the imports read. False, with text as it was,
// when the system cannot convert the text to the ANSI code page.
bool DecodeFileText(CString& text);

// For a reader of a file in blocks, from the file's first block: whether the file must be
// decoded whole first (a byte-order mark, UTF-16, or lines that end at CR and not at LF).
// The rest stays 8-bit on the block path, unless Utf8Evidence over every block says UTF-8.
bool NeedsWholeDecoding(const char* first, std::size_t count);

// UTF-8 text (a name of a file found to be UTF-8) in the ANSI code page, in place. False,
// with text as it was, when the system cannot convert.
bool Utf8ToAnsi(CString& text);

}  // namespace vorlane
