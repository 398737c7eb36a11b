// The machine's registry entry and what serves only the tools (the headless player, the round check, the replay).

#include "machines/hold/SlotMachineController_Davizivu.h"

#include <utility>

#include "machines/kit/hold/HoldChipLanding.h"
#include "machines/kit/replay/ReplayChips.h"
#include "net/ClientBase.h"
#include "net/MachineFeatureReplies.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "slotdef/ChipJackpotTypes.h"
#include "slotdef/DefinitionError.h"
#include "slots/engine/data/SlotData.h"

MachineRegistry::Parts SlotMachineController_Davizivu::RegistryParts() {
    MachineRegistry::Parts parts;
    // The machine shows its pools' coins by itself.
    parts.CoinCauses.push_back({Rules::PoolCommand, MachineFeatureReplies::Nothing()});
    return parts;
}

LUMORA_MACHINE_ENTRY(Davizivu) {
    auto parts = SlotMachineController_Davizivu::RegistryParts();
    parts.Transcript = {.Shown = {{SlotMachineController_Davizivu::ShownChipRule, "chip rule: "},
                                  {SlotMachineController_Davizivu::ShownCollection, "chip collection: "},
                                  {SlotMachineController_Davizivu::ShownLinkedReels, "linked reels: "}},
                        .Cell = HoldAndSpinMachine::ChipCells()};
    // The still picture of a broadcast win: five reels whatever the definition holds, the chips with their values
    // (fractions of the bet rounded to the nearest coin) and jackpot names.
    parts.Replay = {.Frame = {.BackgroundAt = engine::Vector2(0.0f, 0.0f),
                              .ReelsAt = engine::Vector2(0.0f, 0.0f),
                              .ReelsSizeOfBackground = true,
                              .FrameAt = engine::Vector2(0.0f, 10.0f)},
                    .Draw = [](ReplayPicture& picture) {
                        picture.CurReelDataCount = slotdef::Rules_Davizivu::Reels;
                        const auto band = SlotMachineController_Davizivu::ChipBand();
                        ReplayChips{.Band = band,
                                    .Faces = {{band.FirstChip, band.LastChip, "13"}},
                                    .LabelledAbove = band.FirstChip - 1,
                                    .JackpotY = 0.0f,
                                    .ByCount = false}
                            .Draw(picture);
                    }};
    MachineRegistry::Add<SlotMachineController_Davizivu>(slotdef::Rules_Davizivu::Code,
                                                         SlotMachineController_Davizivu::ClassName, std::move(parts));
}
