// The machine's registry entry and what serves only the tools (the headless player, the round check, the replay).

#include "machines/hold/SlotMachineController_Vivuve.h"

#include <utility>

#include "machines/kit/hold/HoldChipLanding.h"
#include "machines/kit/replay/ReplayChips.h"
#include "net/MachineFeatureReplies.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "slotdef/hold/Rules_Vivuve.h"

MachineRegistry::Parts SlotMachineController_Vivuve::RegistryParts() {
    MachineRegistry::Parts parts;
    // The machine shows its pools' coins by itself.
    parts.CoinCauses.push_back({"vivuveJackpot", MachineFeatureReplies::Nothing()});
    return parts;
}

LUMORA_MACHINE_ENTRY(Vivuve) {
    auto parts = SlotMachineController_Vivuve::RegistryParts();
    parts.Transcript = {.Shown = {{SlotMachineController_Vivuve::ShownMiddleRow, "middle-row chips: "},
                                  {SlotMachineController_Vivuve::ShownMiddleFrame, "middle row: "},
                                  {SlotMachineController_Vivuve::ShownFreeSpinTotal, "free-spin total: "}},
                        .Cell = HoldAndSpinMachine::ChipCells()};
    // The still picture of a broadcast win: the chips in their colours with values and jackpot names, and in free
    // spins the middle row's frame behind the reels.
    parts.Replay = {.Frame = {.BackgroundAt = engine::Vector2(0.0f, 0.0f),
                              .ReelsAt = engine::Vector2(0.0f, 0.0f),
                              .ReelsSizeOfBackground = true,
                              .FrameAt = engine::Vector2(0.0f, 10.0f)},
                    .Draw = [](ReplayPicture& picture) {
                        ReplayChips{.Band = SlotMachineController_Vivuve::ChipBand(),
                                    .Faces = {{13, 17, "12_0"}, {18, 22, "12_1"}, {23, 28, "12_2"}},
                                    .LabelledAbove = 12,
                                    .JackpotY = 0.0f,
                                    .ByCount = false}
                            .Draw(picture);
                        const engine::Transform* machine = picture.MachineObject;
                        if (!picture.IsFreeSpin() || machine == nullptr || picture.FrameBgIma == nullptr) return;
                        // The copy has no controller: its frame is found as the machine's Awake finds it.
                        const engine::Transform* middle = machine->Find(SlotMachineController_Vivuve::MiddleFrameName);
                        if (middle == nullptr) return;
                        engine::GameObject* frame =
                            engine::GameObject::Instantiate(middle->gameObject(), picture.FrameBgIma->transform());
                        if (frame == nullptr) return;
                        frame->SetName(SlotMachineController_Vivuve::MiddleFrameName);
                        frame->transform()->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
                        frame->transform()->SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, 0.0f));
                        frame->transform()->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
                        frame->transform()->SetAsLastSibling();
                        frame->SetActive(true);
                    }};
    MachineRegistry::Add<SlotMachineController_Vivuve>(slotdef::Rules_Vivuve::Code,
                                                       SlotMachineController_Vivuve::ClassName, std::move(parts));
}
