// The machine's registry entry and what serves only the tools (the headless player, the round check, the replay).

#include "machines/hold/SlotMachineController_DozarOzodaru.h"

#include <utility>

#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/replay/ReplayChips.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/hold/Rules_DozarOzodaru.h"
#include "slots/engine/symbols/SymbolController.h"

MachineRegistry::Parts SlotMachineController_DozarOzodaru::RegistryParts() {
    MachineRegistry::Parts parts;
    return parts;
}

LUMORA_MACHINE_ENTRY(DozarOzodaru) {
    auto parts = SlotMachineController_DozarOzodaru::RegistryParts();
    parts.Transcript = {.Shown = {{SlotMachineController_DozarOzodaru::ShownGiant, "giant symbol: "}},
                        .Cell = SlotMachineController_DozarOzodaru::ChipCells()};
    // The still picture of a broadcast win: the chips at a third of the pitch's scale; in free spins one symbol three
    // times that size covers reels 1 to 3 from the centre.
    parts.Replay = {
        .Frame = {.FrameAt = engine::Vector2(0.0f, 18.0f)}, .Draw = [](ReplayPicture& picture) {
            ReplayPicture::CellSteps steps;
            if (picture.IsFreeSpin()) {
                const auto middle = [](std::int32_t reel, std::int32_t position) { return reel == 1 && position == 0; };
                steps.Skip = [middle](std::int32_t reel, std::int32_t position) {
                    return (reel >= 1 && reel <= 3) && !middle(reel, position);
                };
                steps.Scale = [&picture, middle](std::int32_t reel, std::int32_t position) {
                    return middle(reel, position) ? picture.SymbolScale * 3.0f : picture.SymbolScale;
                };
                steps.AfterInit = [middle](SymbolController& cell, std::int32_t reel, std::int32_t position) {
                    if (middle(reel, position)) cell.transform()->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
                };
            }
            ReplayChips{.Band = SlotMachineController_DozarOzodaru::ChipBand(),
                        .Faces = {{16, 33, "12"}},
                        .ScaleFactor = 0.3333f}
                .Draw(picture, steps);
        }};
    MachineRegistry::Add<SlotMachineController_DozarOzodaru>(
        slotdef::Rules_DozarOzodaru::Code, SlotMachineController_DozarOzodaru::ClassName, std::move(parts));
}
