// The chunked number columns of the curves and the point array over a depth and a value column.
#include "kit/CurvePoints.h"

#include <algorithm>
#include <cfloat>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/ParallelParts.h"
#include "text/ShortestNumber.h"

namespace vorlane {

// Keeps curve numbers in malloc'd chunks of 65536, as floats until one arrives that a float can't
// hold exactly, and pairs two such columns into a curve's points. Short appends happen in the
// header; AddSlow takes the rest: it drops the cached text, widens, makes room, then stores.
// Curves may point at one depth column, so a change of depths goes through OwnDepths or puts
// another column in place, while the values belong to one curve. Following must end before the
// depths are compared or changed, since until then they may outnumber the values.
void NumberColumn::Free::operator()(void* p) const
{
    std::free(p);
}

NumberColumn::Chunk NumberColumn::NewChunk(std::size_t bytes)
{
    // The memory is not initialised; m_size alone tells how far the chunks hold numbers.
    void* p = std::malloc(bytes);
    if (!p)
        throw std::bad_alloc();
    return Chunk(p);
}

NumberColumn::NumberColumn(const NumberColumn& other)
    : m_size(other.m_size), m_room(other.m_room), m_rendered(other.m_rendered), m_doubles(other.m_doubles)
{
    m_chunks.reserve(other.m_chunks.size());
    for (std::size_t c = 0; c < other.m_chunks.size(); ++c) {
        // Only the last chunk can be smaller than kChunk. It is copied with its spare room, so the
        // m_room taken over above is true for the copy too.
        const std::size_t bytes = (c + 1 < other.m_chunks.size() ? kChunk : other.LastRoom()) * ElementBytes();
        m_chunks.push_back(NewChunk(bytes));
        std::memcpy(m_chunks.back().get(), other.m_chunks[c].get(), bytes);
    }
}

// The wide chunks are built apart and put in place at the end, so a failed allocation leaves the
// float column as it was. Each chunk keeps its room counted in numbers, so m_room does not change.
void NumberColumn::WidenToDoubles()
{
    std::vector<Chunk> wide;
    wide.reserve(m_chunks.size());
    for (std::size_t c = 0; c < m_chunks.size(); ++c) {
        const std::size_t room = c + 1 < m_chunks.size() ? kChunk : LastRoom();
        wide.push_back(NewChunk(room * sizeof(double)));
        const float* from = Floats(c);
        double* to = static_cast<double*>(wide.back().get());
        const std::size_t n = std::min(room, m_size - c * kChunk);
        for (std::size_t i = 0; i < n; ++i)
            to[i] = from[i];
    }
    m_chunks = std::move(wide);
    m_doubles = true;
}

// Room for one more number: the first chunk doubles up to the chunk size (it starts with
// room for the numbers expected), then a new chunk of the whole size (the system gives it
// its memory only as the numbers reach it).
void NumberColumn::MakeRoom()
{
    const std::size_t last = m_chunks.empty() ? kChunk : LastRoom();
    if (last < kChunk) {
        const std::size_t grown = std::min(kChunk, 2 * last);
        void* p = std::realloc(m_chunks.back().get(), grown * ElementBytes());
        if (!p)
            throw std::bad_alloc();
        m_chunks.back().release();
        m_chunks.back().reset(p);
        m_room += grown - last;
        return;
    }
    m_chunks.reserve(m_chunks.size() + 1);
    const std::size_t room = !m_chunks.empty() ? kChunk : kFirstRoom;
    m_chunks.push_back(NewChunk(room * ElementBytes()));
    m_room += room;
}

void NumberColumn::AddSlow(double v)
{
    m_rendered.reset();
    // Widening goes before MakeRoom, which sizes the chunk by m_doubles, and before the store,
    // which picks its type by it.
    if (!m_doubles && !IsFloat(v))
        WidenToDoubles();
    if (m_size == m_room)
        MakeRoom();
    const std::size_t c = m_size / kChunk, i = m_size % kChunk;
    if (m_doubles)
        Doubles(c)[i] = v;
    else
        Floats(c)[i] = static_cast<float>(v);
    ++m_size;
}

void NumberColumn::Append(NumberColumn&& other)
{
    if (m_size == 0) {
        *this = std::move(other);
        other.Clear();
        return;
    }
    m_rendered.reset();
    if (m_doubles || other.m_doubles) {
        for (std::size_t i = 0; i < other.m_size; ++i)
            Add(other.Get(i));
    } else if (other.m_size > 0) {
        AppendChunks(other);
    }
    other.Clear();
}

// Floats (of a column whose chunks but the last are whole, as every column's are): this
// column's last chunk is made whole and filled from other's first numbers, then each of
// other's chunks that still holds numbers becomes one of this column's, its numbers moved
// down in place by as many and the next chunk's first ones put after them. Only this
// column's last chunk may grow: no other memory is taken.
void NumberColumn::AppendChunks(NumberColumn& other)
{
    if (m_size % kChunk == 0 && m_room > m_size) {  // an empty last chunk
        m_chunks.pop_back();
        m_room = m_size;
    }
    const std::size_t used = m_size % kChunk;
    const std::size_t shift = used == 0 ? 0 : kChunk - used;
    if (shift > 0) {
        if (LastRoom() < kChunk) {
            void* p = std::realloc(m_chunks.back().get(), kChunk * sizeof(float));
            if (!p)
                throw std::bad_alloc();
            m_chunks.back().release();
            m_chunks.back().reset(p);
            m_room += kChunk - LastRoom();
        }
        const std::size_t first = std::min(shift, other.m_size);
        std::memcpy(Floats(m_chunks.size() - 1) + used, other.Floats(0), first * sizeof(float));
        m_size += first;
    }
    const std::size_t chunks = other.m_chunks.size();
    const auto held = [&](std::size_t c) { return std::min(kChunk, other.m_size - c * kChunk); };
    m_chunks.reserve(m_chunks.size() + chunks);
    for (std::size_t c = 0; c < chunks && shift + c * kChunk < other.m_size; ++c) {
        float* numbers = other.Floats(c);
        const std::size_t kept = held(c) - shift;
        if (shift)
            std::memmove(numbers, numbers + shift, kept * sizeof(float));
        const std::size_t next = c + 1 < chunks ? std::min(shift, held(c + 1)) : 0;
        if (next)
            std::memcpy(numbers + kept, other.Floats(c + 1), next * sizeof(float));
        m_room += c + 1 < chunks ? kChunk : other.LastRoom();
        m_size += kept + next;
        m_chunks.push_back(std::move(other.m_chunks[c]));
    }
}

void NumberColumn::Truncate(std::size_t n)
{
    if (n >= m_size)
        return;
    m_rendered.reset();
    // Rounded up: 65537 numbers keep two chunks, 65536 keep one. When no chunk is dropped, the
    // room past n stays for later appends. A column of doubles stays one even if floats would now
    // do.
    const std::size_t chunks = (n + kChunk - 1) / kChunk;
    if (chunks < m_chunks.size()) {
        m_chunks.resize(chunks);
        m_room = chunks * kChunk;  // every chunk kept is a full one
    }
    m_size = n;
}

void NumberColumn::Clear()
{
    std::vector<Chunk>().swap(m_chunks);
    m_size = 0;
    m_room = 0;
    m_doubles = false;
    m_rendered.reset();
}

const RenderedNumbers& NumberColumn::Rendered() const
{
    if (m_rendered)
        return *m_rendered;
    auto out = std::make_shared<RenderedNumbers>();
    // Sized before the parts start, so that each part fills its own slots and the vector never
    // moves under them.
    out->chunks.resize(m_chunks.size());
    const int parts = PartsFor(m_chunks.size(), kChunksPerPart);
    RunParts(parts, [&](int part) {
        for (std::size_t c = m_chunks.size() * part / parts; c < m_chunks.size() * (part + 1) / parts; ++c) {
            RenderedNumbers::Chunk chunk;  // filled apart from the other parts' chunks
            RenderChunk(c, chunk);
            out->chunks[c] = std::move(chunk);
        }
    });
    m_rendered = std::move(out);
    return *m_rendered;
}

void NumberColumn::RenderChunk(std::size_t c, RenderedNumbers::Chunk& out) const
{
    const std::size_t n = std::min(kChunk, m_size - c * kChunk);
    out.ends.reserve(n);
    out.text.reserve(n * 10 + 16);
    char number[kShortestNumberMax];
    for (std::size_t i = 0; i < n; ++i) {
        // Each number is written at the width it is held in: 0.1 held as a float gives "0.1", but
        // widened to a double first it would give 0.10000000149011612.
        const char* end = m_doubles ? WriteShortest(number, Doubles(c)[i]) : WriteShortest(number, Floats(c)[i]);
        out.text.append(number, static_cast<std::size_t>(end - number));
        // The end is taken before the padding goes in: 1.5 and 20 give the text "1.520" and the
        // ends 3 and 5.
        out.ends.push_back(static_cast<std::uint32_t>(out.text.size()));
    }
    out.text.append(16, ' ');
}

bool NumberColumn::SameNumbers(const NumberColumn& other) const
{
    if (m_size != other.m_size)
        return false;
    for (std::size_t i = 0; i < m_size; ++i) {
        const double a = Get(i), b = other.Get(i);
        // Comparing bits makes a NaN equal to itself and keeps 0 and -0 apart, which == would not.
        // Get widens floats, so a float column can match one of doubles.
        if (std::memcmp(&a, &b, sizeof a) != 0)
            return false;
    }
    return true;
}

CurvePointArray::CurvePointArray(const CurvePointArray& other)
    : m_depths(other.m_depths), m_values(other.m_values)  // the depths stay shared until changed
{
}

CurvePointArray& CurvePointArray::operator=(const CurvePointArray& other)
{
    if (this != &other) {
        NumberColumn values(other.m_values);
        m_depths = other.m_depths;
        m_values = std::move(values);
    }
    return *this;
}

NumberColumn& CurvePointArray::OwnDepths()
{
    if (m_depths.use_count() > 1)
        m_depths = std::make_shared<NumberColumn>(*m_depths);
    return *m_depths;
}

void CurvePointArray::SetSize(int n)
{
    const std::size_t want = n > 0 ? static_cast<std::size_t>(n) : 0;
    NumberColumn& depths = OwnDepths();
    if (want == 0) {
        depths.Clear();
        m_values.Clear();
        return;
    }
    // OwnDepths has made both columns equally long, so one loop on the values' size can extend
    // both.
    depths.Truncate(want);
    m_values.Truncate(want);
    while (m_values.Size() < want) {
        depths.AddFloat(0);
        m_values.AddFloat(0);
    }
}

int CurvePointArray::Add(const CurvePoint& p)
{
    NumberColumn& depths = OwnDepths();
    depths.Add(p.depth);
    try {
        m_values.Add(p.value);
    } catch (...) {
        depths.Truncate(m_values.Size());
        throw;
    }
    return GetSize() - 1;
}

void CurvePointArray::RemoveAll()
{
    m_depths = std::make_shared<NumberColumn>();
    m_values.Clear();
}

void CurvePointArray::Adopt(std::shared_ptr<NumberColumn> depths, NumberColumn values)
{
    m_depths = depths ? std::move(depths) : std::make_shared<NumberColumn>();
    m_values = std::move(values);
}

}  // namespace vorlane
