#pragma once
// How far a client's current connection has come, for a caller that waits on the network (a test's frame loop
// against a server in the same process): the connection's local port (0 while there is none), the frames written
// to it (with the requests handed to the io thread that it has not taken yet), the frames read from it that have
// been handed on to the client's queue, whether its encryption handshake is under way (until its outcome is
// queued), and whether the io is restoring a dropped connection (from before it queues "connectionRetry" until it
// has queued the outcome and written the requests it held meanwhile).

#include <cstdint>

namespace realtime {

struct ConnectionProgress {
    int localPort = 0;
    std::uint64_t framesSent = 0;
    std::uint64_t framesHandedOn = 0;
    bool handshaking = false;
    bool restoring = false;
};

}  // namespace realtime
