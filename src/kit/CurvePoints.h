// CurvePointArray: a curve's points, kept compact: columns of floats while every number is one.
#pragma once

#include <algorithm>
#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/ParallelParts.h"

namespace vorlane {

// A point as the kit gives it out: two doubles.
struct CurvePoint {
    double depth;
    double value;  // kKitNullValue when the value is missing
};

// The numbers of a column as text, chunk by chunk as the column holds them: number i of a
// chunk is its text[Start(i), ends[i]). Each chunk's text ends in 16 bytes of padding (spaces)
// after its last number, so that a number may be copied in one move of 16 bytes.
struct RenderedNumbers {
    struct Chunk {
        std::string text;
        std::vector<std::uint32_t> ends;
        std::size_t Start(std::size_t i) const { return i == 0 ? 0 : ends[i - 1]; }
    };
    std::vector<Chunk> chunks;
};

// One column of numbers in chunks of a fixed size, so it grows without moving what it holds
// and without room reserved ahead: only the last chunk is partly used. The first chunk starts
// small and doubles up to the chunk size (many short columns stay small); every later one is
// made whole, so that a long column is never copied as it grows. It holds floats while
// every number added is exactly a float (what the forward-text import reads), and doubles
// from the first number that is not.
class NumberColumn {
public:
    static constexpr std::size_t kChunk = 1 << 16;
    static constexpr std::size_t kFirstRoom = 256;

    NumberColumn() = default;
    NumberColumn(const NumberColumn& other);
    NumberColumn& operator=(const NumberColumn&) = delete;
    NumberColumn(NumberColumn&&) noexcept = default;
    NumberColumn& operator=(NumberColumn&&) noexcept = default;

    std::size_t Size() const { return m_size; }
    bool HoldsDoubles() const { return m_doubles; }
    double Get(std::size_t i) const
    {
        return m_doubles ? Doubles(i / kChunk)[i % kChunk] : Floats(i / kChunk)[i % kChunk];
    }

    // Appends; throws std::bad_alloc.
    void Add(double v)
    {
        if (m_size != m_room && !m_rendered) {
            const std::size_t c = m_size / kChunk, i = m_size % kChunk;
            if (m_doubles) {
                Doubles(c)[i] = v;
                ++m_size;
                return;
            }
            if (IsFloat(v)) {
                Floats(c)[i] = static_cast<float>(v);
                ++m_size;
                return;
            }
        }
        AddSlow(v);
    }
    // Appends n numbers, get(i) the i-th, as n calls of Add would; a column of doubles takes
    // them a chunk's room at a time. Throws std::bad_alloc.
    template <class Get>
    void AddEach(std::size_t n, Get get)
    {
        for (std::size_t i = 0; i < n;) {
            if (!m_doubles || m_size == m_room || m_rendered) {
                Add(get(i++));
                continue;
            }
            // only the last chunk has room, up to its end
            const std::size_t take = std::min(n - i, m_room - m_size);
            double* const out = Doubles(m_size / kChunk) + m_size % kChunk;
            for (std::size_t k = 0; k < take; ++k)
                out[k] = get(i + k);
            m_size += take;
            i += take;
        }
    }
    void AddFloat(float v)
    {
        if (m_doubles || m_size == m_room || m_rendered)
            return Add(v);
        Floats(m_size / kChunk)[m_size % kChunk] = v;
        ++m_size;
    }
    // Replaces the numbers by n floats (or doubles) that write(chunk, numbers, count) puts into
    // each chunk, for a count known ahead (a decoded block's): numbers is a float* (or a
    // double*) to count numbers, the chunk's share of the n; large columns are filled by parts
    // side by side (see RunParts). Throws std::bad_alloc.
    template <class Write>
    void Fill(std::size_t n, bool doubles, Write write);
    // The same for two columns at once: write(chunk, aNumbers, bNumbers, count).
    template <class Write>
    static void Fill(NumberColumn& a, bool aDoubles, NumberColumn& b, bool bDoubles, std::size_t n, Write write);
    // Appends other's numbers and empties it; a long column of floats gives its chunks over
    // (their numbers moved in place), so that joining columns takes next to no memory.
    // Throws std::bad_alloc.
    void Append(NumberColumn&& other);
    // Keeps the first n numbers (n <= Size()).
    void Truncate(std::size_t n);
    void Clear();
    // The same numbers in the same order, bit for bit (floats compared as their doubles).
    bool SameNumbers(const NumberColumn& other) const;

    std::size_t Chunks() const { return m_chunks.size(); }

    // The column's numbers in their shortest text (see WriteShortest), made on the first call
    // (large columns by parts side by side) and kept until the column changes: curves that
    // share a column write it once.
    const RenderedNumbers& Rendered() const;
    // Work on fewer chunks than these stays on the caller's thread.
    static constexpr std::size_t kChunksPerPart = 1;
    // Filling a column from a block is a copy that a few threads already do at the memory's
    // pace: its parts are larger, so that a call starts no more threads for it than pay.
    static constexpr std::size_t kChunksPerFillPart = 4;
    const float* Floats(std::size_t chunk) const { return static_cast<const float*>(m_chunks[chunk].get()); }
    const double* Doubles(std::size_t chunk) const { return static_cast<const double*>(m_chunks[chunk].get()); }

private:
    struct Free { void operator()(void* p) const; };
    using Chunk = std::unique_ptr<void, Free>;

    float* Floats(std::size_t chunk) { return static_cast<float*>(m_chunks[chunk].get()); }
    double* Doubles(std::size_t chunk) { return static_cast<double*>(m_chunks[chunk].get()); }
    static Chunk NewChunk(std::size_t bytes);
    // Empties the column and gives it the chunks for n numbers, floats or doubles as said.
    void Prepare(std::size_t n, bool doubles);
    // Calls write(numbers, c) with the chunk's numbers as float* or double*.
    template <class Write>
    void OnChunk(std::size_t c, Write write)
    {
        if (m_doubles)
            write(Doubles(c));
        else
            write(Floats(c));
    }
    // NaN is kept as a double; everything a float can hold exactly stays a float.
    static bool IsFloat(double v)
    {
        return v >= -FLT_MAX && v <= FLT_MAX && static_cast<double>(static_cast<float>(v)) == v;
    }
    void AddSlow(double v);
    void AppendChunks(NumberColumn& other);
    void RenderChunk(std::size_t c, RenderedNumbers::Chunk& out) const;
    std::size_t ElementBytes() const { return m_doubles ? sizeof(double) : sizeof(float); }
    std::size_t LastRoom() const { return m_room - (m_chunks.empty() ? 0 : (m_chunks.size() - 1) * kChunk); }
    void MakeRoom();
    void WidenToDoubles();

    std::vector<Chunk> m_chunks;
    std::size_t m_size = 0;
    std::size_t m_room = 0;  // numbers the chunks can hold
    mutable std::shared_ptr<const RenderedNumbers> m_rendered;  // dropped by every change
    bool m_doubles = false;
};

inline void NumberColumn::Prepare(std::size_t n, bool doubles)
{
    Clear();
    m_doubles = doubles;
    const std::size_t chunks = (n + kChunk - 1) / kChunk;
    m_chunks.reserve(chunks);
    for (std::size_t c = 0; c < chunks; ++c) {
        const std::size_t room = std::min(kChunk, n - c * kChunk);
        m_chunks.push_back(NewChunk(room * ElementBytes()));
        m_room += room;
    }
}

template <class Write>
void NumberColumn::Fill(std::size_t n, bool doubles, Write write)
{
    Prepare(n, doubles);
    const std::size_t chunks = m_chunks.size();
    const int parts = PartsFor(chunks, kChunksPerFillPart);
    RunParts(parts, [&](int part) {
        for (std::size_t c = chunks * part / parts; c < chunks * (part + 1) / parts; ++c)
            OnChunk(c, [&](auto* numbers) { write(c, numbers, std::min(kChunk, n - c * kChunk)); });
    });
    m_size = n;
}

template <class Write>
void NumberColumn::Fill(NumberColumn& a, bool aDoubles, NumberColumn& b, bool bDoubles, std::size_t n, Write write)
{
    a.Prepare(n, aDoubles);
    b.Prepare(n, bDoubles);
    const std::size_t chunks = a.m_chunks.size();
    const int parts = PartsFor(chunks, kChunksPerFillPart);
    RunParts(parts, [&](int part) {
        for (std::size_t c = chunks * part / parts; c < chunks * (part + 1) / parts; ++c) {
            a.OnChunk(c, [&](auto* first) {
                b.OnChunk(c, [&](auto* second) { write(c, first, second, std::min(kChunk, n - c * kChunk)); });
            });
        }
    });
    a.m_size = n;
    b.m_size = n;
}

// The points of one curve: a depth column and a value column of the same length. Curves
// read from one file can share their depth column; a curve that is changed takes its own
// copy first. Indexing and iteration give points by value.
class CurvePointArray {
public:
    CurvePointArray() : m_depths(std::make_shared<NumberColumn>()) {}
    CurvePointArray(const CurvePointArray& other);
    CurvePointArray& operator=(const CurvePointArray& other);
    CurvePointArray(CurvePointArray&&) noexcept = default;
    CurvePointArray& operator=(CurvePointArray&&) noexcept = default;

    int GetSize() const { return static_cast<int>(m_values.Size()); }
    bool IsEmpty() const { return m_values.Size() == 0; }

    // Keeps the first n points; new points past the end are (0, 0).
    void SetSize(int n);
    // Appends a point; returns its index. Throws std::bad_alloc.
    int Add(const CurvePoint& p);
    void RemoveAll();

    CurvePoint operator[](int i) const { return GetAt(i); }
    CurvePoint GetAt(int i) const
    {
        const auto at = static_cast<std::size_t>(i);
        return {m_depths->Get(at), m_values.Get(at)};
    }

    // The points of a depth column shared with other curves and this curve's own values
    // (both of the same length).
    void Adopt(std::shared_ptr<NumberColumn> depths, NumberColumn values);

    const NumberColumn& Depths() const { return *m_depths; }
    // True when other curves share this curve's depth column.
    bool SharesDepths() const { return m_depths.use_count() > 1; }
    // The depth column, for the curves read from the same rows to share.
    const std::shared_ptr<NumberColumn>& DepthColumn() const { return m_depths; }
    const NumberColumn& Values() const { return m_values; }

    class Iterator {
    public:
        Iterator(const CurvePointArray& a, int i) : m_a(&a), m_i(i) {}
        CurvePoint operator*() const { return m_a->GetAt(m_i); }
        Iterator& operator++() { ++m_i; return *this; }
        bool operator!=(const Iterator& o) const { return m_i != o.m_i; }

    private:
        const CurvePointArray* m_a;
        int m_i;
    };
    Iterator begin() const { return Iterator(*this, 0); }
    Iterator end() const { return Iterator(*this, GetSize()); }
    // The points in order, for range-for.
    const CurvePointArray& Items() const { return *this; }

private:
    NumberColumn& OwnDepths();

    std::shared_ptr<NumberColumn> m_depths;  // never null
    NumberColumn m_values;
};

}  // namespace vorlane
