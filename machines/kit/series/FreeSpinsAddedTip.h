#pragma once
// The pop-up of free spins added during free spins (a retrigger), for a machine whose "SpinFreeStart" during free
// spins dispatches "SpinFreeAddStartTip" in place of the base's "SpinFreeAddEffect": ShowDelay s after it the
// machine's FreeSpinLayer_Add shows the spins added under the front container, ShowSeconds later it goes back to
// the game, CloseSeconds later it is hidden under the tip container again; then "SpinFreeAddEndTip", and two frames
// later "SpinFreeAddEffect", which the bottom bar answers with its "+N" and "SpinFreeAddEffectEnd" (without the
// bottom bar the end is dispatched at once). Waits are real time; a machine whose pop-up keeps other times hands
// them in as a Timing. Main thread only.
//
//   if (!AddedLayer) AddedLayer = FreeSpinsAddedTip::Find(gameObject(), TipContainer.get());
//   StartCoroutine(FreeSpinsAddedTip::Play(AddedLayer, FrontContainer, TipContainer, SpinEventDataN));

#include <memory>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/time/Routine.h"

class FreeSpinLayer_Add;
class SpinEventData;

class FreeSpinsAddedTip {
public:
    static constexpr const char* StartTip = "SpinFreeAddStartTip";
    static constexpr const char* EndTip = "SpinFreeAddEndTip";
    static constexpr float ShowDelay = 1.0f;
    static constexpr float ShowSeconds = 3.0f;
    static constexpr float CloseSeconds = 0.4f;

    // The three waits of one show, in real seconds.
    struct Timing {
        float Delay = ShowDelay;
        float Shown = ShowSeconds;
        float Close = CloseSeconds;
    };

    // The machine's added pop-up among its children, else a plain one made hidden under `tips`.
    static FreeSpinLayer_Add* Find(engine::GameObject* machine, engine::GameObject* tips);
    static engine::Routine Play(engine::Ref<FreeSpinLayer_Add> layer, engine::Ref<engine::GameObject> front,
                                engine::Ref<engine::GameObject> tips, std::shared_ptr<SpinEventData> spin);
    static engine::Routine Play(engine::Ref<FreeSpinLayer_Add> layer, engine::Ref<engine::GameObject> front,
                                engine::Ref<engine::GameObject> tips, std::shared_ptr<SpinEventData> spin,
                                Timing timing);
};
