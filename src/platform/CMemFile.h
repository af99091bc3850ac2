// CMemFile and CSharedFile: files in memory; the shared one lives in a clipboard-ready block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/CFile.h"
#include "platform/GlobalBlock.h"

namespace vorlane {

// A growable file in memory. Storage grows in steps of the given size.
class CMemFile : public CFile {
public:
    explicit CMemFile(std::uint32_t growBytes = 4096) : m_nGrowBytes(growBytes ? growBytes : 4096) {}
    ~CMemFile() override;

    std::uint64_t Seek(std::int64_t offset, SeekPosition from) override;
    std::uint64_t GetLength() const override { return m_nFileSize; }
    std::uint32_t Read(void* buffer, std::uint32_t count) override;
    void Write(const void* buffer, std::uint32_t count) override;
    // Extends the file at its position by count bytes, as Write would, and gives where they
    // lie, for a reader that fills them itself (their bytes are not defined until it does).
    char* WriteInPlace(std::uint32_t count);
    // Cuts the file to its first n bytes (n at most its length); the position moves back
    // to n when it lay beyond.
    void Truncate(std::size_t n);
    void Close() override;

    // Direct view of the bytes, for readers that scan in place.
    const char* Data() const { return static_cast<const char*>(m_pData); }
    std::size_t Position() const { return m_nPosition; }

protected:
    // Storage management; CSharedFile keeps its bytes in global memory instead of the heap.
    virtual void* Grow(std::size_t newCapacity);
    virtual void FreeStorage();

    void* m_pData = nullptr;
    std::size_t m_nCapacity = 0;
    std::size_t m_nFileSize = 0;
    std::size_t m_nPosition = 0;
    std::uint32_t m_nGrowBytes;

private:
    void EnsureCapacity(std::size_t needed);
};

class CSharedFile : public CMemFile {
public:
    CSharedFile(unsigned allocFlags, std::uint32_t growBytes)
        : CMemFile(growBytes), m_nAllocFlags(allocFlags) {}
    ~CSharedFile() override;

    // Hands out the global memory block; the memory file is empty and owns nothing after.
    GlobalBlock Detach();

protected:
    void* Grow(std::size_t newCapacity) override;
    void FreeStorage() override;

private:
    unsigned m_nAllocFlags;
    GlobalBlock m_block;  // empty until the first write
    BlockLock m_lock;     // holds m_block locked while m_pData points into it
};

}  // namespace vorlane
