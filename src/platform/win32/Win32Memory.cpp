// Global memory blocks through the GlobalAlloc family (the blocks the clipboard takes over).
#include <windows.h>

#include "platform/Sys.h"

namespace vorlane::sys {

static_assert(kGmemMoveable == GMEM_MOVEABLE && kGmemZeroInit == GMEM_ZEROINIT &&
              kGmemDdeShare == GMEM_DDESHARE, "the seam's flags are the system's");

Handle MemAlloc(unsigned flags, std::size_t bytes)
{
    return GlobalAlloc(flags, bytes);
}

Handle MemReAlloc(Handle block, std::size_t bytes)
{
    return GlobalReAlloc(static_cast<HGLOBAL>(block), bytes, GMEM_MOVEABLE);
}

void* MemLock(Handle block)
{
    return block ? GlobalLock(static_cast<HGLOBAL>(block)) : nullptr;
}

void MemUnlock(Handle block)
{
    if (block)
        GlobalUnlock(static_cast<HGLOBAL>(block));
}

std::size_t MemSize(Handle block)
{
    return block ? GlobalSize(static_cast<HGLOBAL>(block)) : 0;
}

void MemFree(Handle block)
{
    if (block)
        GlobalFree(static_cast<HGLOBAL>(block));
}

bool ShouldFailAllocation()
{
    return false;
}

}  // namespace vorlane::sys
