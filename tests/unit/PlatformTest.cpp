// The platform's portable classes: byte strings, memory files, archives, the clipboard hand-over.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/ByteSearch.h"
#include "platform/CArchive.h"
#include "platform/CMemFile.h"
#include "platform/COleDataSource.h"
#include "platform/CString.h"
#include "platform/Exceptions.h"
#include "platform/GlobalBlock.h"
#include "platform/headless/Headless.h"
#include "text/BlockLines.h"

using namespace vorlane;

namespace {

// A scratch file's path of this process alone, so that test runs side by side do not share it.
std::string TempPath(const std::string& name)
{
    return ::testing::TempDir() + "vorlane-" + std::to_string(getpid()) + "-" + name;
}

// A handle of one kind of system object is never accepted for another.
template <class A, class B>
constexpr bool kInterchangeable = std::is_convertible_v<A, B> || std::is_convertible_v<B, A>;
// Four handle types make six pairs, and the check covers both directions of each. A conversion
// slipping in stops the build instead of failing a test.
static_assert(!kInterchangeable<sys::FileHandle, sys::MemHandle>);
static_assert(!kInterchangeable<sys::FileHandle, sys::WindowHandle>);
static_assert(!kInterchangeable<sys::FileHandle, sys::KeyHandle>);
static_assert(!kInterchangeable<sys::MemHandle, sys::WindowHandle>);
static_assert(!kInterchangeable<sys::MemHandle, sys::KeyHandle>);
static_assert(!kInterchangeable<sys::WindowHandle, sys::KeyHandle>);
// This rules out the implicit conversion only: a raw pointer must be turned into a memory handle
// by name.
static_assert(!std::is_convertible_v<void*, sys::MemHandle>);

// Splits the text with the archive's own reader. The BlockLines tests take its result as the
// expected one. Writing leaves the file position at the end, so without the Seek the archive would
// find nothing to load.
std::vector<std::string> Lines(const std::string& text)
{
    CMemFile mem;
    mem.Write(text.data(), static_cast<std::uint32_t>(text.size()));
    mem.Seek(0, CFile::begin);
    CArchive ar(&mem, CArchive::load, 4096);
    std::vector<std::string> out;
    CString line;
    while (ar.ReadString(line))
        out.push_back(line.str());
    return out;
}

}  // namespace

// The byte searches give what a byte-by-byte look gives, for every start and end around the
// sixteen-byte steps and the 255 steps after which the counters are summed, the byte
// everywhere (each counter at its most) or nowhere.
TEST(ByteSearchTest, FindAndCountAsByteByByte)
{
    std::vector<std::string> texts = {std::string(3 * 255 * 16 + 21, '\n'), std::string(9000, 'x')};
    std::string mixed;
    for (unsigned i = 0; mixed.size() < 9000; ++i)
        mixed += static_cast<char>(i * 2654435761u >> 29 == 0 ? '\n' : 'a' + i % 26);
    texts.push_back(mixed);
    for (const std::string& t : texts) {
        const char* const base = t.data();
        for (std::size_t first : {0, 1, 15, 17}) {
            for (std::size_t last : {first, first + 15, first + 16, first + 255 * 16, first + 255 * 16 + 1, t.size()}) {
                const char* p = base + first;
                const char* e = base + std::min(last, t.size());
                EXPECT_EQ(CountByte(p, e, '\n'), static_cast<std::size_t>(std::count(p, e, '\n'))) << first << " " << last;
                const char* found = std::find(p, e, '\n');
                EXPECT_EQ(FindByte(p, e, '\n'), found == e ? nullptr : found) << first << " " << last;
            }
        }
    }
}

TEST(CStringTest, FrameworkOperations)
{
    CString s("depth Gr 项目");
    EXPECT_EQ(s.Find("Gr"), 6);
    EXPECT_EQ(s.Find("zz"), -1);
    EXPECT_EQ(s.Mid(6, 2), "Gr");
    EXPECT_EQ(s.Mid(100), "");
    // Setting the length to 3 cuts the string to "dep" and gives write access to those bytes, so
    // the x written in front makes "xep".
    char* buf = s.GetBufferSetLength(3);
    buf[0] = 'x';
    EXPECT_EQ(s.GetLength(), 3);
    EXPECT_EQ(s, "xep");
}

TEST(CArchiveTest, ReadStringSplitsAtLfAndCrLf)
{
    // Longer than the archive's buffer of 4096 bytes, so one line has to be put together from
    // several fills.
    const std::string big(10000, 'a');
    struct Case { std::string text; std::vector<std::string> lines; };
    // A CR without an LF stays in the line, and a final line end adds no empty line after it. The
    // text with a zero byte is built with its length, 8, since the literal alone would end at the
    // zero; its first line stops there and "cd" is dropped.
    const Case cases[] = {
        {"", {}},
        {"a\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\n", {"a\rb"}},
        {"\n\n", {"", ""}},
        {std::string("ab\0cd\nef", 8), {"ab", "ef"}},
        {big + "\n" + big, {big, big}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Lines(c.text), c.lines) << c.text.substr(0, 20);
}

TEST(CSharedFileTest, GrowsInStepsAndDetachesItsBlock)
{
    headless::Reset();
    // Declared outside the inner scope so that the detached block outlives the file that filled
    // it.
    GlobalBlock block;
    {
        CSharedFile mem(sys::kGmemMoveable | sys::kGmemDdeShare, 4096);
        CArchive ar(&mem, CArchive::store, 4096);
        const std::string text(5000, 'x');
        ar.Write(text.data(), static_cast<std::uint32_t>(text.size()));
        ar << std::uint32_t(0);
        // Closing writes out what the archive still buffers; the length is complete only after
        // that.
        ar.Close();
        EXPECT_EQ(mem.GetLength(), 5004u);
        EXPECT_EQ(headless::LockedBlocks(), 1u);  // locked while the file writes into it
        block = mem.Detach();
    }
    ASSERT_TRUE(block);
    // The block grows by 4096 bytes at a time, so 5004 bytes need two steps, 8192 bytes.
    EXPECT_EQ(sys::MemSize(block.Get()), 8192u);
    EXPECT_EQ(headless::LiveBlocks(), 1u);
    EXPECT_EQ(headless::LockedBlocks(), 0u);  // handed out unlocked
    block = GlobalBlock();
    EXPECT_EQ(headless::LiveBlocks(), 0u);
}

TEST(CSharedFileTest, AGrowthThatFailsKeepsTheBytesWrittenAndFreesAllAtTheEnd)
{
    headless::Reset();
    {
        CSharedFile mem(sys::kGmemMoveable, 4096);
        const std::string first(4096, 'a');
        mem.Write(first.data(), 4096);
        headless::FailAt(headless::Fault::Allocation, 1);
        EXPECT_THROW(mem.Write("b", 1), CMemoryException);
        EXPECT_EQ(mem.GetLength(), 4096u);
        EXPECT_EQ(std::string(mem.Data(), 4096), first);
        EXPECT_EQ(headless::LockedBlocks(), 1u);
        mem.Write("c", 1);  // the next growth succeeds
        EXPECT_EQ(mem.Data()[4096], 'c');
    }
    EXPECT_EQ(headless::LiveBlocks(), 0u);
}

TEST(BlockLockTest, TheLockEndsWithItsScopeAlsoWhenLeftByAnException)
{
    headless::Reset();
    GlobalBlock block(16);
    try {
        // The throw below leaves this scope early, so the unlock has to come from the destructor.
        GlobalBlock::Locked locked(block);
        EXPECT_EQ(headless::LockedBlocks(), 1u);
        throw std::bad_alloc();
    } catch (const std::bad_alloc&) {
    }
    EXPECT_EQ(headless::LockedBlocks(), 0u);
    // Locking no block gives a lock that tests false instead of failing.
    EXPECT_FALSE(BlockLock(nullptr));

    headless::PutClipboardText("depth");
    std::vector<char> text;
    ASSERT_TRUE(ReadClipboardText(text));
    // The text comes back without a terminating zero; one more byte in the vector would make the
    // strings differ.
    EXPECT_EQ(std::string(text.begin(), text.end()), "depth");
    EXPECT_EQ(headless::LockedBlocks(), 0u);
}

TEST(COleDataSourceTest, BusyClipboardRaisesAndFreesTheBlock)
{
    headless::Reset();
    headless::FailAlways(headless::Fault::ClipboardBusy);
    {
        COleDataSource source;
        source.CacheGlobalData(sys::kCfText, GlobalBlock(4));
        EXPECT_THROW(source.SetClipboard(), COleException);
    }
    EXPECT_EQ(headless::LiveBlocks(), 0u);
}

TEST(BlockLinesTest, SplitsAsTheArchiveDoesAcrossBlockEnds)
{
    // Lines across block ends, CR LF cut between two blocks, a line longer than a block,
    // zero bytes, a last line without an end: the same lines as the archive's reader.
    const std::string texts[] = {
        "",
        "a",
        "ab\ncd\r\nef",
        "\r\n\r\n\n",
        std::string("x\0y\nz\0", 6),
        "0123456789abcdef0123456789\r\nshort\n" + std::string(100, 'L') + "\r",
    };
    for (const std::string& text : texts) {
        const std::vector<std::string> expected = Lines(text);
        for (std::size_t block : {1u, 2u, 3u, 7u, 64u}) {
            const std::string path = TempPath("blocklines.txt");
            std::ofstream(path, std::ios::binary) << text;
            CFile file(path.c_str(), CFile::modeRead);
            BlockLines lines(file, block);
            std::vector<std::string> got;
            while (const char* line = lines.Next())
                got.emplace_back(line);
            EXPECT_EQ(got, expected) << "block " << block << ", text of " << text.size();
            BlockLines inMemory{CString(text)};
            got.clear();
            while (const char* line = inMemory.Next())
                got.emplace_back(line);
            EXPECT_EQ(got, expected) << "in memory";
        }
    }
}

TEST(BlockLinesTest, ReadsAheadForTheLinesAfterTheCurrentOne)
{
    const std::string path = TempPath("ahead.txt");
    std::ofstream(path, std::ios::binary) << "#DEPTH,A\n\n1,2\n \n3,4\n5,6\n";
    CFile file(path.c_str(), CFile::modeRead);
    BlockLines lines(file, 4);
    ASSERT_STREQ(lines.Next(), "#DEPTH,A");
    const BlockLines::Range ahead = lines.Ahead(2);  // blank lines do not count
    EXPECT_EQ(std::string(ahead.first, ahead.last).substr(0, 10), "\n1,2\n \n3,4");
    for (const char* expected : {"", "1,2", " ", "3,4", "5,6"})
        EXPECT_STREQ(lines.Next(), expected);
    EXPECT_EQ(lines.Next(), nullptr);
}
