// Global memory blocks through the GlobalAlloc family (the blocks the clipboard takes over).
#include <windows.h>

#include "platform/Sys.h"
#include "platform/win32/SeamHandles.h"

namespace vorlane::sys {

// Hands out movable-memory handles in the seam's own type, turning them to and from the system's
// at each memory call; flags pass through unconverted, which these equal values allow.
static_assert(kGmemMoveable == GMEM_MOVEABLE && kGmemZeroInit == GMEM_ZEROINIT &&
              kGmemDdeShare == GMEM_DDESHARE, "the seam's flags are the system's");

MemHandle MemAlloc(unsigned flags, std::size_t bytes)
{
    return win32::SeamBlock(GlobalAlloc(flags, bytes));
}

// The block may move, so callers go on with the returned handle. When GlobalReAlloc fails, the old
// block stays allocated and still has to be freed.
MemHandle MemReAlloc(MemHandle block, std::size_t bytes)
{
    return win32::SeamBlock(GlobalReAlloc(win32::SystemBlock(block), bytes, GMEM_MOVEABLE));
}

void* MemLock(MemHandle block)
{
    return block ? GlobalLock(win32::SystemBlock(block)) : nullptr;
}

void MemUnlock(MemHandle block)
{
    if (block)
        GlobalUnlock(win32::SystemBlock(block));
}

// GlobalSize gives the allocated size, which may exceed the size asked for.
std::size_t MemSize(MemHandle block)
{
    return block ? GlobalSize(win32::SystemBlock(block)) : 0;
}

void MemFree(MemHandle block)
{
    if (block)
        GlobalFree(win32::SystemBlock(block));
}

bool ShouldFailAllocation()
{
    return false;
}

}  // namespace vorlane::sys
