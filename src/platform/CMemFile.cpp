// Memory files: heap-backed CMemFile and global-memory-backed CSharedFile.
#include "platform/CMemFile.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/Exceptions.h"

namespace vorlane {

// Keeps a file's bytes in one block that grows on demand, tracked by a capacity, a size and a
// position. Write and WriteInPlace go through EnsureCapacity, which asks the virtual Grow for a
// larger block. CMemFile uses the heap, while CSharedFile uses a global block kept locked so that
// m_pData stays usable, until Detach hands it out. Both destructors call FreeStorage, because a
// call made in a base destructor no longer reaches the derived override.
CMemFile::~CMemFile()
{
    FreeStorage();
}

void* CMemFile::Grow(std::size_t newCapacity)
{
    if (sys::ShouldFailAllocation())
        return nullptr;
    // On failure realloc leaves the old block alone, and EnsureCapacity throws before touching
    // m_pData, so the existing content survives.
    return std::realloc(m_pData, newCapacity);
}

void CMemFile::FreeStorage()
{
    std::free(m_pData);
    m_pData = nullptr;
}

void CMemFile::EnsureCapacity(std::size_t needed)
{
    if (needed <= m_nCapacity)
        return;
    const std::size_t step = m_nGrowBytes;
    // Rounds up to a whole number of steps: with a step of 4096, 5000 needed bytes give 9095 /
    // 4096 = 2 steps, or 8192.
    const std::size_t capacity = (needed + step - 1) / step * step;
    void* grown = Grow(capacity);
    if (!grown)
        throw CMemoryException();
    m_pData = grown;
    m_nCapacity = capacity;
}

std::uint64_t CMemFile::Seek(std::int64_t offset, SeekPosition from)
{
    std::int64_t base = 0;
    if (from == current)
        base = static_cast<std::int64_t>(m_nPosition);
    else if (from == end)
        base = static_cast<std::int64_t>(m_nFileSize);
    const std::int64_t to = base + offset;
    // Only a target before the start is refused, and the position is then unchanged. A position
    // past the end is accepted, and Read returns 0 there.
    if (to < 0)
        throw CFileException(CFileException::badSeek, 0, CString());
    m_nPosition = static_cast<std::size_t>(to);
    return m_nPosition;
}

std::uint32_t CMemFile::Read(void* buffer, std::uint32_t count)
{
    if (m_nPosition >= m_nFileSize)
        return 0;
    std::size_t n = m_nFileSize - m_nPosition;
    if (n > count)
        n = count;
    std::memcpy(buffer, static_cast<char*>(m_pData) + m_nPosition, n);
    m_nPosition += n;
    return static_cast<std::uint32_t>(n);
}

void CMemFile::Write(const void* buffer, std::uint32_t count)
{
    if (count == 0)
        return;
    EnsureCapacity(m_nPosition + count);
    std::memcpy(static_cast<char*>(m_pData) + m_nPosition, buffer, count);
    m_nPosition += count;
    if (m_nPosition > m_nFileSize)
        m_nFileSize = m_nPosition;
}

char* CMemFile::WriteInPlace(std::uint32_t count)
{
    EnsureCapacity(m_nPosition + count);
    // Computed after EnsureCapacity, which may move the block; for the same reason the returned
    // pointer holds only until the next growth.
    char* const at = static_cast<char*>(m_pData) + m_nPosition;
    m_nPosition += count;
    if (m_nPosition > m_nFileSize)
        m_nFileSize = m_nPosition;
    return at;
}

void CMemFile::Truncate(std::size_t n)
{
    if (n < m_nFileSize)
        m_nFileSize = n;
    if (m_nPosition > m_nFileSize)
        m_nPosition = m_nFileSize;
}

void CMemFile::Close()
{
    FreeStorage();
    m_nCapacity = m_nFileSize = m_nPosition = 0;
}

CSharedFile::~CSharedFile()
{
    FreeStorage();
}

void* CSharedFile::Grow(std::size_t newCapacity)
{
    if (sys::ShouldFailAllocation())
        return nullptr;
    if (!m_block) {
        GlobalBlock block = GlobalBlock::Allocate(m_nAllocFlags, newCapacity);
        BlockLock lock(block.Get());
        if (!lock)
            return nullptr;
        // Stored only once the lock has succeeded, so a failed first attempt leaves m_block empty
        // and the next Grow allocates again.
        m_block = std::move(block);
        m_lock = std::move(lock);
        return m_lock.Bytes();
    }
    m_lock = BlockLock();  // a moveable block is resized unlocked
    const bool grown = m_block.ReAllocate(newCapacity);
    // Locked again whether or not the resize worked, since the block's address may have changed
    // while it was unlocked.
    m_lock = BlockLock(m_block.Get());
    if (!grown) {
        m_pData = m_lock.Bytes();  // the old block stays valid, locked again
        return nullptr;
    }
    return m_lock.Bytes();
}

void CSharedFile::FreeStorage()
{
    m_lock = BlockLock();
    m_block = GlobalBlock();
    m_pData = nullptr;
}

GlobalBlock CSharedFile::Detach()
{
    // The lock is released before the block leaves, and the zeroed capacity makes the next write
    // go through Grow again.
    m_lock = BlockLock();
    m_pData = nullptr;
    m_nCapacity = m_nFileSize = m_nPosition = 0;
    return std::move(m_block);
}

}  // namespace vorlane
