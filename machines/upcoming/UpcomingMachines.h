#pragma once
// The feature answers and the coin-update causes of the machines the server offers whose screens this client does
// not have yet: the router passes each on as the event (or the kept record) the machine's screen reads, so they
// are handled the same way once the screen comes. One block per machine, named as its controller class will be
// (SlotMachineController_<Name>); a block moves into its machine's own files, and into its machine's registry
// entry, when the machine is added (a test fails while a machine with a class is still here). Run Declare once at
// start, before the first reply arrives; running it again changes nothing. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "machines/kit/registry/MachineRegistry.h"

#include "protocol/ProtoMessageFwd.h"

class CommonEventData;
class Svr_ChipsUpdateEventData;

class UpcomingMachines {
public:
    static void Declare();
    // Empties the kept records (tests, between cases).
    static void ResetAll();

    // A machine staged here: its name and the answers and causes it will take into its entry.
    struct Machine {
        std::string Name;
        std::vector<MachineRegistry::FeatureReply> Replies;
        std::vector<MachineRegistry::CoinCause> CoinCauses;
    };
    // Every machine staged here, each with its answers and causes (Declare adds them).
    static std::vector<Machine> Staged();
};
