// CClipboardKit: ownership of the objects and the one hand-over of all of them.
#include "kit/CClipboardKit.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <string>
#include <utility>

#include "kit/KitBlock.h"
#include "kit/KitRecordStore.h"
#include "kit/KitTextBlockWriter.h"
#include "platform/COleDataSource.h"
#include "platform/Exceptions.h"
#include "platform/GlobalBlock.h"

namespace vorlane {

namespace {

// The CF_TEXT block: the rendering (in pieces) copied into a block of exactly its size
// and the terminating zero; the pieces are gone before the kinds' blocks are made.
GlobalBlock TextBlock(const std::vector<const CClipBoadBase*>& objects)
{
    KitTextWriter text;
    RenderKitText(objects, text);
    // The rendering has to be finished by now, since its size fixes that of the block: 40 bytes of
    // text take 41.
    GlobalBlock block(text.Size() + 1);
    const BlockLock locked(block.Get());
    if (!locked)
        throw CMemoryException();
    text.CopyTo(locked.Bytes());
    locked.Bytes()[text.Size()] = '\0';
    return block;
}

// Gathers one block for each kind present in source and touches the clipboard only in the last
// call, so a failure before it leaves nothing half offered. Objects of kinds curve, core, curve
// give two kind blocks, the curve one holding the first and third object.
void HandOver(const std::vector<const CClipBoadBase*>& objects)
{
    COleDataSource source;  // frees whatever it still holds if anything below throws
    GlobalBlock text = TextBlock(objects);
    for (KitKind kind : kAllKitKinds) {
        std::vector<const CClipBoadBase*> group;
        for (const CClipBoadBase* o : objects) {
            if (o->Kind() == kind)
                group.push_back(o);
        }
        if (group.empty())
            continue;
        // A kind without a format stops the whole hand-over, even when blocks of other kinds are
        // already cached.
        const unsigned format = KitFormat(kind);
        if (!format)
            throw COleException(kClipbrdCantSet);
        const std::size_t size = EncodedKitSize(kind, group);
        GlobalBlock block(size);
        {
            // The lock ends with this inner scope, before the block is moved into source.
            const BlockLock locked(block.Get());
            if (!locked)
                throw CMemoryException();
            EncodeKitInto(locked.Bytes(), size, kind, group);
        }
        source.CacheGlobalData(format, std::move(block));
    }
    source.CacheGlobalData(sys::kCfText, std::move(text));  // offered last, as always
    source.SetClipboard();
}

// Room enough, mostly, for the rows of count records of recordBytes in the block: a float's
// shortest text takes at most 15 bytes (a sign, nine digits, the point and "e-38") and a
// separator, a text cell its bytes, a separator and two quotes, a row its CR LF. A text with
// quotes inside can take more (each is doubled); the rows are then written again. 0 when the
// bound exceeds what a block can hold.
std::size_t RenderedRecordsBound(const KitRecordLayout& layout, int count, std::size_t recordBytes)
{
    std::uint64_t perRecord = 2;
    for (int f = 0; f < layout.count; ++f) {
        if (layout.fields[f] == KitField::F32)
            perRecord += 16;
        else if (layout.fields[f] == KitField::Str)
            perRecord += 3;
    }
    const std::uint64_t texts = recordBytes - 4 * static_cast<std::uint64_t>(layout.count) * static_cast<unsigned>(count);
    const std::uint64_t bound = perRecord * static_cast<unsigned>(count) + texts;
    return bound < std::numeric_limits<std::size_t>::max() / 2 ? static_cast<std::size_t>(bound) : 0;
}

// Writes the header row and the rows of the count records from first into the block, which
// has room for that many bytes and a zero after them; the text's size, which fits when *fit.
std::size_t WriteRecordsText(GlobalBlock& block, std::size_t room, const KitTextWriter& header,
                             const KitRecordLayout& layout, const char* first, int count, bool* fit)
{
    const BlockLock locked(block.Get());
    if (!locked)
        throw CMemoryException();
    header.CopyTo(locked.Bytes());
    KitTextBlockWriter out(locked.Bytes() + header.Size(), room - header.Size());
    RenderKitRecords(out, layout, first, count);
    const std::size_t size = header.Size() + out.Size();
    *fit = !out.Overflowed();
    if (*fit)
        locked.Bytes()[size] = '\0';
    return size;
}

// The CF_TEXT of one object whose records are released: its header row (what RenderText
// gives with no records), then the rows of the count records that lie from first on
// (recordBytes of them). Written once into a block of a bound, which is then cut to the
// text's exact size; a text past the bound is counted, and written again into a block of its
// size.
GlobalBlock TextBlockFromRecords(const CClipBoadBase& object, const KitRecordLayout& layout, const char* first,
                                 int count, std::size_t recordBytes)
{
    KitTextWriter header;
    object.RenderText(header);
    const std::size_t room = header.Size() + RenderedRecordsBound(layout, count, recordBytes);
    GlobalBlock block(room + 1);
    bool fit = false;
    const std::size_t size = WriteRecordsText(block, room, header, layout, first, count, &fit);
    if (!fit) {
        block = GlobalBlock();  // before the block of the size now known
        block = GlobalBlock(size + 1);
        WriteRecordsText(block, size, header, layout, first, count, &fit);
    } else if (size != room && !block.ReAllocate(size + 1)) {
        throw CMemoryException();
    }
    return block;
}

// The kind's block of one object, which ends with its records (count of them, recordBytes,
// no longer in the object), and the CF_TEXT rendered from them, made the clipboard's content.
void OfferReleased(const CClipBoadBase& object, unsigned format, GlobalBlock block, std::size_t size,
                   const KitRecordLayout& layout, int count, std::size_t recordBytes)
{
    COleDataSource source;
    GlobalBlock text;
    {
        const BlockLock locked(block.Get());
        if (!locked)
            throw CMemoryException();
        text = TextBlockFromRecords(object, layout, locked.Bytes() + size - recordBytes, count, recordBytes);
    }
    source.CacheGlobalData(format, std::move(block));
    source.CacheGlobalData(sys::kCfText, std::move(text));  // offered last, as always
    source.SetClipboard();
}

unsigned KitFormatToSet(KitKind kind)
{
    const unsigned format = KitFormat(kind);
    if (!format)
        throw COleException(kClipbrdCantSet);
    return format;
}

void HandOverReleasing(CClipBoadBase& object, KitRecordStore& records)
{
    const KitKind kind = object.Kind();
    const unsigned format = KitFormatToSet(kind);
    const std::vector<const CClipBoadBase*> one{&object};
    const std::size_t size = EncodedKitSize(kind, one);
    GlobalBlock block(size);
    {
        const BlockLock locked(block.Get());
        if (!locked)
            throw CMemoryException();
        EncodeKitInto(locked.Bytes(), size, kind, one);
    }
    const KitRecordLayout layout = records.Layout();
    const int count = records.Count();
    const std::size_t recordBytes = records.BlockBytes();
    records.Clear();
    OfferReleased(object, format, std::move(block), size, layout, count, recordBytes);
}

// Room for the records of the rows of a text of textBytes in lines (line ends): a row is a
// line, its record takes four bytes a field and its texts, which come from its line. A text
// of many blank or very short lines would have room of many times its size held for nothing:
// the room is at most twice the text (its records then go on in the store's chunks). 0 when
// the room exceeds what a block can hold.
std::size_t RecordsBound(const KitRecordLayout& layout, std::size_t textBytes, std::size_t lines)
{
    const std::uint64_t rows = (std::uint64_t(lines) + 1) * 4 * static_cast<unsigned>(layout.count) + textBytes;
    const std::uint64_t bound = std::min(rows, 2 * std::uint64_t(textBytes) + 4096);
    return bound < std::numeric_limits<std::size_t>::max() / 2 ? static_cast<std::size_t>(bound) : 0;
}

// LoadText into the kind's block itself: the records the object takes lie in the block after
// room for what comes before them (front bytes), which encoding the object then fills; the
// block is cut to its size. 0 when the object refused the text.
int LoadTextIntoBlock(CClipBoadBase& object, KitRecordStore& records, CArchive& ar, std::size_t room)
{
    const KitKind kind = object.Kind();
    const std::vector<const CClipBoadBase*> one{&object};
    const std::size_t front = EncodedKitSize(kind, one) - records.BlockBytes();
    GlobalBlock block(front + room);
    std::size_t size = 0;
    unsigned format = 0;
    bool inPlace = false;
    {
        const BlockLock locked(block.Get());
        if (!locked)
            throw CMemoryException();
        char* const memory = locked.Bytes() + front;
        records.ReadNextRowsInto(memory, room);
        const int taken = object.LoadText(ar);
        records.ReadNextRowsInto(nullptr, 0);
        if (!taken)
            return 0;
        format = KitFormatToSet(kind);
        size = EncodedKitSize(kind, one);
        inPlace = records.BlockRecords() == memory && size - records.BlockBytes() == front;
        if (inPlace) {
            EncodeKitInto(locked.Bytes(), size, kind, one);  // the records stay where they are
        } else if (records.BlockRecords()) {
            HandOverReleasing(object, records);  // copied from the block as for any object
            return 1;
        }
    }
    if (!inPlace) {  // the records ran past the room into the store's chunks
        block = GlobalBlock();
        HandOverReleasing(object, records);
        return 1;
    }
    const KitRecordLayout layout = records.Layout();
    const int count = records.Count();
    const std::size_t recordBytes = records.BlockBytes();
    records.Clear();
    if (size != front + room && !block.ReAllocate(size))
        throw CMemoryException();
    OfferReleased(object, format, std::move(block), size, layout, count, recordBytes);
    return 1;
}

}  // namespace

CClipboardKit::~CClipboardKit() = default;

int CClipboardKit::Add(CClipBoadBase* object)
{
    // Owned from the start: if push_back runs out of memory, owned still holds the object and
    // deletes it.
    std::unique_ptr<CClipBoadBase> owned(object);
    if (!owned)
        return -1;
    try {
        m_objects.push_back(std::move(owned));
    } catch (const std::bad_alloc&) {
        throw CMemoryException();
    }
    return GetSize() - 1;
}

CClipBoadBase* CClipboardKit::GetData(int i) const
{
    // Tested before the cast, which would turn a negative i into a huge index.
    if (i < 0 || i >= GetSize())
        return nullptr;
    return m_objects[static_cast<std::size_t>(i)].get();
}

int CClipboardKit::Copy()
{
    if (m_objects.empty())
        return 0;
    try {
        std::vector<const CClipBoadBase*> objects;
        objects.reserve(m_objects.size());
        for (const auto& o : m_objects)
            objects.push_back(o.get());
        HandOver(objects);
    } catch (const std::bad_alloc&) {
        throw CMemoryException();
    }
    return 1;
}

void CClipboardKit::RemoveAll()
{
    m_objects.clear();
}

int CopyKitObjects(const CClipBoadBase* const* objects, int count)
{
    // Returns before objects is read, so it may be null when count is 0.
    if (count <= 0)
        return 0;
    try {
        HandOver(std::vector<const CClipBoadBase*>(objects, objects + count));
    } catch (const std::bad_alloc&) {
        throw CMemoryException();
    }
    return 1;
}

int CopyKitObjectOnce(std::unique_ptr<CClipBoadBase> object)
{
    if (!object)
        return 0;
    KitRecordStore* records = object->RecordStore();
    // Without a store the object stays whole through the ordinary hand-over and is destroyed on
    // return.
    if (!records) {
        const CClipBoadBase* one = object.get();
        return CopyKitObjects(&one, 1);
    }
    try {
        HandOverReleasing(*object, *records);
    } catch (const std::bad_alloc&) {
        throw CMemoryException();
    }
    return 1;
}

int LoadTextAndCopyOnce(std::unique_ptr<CClipBoadBase> object, CArchive& ar, std::size_t textBytes,
                        std::size_t lines)
{
    if (!object)
        return 0;
    KitRecordStore* records = object->RecordStore();
    const std::size_t room = records ? RecordsBound(records->Layout(), textBytes, lines) : 0;
    if (!room)
        return object->LoadText(ar) ? CopyKitObjectOnce(std::move(object)) : 0;
    try {
        return LoadTextIntoBlock(*object, *records, ar, room);
    } catch (const std::bad_alloc&) {
        throw CMemoryException();
    }
}

}  // namespace vorlane
