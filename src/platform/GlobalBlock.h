// GlobalBlock: sole owner of one global memory block until it is released to the clipboard.
#pragma once

#include <cstddef>
#include <cstring>

#include "platform/Exceptions.h"
#include "platform/Sys.h"

namespace vorlane {

class GlobalBlock {
public:
    // Allocates moveable, shareable memory of the given size; throws CMemoryException.
    explicit GlobalBlock(std::size_t bytes)
    {
        if (!sys::ShouldFailAllocation())
            m_h = sys::MemAlloc(sys::kGmemMoveable | sys::kGmemDdeShare, bytes ? bytes : 1);
        if (!m_h)
            throw CMemoryException();
    }
    GlobalBlock(const GlobalBlock&) = delete;
    GlobalBlock& operator=(const GlobalBlock&) = delete;
    ~GlobalBlock() { if (m_h) sys::MemFree(m_h); }

    // Copies bytes in at the offset (the block must be large enough).
    void Fill(std::size_t offset, const void* bytes, std::size_t n)
    {
        Locked locked(*this);
        std::memcpy(locked.Bytes() + offset, bytes, n);
    }

    // The block's bytes, locked for one scope.
    class Locked {
    public:
        explicit Locked(GlobalBlock& block) : m_h(block.m_h), m_p(static_cast<char*>(sys::MemLock(m_h)))
        {
            if (!m_p)
                throw CMemoryException();
        }
        Locked(const Locked&) = delete;
        Locked& operator=(const Locked&) = delete;
        ~Locked() { sys::MemUnlock(m_h); }
        char* Bytes() const { return m_p; }

    private:
        sys::MemHandle m_h;
        char* m_p;
    };

    sys::MemHandle Release() { sys::MemHandle h = m_h; m_h = nullptr; return h; }
    sys::MemHandle Get() const { return m_h; }

private:
    sys::MemHandle m_h = nullptr;
};

}  // namespace vorlane
