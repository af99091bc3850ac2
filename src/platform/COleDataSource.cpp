// COleDataSource and clipboard reading over the back end's clipboard.
#include "platform/COleDataSource.h"

#include <cstring>

#include "platform/ClipboardSession.h"
#include "platform/Exceptions.h"

namespace vorlane {

ClipboardSession::ClipboardSession() : m_open(sys::ClipboardOpen()) {}

ClipboardSession::~ClipboardSession()
{
    if (m_open)
        sys::ClipboardClose();
}

COleDataSource::~COleDataSource()
{
    for (const Entry& e : m_entries)
        sys::MemFree(e.block);
}

void COleDataSource::CacheGlobalData(unsigned format, sys::MemHandle block)
{
    m_entries.reserve(m_entries.size() + 1);
    m_entries.push_back({format, block});
}

void COleDataSource::SetClipboard()
{
    ClipboardSession session;
    if (!session.IsOpen())
        throw COleException(kClipbrdCantOpen);
    sys::ClipboardEmpty();
    std::vector<Entry> rest;
    for (const Entry& e : m_entries) {
        if (!sys::ClipboardSet(e.format, e.block))
            rest.push_back(e);
    }
    m_entries = std::move(rest);
    if (!m_entries.empty())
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
    const void* p = sys::MemLock(block);
    if (!p)
        return false;
    const std::size_t n = sys::MemSize(block);
    out.assign(static_cast<const char*>(p), static_cast<const char*>(p) + n);
    sys::MemUnlock(block);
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
