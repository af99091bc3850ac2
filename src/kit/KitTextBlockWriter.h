// KitTextBlockWriter: the plain-text rendering written straight into memory of its exact size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "kit/KitCodec.h"
#include "text/ShortestNumber.h"

namespace vorlane {

// The cells and rows of KitTextWriter, byte for byte, for a text written in place: a writer
// over no memory only counts the bytes, a writer over memory writes them there. One whose
// room runs out writes nothing more and only counts from then on (Overflowed: its Size() is
// then the text's whole size, for memory of that size and a second writing). Inline, as it
// runs once for every cell of a million records.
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
        if (Fits(n))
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
        if (Room(kShortestNumberMax))
            std::memcpy(m_p + m_size, m_last, kShortestNumberMax);  // one move of a fixed size
        else if (Fits(m_lastSize))
            std::memcpy(m_p + m_size, m_last, m_lastSize);
        m_size += m_lastSize;
    }
    void EndRow()
    {
        if (Fits(2)) {
            m_p[m_size] = '\r';
            m_p[m_size + 1] = '\n';
        }
        m_size += 2;
        m_inRow = false;
    }

    std::size_t Size() const { return m_size; }
    // The room given was too small: nothing was written past the cell that did not fit.
    bool Overflowed() const { return m_overflowed; }

private:
    void Separate()
    {
        if (m_inRow) {
            if (Fits(1))
                m_p[m_size] = '\t';
            ++m_size;
        }
        m_inRow = true;
    }
    bool Room(std::size_t n) const { return m_p && static_cast<std::size_t>(m_end - m_p) - m_size >= n; }
    // Whether the next n bytes are to be written: false for a writer that counts, and from
    // the first bytes that find no room on (the writer counts from then on).
    bool Fits(std::size_t n)
    {
        if (Room(n))
            return true;
        if (m_p) {
            m_p = nullptr;
            m_overflowed = true;
        }
        return false;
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
    bool m_overflowed = false;
};

}  // namespace vorlane
