// KitTextBlockWriter: counting or writing the rendering's cells in place.
#include "kit/KitTextBlockWriter.h"

#include <cstring>

#include "kit/KitCodec.h"
#include "text/ShortestNumber.h"

namespace vorlane {

void KitTextBlockWriter::Append(const char* bytes, std::size_t n)
{
    if (m_p)
        std::memcpy(m_p + m_size, bytes, n);
    m_size += n;
}

void KitTextBlockWriter::Separate()
{
    if (m_inRow)
        Append("\t", 1);
    m_inRow = true;
}

void KitTextBlockWriter::Cell(const char* text, std::size_t n)
{
    Separate();
    if (KitTextCellQuoted(text, n)) {
        WriteKitTextCell(text, n, [this](char c) { Append(&c, 1); });
        return;
    }
    if (m_p) {
        char* out = m_p + m_size;
        for (std::size_t i = 0; i < n; ++i)
            out[i] = KitTextCellByte(text[i]);
    }
    m_size += n;
}

void KitTextBlockWriter::Cell(float v)
{
    Separate();
    char buf[kShortestNumberMax];
    Append(buf, static_cast<std::size_t>(WriteShortest(buf, v) - buf));
}

void KitTextBlockWriter::EndRow()
{
    Append("\r\n", 2);
    m_inRow = false;
}

}  // namespace vorlane
