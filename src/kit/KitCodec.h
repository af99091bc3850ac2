// The building blocks of the kit's formats: little-endian writer, bounds-checked reader, TSV rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "kit/KitArray.h"
#include "platform/CString.h"
#include "text/ShortestNumber.h"

namespace vorlane {

// Little-endian fields at a byte position, whole (not a byte at a time): the bytes of v,
// least significant first, which compilers make one store or load on such hosts. A 64-bit
// field goes as two 32-bit halves, which 32-bit compilers also make two plain moves of (they
// do not merge byte moves of a 64-bit value). Inline, as the curve block puts two of them for
// each of its points.
template <class T>
void StoreLittleEndian(unsigned char* p, T v)
{
    if constexpr (sizeof(T) == 8) {
        StoreLittleEndian(p, static_cast<std::uint32_t>(v));
        StoreLittleEndian(p + 4, static_cast<std::uint32_t>(v >> 32));
    } else {
        for (std::size_t i = 0; i < sizeof(T); ++i)
            p[i] = static_cast<unsigned char>((v >> (8 * i)) & 0xFF);
    }
}

template <class T>
T LoadLittleEndian(const unsigned char* p)
{
    if constexpr (sizeof(T) == 8) {
        return static_cast<T>(LoadLittleEndian<std::uint32_t>(p) |
                              static_cast<std::uint64_t>(LoadLittleEndian<std::uint32_t>(p + 4)) << 32);
    } else {
        T v = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            v = static_cast<T>(v | static_cast<T>(static_cast<T>(p[i]) << (8 * i)));
        return v;
    }
}

// A 32-bit field: on a little-endian host its bytes as they lie (one move, which compilers do
// not always make of the byte loop above).
inline void PutU32(char* p, std::uint32_t v)
{
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    std::memcpy(p, &v, sizeof v);
#else
    StoreLittleEndian(reinterpret_cast<unsigned char*>(p), v);
#endif
}
inline std::uint32_t GetU32(const char* p)
{
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
#else
    return LoadLittleEndian<std::uint32_t>(reinterpret_cast<const unsigned char*>(p));
#endif
}

inline void PutF64(char* p, double v)
{
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    StoreLittleEndian(reinterpret_cast<unsigned char*>(p), bits);
}

inline double GetF64(const char* p)
{
    const std::uint64_t bits = LoadLittleEndian<std::uint64_t>(reinterpret_cast<const unsigned char*>(p));
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// Appends fields in the kit's binary layout: integers little-endian, floats and doubles as
// their IEEE bits (little-endian), strings as a 32-bit length and the bytes. A writer over
// no memory only counts the bytes (the first pass that sizes a block exactly); a writer
// over memory writes them there (the caller gives room for the counted size).
class KitWriter {
public:
    KitWriter() = default;
    explicit KitWriter(char* memory) : m_p(memory) {}

    void U16(std::uint16_t v);
    void U32(std::uint32_t v);
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void F32(float v);
    void F64(double v);
    void Str(const CString& s);
    void Count(int n) { U32(static_cast<std::uint32_t>(n)); }

    std::size_t Size() const { return m_size; }
    // The next n bytes for the caller to fill (null when only counting), passed over.
    char* Extend(std::size_t n)
    {
        char* at = m_p ? m_p + m_size : nullptr;
        m_size += n;
        return at;
    }

private:
    void Put(const void* bytes, std::size_t n);

    char* m_p = nullptr;
    std::size_t m_size = 0;
};

// Reads fields back; every read checks that the bytes are there and fails (false) when not.
class KitReader {
public:
    KitReader(const char* bytes, std::size_t size) : m_p(bytes), m_left(size) {}

    bool U16(std::uint16_t& v);
    bool U32(std::uint32_t& v);
    bool I32(std::int32_t& v);
    bool F32(float& v);
    bool F64(double& v);
    bool Str(CString& s);
    // A record count whose records, each at least minBytes long, fit in the bytes left.
    bool Count(std::uint32_t& n, std::size_t minBytes);
    // The next n bytes (null when fewer are left), passed over.
    const char* Span(std::size_t n);

    std::size_t Left() const { return m_left; }

private:
    bool Take(unsigned char* out, std::size_t n);

    const char* m_p;
    std::size_t m_left;
};

// A text cell's byte in the plain-text rendering: tabs, line breaks and zero bytes become
// spaces, so every record stays on one row.
constexpr char KitTextCellByte(char c)
{
    return (c == '\t' || c == '\r' || c == '\n' || c == '\0') ? ' ' : c;
}

// Whether a text cell is written in double quotes (its quotes doubled) so that it reads back
// as it is: the readers pass over the separators (blanks and commas) around a field and take
// one that begins with a quote for a quoted field. A token (a text cell with further cells
// after it in its row, such as a symbol's code) is read up to its first separator, so it is
// quoted when it holds one anywhere. Other cells are written as they are.
inline bool KitTextCellQuoted(const char* text, std::size_t n, bool token)
{
    const auto separator = [](char c) { return KitTextCellByte(c) == ' ' || c == ','; };
    if (n == 0)
        return false;
    if (text[0] == '"' || separator(text[0]) || separator(text[n - 1]))
        return true;
    if (!token)
        return false;
    for (std::size_t i = 1; i + 1 < n; ++i) {
        if (separator(text[i]))
            return true;
    }
    return false;
}

// Writes the cell's bytes through put(c), in quotes when quoted (KitTextCellQuoted).
template <class Put>
void WriteKitTextCell(const char* text, std::size_t n, bool quoted, Put&& put)
{
    if (quoted)
        put('"');
    for (std::size_t i = 0; i < n; ++i) {
        put(KitTextCellByte(text[i]));
        if (quoted && text[i] == '"')
            put('"');
    }
    if (quoted)
        put('"');
}

// The plain-text rendering: tab-separated cells, CR LF row ends, numbers in their shortest
// form that reads back to the same value (a double that is exactly a float in its shortest
// float form). Tabs, line breaks and zero bytes inside a text cell become spaces, so every
// record stays on one row. The text is kept in pieces of 256 KB, so it grows without being
// moved and holds no more room than one piece beyond its bytes (and the heaps keep pieces of
// that size for the next text, where they map larger ones afresh each time); rows of numbers
// are written straight into the last piece.
class KitTextWriter {
public:
    static constexpr std::size_t kPiece = 1 << 18;
    static constexpr std::size_t kNumberRowMax = 2 * kShortestNumberMax + 3;

    void Cell(const char* text);
    void Cell(const CString& text);
    // token: further cells follow in the row (see KitTextCellQuoted)
    void Cell(const char* text, std::size_t n, bool token = false);
    void Cell(float v);
    void Cell(double v);
    void EndRow();
    // A whole row of two numbers, "a<TAB>b<CR><LF>", in one append.
    template <class A, class B>
    void NumberRow(A a, B b);
    // The same with the first number already written: n bytes (at most kShortestNumberMax) at
    // a, where kTextPadding bytes may be read however short the number is.
    static constexpr std::size_t kTextPadding = 16;
    template <class B>
    void TextNumberRow(const char* a, std::size_t n, B b);

    // Puts the other writer's text at the end of this one; its pieces move, no byte is copied.
    void Append(KitTextWriter&& other);

    std::size_t Size() const { return m_size; }
    // The text in one string, and the text copied to memory of Size() bytes (large texts by
    // parts side by side).
    std::string Text() const;
    void CopyTo(char* memory) const;

private:
    struct Piece {
        std::unique_ptr<char[]> bytes;
        std::size_t used;
    };

    void Separate();
    void Append(const char* bytes, std::size_t n);
    // At least n bytes of room at the end of the text; Commit(end) keeps those up to end.
    char* Room(std::size_t n)
    {
        return static_cast<std::size_t>(m_end - m_at) >= n ? m_at : NewPiece(n);
    }
    void Commit(char* end)
    {
        const auto n = static_cast<std::size_t>(end - m_at);
        m_pieces.back().used += n;
        m_size += n;
        m_at = end;
    }
    char* NewPiece(std::size_t atLeast);

    bool m_inRow = false;
    std::vector<Piece> m_pieces;
    char* m_at = nullptr;   // the free room of the last piece
    char* m_end = nullptr;
    std::size_t m_size = 0;
};

template <class A, class B>
void KitTextWriter::NumberRow(A a, B b)
{
    char* p = WriteShortest(Room(kNumberRowMax), a);
    *p++ = '\t';
    p = WriteShortest(p, b);
    *p++ = '\r';
    *p++ = '\n';
    Commit(p);
}

template <class B>
void KitTextWriter::TextNumberRow(const char* a, std::size_t n, B b)
{
    if (n > kShortestNumberMax)
        n = kShortestNumberMax;
    char* p = Room(kNumberRowMax);
    if (n <= kTextPadding)
        std::memcpy(p, a, kTextPadding);  // one move of a fixed size, the bytes past n unused
    else
        std::memcpy(p, a, n);
    p += n;
    *p++ = '\t';
    p = WriteShortest(p, b);
    *p++ = '\r';
    *p++ = '\n';
    Commit(p);
}

// Whole record arrays: a 32-bit count, then the records.
template <class T, class Put>
void PutRecords(KitWriter& out, const KitArray<T>& records, Put put)
{
    out.Count(records.GetSize());
    for (const T& r : records.Items())
        put(out, r);
}

template <class T, class Get>
bool GetRecords(KitReader& in, KitArray<T>& records, std::size_t minBytes, Get get)
{
    std::uint32_t n = 0;
    if (!in.Count(n, minBytes))
        return false;
    std::vector<T> items(n);
    for (T& r : items) {
        if (!get(in, r))
            return false;
    }
    records.Adopt(std::move(items));
    return true;
}

template <class T, class Put>
void RenderRecords(KitTextWriter& out, const KitArray<T>& records, Put put)
{
    for (const T& r : records.Items()) {
        put(out, r);
        out.EndRow();
    }
}

}  // namespace vorlane
