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
            const std::size_t size = QuotedCellSize(text, n);
            if (Fits(size))
                PutQuotedCell(m_p + m_size, text, n);
            m_size += size;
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
        // A layer's top is mostly the bottom of the one before: that number's text is copied.
        const bool again = m_lastSize && bits == m_lastBits;
        m_lastBits = bits;
        if (Room(kShortestNumberMax)) {
            // written in place, or copied in one move of a fixed size (the bytes past the
            // number are written over by the cells after it)
            char* const at = m_p + m_size;
            if (again)
                std::memmove(at, m_lastAt, kShortestNumberMax);
            else
                m_lastSize = static_cast<std::size_t>(WriteShortest(at, v) - at);
            m_lastAt = at;
        } else {
            char text[kShortestNumberMax];
            if (!again)
                m_lastSize = static_cast<std::size_t>(WriteShortest(text, v) - text);
            if (Fits(m_lastSize)) {
                char* const at = m_p + m_size;
                std::memcpy(at, again ? m_lastAt : text, m_lastSize);
                m_lastAt = at;
            }
        }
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
    // A cell written in quotes (KitTextCellQuoted): its size, and its bytes.
    static std::size_t QuotedCellSize(const char* text, std::size_t n);
    static void PutQuotedCell(char* out, const char* text, std::size_t n);

    char* m_p = nullptr;
    const char* m_end = nullptr;  // the end of the room written in
    const char* m_lastAt = nullptr;  // the text of the last number, m_lastSize bytes, where it was written
    std::size_t m_lastSize = 0;
    std::uint32_t m_lastBits = 0;
    std::size_t m_size = 0;
    bool m_inRow = false;
    bool m_overflowed = false;
};

}  // namespace vorlane
