// 3Varazirori in the machine registry: its round-check capture and jackpot pop-up, and its transcript lines.
#include "machines/progressive/SlotMachineController_3Varazirori.h"

#include <utility>

#include "machines/kit/MachineRegistry.h"
#include "net/MachineFeatureReplies.h"

MachineRegistry::Parts SlotMachineController_3Varazirori::RegistryParts() {
    MachineRegistry::RoundCheckCapture capture;
    // A won pool's coins come with its award, after the spin's presentation.
    capture.CoinsShownLater = MachineRegistry::RoundCheckCapture::JackpotCoinsHeld;
    return {.Replies = {},
            .CoinCauses = {{"bullJackpot", MachineFeatureReplies::Prize(false)}},
            .Capture = std::move(capture),
            .Replay = {.Frame = {.FrameAt = engine::Vector2(0.0f, 20.0f)}}};
}

LUMORA_MACHINE_ENTRY(3Varazirori) {
    MachineRegistry::Add<SlotMachineController_3Varazirori>(50, SlotMachineController_3Varazirori::ClassName,
                                                            SlotMachineController_3Varazirori::RegistryParts());
}
