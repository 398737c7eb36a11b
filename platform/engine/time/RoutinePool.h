#pragma once
// Recycled storage for routines (internal to the scheduler and Routine.h): a routine's coroutine frame and its
// book-keeping are allocated and freed on every start and end, thousands of times a session, so freed blocks are
// kept on lists by size and handed out again instead of going back to the heap. Routines live on the frame loop's
// thread only, like the scheduler itself.

#include <cstddef>
#include <new>

namespace engine::routine_pool {

// A block of at least `bytes`, aligned for any object; Free takes it back with the same size.
void* Allocate(std::size_t bytes);
void Free(void* block, std::size_t bytes) noexcept;

// A stateless allocator over the pool (for std::allocate_shared).
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() noexcept = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Free(p, n * sizeof(T)); }
    template <class U>
    friend bool operator==(const Allocator&, const Allocator<U>&) noexcept {
        return true;
    }
};

}  // namespace engine::routine_pool
