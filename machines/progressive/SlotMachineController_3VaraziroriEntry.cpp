// 3Varazirori in the machine registry: its round-check capture and jackpot pop-up, and its transcript lines.
#include "machines/progressive/SlotMachineController_3Varazirori.h"

#include <utility>

#include "machines/kit/registry/MachineRegistry.h"
#include "net/MachineFeatureReplies.h"

// Replies stays empty because this machine adds no feature answer; its only coin cause is
// "bullJackpot", the command whose coin update credits a won pool.
MachineRegistry::Parts SlotMachineController_3Varazirori::RegistryParts() {
    return {.Replies = {},
            .CoinCauses = {{"bullJackpot", MachineFeatureReplies::Prize(false)}},
            .Replay = {.Frame = {.FrameAt = engine::Vector2(0.0f, 20.0f)}}};
}

// Uses the code from the rules class and the same RegistryParts as ProgressiveMachines::Declare,
// so a change to the parts reaches both.
LUMORA_MACHINE_ENTRY(3Varazirori) {
    MachineRegistry::Add<SlotMachineController_3Varazirori>(slotdef::Rules_3Varazirori::Code,
                                                            SlotMachineController_3Varazirori::ClassName,
                                                            SlotMachineController_3Varazirori::RegistryParts());
}
