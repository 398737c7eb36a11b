#include "tools/gameserver/FreeMemory.h"

#include <malloc.h>

// tcmalloc's release, present only when the program links tcmalloc (a weak reference: null otherwise).
extern "C" void MallocExtension_ReleaseFreeMemory() __attribute__((weak));

namespace gameserver {

void GiveBackFreeMemory() {
    if (MallocExtension_ReleaseFreeMemory != nullptr) {
        MallocExtension_ReleaseFreeMemory();
        return;
    }
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}

}  // namespace gameserver
