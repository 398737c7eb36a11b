#pragma once
// Hands the memory the allocator keeps free back to the system: after a connection that held megabytes for a
// peer is gone, the process shrinks back instead of keeping its peak for good. tcmalloc's release when the program
// links it (the server's programs do: cmake/Lumora.cmake), else the C library's trim. It walks the allocator's free
// lists: for rare moments, not for every connection.

namespace gameserver {

void GiveBackFreeMemory();

}  // namespace gameserver
