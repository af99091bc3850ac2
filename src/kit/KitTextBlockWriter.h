// KitTextBlockWriter: the plain-text rendering written straight into memory of its exact size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "kit/KitCodec.h"
#include "text/ShortestNumber.h"

namespace vorlane {

// The cells and rows of KitTextWriter, byte for byte, for a text written in place: a writer
// over no memory only counts the bytes (the first pass that sizes the block), a writer over
// memory writes them there (the caller gives room for the counted size, and the bytes past
// the last written are not kept). Inline, as it runs once for every cell of a million records.
class KitTextBlockWriter {
public:
    KitTextBlockWriter() = default;
    KitTextBlockWriter(char* memory, std::size_t room) : m_p(memory), m_end(memory + room) {}

    // token: further cells follow in the row (see KitTextCellQuoted)
    void Cell(const char* text, std::size_t n, bool token = false)
    {
        Separate();
        if (KitTextCellQuoted(text, n, token)) {
            QuotedCell(text, n);
            return;
        }
        if (m_p)
            CopyCellBytes(m_p + m_size, text, n);
        m_size += n;
    }
    void Cell(float v)
    {
        Separate();
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        if (bits != m_lastBits || !m_lastSize) {
            // A layer's top is mostly the bottom of the one before: the last number's text
            // is kept for the next cell.
            m_lastSize = static_cast<std::size_t>(WriteShortest(m_last, v) - m_last);
            m_lastBits = bits;
        }
        if (m_p && static_cast<std::size_t>(m_end - m_p) - m_size >= kShortestNumberMax)
            std::memcpy(m_p + m_size, m_last, kShortestNumberMax);  // one move of a fixed size
        else if (m_p)
            std::memcpy(m_p + m_size, m_last, m_lastSize);
        m_size += m_lastSize;
    }
    void EndRow()
    {
        if (m_p) {
            m_p[m_size] = '\r';
            m_p[m_size + 1] = '\n';
        }
        m_size += 2;
        m_inRow = false;
    }

    std::size_t Size() const { return m_size; }

private:
    void Separate()
    {
        if (m_inRow) {
            if (m_p)
                m_p[m_size] = '\t';
            ++m_size;
        }
        m_inRow = true;
    }
    // The bytes of a text cell as KitTextCellByte gives them.
    static void CopyCellBytes(char* out, const char* text, std::size_t n);
    // A cell written in quotes (KitTextCellQuoted).
    void QuotedCell(const char* text, std::size_t n);

    char* m_p = nullptr;
    const char* m_end = nullptr;  // the end of the room written in
    char m_last[kShortestNumberMax];  // the text of the last number written, m_lastSize bytes
    std::size_t m_lastSize = 0;
    std::uint32_t m_lastBits = 0;
    std::size_t m_size = 0;
    bool m_inRow = false;
};

}  // namespace vorlane
