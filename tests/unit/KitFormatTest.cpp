// The kit's clipboard formats: registration, the binary layout, decoding, the CF_TEXT rendering.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kit/CClipboardKit.h"
#include "kit/CCoreClipbard.h"
#include "kit/CCurverClipboard.h"
#include "kit/CDiscreteClipBoard.h"
#include "kit/CLithoClipboard.h"
#include "kit/CPropLayClipboard.h"
#include "kit/CSampleLayClipbard.h"
#include "kit/CSymbolClipbard.h"
#include "kit/CTextLayClipboard.h"
#include "kit/KitBlock.h"
#include "platform/CMemFile.h"
#include "platform/headless/Headless.h"

using namespace vorlane;

namespace {

// One filled object of the kind, with values that print awkwardly and a Chinese text.
std::unique_ptr<CClipBoadBase> Filled(KitKind kind)
{
    std::unique_ptr<CClipBoadBase> o = NewKitObject(kind);
    o->m_strName = "名称 1";
    switch (kind) {
    case KitKind::Core: {
        auto& c = static_cast<CCoreClipbard&>(*o);
        c.m_arrRecords.Add({1000.1f, 1002.5f, "灰色 细砂岩"});
        c.m_arrRecords.Add({1002.5f, 1003.0f, ""});
        break;
    }
    case KitKind::Curve: {
        auto& c = static_cast<CCurverClipboard&>(*o);
        c.m_fInterval = 0.1f;
        c.SetData(1000.0, 1.0 / 3.0, 1);
        c.SetData(1000.1, kKitNullValue, 0);
        c.SetData(1000.2, -2.5e-7, 0);
        break;
    }
    case KitKind::Discrete: {
        auto& d = static_cast<CDiscreteClipBoard&>(*o);
        d.m_fTopDepth = 10.1f;
        d.m_fBottomDepth = 9.0f;
        d.m_arrPoints.Add({10.1f, 0.3f});
        d.m_arrPoints.Add({9.0f, -999.25f});
        break;
    }
    case KitKind::Litho: {
        auto& l = static_cast<CLithoClipboard&>(*o);
        l.m_arrRecords.Add({10, 20.25f, "12"});
        l.m_arrRecords.Add({20.25f, 31, "泥岩"});
        break;
    }
    case KitKind::PropLay:
        static_cast<CPropLayClipboard&>(*o).m_arrRecords.Add({10, 20, 0.1f});
        break;
    case KitKind::Sample:
        static_cast<CSampleLayClipbard&>(*o).m_arrRecords.Add({1500.75f, 3.3f, "plug 7 岩心"});
        break;
    case KitKind::Symbol: {
        auto& s = static_cast<CSymbolClipbard&>(*o);
        s.m_arrRecords.Add({1200, "OIL", "gas show"});
        s.m_arrRecords.Add({1210, "7", ""});
        break;
    }
    case KitKind::TextLay: {
        auto& t = static_cast<CTextLayClipboard&>(*o);
        t.m_fTopDepth = 10;
        t.m_fBottomDepth = 30;
        TOP_BOT_TEXT a;
        a.top = 10;
        a.bottom = 12.5f;
        a.text = "第一 层";
        a.nStyle = 3;
        t.m_arrTexts.Add(a);
        break;
    }
    }
    return o;
}

std::string Encoded(const CClipBoadBase& o)
{
    return EncodeKit(o.Kind(), {&o});
}

std::string Rendered(const CClipBoadBase& o)
{
    return RenderKitText({&o});
}

// Lowest byte first, whatever the host's byte order: 300 is 0x12C and gives 2C 01 00 00.
std::string U32Bytes(std::uint32_t v)
{
    std::string s;
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

}  // namespace

TEST(KitFormatTest, EightDistinctFormatsRegisteredOnceByName)
{
    Ostrevantine_LinkRes();
    // The second call must leave the formats as they are; the checks below run after both.
    Ostrevantine_LinkRes();
    std::set<unsigned> numbers;
    for (KitKind kind : kAllKitKinds) {
        const unsigned f = KitFormat(kind);
        // Windows gives registered clipboard formats numbers from 0xC000 to 0xFFFF.
        EXPECT_GE(f, 0xC000u);
        EXPECT_EQ(headless::FormatNumber(KitFormatName(kind)), f);
        KitKind back;
        // ASSERT rather than EXPECT, because back has no value if the lookup fails.
        ASSERT_TRUE(KitKindOfFormat(f, back));
        EXPECT_EQ(back, kind);
        numbers.insert(f);
    }
    // The set drops duplicates, so two kinds sharing one number would leave fewer than eight.
    EXPECT_EQ(numbers.size(), 8u);
    EXPECT_STREQ(KitFormatName(KitKind::Curve), "Vorlane Curve Data v1");
}

TEST(KitFormatTest, EveryKindRoundTripsThroughTheClipboard)
{
    for (KitKind kind : kAllKitKinds) {
        headless::Reset();
        const std::unique_ptr<CClipBoadBase> original = Filled(kind);
        ASSERT_EQ(original->Copy(), 1);

        std::string bytes;
        ASSERT_TRUE(headless::ClipboardBytes(headless::FormatNumber(KitFormatName(kind)), bytes));
        EXPECT_EQ(bytes, Encoded(*original)) << "the block is exactly its content";
        DecodedKit decoded;
        ASSERT_TRUE(DecodeKit(bytes, decoded)) << KitFormatName(kind);
        EXPECT_EQ(decoded.kind, kind);
        ASSERT_EQ(decoded.objects.size(), 1u);
        EXPECT_EQ(decoded.objects[0]->m_strName, original->m_strName);
        // Encoding the decoded object again compares its stored content without a cast for each
        // kind.
        EXPECT_EQ(Encoded(*decoded.objects[0]), Encoded(*original)) << KitFormatName(kind);

        // The CF_TEXT rendering reads back through the kind's own reader to the same numbers.
        std::string text;
        ASSERT_TRUE(headless::ClipboardBytes(sys::kCfText, text));
        EXPECT_EQ(text, Rendered(*original));
        // The bytes read from the clipboard include the terminating zero; c_str() leaves it out,
        // and PutClipboardText adds its own.
        headless::PutClipboardText(text.c_str());
        std::unique_ptr<CClipBoadBase> reread = NewKitObject(kind);
        // LoadText never sets the name, and without it the header row of the second rendering
        // would differ.
        reread->m_strName = original->m_strName;
        CMemFile mem;
        CArchive ar(&mem, CArchive::store);
        // LoadText reads from the clipboard, not from this archive, which is already closed when
        // it is handed over.
        ar.Close();
        ASSERT_EQ(reread->LoadText(ar), 1) << text;
        // Renderings are compared, not encodings, since members that the text does not carry, such
        // as a text layer's style, are lost on this path.
        EXPECT_EQ(Rendered(*reread), text);
    }
}

TEST(KitFormatTest, LayoutIsLittleEndianWithLengthAndCounts)
{
    CDiscreteClipBoard d;
    d.m_strName = "AC";
    d.m_fTopDepth = 1.0f;      // 0x3F800000
    d.m_fBottomDepth = -2.0f;  // 0xC0000000
    d.m_arrPoints.Add({0.5f, 2.0f});
    // 42 is 16 bytes of header, 6 of name, 8 for top and bottom and 12 for the counted point. The
    // size is passed because the literal holds zero bytes, and the literal is split before "AC"
    // because A and C would otherwise be read as further hex digits of the escape.
    const std::string expected(
        "VLKT" "\x01\x00" "\x03\x00" "\x2A\x00\x00\x00" "\x01\x00\x00\x00"  // header, 42 bytes
        "\x02\x00\x00\x00" "AC"                                              // name
        "\x00\x00\x80\x3F" "\x00\x00\x00\xC0"                                // top, bottom
        "\x01\x00\x00\x00" "\x00\x00\x00\x3F" "\x00\x00\x00\x40",            // one point
        42);
    EXPECT_EQ(Encoded(d), expected);
}

TEST(KitFormatTest, TextRecordsAreTheirNumbersAndLengthPrefixedStrings)
{
    CSymbolClipbard s;
    s.m_strName = "S";
    const std::string label(300, 'x');  // longer than a one-byte length
    s.m_arrRecords.Add({0.5f, "OIL", CString(label.c_str())});
    s.m_arrRecords.Add({-2.0f, "7", ""});
    const std::string body = U32Bytes(2) +
                             std::string("\x00\x00\x00\x3F", 4) + U32Bytes(3) + "OIL" + U32Bytes(300) + label +
                             std::string("\x00\x00\x00\xC0", 4) + U32Bytes(1) + "7" + U32Bytes(0);
    const std::string name = U32Bytes(1) + "S";
    const std::uint32_t length = static_cast<std::uint32_t>(kKitHeaderBytes + name.size() + body.size());
    const std::string expected = std::string("VLKT\x01\x00", 6) + std::string(1, '\x07') + std::string(1, '\0') +
                                 U32Bytes(length) + U32Bytes(1) + name + body;
    EXPECT_EQ(Encoded(s), expected);
}

TEST(KitFormatTest, TextRenderingKeepsEveryRecordOnOneRow)
{
    CCoreClipbard c;  // no name: the column keeps its own header
    c.m_arrRecords.Add({1, 2, CString("a\tb\r\nc\0d", 8)});
    EXPECT_EQ(Rendered(c), std::string("TOP\tBOTTOM\tDESCRIPTION\r\n1\t2\ta b  c d\r\n") + '\0');
    DecodedKit decoded;  // the binary block keeps the text exactly
    ASSERT_TRUE(DecodeKit(Encoded(c), decoded));
    EXPECT_EQ(static_cast<CCoreClipbard&>(*decoded.objects[0]).m_arrRecords[0].text, CString("a\tb\r\nc\0d", 8));
}

TEST(KitFormatTest, DecoderRejectsTruncatedAndGarbledBlocks)
{
    const std::unique_ptr<CClipBoadBase> a = Filled(KitKind::TextLay);
    const std::unique_ptr<CClipBoadBase> b = Filled(KitKind::TextLay);
    // Two objects in one block, so that the object count and the boundary between objects can be
    // tested as well.
    const std::string good = EncodeKit(KitKind::TextLay, {a.get(), b.get()});
    DecodedKit out;
    ASSERT_TRUE(DecodeKit(good, out));
    EXPECT_EQ(out.objects.size(), 2u);
    // Global memory may be larger than requested, so the decoder must go by the length in the
    // header and ignore what follows it.
    EXPECT_TRUE(DecodeKit(good + std::string(16, '\xCD'), out));  // a block rounded up

    // Cuts the block at every possible place, from no bytes at all to one byte short.
    for (std::size_t n = 0; n < good.size(); ++n)
        EXPECT_FALSE(DecodeKit(good.substr(0, n), out)) << n;
    // out held two objects after the successful decodes above, so a failed decode must also clear
    // the result.
    EXPECT_TRUE(out.objects.empty());

    // Overwrites bytes in place and keeps the size, so each case differs from the good block in a
    // single field.
    auto patched = [&](std::size_t at, const std::string& bytes) {
        std::string s = good;
        s.replace(at, bytes.size(), bytes);
        return s;
    };
    // The name length patched in here is 0xFFFFFFF0. Added in 32 bits to the offset 20 just after
    // the length field, it wraps round to 4, so a bounds check made that way would accept it.
    const std::size_t firstString = kKitHeaderBytes;  // the first object's name length
    const std::string bad[] = {
        patched(0, "VLKX"),                        // magic
        patched(4, std::string("\x02\x00", 2)),    // version
        patched(6, std::string("\x00\x00", 2)),    // kind 0
        patched(6, std::string("\x09\x00", 2)),    // kind 9
        patched(8, std::string("\xFF\xFF\x00\x00", 4)),      // length beyond the bytes
        patched(8, std::string("\x08\x00\x00\x00", 4)),      // length below the header
        patched(12, std::string("\xFF\xFF\xFF\xFF", 4)),     // object count
        patched(12, std::string("\x01\x00\x00\x00", 4)),     // bytes left over
        patched(firstString, std::string("\xF0\xFF\xFF\xFF", 4)),  // name length
        patched(8, U32Bytes(static_cast<std::uint32_t>(good.size() - 1))),  // length cuts the last object
    };
    for (const std::string& s : bad)
        EXPECT_FALSE(DecodeKit(s, out));
}

namespace {

// Every format on the clipboard and its bytes.
std::map<unsigned, std::string> ClipboardContent()
{
    std::map<unsigned, std::string> content;
    // content[f] creates the entry even if no bytes can be read, so a format still counts when two
    // snapshots are compared.
    for (unsigned f : headless::ClipboardFormats())
        headless::ClipboardBytes(f, content[f]);
    return content;
}

// The i-th text of ManyCores: lengths from empty to two megabytes (one and five bytes of
// length in the store), some with bytes the rendering must replace.
std::string ManyCoresText(int i)
{
    // 7 and 300 share no factor, so any 300 consecutive indices cover each length from 0 to 299
    // once.
    std::string text(static_cast<std::size_t>(i * 7 % 300), static_cast<char>('a' + i % 26));
    if (i % 5 == 0)
        text += std::string("\t\r\n\0x", 5);
    // 2345 is also a multiple of 5, so this replaces the text together with the suffix just added.
    if (i == 2345)
        text = std::string(2 << 20, 'L');
    return text;
}

// A core object of many records across several chunks, each 32nd record starting a run.
std::unique_ptr<CCoreClipbard> ManyCores()
{
    auto c = std::make_unique<CCoreClipbard>();
    c->m_strName = "岩心";
    for (int i = 0; i < 5000; ++i) {
        const std::string text = ManyCoresText(i);
        c->m_arrRecords.Add({static_cast<float>(i) / 3, static_cast<float>(i) + 0.1f, CString(text.data(), text.size())});
    }
    return c;
}

// Core records whose texts take more than their bytes and quotes in the rendering (quotes
// inside are doubled): from record `from` on, each text is n quotes, but for the last one,
// which is empty (its row ends with its numbers).
std::unique_ptr<CCoreClipbard> QuotedCores(int from, int n)
{
    auto c = std::make_unique<CCoreClipbard>();
    for (int i = 0; i < 200; ++i) {
        const CString text = i == 199 ? CString() : i < from ? CString("sand") : CString(std::string(n, '"'));
        c->m_arrRecords.Add({1000.0f + i, 1001.0f + i, text});
    }
    return c;
}

}  // namespace

TEST(KitFormatTest, RecordsKeptAsBytesReadBackByIndexAndInOrder)
{
    const std::unique_ptr<CCoreClipbard> c = ManyCores();
    ASSERT_EQ(c->m_arrRecords.GetSize(), 5000);
    int i = 0;
    for (const CoreInterval& r : c->m_arrRecords.Items()) {
        const std::string text = ManyCoresText(i);
        ASSERT_EQ(r.top, static_cast<float>(i) / 3) << i;
        ASSERT_EQ(r.bottom, static_cast<float>(i) + 0.1f) << i;
        ASSERT_EQ(r.text, CString(text.data(), text.size())) << i;
        ASSERT_EQ(c->m_arrRecords[i].text, r.text) << i;
        ++i;
    }
    EXPECT_EQ(i, 5000);
    const CCoreClipbard copy = *c;  // a copy owns records of its own
    const std::string encoded = Encoded(*c);
    c->m_arrRecords.RemoveAll();
    EXPECT_EQ(copy.m_arrRecords.GetSize(), 5000);
    EXPECT_EQ(Encoded(copy), encoded);
    DecodedKit decoded;
    ASSERT_TRUE(DecodeKit(encoded, decoded));
    EXPECT_EQ(Encoded(*decoded.objects[0]), encoded);
}

TEST(KitFormatTest, AHandOverThatReleasesTheObjectGivesTheSameBlocks)
{
    std::vector<std::pair<std::unique_ptr<CClipBoadBase>, std::unique_ptr<CClipBoadBase>>> cases;
    for (KitKind kind : kAllKitKinds)
        cases.emplace_back(Filled(kind), Filled(kind));
    cases.emplace_back(ManyCores(), ManyCores());
    cases.emplace_back(NewKitObject(KitKind::Symbol), NewKitObject(KitKind::Symbol));  // no records
    for (const auto& [from, n] : {std::pair{0, 60}, std::pair{198, 20000}, std::pair{150, 1}})
        cases.emplace_back(QuotedCores(from, n), QuotedCores(from, n));  // past the room of most texts
    for (auto& [kept, released] : cases) {
        const std::string what = KitFormatName(kept->Kind());
        headless::Reset();
        const CClipBoadBase* one = kept.get();
        ASSERT_EQ(CopyKitObjects(&one, 1), 1) << what;
        const auto expected = ClipboardContent();
        headless::Reset();
        ASSERT_EQ(CopyKitObjectOnce(std::move(released)), 1) << what;
        EXPECT_EQ(ClipboardContent(), expected) << what;
        EXPECT_EQ(headless::LiveBlocks(), headless::ClipboardBlocks()) << what;
    }
}

namespace {

// Rows of a core text: descriptions from empty to 300 bytes (one and five bytes of length in
// the store), some in quotes.
std::string CoreRows(int n)
{
    std::string text = "TOP BOTTOM DESCRIPTION\n";
    for (int i = 0; i < n; ++i) {
        text += std::to_string(1000 + i) + "." + std::to_string(i % 10) + " " + std::to_string(1001 + i) + " ";
        text += i % 7 == 3 ? "\"  \"\"q\"\" sand \"" : std::string(static_cast<std::size_t>(i * 13 % 301), 'a' + i % 26);
        text += i % 2 ? "\r\n" : "\n";
    }
    return text;
}

// Rows of a core text whose records take more than twice the text's bytes.
std::string ShortRows(int n)
{
    std::string text;
    for (int i = 0; i < n; ++i)
        text += std::to_string(i % 10) + " 1 a\n";
    return text;
}

// The closed storing archive an import hands to LoadText.
struct ClosedArchive {
    CMemFile mem;
    CArchive ar{&mem, CArchive::store};
    ClosedArchive() { ar.Close(); }
};

}  // namespace

// Rows read into memory of the caller's are the records of rows read into the store's chunks,
// through every member, also when the memory runs short part way; a refused text leaves the
// store as it was.
TEST(KitFormatTest, RowsReadIntoTheCallersMemoryAreTheRecordsOfRowsReadIntoChunks)
{
    const std::string text = CoreRows(3000);
    const KitRowShape& shape = KitRecordCodec<CoreInterval>::kPlain.shape;
    const KitRecordLayout& layout = KitRecordCodec<CoreInterval>::kLayout;
    KitRecordStore chunks(layout);
    ASSERT_TRUE(chunks.ReadRows(text.data(), text.size(), shape));
    const std::size_t bytes = chunks.BlockBytes();
    for (const std::size_t room : {bytes, bytes / 2, std::size_t(0)}) {
        SCOPED_TRACE(room);
        std::vector<char> memory(room + 1);
        KitRecordStore view(layout);
        view.ReadNextRowsInto(memory.data(), room);
        ASSERT_TRUE(view.ReadRows(text.data(), text.size(), shape));
        EXPECT_EQ(view.BlockRecords(), room == bytes ? memory.data() : nullptr);
        ASSERT_EQ(view.Count(), chunks.Count());
        EXPECT_EQ(view.BlockBytes(), bytes);
        for (int i = 0; i < chunks.Count(); ++i)
            ASSERT_EQ(view.At(i), chunks.At(i)) << i;
        std::string a(bytes + 4, '\0'), b(bytes + 4, '\0');
        KitWriter wa(&a[0]), wb(&b[0]);
        chunks.Encode(wa);
        view.Encode(wb);
        EXPECT_EQ(a, b);
        KitRecordStore copy(view);
        EXPECT_EQ(copy.BlockRecords(), nullptr);
        EXPECT_EQ(copy.At(2999), chunks.At(2999));
        const std::string record = chunks.At(5);
        view.Append(record.data(), record.size());
        EXPECT_EQ(view.BlockRecords(), nullptr);
        EXPECT_EQ(view.At(3000), record);
        EXPECT_EQ(view.At(2999), chunks.At(2999));
    }
    std::vector<char> memory(bytes);
    KitRecordStore kept(chunks);
    kept.ReadNextRowsInto(memory.data(), bytes);
    EXPECT_FALSE(kept.ReadRows("1 2 a\nnot a row\n", 16, shape));
    EXPECT_EQ(kept.BlockRecords(), nullptr);
    EXPECT_EQ(kept.At(17), chunks.At(17));
    ASSERT_TRUE(kept.ReadRows("1 2 a\n", 6, shape));  // the memory was for the refused reading only
    EXPECT_EQ(kept.BlockRecords(), nullptr);
    EXPECT_EQ(kept.Count(), 1);
}

// LoadText with the records read straight into the block gives the blocks of LoadText and
// Copy, for every kind that keeps its records as block bytes, with room for every row, for
// some and for none; a refused text leaves the clipboard with the text and no block behind.
TEST(KitFormatTest, ALoadTextIntoTheBlockGivesTheBlocksOfLoadTextAndCopy)
{
    const std::pair<KitKind, std::string> texts[] = {
        {KitKind::Core, CoreRows(700)},
        {KitKind::Litho, "1200 1210 SS\n1210 1215 SH\n"},
        {KitKind::PropLay, "top bottom por\n1200 1210 0.12\n1210 1220 -3e-5\n"},
        {KitKind::Sample, "1201.5 0.23 cuttings\n1202.5 0.31\n"},
        {KitKind::Symbol, "1201.5 OIL show\n1203 \"G S\"\n"},
        {KitKind::TextLay, CoreRows(300)},
        {KitKind::Core, "1200 1210 sand\nno row\n"},  // refused
        {KitKind::Symbol, "1201.5 OIL show\n" + std::string(100000, '\n')},  // room for far fewer rows
        {KitKind::Core, ShortRows(5000)},  // records of more than twice the text's bytes
    };
    for (const auto& [kind, text] : texts) {
        const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
        headless::Reset();
        headless::PutClipboardText(text);
        std::unique_ptr<CClipBoadBase> kept = NewKitObject(kind);
        kept->m_strName = "名称 1";
        ClosedArchive step;
        const int taken = kept->LoadText(step.ar);
        const CClipBoadBase* one = kept.get();
        if (taken) {
            ASSERT_EQ(CopyKitObjects(&one, 1), 1);
        }
        const auto expected = ClipboardContent();
        for (const auto& [bytes, lineEnds] : {std::pair{text.size(), lines}, std::pair{text.size() / 3, lines / 3},
                                              std::pair{std::size_t(0), std::size_t(0)}}) {
            const std::string what = std::string(KitFormatName(kind)) + ", room for " + std::to_string(lineEnds);
            headless::Reset();
            headless::PutClipboardText(text);
            std::unique_ptr<CClipBoadBase> once = NewKitObject(kind);
            once->m_strName = "名称 1";
            EXPECT_EQ(LoadTextAndCopyOnce(std::move(once), step.ar, bytes, lineEnds), taken) << what;
            EXPECT_EQ(ClipboardContent(), expected) << what;
            EXPECT_EQ(headless::LiveBlocks(), headless::ClipboardBlocks()) << what;
        }
    }
}
