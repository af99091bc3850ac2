// COleDataSource and clipboard reading over the back end's clipboard.
#include "platform/COleDataSource.h"

#include <cstring>
#include <utility>

#include "platform/ByteSearch.h"
#include "platform/ClipboardSession.h"
#include "platform/Exceptions.h"

namespace vorlane {

namespace {

// This thread's publication (see PublishedTextScope).
struct Publication {
    bool active = false;
    std::uint32_t sequence = 0;
};
thread_local Publication t_publication;

// The text from the bytes of a CF_TEXT block: up to the first zero byte.
void CutAtZero(std::vector<char>& text)
{
    const void* z = text.empty() ? nullptr : std::memchr(text.data(), 0, text.size());
    if (z)
        text.resize(static_cast<std::size_t>(static_cast<const char*>(z) - text.data()));
}

// Hands read(bytes, size) the locked block of one format of the open clipboard; false when
// the format is absent. A block that is there but cannot be locked throws CMemoryException.
template <class Read>
bool ReadOpenClipboardBlock(unsigned format, Read read)
{
    const sys::MemHandle block = sys::ClipboardGet(format);
    if (!block)
        return false;
    const BlockLock locked(block);
    if (!locked)
        throw CMemoryException();
    read(locked.Bytes(), sys::MemSize(block));
    return true;
}

// The bytes of one format of the open clipboard; false when absent.
bool ReadOpenClipboard(unsigned format, std::vector<char>& out)
{
    return ReadOpenClipboardBlock(format, [&](const char* bytes, std::size_t n) {
        out.reserve(n + 1);  // room for a terminator a reader may add
        out.assign(bytes, bytes + n);
    });
}

// Checks that the session is open and still holds this thread's publication, if any.
void OpenPublication(const ClipboardSession& session)
{
    if (!session.IsOpen())
        throw COleException(kClipbrdCantOpen);
    if (t_publication.active && sys::ClipboardSequence() != t_publication.sequence)
        throw COleException(kClipbrdChanged);
}

}  // namespace

PublishedTextScope::PublishedTextScope()
    : m_outerActive(t_publication.active), m_outerSequence(t_publication.sequence)
{
    t_publication.active = false;
}

PublishedTextScope::~PublishedTextScope()
{
    t_publication = {m_outerActive, m_outerSequence};
}

void PublishedTextScope::Published(std::uint32_t sequence)
{
    t_publication = {true, sequence};
}

ClipboardSession::ClipboardSession() : m_open(sys::ClipboardOpen()) {}

ClipboardSession::~ClipboardSession()
{
    Close();
}

std::uint32_t ClipboardSession::Close()
{
    if (!m_open)
        return 0;
    m_open = false;
    return sys::ClipboardClose();
}

COleDataSource::~COleDataSource() = default;

void COleDataSource::CacheGlobalData(unsigned format, GlobalBlock block)
{
    m_entries.push_back({format, std::move(block)});
}

void COleDataSource::SetClipboard()
{
    ClipboardSession session;
    if (!session.IsOpen())
        throw COleException(kClipbrdCantOpen);
    sys::ClipboardEmpty();
    std::size_t set = 0;
    while (set < m_entries.size() && sys::ClipboardSet(m_entries[set].format, m_entries[set].block.Get())) {
        m_entries[set].block.Release();  // the clipboard's now
        ++set;
    }
    const bool allSet = set == m_entries.size();
    m_entries.clear();  // frees the blocks the clipboard did not take
    if (!allSet) {
        // A format was refused part way: the clipboard keeps none of this hand-over rather
        // than half of it. The blocks it took go with the emptying.
        sys::ClipboardEmpty();
        throw COleException(kClipbrdCantSet);
    }
    m_sequence = session.Close();
}

bool ReadClipboardBytes(unsigned format, std::vector<char>& out)
{
    out.clear();
    ClipboardSession session;
    try {
        return session.IsOpen() && ReadOpenClipboard(format, out);
    } catch (const CMemoryException&) {
        return false;
    }
}

bool ReadClipboardText(std::vector<char>& out)
{
    if (!ReadClipboardBytes(sys::kCfText, out))
        return false;
    CutAtZero(out);
    return true;
}

bool ReadPublishedTextInPlace(const std::function<void(const char*, std::size_t)>& read)
{
    return ReadPublishedBlockInPlace([&](const char* bytes, std::size_t n) {
        const char* z = FindByte(bytes, bytes + n, '\0');
        read(bytes, z ? static_cast<std::size_t>(z - bytes) : n);
    });
}

bool ReadPublishedBlockInPlace(const std::function<void(const char*, std::size_t)>& read)
{
    ClipboardSession session;
    OpenPublication(session);
    return ReadOpenClipboardBlock(sys::kCfText, read);
}

}  // namespace vorlane
