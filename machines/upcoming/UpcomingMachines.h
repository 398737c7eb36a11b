#pragma once
// The feature answers of the machines the server offers whose screens this client does not have yet: the router
// passes each on as the event (or the kept record) the machine's screen reads, so the answers are handled the
// same way once the screen comes. One block per machine; a block moves into its machine's own files, and into
// its machine's registry entry, when the machine is added. Run Declare once at start, before the first reply
// arrives; running it again changes nothing. Main thread only.

#include <memory>

#include "protocol/ProtoMessageFwd.h"

class UpcomingMachines {
public:
    // Vozirudove's last "evilPick" answer, kept for its controller; the screen is told (IMachineScreen).
    static inline std::shared_ptr<ProtoMessage::EvilPickResp> EvilPickResp_N;

    static void Declare();
};
