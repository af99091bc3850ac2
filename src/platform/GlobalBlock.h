// GlobalBlock and BlockLock: ownership of a global memory block, and a lock held for one scope.
#pragma once

#include <cstddef>
#include <cstring>
#include <utility>

#include "platform/Exceptions.h"
#include "platform/Sys.h"

namespace vorlane {

// The bytes of a block locked for one scope. The block itself is borrowed: it must outlive
// the lock. A lock of a null block, or one the system refused, holds nothing.
class BlockLock {
public:
    BlockLock() = default;
    explicit BlockLock(sys::MemHandle block)
        : m_h(block), m_p(block ? static_cast<char*>(sys::MemLock(block)) : nullptr) {}
    BlockLock(const BlockLock&) = delete;
    BlockLock& operator=(const BlockLock&) = delete;
    BlockLock(BlockLock&& o) noexcept : m_h(std::exchange(o.m_h, nullptr)), m_p(std::exchange(o.m_p, nullptr)) {}
    BlockLock& operator=(BlockLock&& o) noexcept
    {
        if (this != &o) {
            Unlock();
            m_h = std::exchange(o.m_h, nullptr);
            m_p = std::exchange(o.m_p, nullptr);
        }
        return *this;
    }
    ~BlockLock() { Unlock(); }

    char* Bytes() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

private:
    void Unlock()
    {
        if (m_p)
            sys::MemUnlock(m_h);
        m_p = nullptr;
    }

    sys::MemHandle m_h = nullptr;
    char* m_p = nullptr;
};

// Sole owner of one global memory block until it is released to the clipboard.
class GlobalBlock {
public:
    GlobalBlock() = default;
    // Allocates moveable, shareable memory of the given size; throws CMemoryException.
    explicit GlobalBlock(std::size_t bytes)
    {
        if (!sys::ShouldFailAllocation())
            m_h = sys::MemAlloc(sys::kGmemMoveable | sys::kGmemDdeShare, bytes ? bytes : 1);
        if (!m_h)
            throw CMemoryException();
    }
    // Takes over a block allocated elsewhere.
    static GlobalBlock Adopt(sys::MemHandle block) noexcept { return GlobalBlock(block); }
    // A block with the given flags, empty when memory is exhausted (no fault hook asked).
    static GlobalBlock Allocate(unsigned flags, std::size_t bytes) noexcept
    {
        return GlobalBlock(sys::MemAlloc(flags, bytes));
    }
    GlobalBlock(const GlobalBlock&) = delete;
    GlobalBlock& operator=(const GlobalBlock&) = delete;
    GlobalBlock(GlobalBlock&& o) noexcept : m_h(o.Release()) {}
    GlobalBlock& operator=(GlobalBlock&& o) noexcept
    {
        if (this != &o) {
            Free();
            m_h = o.Release();
        }
        return *this;
    }
    ~GlobalBlock() { Free(); }

    // Resizes the block, which may move; false when memory is exhausted (the block stays).
    bool ReAllocate(std::size_t bytes) noexcept
    {
        sys::MemHandle grown = sys::MemReAlloc(m_h, bytes);
        if (!grown)
            return false;
        m_h = grown;
        return true;
    }

    // Copies bytes in at the offset (the block must be large enough).
    void Fill(std::size_t offset, const void* bytes, std::size_t n)
    {
        Locked locked(*this);
        std::memcpy(locked.Bytes() + offset, bytes, n);
    }

    // The block's bytes, locked for one scope; throws CMemoryException when the lock fails.
    class Locked : public BlockLock {
    public:
        explicit Locked(GlobalBlock& block) : BlockLock(block.m_h)
        {
            if (!Bytes())
                throw CMemoryException();
        }
    };

    sys::MemHandle Release() noexcept { return std::exchange(m_h, nullptr); }
    sys::MemHandle Get() const { return m_h; }
    explicit operator bool() const { return m_h != nullptr; }

private:
    explicit GlobalBlock(sys::MemHandle block) noexcept : m_h(block) {}
    void Free() noexcept
    {
        if (m_h)
            sys::MemFree(m_h);
        m_h = nullptr;
    }

    sys::MemHandle m_h = nullptr;
};

}  // namespace vorlane
