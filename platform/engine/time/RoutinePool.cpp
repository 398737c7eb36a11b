#include "platform/engine/time/RoutinePool.h"

namespace engine::routine_pool {
namespace {

// Blocks are kept in classes of kGranule bytes up to kLargest; a class holds at most kKeep free blocks, so the
// pool never holds more than the busiest moment needed. Larger blocks go straight to the heap.
constexpr std::size_t kGranule = 32;
constexpr std::size_t kLargest = 2048;
constexpr std::size_t kClasses = kLargest / kGranule;
constexpr int kKeep = 256;

struct FreeBlock {
    FreeBlock* next;
};

// Plain arrays (no constructor or destructor): a block freed during shutdown still finds its list.
FreeBlock* gFree[kClasses];
int gKept[kClasses];

std::size_t ClassOf(std::size_t bytes) { return (bytes + kGranule - 1) / kGranule - 1; }

}  // namespace

void* Allocate(std::size_t bytes) {
    if (bytes == 0 || bytes > kLargest) return ::operator new(bytes);
    const std::size_t c = ClassOf(bytes);
    if (FreeBlock* block = gFree[c]) {
        gFree[c] = block->next;
        gKept[c] -= 1;
        return block;
    }
    return ::operator new((c + 1) * kGranule);
}

void Free(void* block, std::size_t bytes) noexcept {
    if (block == nullptr) return;
    if (bytes == 0 || bytes > kLargest) {
        ::operator delete(block);
        return;
    }
    const std::size_t c = ClassOf(bytes);
    if (gKept[c] >= kKeep) {
        ::operator delete(block);
        return;
    }
    auto* free = static_cast<FreeBlock*>(block);
    free->next = gFree[c];
    gFree[c] = free;
    gKept[c] += 1;
}

}  // namespace engine::routine_pool
