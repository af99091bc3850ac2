// KitRecordStore: a kind's records kept as bytes close to its block layout, in chunks.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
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

// How a string field's length is written: in the block, as 32 bits; in a store, as one byte
// when below 255, else the byte 255 and 32 bits (a record's other fields are the same in both).
struct KitBlockForm {
    static std::uint32_t Length(const char*& p)
    {
        const std::uint32_t n = GetU32(p);
        p += 4;
        return n;
    }
    static std::size_t LengthBytes(std::uint32_t) { return 4; }
    static char* PutLength(char* p, std::uint32_t n)
    {
        PutU32(p, n);
        return p + 4;
    }
};
struct KitStoreForm {
    static constexpr unsigned char kLong = 255;
    static std::uint32_t Length(const char*& p)
    {
        const auto n = static_cast<unsigned char>(*p++);
        if (n != kLong)
            return n;
        const std::uint32_t m = GetU32(p);
        p += 4;
        return m;
    }
    static std::size_t LengthBytes(std::uint32_t n) { return n < kLong ? 1 : 5; }
    static char* PutLength(char* p, std::uint32_t n)
    {
        if (n < kLong) {
            *p = static_cast<char>(n);
            return p + 1;
        }
        *p = static_cast<char>(kLong);
        PutU32(p + 1, n);
        return p + 5;
    }
};

// The bytes of the record that starts at p, in the given form.
template <class Form>
std::size_t KitRecordSize(const KitRecordLayout& layout, const char* p)
{
    const char* start = p;
    for (int f = 0; f < layout.count; ++f) {
        if (layout.fields[f] == KitField::Str)
            p += Form::Length(p);  // passes the length, then the bytes
        else
            p += 4;
    }
    return static_cast<std::size_t>(p - start);
}

// The records back to back in chunks that never move (the first small, then up to a
// megabyte), in the store's form, with the start of every 32nd record of a chunk noted: a
// record costs its block bytes less three for each string, and an eighth of a byte. Rows read
// for a hand-over go instead straight into memory of the caller's, in the block's form
// (ReadNextRowsInto), and the store refers to them there.
class KitRecordStore {
public:
    explicit KitRecordStore(const KitRecordLayout& layout) : m_layout(layout) {}
    KitRecordStore(const KitRecordStore& other);
    KitRecordStore& operator=(const KitRecordStore& other);
    KitRecordStore(KitRecordStore&&) noexcept = default;
    KitRecordStore& operator=(KitRecordStore&&) noexcept = default;

    const KitRecordLayout& Layout() const { return m_layout; }
    int Count() const { return m_count; }
    // The bytes all records take in the block.
    std::size_t BlockBytes() const { return m_blockBytes; }

    // Appends one record given in the block's form (n bytes). Throws std::bad_alloc.
    void Append(const char* record, std::size_t n);
    // Record i, 0 <= i < Count(), in the block's form.
    std::string At(int i) const;
    // Empties the store and gives its memory back.
    void Clear() noexcept;

    // Calls f(first, last) with each chunk's records (in the store's form), in order; none
    // for records kept in the caller's memory (BlockRecords).
    template <class F>
    void ForEachChunk(F f) const
    {
        for (const Chunk& c : m_chunks)
            f(c.bytes.get(), c.bytes.get() + c.used);
    }

    // The records in the block: their count, then their bytes (none copied when they lie
    // where they are to be written already).
    void Encode(KitWriter& out) const;
    // Reads that back, each record checked against the layout; false when the bytes are short.
    bool Decode(KitReader& in);
    // Takes the rows of a text of the given shape (the j-th field that is not an I32 is the
    // row's j-th column; an I32 is 0). False, the store unchanged, when the text holds no row
    // or a malformed one.
    bool ReadRows(const char* text, std::size_t size, const KitRowShape& shape);

    // The next ReadRows (and only that one) writes the records it takes in the block's form
    // into the room bytes at memory, which must outlive the store's use of them; should they
    // not fit, the store takes them into its chunks as it goes. Null memory stops it.
    void ReadNextRowsInto(char* memory, std::size_t room) noexcept
    {
        m_target = memory;
        m_targetRoom = room;
    }
    // The records, in the block's form, in the memory given to ReadNextRowsInto; null when
    // they are in the store's chunks.
    const char* BlockRecords() const { return m_view; }

private:
    static constexpr int kMarkEvery = 32;
    struct Chunk {
        std::unique_ptr<char[]> bytes;
        std::size_t used = 0;
        std::size_t capacity = 0;
        int first = 0;                      // the number of its first record
        std::vector<std::uint32_t> marks;   // where its records 0, 32, 64, ... start
    };

    // Room for one more record of n bytes in the store's form, for the caller to fill, which
    // takes blockBytes in the block.
    char* Extend(std::size_t n, std::size_t blockBytes);
    // Appends the record of one row.
    void AppendRow(const KitRow& row);
    // The records in the caller's memory moved into chunks of the store.
    void TakeViewIntoChunks();
    const char* Find(int i) const;

    KitRecordLayout m_layout;
    std::vector<Chunk> m_chunks;
    int m_count = 0;
    std::size_t m_blockBytes = 0;
    char* m_view = nullptr;                 // the records in the caller's memory, m_blockBytes of them
    std::size_t m_viewRoom = 0;
    std::vector<std::uint32_t> m_viewMarks; // where its records 0, 32, 64, ... start
    char* m_target = nullptr;               // memory for the next ReadRows
    std::size_t m_targetRoom = 0;
};

// One record's row of the plain-text rendering, from its bytes at p in the given form (every
// field but the I32s, as cells); the start of the next record.
template <class Form, class Out>
const char* RenderKitRecord(Out& out, const KitRecordLayout& layout, const char* p)
{
    // the row's last cell: a text there runs to the row's end, one before it is a token
    int lastCell = layout.count - 1;
    while (lastCell > 0 && layout.fields[lastCell] == KitField::I32)
        --lastCell;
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
            const std::uint32_t n = Form::Length(p);
            out.Cell(p, n, f < lastCell);
            p += n;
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

// The rows of count records that lie back to back from p, as the block holds them.
template <class Out>
void RenderKitRecords(Out& out, const KitRecordLayout& layout, const char* p, int count)
{
    for (int i = 0; i < count; ++i)
        p = RenderKitRecord<KitBlockForm>(out, layout, p);
}

// The rows of every record of a store.
template <class Out>
void RenderKitRecords(Out& out, const KitRecordStore& records)
{
    if (const char* view = records.BlockRecords()) {
        RenderKitRecords(out, records.Layout(), view, records.Count());
        return;
    }
    records.ForEachChunk([&](const char* p, const char* last) {
        while (p != last)
            p = RenderKitRecord<KitStoreForm>(out, records.Layout(), p);
    });
}

// Each record type of a kind that keeps its records as block bytes says how they are laid
// out and how one record is written and read: kLayout, Put(KitWriter&, const T&) and
// Get(KitReader&, T&).
template <class T>
struct KitRecordCodec;

// One field type's part of a record: its KitField and how it is written and read.
template <class T>
struct KitFieldOf;
template <>
struct KitFieldOf<float> {
    static constexpr KitField kField = KitField::F32;
    static void Put(KitWriter& out, float v) { out.F32(v); }
    static bool Get(KitReader& in, float& v) { return in.F32(v); }
};
template <>
struct KitFieldOf<CString> {
    static constexpr KitField kField = KitField::Str;
    static void Put(KitWriter& out, const CString& v) { out.Str(v); }
    static bool Get(KitReader& in, CString& v) { return in.Str(v); }
};
template <>
struct KitFieldOf<int> {
    static constexpr KitField kField = KitField::I32;
    static void Put(KitWriter& out, int v) { out.I32(v); }
    static bool Get(KitReader& in, int& v)
    {
        std::int32_t read = 0;
        const bool ok = in.I32(read);
        v = read;
        return ok;
    }
};

template <class Member>
struct KitMemberType;
template <class Record, class T>
struct KitMemberType<T Record::*> {
    using Type = T;
};

// A record's codec from its members in block order: a KitRecordCodec specialization derives
// from KitFieldsCodec<Record, &Record::first, ...> for its layout, Put and Get.
template <class Record, auto... Members>
struct KitFieldsCodec {
    template <auto Member>
    using Field = KitFieldOf<typename KitMemberType<decltype(Member)>::Type>;

    static constexpr KitRecordLayout kLayout = {{Field<Members>::kField...}, sizeof...(Members)};
    static void Put(KitWriter& out, const Record& r) { (Field<Members>::Put(out, r.*Members), ...); }
    static bool Get(KitReader& in, Record& r) { return (Field<Members>::Get(in, r.*Members) && ...); }
};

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
        std::string bytes(counter.Size(), '\0');
        KitWriter out(&bytes[0]);
        Codec::Put(out, record);
        m_store.Append(bytes.data(), bytes.size());
        return GetSize() - 1;
    }

    // Empties the array and gives its memory back.
    void RemoveAll() { m_store.Clear(); }

    // Record i by value (the records are kept as bytes).
    T GetAt(int i) const
    {
        const std::string bytes = m_store.At(i);
        KitReader in(bytes.data(), bytes.size());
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
