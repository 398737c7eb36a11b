/*
 * Finds or makes a machine's pop-up for added free spins and runs one show of it as a coroutine.
 * The shorter Play hands the default waits to the longer one, which shows the layer, closes it and
 * then sends the events in order. The layer is optional: without it the waits still run and the
 * events still go out, so whatever listens for them can go on.
 */
#include "machines/kit/series/FreeSpinsAddedTip.h"

#include <utility>

#include "app/bus/Dispatcher.h"
#include "app/payloads/SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/SlotEvents.h"
#include "slots/scene/tips/FreeSpinLayer_Add.h"

FreeSpinLayer_Add* FreeSpinsAddedTip::Find(engine::GameObject* machine, engine::GameObject* tips) {
    if (auto* own = machine->GetComponentInChildren<FreeSpinLayer_Add>(true)) return own;
    auto* layer = engine::GameObject::Create("FreeSpinLayer_Add", tips != nullptr ? tips : machine);
    auto* added = layer->AddComponent<FreeSpinLayer_Add>();
    // A layer made here starts hidden, the state Play leaves a layer in after a show.
    layer->SetActive(false);
    return added;
}

engine::Routine FreeSpinsAddedTip::Play(engine::Ref<FreeSpinLayer_Add> layer, engine::Ref<engine::GameObject> front,
                                        engine::Ref<engine::GameObject> tips, std::shared_ptr<SpinEventData> spin) {
    return Play(std::move(layer), std::move(front), std::move(tips), std::move(spin), Timing{});
}

engine::Routine FreeSpinsAddedTip::Play(engine::Ref<FreeSpinLayer_Add> layer, engine::Ref<engine::GameObject> front,
                                        engine::Ref<engine::GameObject> tips, std::shared_ptr<SpinEventData> spin,
                                        Timing timing) {
    if (timing.Delay > 0.0f) co_await engine::WaitForSecondsRealtime(timing.Delay);
    if (layer) {
        if (front) layer->transform()->SetParent(front->transform(), true);
        layer->gameObject()->SetActive(true);
        layer->Show(spin, 0);
    }
    co_await engine::WaitForSecondsRealtime(timing.Shown);
    // The layer is tested again after each wait; one that is gone by then skips its visuals and
    // the routine still reaches the events.
    if (layer) layer->OnBackToGame();
    co_await engine::WaitForSecondsRealtime(timing.Close);
    if (layer) {
        // Without a tip container the layer is hidden where it stands.
        if (tips) layer->transform()->SetParent(tips->transform(), true);
        layer->gameObject()->SetActive(false);
    }
    Dispatcher::Dispatch(EndTip, spin);
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    Dispatcher::Dispatch(SlotEvents::SpinFreeAddEffect, spin);
    // Without the bottom bar nothing counts the added spins: their count ends at once.
    if (!ServiceSlot<ISlotMachineStage>::Get().HasBottomBar()) Dispatcher::Dispatch(SlotEvents::SpinFreeAddEffectEnd);
}
