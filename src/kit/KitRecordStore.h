// KitRecordStore: a kind's records kept as their bytes in its block layout, in chunks.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "kit/KitCodec.h"
#include "kit/KitRowReader.h"

namespace vorlane {

// One field of a record in its kind's block: a float, a string (a 32-bit length and the
// bytes), or a 32-bit integer that the plain-text rendering does not show.
enum class KitField : unsigned char { F32, Str, I32 };

struct KitRecordLayout {
    KitField fields[4];
    int count;
};

// The bytes of the record that starts at p.
std::size_t KitRecordSize(const KitRecordLayout& layout, const char* p);

// The records back to back in chunks that never move (the first small, then up to a
// megabyte), with the start of every 32nd record of a chunk noted: a record costs its block
// bytes and an eighth of a byte, not a string and its heap block.
class KitRecordStore {
public:
    explicit KitRecordStore(const KitRecordLayout& layout) : m_layout(layout) {}
    KitRecordStore(const KitRecordStore& other);
    KitRecordStore& operator=(const KitRecordStore& other);
    KitRecordStore(KitRecordStore&&) noexcept = default;
    KitRecordStore& operator=(KitRecordStore&&) noexcept = default;

    const KitRecordLayout& Layout() const { return m_layout; }
    int Count() const { return m_count; }
    // The bytes of all records together.
    std::size_t Bytes() const { return m_bytes; }

    // Room for one more record of n bytes, for the caller to fill. Throws std::bad_alloc.
    char* Append(std::size_t n);
    // The bytes of record i, 0 <= i < Count().
    const char* At(int i) const;
    // Empties the store and gives its memory back.
    void Clear() noexcept;

    // Calls f(first, last) with each chunk's records, in order.
    template <class F>
    void ForEachChunk(F f) const
    {
        for (const Chunk& c : m_chunks)
            f(c.bytes.get(), c.bytes.get() + c.used);
    }

    // The records in the block: their count, then their bytes.
    void Encode(KitWriter& out) const;
    // Reads that back, each record checked against the layout; false when the bytes are short.
    bool Decode(KitReader& in);
    // Takes the rows of a text of the given shape (the j-th field that is not an I32 is the
    // row's j-th column; an I32 is 0). False, the store unchanged, when the text holds no row
    // or a malformed one.
    bool ReadRows(const char* text, std::size_t size, const KitRowShape& shape);

private:
    static constexpr int kMarkEvery = 32;
    struct Chunk {
        std::unique_ptr<char[]> bytes;
        std::size_t used = 0;
        std::size_t capacity = 0;
        int first = 0;                      // the number of its first record
        std::vector<std::uint32_t> marks;   // where its records 0, 32, 64, ... start
    };

    KitRecordLayout m_layout;
    std::vector<Chunk> m_chunks;
    int m_count = 0;
    std::size_t m_bytes = 0;
};

// One record's row of the plain-text rendering, from its bytes at p (every field but the
// I32s, as cells); the start of the next record.
template <class Out>
const char* RenderKitRecord(Out& out, const KitRecordLayout& layout, const char* p)
{
    for (int f = 0; f < layout.count; ++f) {
        switch (layout.fields[f]) {
        case KitField::F32: {
            const std::uint32_t bits = GetU32(p);
            float v;
            std::memcpy(&v, &bits, sizeof v);
            out.Cell(v);
            p += 4;
            break;
        }
        case KitField::Str: {
            const std::uint32_t n = GetU32(p);
            out.Cell(p + 4, n);
            p += 4 + static_cast<std::size_t>(n);
            break;
        }
        case KitField::I32:
            p += 4;
            break;
        }
    }
    out.EndRow();
    return p;
}

// The rows of count records that lie back to back from p.
template <class Out>
void RenderKitRecords(Out& out, const KitRecordLayout& layout, const char* p, int count)
{
    for (int i = 0; i < count; ++i)
        p = RenderKitRecord(out, layout, p);
}

// The rows of every record of a store.
template <class Out>
void RenderKitRecords(Out& out, const KitRecordStore& records)
{
    records.ForEachChunk([&](const char* p, const char* last) {
        while (p != last)
            p = RenderKitRecord(out, records.Layout(), p);
    });
}

// Each record type of a kind that keeps its records as block bytes says how they are laid
// out and how one record is written and read: kLayout, Put(KitWriter&, const T&) and
// Get(KitReader&, T&).
template <class T>
struct KitRecordCodec;

// The records of a kind in a KitRecordStore, read and written as values of their type.
template <class T>
class KitRecordArray {
    using Codec = KitRecordCodec<T>;

public:
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = T;

        Iterator(const KitRecordArray* array, int i) : m_array(array), m_i(i) {}
        T operator*() const { return m_array->GetAt(m_i); }
        Iterator& operator++() { ++m_i; return *this; }
        bool operator!=(const Iterator& o) const { return m_i != o.m_i; }
        bool operator==(const Iterator& o) const { return m_i == o.m_i; }

    private:
        const KitRecordArray* m_array;
        int m_i;
    };
    struct Range {
        const KitRecordArray* array;
        Iterator begin() const { return Iterator(array, 0); }
        Iterator end() const { return Iterator(array, array->GetSize()); }
    };

    KitRecordArray() : m_store(Codec::kLayout) {}

    int GetSize() const { return m_store.Count(); }
    bool IsEmpty() const { return m_store.Count() == 0; }

    // Appends a copy; returns its index.
    int Add(const T& record)
    {
        KitWriter counter;
        Codec::Put(counter, record);
        KitWriter out(m_store.Append(counter.Size()));
        Codec::Put(out, record);
        return GetSize() - 1;
    }

    // Empties the array and gives its memory back.
    void RemoveAll() { m_store.Clear(); }

    // Record i by value (the records are kept as bytes).
    T GetAt(int i) const
    {
        const char* p = m_store.At(i);
        KitReader in(p, KitRecordSize(Codec::kLayout, p));
        T record;
        Codec::Get(in, record);
        return record;
    }
    T operator[](int i) const { return GetAt(i); }
    Range Items() const { return Range{this}; }

    KitRecordStore& Store() { return m_store; }
    const KitRecordStore& Store() const { return m_store; }

private:
    KitRecordStore m_store;
};

}  // namespace vorlane
