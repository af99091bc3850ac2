// KitRecordStore: chunks, record lookup, the block's record part, and reading rows.
#include "kit/KitRecordStore.h"

namespace vorlane {

namespace {

constexpr std::size_t kFirstChunk = 4096;
constexpr std::size_t kLargestChunk = std::size_t(1) << 20;

// The bytes of a record made from a row (see ReadRows).
std::size_t RowRecordSize(const KitRecordLayout& layout, const KitRow& row)
{
    std::size_t n = 0;
    for (int f = 0, column = 0; f < layout.count; ++f) {
        n += 4;
        if (layout.fields[f] == KitField::I32)
            continue;
        if (layout.fields[f] == KitField::Str)
            n += static_cast<std::size_t>(row.last[column] - row.first[column]);
        ++column;
    }
    return n;
}

void WriteRowRecord(const KitRecordLayout& layout, const KitRow& row, char* p)
{
    KitWriter out(p);
    for (int f = 0, column = 0; f < layout.count; ++f) {
        switch (layout.fields[f]) {
        case KitField::F32:
            out.F32(row.Float(column++));
            break;
        case KitField::Str: {
            const std::size_t n = static_cast<std::size_t>(row.last[column] - row.first[column]);
            out.U32(static_cast<std::uint32_t>(n));
            if (n)
                std::memcpy(out.Extend(n), row.first[column], n);
            ++column;
            break;
        }
        case KitField::I32:
            out.I32(0);
            break;
        }
    }
}

// The size of the record at the reader's position, checked against the bytes left.
bool CheckedRecordSize(const KitRecordLayout& layout, const char* p, std::size_t left, std::size_t& size)
{
    std::size_t n = 0;
    for (int f = 0; f < layout.count; ++f) {
        if (left - n < 4)
            return false;
        if (layout.fields[f] == KitField::Str) {
            const std::uint32_t length = GetU32(p + n);
            if (left - n - 4 < length)
                return false;
            n += length;
        }
        n += 4;
    }
    size = n;
    return true;
}

}  // namespace

std::size_t KitRecordSize(const KitRecordLayout& layout, const char* p)
{
    std::size_t n = 0;
    for (int f = 0; f < layout.count; ++f) {
        if (layout.fields[f] == KitField::Str)
            n += GetU32(p + n);
        n += 4;
    }
    return n;
}

KitRecordStore::KitRecordStore(const KitRecordStore& other) : m_layout(other.m_layout)
{
    *this = other;
}

KitRecordStore& KitRecordStore::operator=(const KitRecordStore& other)
{
    if (this == &other)
        return *this;
    std::vector<Chunk> chunks;
    chunks.reserve(other.m_chunks.size());
    for (const Chunk& c : other.m_chunks) {
        Chunk copy;
        copy.bytes.reset(new char[c.used ? c.used : 1]);
        std::memcpy(copy.bytes.get(), c.bytes.get(), c.used);
        copy.used = copy.capacity = c.used;
        copy.first = c.first;
        copy.marks = c.marks;
        chunks.push_back(std::move(copy));
    }
    m_layout = other.m_layout;
    m_chunks = std::move(chunks);
    m_count = other.m_count;
    m_bytes = other.m_bytes;
    return *this;
}

char* KitRecordStore::Append(std::size_t n)
{
    if (m_chunks.empty() || m_chunks.back().capacity - m_chunks.back().used < n) {
        Chunk c;
        c.capacity = std::max(n, std::min(kLargestChunk, std::max(kFirstChunk, m_bytes)));
        c.bytes.reset(new char[c.capacity]);
        c.first = m_count;
        m_chunks.push_back(std::move(c));
    }
    Chunk& c = m_chunks.back();
    if ((m_count - c.first) % kMarkEvery == 0)
        c.marks.push_back(static_cast<std::uint32_t>(c.used));
    char* p = c.bytes.get() + c.used;
    c.used += n;
    m_bytes += n;
    ++m_count;
    return p;
}

const char* KitRecordStore::At(int i) const
{
    const auto after = std::upper_bound(m_chunks.begin(), m_chunks.end(), i,
                                        [](int n, const Chunk& c) { return n < c.first; });
    const Chunk& c = *(after - 1);
    const int k = i - c.first;
    const char* p = c.bytes.get() + c.marks[static_cast<std::size_t>(k / kMarkEvery)];
    for (int j = k % kMarkEvery; j > 0; --j)
        p += KitRecordSize(m_layout, p);
    return p;
}

void KitRecordStore::Clear() noexcept
{
    std::vector<Chunk>().swap(m_chunks);
    m_count = 0;
    m_bytes = 0;
}

void KitRecordStore::Encode(KitWriter& out) const
{
    out.Count(m_count);
    ForEachChunk([&](const char* first, const char* last) {
        const std::size_t n = static_cast<std::size_t>(last - first);
        if (char* p = out.Extend(n))
            std::memcpy(p, first, n);
    });
}

bool KitRecordStore::Decode(KitReader& in)
{
    std::uint32_t n = 0;
    if (!in.Count(n, 4 * static_cast<std::size_t>(m_layout.count)))
        return false;
    KitRecordStore records(m_layout);
    for (std::uint32_t i = 0; i < n; ++i) {
        std::size_t size = 0;
        const char* p = in.Span(0);
        if (!CheckedRecordSize(m_layout, p, in.Left(), size))
            return false;
        std::memcpy(records.Append(size), in.Span(size), size);
    }
    *this = std::move(records);
    return true;
}

bool KitRecordStore::ReadRows(const char* text, std::size_t size, const KitRowShape& shape)
{
    KitRecordStore records(m_layout);
    if (!ReadKitRowsInto(text, size, shape, [&](const KitRow& row) {
            WriteRowRecord(m_layout, row, records.Append(RowRecordSize(m_layout, row)));
        }))
        return false;
    *this = std::move(records);
    return true;
}

}  // namespace vorlane
