// Encoding and decoding of whole kit blocks, and the plain-text rendering of kit objects.
#include "kit/KitBlock.h"

#include "kit/CCoreClipbard.h"
#include "kit/CCurverClipboard.h"
#include "kit/CDiscreteClipBoard.h"
#include "kit/CLithoClipboard.h"
#include "kit/CPropLayClipboard.h"
#include "kit/CSampleLayClipbard.h"
#include "kit/CSymbolClipbard.h"
#include "kit/CTextLayClipboard.h"
#include "platform/COleDataSource.h"
#include "platform/ParallelParts.h"

namespace vorlane {

namespace {

// The least an encoded object can take: its name's length and its record count.
constexpr std::size_t kMinObjectBytes = 8;

// Tests the range only, so every number from Core to TextLay needs a case in NewKitObject, whose
// result DecodeObjects uses without a null test. A kind placed after TextLay is refused until this
// bound moves.
bool ValidKind(std::uint16_t k)
{
    return k >= static_cast<std::uint16_t>(KitKind::Core) && k <= static_cast<std::uint16_t>(KitKind::TextLay);
}

bool DecodeObjects(KitReader& in, KitKind kind, std::vector<std::unique_ptr<CClipBoadBase>>& out)
{
    std::uint32_t count = 0;
    // Bounds the count by the bytes left before any object is made: with 20 bytes left, at most 2
    // objects of 8 bytes can follow, so a count of 3 fails at once.
    if (!in.Count(count, kMinObjectBytes))
        return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::unique_ptr<CClipBoadBase> object = NewKitObject(kind);
        // The name comes before the body, as WriteKit puts them. On failure the objects read so
        // far stay in out, and DecodeKit clears them.
        if (!in.Str(object->m_strName) || !object->DecodeBody(in))
            return false;
        out.push_back(std::move(object));
    }
    return in.Left() == 0;
}

}  // namespace

std::unique_ptr<CClipBoadBase> NewKitObject(KitKind kind)
{
    switch (kind) {
    case KitKind::Core: return std::make_unique<CCoreClipbard>();
    case KitKind::Curve: return std::make_unique<CCurverClipboard>();
    case KitKind::Discrete: return std::make_unique<CDiscreteClipBoard>();
    case KitKind::Litho: return std::make_unique<CLithoClipboard>();
    case KitKind::PropLay: return std::make_unique<CPropLayClipboard>();
    case KitKind::Sample: return std::make_unique<CSampleLayClipbard>();
    case KitKind::Symbol: return std::make_unique<CSymbolClipbard>();
    case KitKind::TextLay: return std::make_unique<CTextLayClipboard>();
    }
    return nullptr;
}

namespace {

// Serves both the counting and the writing pass, so the size and the bytes can't drift apart.
// Fields must keep the order DecodeKit and DecodeObjects read them in.
void WriteKit(KitWriter& out, KitKind kind, const std::vector<const CClipBoadBase*>& objects, std::size_t length)
{
    out.U32(kKitMagic);
    out.U16(kKitVersion);
    out.U16(static_cast<std::uint16_t>(kind));
    out.U32(static_cast<std::uint32_t>(length));
    out.U32(static_cast<std::uint32_t>(objects.size()));
    for (const CClipBoadBase* o : objects) {
        out.Str(o->m_strName);
        o->EncodeBody(out);
    }
}

}  // namespace

std::size_t EncodedKitSize(KitKind kind, const std::vector<const CClipBoadBase*>& objects)
{
    KitWriter counter;
    // The length is not known yet, and 0 will do: the field takes four bytes whatever its value.
    WriteKit(counter, kind, objects, 0);
    return counter.Size();
}

void EncodeKitInto(char* memory, std::size_t size, KitKind kind, const std::vector<const CClipBoadBase*>& objects)
{
    // The writer is given no bound, so size must be what EncodedKitSize returned for the same,
    // unchanged objects. It also goes into the header as the block's length.
    KitWriter out(memory);
    WriteKit(out, kind, objects, size);
}

std::string EncodeKit(KitKind kind, const std::vector<const CClipBoadBase*>& objects)
{
    const std::size_t size = EncodedKitSize(kind, objects);
    std::string bytes(size, '\0');
    EncodeKitInto(&bytes[0], size, kind, objects);
    return bytes;
}

bool DecodeKit(const std::string& bytes, DecodedKit& out)
{
    return DecodeKit(bytes.data(), bytes.size(), out);
}

bool DecodeKit(const char* bytes, std::size_t size, DecodedKit& out)
{
    out.objects.clear();
    KitReader header(bytes, size);
    std::uint32_t magic = 0, length = 0;
    std::uint16_t version = 0, kind = 0;
    if (!header.U32(magic) || !header.U16(version) || !header.U16(kind) || !header.U32(length))
        return false;
    if (magic != kKitMagic || version != kKitVersion || !ValidKind(kind))
        return false;
    // The length counts the header too. Its lower bound of 16 also keeps length - 12 below from
    // wrapping around.
    if (length < kKitHeaderBytes || length > size)
        return false;
    out.kind = static_cast<KitKind>(kind);
    // The body starts at byte 12, not 16, because DecodeObjects reads the object count itself. A
    // block of length 16 leaves it four bytes: a count of 0 gives a valid block without objects.
    KitReader body(bytes + 12, length - 12);
    if (!DecodeObjects(body, out.kind, out.objects)) {
        out.objects.clear();
        return false;
    }
    return true;
}

void RenderKitText(const std::vector<const CClipBoadBase*>& objects, KitTextWriter& out)
{
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // After a finished row this writes a bare CR LF, the empty line between sections; none
        // comes before the first or after the last.
        if (i > 0)
            out.EndRow();
        objects[i]->RenderText(out);
    }
}

std::string RenderKitText(const std::vector<const CClipBoadBase*>& objects)
{
    KitTextWriter out;
    RenderKitText(objects, out);
    std::string text = out.Text();
    // The zero becomes part of the string, so size() counts it and a copy of size() bytes is
    // terminated.
    text += '\0';
    return text;
}

bool PasteKit(KitKind kind, DecodedKit& out)
{
    PartTeamScope team;  // a large block is decoded in parts
    out.objects.clear();
    bool decoded = false;
    const bool read = ReadClipboardBlock(KitFormat(kind), [&](const char* bytes, std::size_t size) {
        // The kind in the block's header must match the one asked for, even though the block was
        // found under that kind's format.
        decoded = DecodeKit(bytes, size, out) && out.kind == kind;
    });
    if (read && decoded)
        return true;
    // A block of another kind decodes well and leaves its objects in out, so they are dropped
    // here.
    out.objects.clear();
    return false;
}

}  // namespace vorlane
