// DefaultInitAllocator: vectors of bytes sized without zeroing, for bytes about to be written.
#pragma once

#include <memory>
#include <new>
#include <utility>

namespace vorlane {

// The standard allocator, but a vector it serves leaves the elements it adds without a value
// (default-initialized) where the standard one fills them with zeros. A vector sized for a
// text or an index that its parts then fill side by side is not first written on one thread.
template <class T>
class DefaultInitAllocator : public std::allocator<T> {
public:
    template <class U>
    struct rebind {
        using other = DefaultInitAllocator<U>;
    };

    DefaultInitAllocator() noexcept = default;
    template <class U>
    DefaultInitAllocator(const DefaultInitAllocator<U>&) noexcept
    {
    }

    template <class U>
    void construct(U* p) noexcept(noexcept(::new (static_cast<void*>(p)) U))
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

}  // namespace vorlane
