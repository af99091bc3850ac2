// TextLines: the lines of a text in memory, as the archive's line reader gives a file's.
#pragma once

#include <cstddef>

#include "platform/CString.h"

namespace vorlane {

// A line ends at LF or CR LF, neither kept; the last line needs no line end; a line's text
// ends at its first zero byte. The text must outlive the reader.
class TextLines {
public:
    explicit TextLines(const CString& text) : m_p(text.data()), m_end(text.data() + text.size()) {}
    TextLines(const char* text, std::size_t size) : m_p(text), m_end(text + size) {}

    // The next line; false at the end of the text.
    bool Next(CString& line);

private:
    const char* m_p;
    const char* m_end;
};

}  // namespace vorlane
