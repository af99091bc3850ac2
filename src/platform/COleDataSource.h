// COleDataSource: the formats one hand-over offers, set on the clipboard as a whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ClipboardSession.h"
#include "platform/GlobalBlock.h"

namespace vorlane {

class COleDataSource {
public:
    COleDataSource() = default;
    COleDataSource(const COleDataSource&) = delete;
    COleDataSource& operator=(const COleDataSource&) = delete;
    ~COleDataSource();  // frees every block not yet handed to the clipboard

    // Offers the block under the format; the data source owns it from now on.
    void CacheGlobalData(unsigned format, GlobalBlock block);

    // Replaces the clipboard's content with the cached formats, all or none. The clipboard
    // owns the blocks afterwards. Throws COleException when the clipboard cannot be taken
    // (its content stays) or refuses a format part way (it is left empty, never half set).
    void SetClipboard();

    // The clipboard's sequence number once SetClipboard set it (the mark of this content).
    std::uint32_t Sequence() const { return m_sequence; }

private:
    struct Entry { unsigned format; GlobalBlock block; };
    std::vector<Entry> m_entries;
    std::uint32_t m_sequence = 0;
};

// The text that the import running on this thread put on the clipboard and reads back.
// While a scope is alive and has a publication, the published-text reads below read that
// content or fail: between the two, another apartment of the host or another program may have
// replaced the clipboard. Scopes nest; the outer one's publication comes back at the end.
class PublishedTextScope {
public:
    PublishedTextScope();
    PublishedTextScope(const PublishedTextScope&) = delete;
    PublishedTextScope& operator=(const PublishedTextScope&) = delete;
    ~PublishedTextScope();

    // The content was set; its sequence number is what the readers must find.
    void Published(std::uint32_t sequence);

private:
    bool m_outerActive;
    std::uint32_t m_outerSequence;
};

// Calls read(text, size) with the CF_TEXT on the clipboard up to its first zero byte, as the
// import's readers take it, in its block, locked in place while the clipboard stays open.
// False when the clipboard holds no text. Throws COleException when the clipboard cannot be
// opened (kClipbrdCantOpen) or no longer holds what this thread's import published
// (kClipbrdChanged).
bool ReadPublishedTextInPlace(const std::function<void(const char*, std::size_t)>& read);
// The same with the whole block: read(bytes, size) is given every byte of it (the text, its
// zero and what lies after), for a reader that finds the text's end as it goes.
bool ReadPublishedBlockInPlace(const std::function<void(const char*, std::size_t)>& read);

// Reads the bytes of one clipboard format, up to the block's end; false when absent or
// when the clipboard cannot be opened.
bool ReadClipboardBytes(unsigned format, std::vector<char>& out);

// Calls read(bytes, size) with the block of one format, locked in place (no copy); false
// when absent or when the clipboard cannot be opened.
template <class Read>
bool ReadClipboardBlock(unsigned format, Read read);

// The CF_TEXT on the clipboard, up to its first zero byte.
bool ReadClipboardText(std::vector<char>& out);

template <class Read>
bool ReadClipboardBlock(unsigned format, Read read)
{
    ClipboardSession session;
    if (!session.IsOpen())
        return false;
    sys::MemHandle block = sys::ClipboardGet(format);
    const BlockLock locked(block);
    if (!locked)
        return false;
    read(static_cast<const char*>(locked.Bytes()), sys::MemSize(block));
    return true;
}

}  // namespace vorlane
