// COleDataSource and clipboard reading over the back end's clipboard.
#include "platform/COleDataSource.h"

#include <cstring>
#include <utility>

#include "platform/ClipboardSession.h"
#include "platform/Exceptions.h"

namespace vorlane {

ClipboardSession::ClipboardSession() : m_open(sys::ClipboardOpen()) {}

ClipboardSession::~ClipboardSession()
{
    if (m_open)
        sys::ClipboardClose();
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
    bool allSet = true;
    for (Entry& e : m_entries) {
        if (sys::ClipboardSet(e.format, e.block.Get()))
            e.block.Release();  // the clipboard's now
        else
            allSet = false;
    }
    m_entries.clear();  // frees the blocks the clipboard refused
    if (!allSet)
        throw COleException(kClipbrdCantSet);
}

bool ReadClipboardBytes(unsigned format, std::vector<char>& out)
{
    out.clear();
    ClipboardSession session;
    if (!session.IsOpen())
        return false;
    sys::MemHandle block = sys::ClipboardGet(format);
    if (!block)
        return false;
    const BlockLock locked(block);
    if (!locked)
        return false;
    out.assign(locked.Bytes(), locked.Bytes() + sys::MemSize(block));
    return true;
}

bool ReadClipboardText(std::vector<char>& out)
{
    if (!ReadClipboardBytes(sys::kCfText, out))
        return false;
    const void* z = out.empty() ? nullptr : std::memchr(out.data(), 0, out.size());
    if (z)
        out.resize(static_cast<const char*>(z) - out.data());
    return true;
}

}  // namespace vorlane
