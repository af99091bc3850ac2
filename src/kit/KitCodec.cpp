// Little-endian fields, bounds-checked reading and shortest round-trip number text.
#include "kit/KitCodec.h"

#include <algorithm>
#include <cstring>

#include "platform/ParallelParts.h"

namespace vorlane {

namespace {

// Turns fields into little-endian bytes and back, and builds tab-separated text in a list of
// pieces. KitWriter runs the same calls with or without memory, so one pass can measure what the
// next writes. KitReader moves forward only and refuses what would run past its end; after a false
// the caller should give up, as part of a field may be consumed. KitTextWriter puts every cell
// through Separate and Append, and EndRow resets the row, so callers never place tabs themselves.
std::uint32_t FloatBits(float v)
{
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

std::uint64_t DoubleBits(double v)
{
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

// Copies of fewer pieces than these run on the caller's thread alone.
constexpr std::size_t kPiecesPerCopyPart = 4;

}  // namespace

void KitWriter::Put(const void* bytes, std::size_t n)
{
    // Without memory the writer only counts; m_size advances either way and is also the offset of
    // the next write.
    if (m_p)
        std::memcpy(m_p + m_size, bytes, n);
    m_size += n;
}

template <class T>
void PutField(KitWriter& w, T v)
{
    if (char* p = w.Extend(sizeof(T)))
        StoreLittleEndian(reinterpret_cast<unsigned char*>(p), v);
}

void KitWriter::U16(std::uint16_t v) { PutField(*this, v); }
void KitWriter::U32(std::uint32_t v) { PutField(*this, v); }
// Floating-point numbers go out as their bit patterns, so a NaN's bits or the sign of -0 are kept.
void KitWriter::F32(float v) { PutField(*this, FloatBits(v)); }
void KitWriter::F64(double v) { PutField(*this, DoubleBits(v)); }

void KitWriter::Str(const CString& s)
{
    // The length goes first and no zero follows the text: "abc" takes 7 bytes, 3 0 0 0 and then
    // the letters.
    U32(static_cast<std::uint32_t>(s.size()));
    Put(s.data(), s.size());
}

bool KitReader::Take(unsigned char* out, std::size_t n)
{
    // All or nothing: a read that doesn't fit leaves the position and the output as they were.
    if (n > m_left)
        return false;
    std::memcpy(out, m_p, n);
    m_p += n;
    m_left -= n;
    return true;
}

bool KitReader::U16(std::uint16_t& v)
{
    unsigned char b[2];
    if (!Take(b, 2))
        return false;
    v = LoadLittleEndian<std::uint16_t>(b);
    return true;
}

bool KitReader::U32(std::uint32_t& v)
{
    unsigned char b[4];
    if (!Take(b, 4))
        return false;
    v = LoadLittleEndian<std::uint32_t>(b);
    return true;
}

bool KitReader::I32(std::int32_t& v)
{
    std::uint32_t u;
    if (!U32(u))
        return false;
    v = static_cast<std::int32_t>(u);
    return true;
}

bool KitReader::F32(float& v)
{
    std::uint32_t bits;
    if (!U32(bits))
        return false;
    std::memcpy(&v, &bits, sizeof v);
    return true;
}

bool KitReader::F64(double& v)
{
    unsigned char b[8];
    if (!Take(b, 8))
        return false;
    const std::uint64_t bits = LoadLittleEndian<std::uint64_t>(b);
    std::memcpy(&v, &bits, sizeof v);
    return true;
}

bool KitReader::Str(CString& s)
{
    std::uint32_t n;
    // The length is tested before the string is built, so a garbled one allocates nothing. The
    // four length bytes stay consumed on that failure, and s is unchanged.
    if (!U32(n) || n > m_left)
        return false;
    s = CString(m_p, n);
    m_p += n;
    m_left -= n;
    return true;
}

// Gives a pointer into the reader's own memory without copying, so it is good only as long as that
// memory is.
const char* KitReader::Span(std::size_t n)
{
    if (n > m_left)
        return nullptr;
    const char* p = m_p;
    m_p += n;
    m_left -= n;
    return p;
}

bool KitReader::Count(std::uint32_t& n, std::size_t minBytes)
{
    if (!U32(n))
        return false;
    // Dividing avoids the overflow that n * minBytes could meet. A minBytes of 0 sets no limit.
    return minBytes == 0 || n <= m_left / minBytes;
}

char* KitTextWriter::NewPiece(std::size_t atLeast)
{
    // A request above kPiece gets a piece of its own size, so atLeast bytes always lie in one run.
    // Whatever the piece before has unused stays out of the text, as only its used bytes count.
    const std::size_t room = std::max(kPiece, atLeast);
    m_pieces.reserve(m_pieces.size() + 1);
    m_pieces.push_back({std::unique_ptr<char[]>(new char[room]), 0});
    m_at = m_pieces.back().bytes.get();
    m_end = m_at + room;
    return m_at;
}

void KitTextWriter::Append(const char* bytes, std::size_t n)
{
    while (n > 0) {
        // Asking for one byte lets the tail of the current piece fill up first; longer text is
        // split and goes on in the next piece.
        char* at = Room(1);
        const std::size_t take = std::min(n, static_cast<std::size_t>(m_end - at));
        std::memcpy(at, bytes, take);
        Commit(at + take);
        bytes += take;
        n -= take;
    }
}

std::string KitTextWriter::Text() const
{
    std::string text;
    text.reserve(m_size);
    for (const Piece& piece : m_pieces)
        text.append(piece.bytes.get(), piece.used);
    return text;
}

// Takes over the pieces without copying their bytes. Writing goes on in the last piece taken, and
// in the row other had open, so the next cell gets its tab correctly. other is reset at the end
// because its write position points into memory it no longer owns.
void KitTextWriter::Append(KitTextWriter&& other)
{
    m_pieces.reserve(m_pieces.size() + other.m_pieces.size());
    for (Piece& piece : other.m_pieces)
        m_pieces.push_back(std::move(piece));
    if (!other.m_pieces.empty()) {
        m_at = other.m_at;
        m_end = other.m_end;
        m_inRow = other.m_inRow;
    }
    m_size += other.m_size;
    other = KitTextWriter();
}

void KitTextWriter::CopyTo(char* memory) const
{
    // Each piece's place is worked out before the copying starts, so the parts need not wait for
    // each other: pieces of 100, 50 and 20 bytes go to offsets 0, 100 and 150.
    std::vector<char*> at(m_pieces.size());
    for (std::size_t i = 0; i < m_pieces.size(); memory += m_pieces[i++].used)
        at[i] = memory;
    const int parts = PartsFor(m_pieces.size(), kPiecesPerCopyPart);
    RunParts(parts, [&](int part) {
        for (std::size_t i = m_pieces.size() * part / parts; i < m_pieces.size() * (part + 1) / parts; ++i)
            std::memcpy(at[i], m_pieces[i].bytes.get(), m_pieces[i].used);
    });
}

void KitTextWriter::Separate()
{
    // A flag, not the text's size, marks an open row, so an empty first cell still counts: "", "a"
    // gives a tab and then a.
    if (m_inRow)
        Append("\t", 1);
    m_inRow = true;
}

void KitTextWriter::Cell(const char* text)
{
    Separate();
    // These bytes skip KitTextCellByte, unlike the overloads with a length, so a tab or line end
    // in text would split the cell.
    Append(text, std::strlen(text));
}

void KitTextWriter::Cell(const CString& text)
{
    Cell(text.data(), text.size());
}

void KitTextWriter::Cell(const char* text, std::size_t n, bool token)
{
    Separate();
    if (KitTextCellQuoted(text, n, token)) {
        WriteKitTextCell(text, n, true, [this](char c) { Append(&c, 1); });
        return;
    }
    char cell[256];
    while (n > 0) {
        const std::size_t take = std::min(n, sizeof cell);
        for (std::size_t i = 0; i < take; ++i)
            cell[i] = KitTextCellByte(text[i]);
        Append(cell, take);
        text += take;
        n -= take;
    }
}

// Kept apart from the double overload because the shortest text depends on the type; a float
// passed on as a double could gain digits.
void KitTextWriter::Cell(float v)
{
    Separate();
    char buf[kShortestNumberMax];
    Append(buf, static_cast<std::size_t>(WriteShortest(buf, v) - buf));
}

void KitTextWriter::Cell(double v)
{
    Separate();
    char buf[kShortestNumberMax];
    Append(buf, static_cast<std::size_t>(WriteShortest(buf, v) - buf));
}

void KitTextWriter::EndRow()
{
    Append("\r\n", 2);
    m_inRow = false;
}

}  // namespace vorlane
