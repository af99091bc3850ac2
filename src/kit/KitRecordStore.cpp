// KitRecordStore: chunks, record lookup, the two forms of a record, and reading rows.
#include "kit/KitRecordStore.h"

#include <utility>

namespace vorlane {

namespace {

// Each new chunk has twice the capacity of the last, held between these two, so chunks go 4096,
// 8192 and so on up to 1 MB. A record larger than that gets a chunk of exactly its own size.
constexpr std::size_t kFirstChunk = 4096;
constexpr std::size_t kLargestChunk = std::size_t(1) << 20;

// The size in To's form of the record at p in From's form.
template <class From, class To>
std::size_t ConvertedSize(const KitRecordLayout& layout, const char* p)
{
    std::size_t n = 0;
    for (int f = 0; f < layout.count; ++f) {
        if (layout.fields[f] != KitField::Str) {
            p += 4;
            n += 4;
            continue;
        }
        // Length moves p past the length field, so p is at the string's bytes here. A 10-byte
        // string takes 14 bytes in the block and 11 in the store; a 300-byte one takes 304 and
        // 305.
        const std::uint32_t length = From::Length(p);
        p += length;
        n += To::LengthBytes(length) + length;
    }
    return n;
}

// Writes the record at p (From's form) to out in To's form; the end of what was written.
template <class From, class To>
char* Convert(const KitRecordLayout& layout, const char*& p, char* out)
{
    // p is the caller's own pointer and ends just past the record, which lets Encode walk a chunk
    // with it. Lengths are taken as they stand, and out needs ConvertedSize bytes of room.
    for (int f = 0; f < layout.count; ++f) {
        if (layout.fields[f] != KitField::Str) {
            std::memcpy(out, p, 4);
            p += 4;
            out += 4;
            continue;
        }
        const std::uint32_t length = From::Length(p);
        out = To::PutLength(out, length);
        std::memcpy(out, p, length);
        p += length;
        out += length;
    }
    return out;
}

// The block bytes of a record in the block's form at p with left bytes after it; false when
// they run short.
bool CheckedBlockRecordSize(const KitRecordLayout& layout, const char* p, std::size_t left, std::size_t& size)
{
    std::size_t n = 0;
    for (int f = 0; f < layout.count; ++f) {
        // n never exceeds left, so the subtraction cannot wrap. The string check below likewise
        // compares length with what is left, because adding a huge length to n first could
        // overflow.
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

std::size_t TextLength(const KitRow& row, int column)
{
    return static_cast<std::size_t>(row.last[column] - row.first[column]);
}

// The bytes of a row's record in the given form (the j-th field that is not an I32 is the
// row's j-th column).
template <class Form>
std::size_t RowBytes(const KitRecordLayout& layout, const KitRow& row)
{
    std::size_t n = 0;
    for (int f = 0, column = 0; f < layout.count; ++f) {
        if (layout.fields[f] != KitField::Str) {
            n += 4;
            column += layout.fields[f] == KitField::F32;
            continue;
        }
        const std::size_t length = TextLength(row, column++);
        n += Form::LengthBytes(static_cast<std::uint32_t>(length)) + length;
    }
    return n;
}

// Writes a row's record in the given form at p (an I32 is 0).
template <class Form>
void PutRow(char* p, const KitRecordLayout& layout, const KitRow& row)
{
    for (int f = 0, column = 0; f < layout.count; ++f) {
        switch (layout.fields[f]) {
        case KitField::F32: {
            const float v = row.Float(column++);
            std::uint32_t bits;
            std::memcpy(&bits, &v, sizeof bits);
            PutU32(p, bits);
            p += 4;
            break;
        }
        case KitField::Str: {
            const std::size_t length = TextLength(row, column);
            p = Form::PutLength(p, static_cast<std::uint32_t>(length));
            std::memcpy(p, row.first[column], length);
            p += length;
            ++column;
            break;
        }
        case KitField::I32:
            PutU32(p, 0);
            p += 4;
            break;
        }
    }
}

}  // namespace

KitRecordStore::KitRecordStore(const KitRecordStore& other) : m_layout(other.m_layout)
{
    *this = other;
}

KitRecordStore& KitRecordStore::operator=(const KitRecordStore& other)
{
    if (this == &other)
        return *this;
    if (other.m_view) {  // a copy keeps its records in chunks of its own
        KitRecordStore copy(other.m_layout);
        const char* p = other.m_view;
        for (int i = 0; i < other.m_count; ++i) {
            const std::size_t n = KitRecordSize<KitBlockForm>(other.m_layout, p);
            copy.Append(p, n);
            p += n;
        }
        return *this = std::move(copy);
    }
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
    KitRecordStore copy(other.m_layout);
    copy.m_chunks = std::move(chunks);
    copy.m_count = other.m_count;
    copy.m_blockBytes = other.m_blockBytes;
    return *this = std::move(copy);
}

char* KitRecordStore::Extend(std::size_t n, std::size_t blockBytes)
{
    // A record never spans two chunks: when it does not fit, the rest of the last chunk stays
    // unused.
    if (m_chunks.empty() || m_chunks.back().capacity - m_chunks.back().used < n) {
        const std::size_t used = m_chunks.empty() ? 0 : m_chunks.back().capacity;
        Chunk c;
        c.capacity = std::max(n, std::min(kLargestChunk, std::max(kFirstChunk, 2 * used)));
        c.bytes.reset(new char[c.capacity]);
        c.first = m_count;
        m_chunks.push_back(std::move(c));
    }
    Chunk& c = m_chunks.back();
    // Records are numbered from the chunk's own first one, so a new chunk gets a mark at offset 0
    // with its first record.
    if ((m_count - c.first) % kMarkEvery == 0)
        c.marks.push_back(static_cast<std::uint32_t>(c.used));
    char* p = c.bytes.get() + c.used;
    c.used += n;
    m_blockBytes += blockBytes;
    ++m_count;
    return p;
}

void KitRecordStore::Append(const char* record, std::size_t n)
{
    if (m_view)
        TakeViewIntoChunks();
    const char* p = record;
    Convert<KitBlockForm, KitStoreForm>(m_layout, p,
                                        Extend(ConvertedSize<KitBlockForm, KitStoreForm>(m_layout, record), n));
}

void KitRecordStore::TakeViewIntoChunks()
{
    const char* p = m_view;
    const int count = m_count;
    KitRecordStore chunks(m_layout);
    for (int i = 0; i < count; ++i) {
        const std::size_t n = KitRecordSize<KitBlockForm>(m_layout, p);
        chunks.Append(p, n);
        p += n;
    }
    *this = std::move(chunks);
}

const char* KitRecordStore::Find(int i) const
{
    if (m_view) {
        const char* p = m_view + m_viewMarks[static_cast<std::size_t>(i / kMarkEvery)];
        for (int j = i % kMarkEvery; j > 0; --j)
            p += KitRecordSize<KitBlockForm>(m_layout, p);
        return p;
    }
    const auto after = std::upper_bound(m_chunks.begin(), m_chunks.end(), i,
                                        [](int n, const Chunk& c) { return n < c.first; });
    const Chunk& c = *(after - 1);
    const int k = i - c.first;
    const char* p = c.bytes.get() + c.marks[static_cast<std::size_t>(k / kMarkEvery)];
    for (int j = k % kMarkEvery; j > 0; --j)
        p += KitRecordSize<KitStoreForm>(m_layout, p);
    return p;
}

std::string KitRecordStore::At(int i) const
{
    const char* p = Find(i);
    if (m_view)
        return std::string(p, KitRecordSize<KitBlockForm>(m_layout, p));
    std::string record(ConvertedSize<KitStoreForm, KitBlockForm>(m_layout, p), '\0');
    Convert<KitStoreForm, KitBlockForm>(m_layout, p, &record[0]);
    return record;
}

void KitRecordStore::Clear() noexcept
{
    std::vector<Chunk>().swap(m_chunks);
    m_count = 0;
    m_blockBytes = 0;
    m_view = nullptr;
    m_viewRoom = 0;
    std::vector<std::uint32_t>().swap(m_viewMarks);
}

void KitRecordStore::Encode(KitWriter& out) const
{
    out.Count(m_count);
    char* p = out.Extend(m_blockBytes);
    if (!p)
        return;  // only counting
    if (m_view) {
        if (p != m_view)
            std::memmove(p, m_view, m_blockBytes);
        return;
    }
    ForEachChunk([&](const char* first, const char* last) {
        while (first != last)
            p = Convert<KitStoreForm, KitBlockForm>(m_layout, first, p);
    });
}

bool KitRecordStore::Decode(KitReader& in)
{
    std::uint32_t n = 0;
    // Every field takes at least 4 bytes in the block, an empty string being just its length, so a
    // count too large for the input is refused before any record is read.
    if (!in.Count(n, 4 * static_cast<std::size_t>(m_layout.count)))
        return false;
    KitRecordStore records(m_layout);
    for (std::uint32_t i = 0; i < n; ++i) {
        std::size_t size = 0;
        // Span(0) gives the current position without passing anything; the record is taken only
        // once its size is known to fit.
        if (!CheckedBlockRecordSize(m_layout, in.Span(0), in.Left(), size))
            return false;
        records.Append(in.Span(size), size);
    }
    *this = std::move(records);
    return true;
}

bool KitRecordStore::ReadRows(const char* text, std::size_t size, const KitRowShape& shape)
{
    KitRecordStore records(m_layout);
    records.m_view = std::exchange(m_target, nullptr);
    records.m_viewRoom = std::exchange(m_targetRoom, 0);
    if (!ReadKitRowsInto(text, size, shape, [&](const KitRow& row) { records.AppendRow(row); }))
        return false;
    *this = std::move(records);
    return true;
}

void KitRecordStore::AppendRow(const KitRow& row)
{
    const std::size_t block = RowBytes<KitBlockForm>(m_layout, row);
    if (m_view && m_viewRoom - m_blockBytes < block)
        TakeViewIntoChunks();
    if (m_view) {
        if (m_count % kMarkEvery == 0)
            m_viewMarks.push_back(static_cast<std::uint32_t>(m_blockBytes));
        PutRow<KitBlockForm>(m_view + m_blockBytes, m_layout, row);
        m_blockBytes += block;
        ++m_count;
        return;
    }
    PutRow<KitStoreForm>(Extend(RowBytes<KitStoreForm>(m_layout, row), block), m_layout, row);
}

}  // namespace vorlane
