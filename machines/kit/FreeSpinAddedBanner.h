#pragma once
// The pop-up of free spins added during free spins (a retrigger), on the scene's FreeSpinLayer_Add: ShowDelay after
// the retrigger the layer comes to the front layer (keeping its place on screen) and shows the added count;
// ShowSeconds later it closes (OnBackToGame), and CloseSeconds later it returns under the tip layer, hidden, and
// "SpinFreeAddEndTip" goes out with the spin record; two frames later "SpinFreeAddEffect" hands the added spins to
// the bottom bar's count (which, without a bottom bar, ends at once). All waits are real time. Without a layer the
// waits and events run all the same. The machine starts Run on itself, so the routine ends with the machine.
//
//   StartCoroutine(FreeSpinAddedBanner::Run(FreeSpinLayer_Add_N, FrontContainer, TipContainer, SpinEventDataN));

#include <memory>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/time/Routine.h"

class FreeSpinLayer_Add;
class SpinEventData;

class FreeSpinAddedBanner {
public:
    static constexpr const char* StartEvent = "SpinFreeAddStartTip";
    static constexpr const char* EndEvent = "SpinFreeAddEndTip";
    static constexpr float ShowDelay = 1.0f;
    static constexpr float ShowSeconds = 3.0f;
    static constexpr float CloseSeconds = 0.4f;

    // The machine's layer: its own among its children, else a plain one made hidden under `tips` (the machine's
    // object when none).
    static FreeSpinLayer_Add* Layer(engine::GameObject* machine, engine::GameObject* tips);
    static engine::Routine Run(engine::Ref<FreeSpinLayer_Add> layer, engine::Ref<engine::GameObject> front,
                               engine::Ref<engine::GameObject> tips, std::shared_ptr<SpinEventData> spin);
};
