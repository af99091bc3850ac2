// The test program's global operator new: a heap allocation of the core fails when the
// headless back end's heap fault says so (headless::Faults::failHeapAt), as if memory ran out.
#include <cstdlib>
#include <new>

#include "platform/headless/Headless.h"

namespace {

// Replaces the global allocation operators so that each allocation first asks the headless back
// end whether to fail and only then goes to the C heap. The throwing forms turn a null into
// std::bad_alloc, while the nothrow forms return it. Blocks come from malloc or aligned_alloc, so
// every delete form can hand them to std::free.
void* Allocate(std::size_t n)
{
    if (vorlane::headless::ShouldFailHeapAllocation())
        return nullptr;
    // malloc(0) may return null, which would pass for a failed allocation, so a zero size asks for
    // one byte.
    return std::malloc(n ? n : 1);
}

void* AllocateOrThrow(std::size_t n)
{
    void* p = Allocate(n);
    if (!p)
        throw std::bad_alloc();
    return p;
}

void* AllocateAligned(std::size_t n, std::align_val_t align)
{
    if (vorlane::headless::ShouldFailHeapAllocation())
        return nullptr;
    const std::size_t a = static_cast<std::size_t>(align);
    // aligned_alloc wants a multiple of the alignment: n = 20 with a = 16 gives 35 / 16 * 16 = 32.
    return std::aligned_alloc(a, (n + a - 1) / a * a);
}

}  // namespace

void* operator new(std::size_t n) { return AllocateOrThrow(n); }
void* operator new[](std::size_t n) { return AllocateOrThrow(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new(std::size_t n, std::align_val_t a)
{
    void* p = AllocateAligned(n, a);
    if (!p)
        throw std::bad_alloc();
    return p;
}
void* operator new[](std::size_t n, std::align_val_t a) { return operator new(n, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
