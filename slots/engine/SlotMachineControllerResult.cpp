// The result step of the machine controller: the pacing of the presentation steps (the grid shows the wins on its
// cells: ReelGridPresentation.cpp), the gift pay, the scatter pay and the triggers of the series.

#include <string>

#include "app/bus/Dispatcher.h"
#include "app/payloads/SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/tween/TweenManager.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/SlotBgController.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/SlotMachineController.h"
#include "slots/engine/WinTipText.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/symbols/SymbolController.h"

void SlotMachineController::ResultEffectIntial() {
    IsLineEffectFreeSpinNeed = IsLineEffectFreeSpin = false;
    IsLineEffectReSpinNeed = IsLineEffectReSpin = false;
    Grid().PresentationReset();
    if (IsLineEffectBigTimeShakeSet) {
        if (SlotBgController* background = Session().Background())
            tween::TweenManager::Kill(background->transform(), true);
        tween::TweenManager::Kill(transform(), true);
    }
    if (LineEffectBigGo) {
        LineEffectBigGo->SetActive(false);
        if (LineEffectBigEffect) {
            LineEffectBigEffect->freeze = true;
            if (LineEffectBigEffect->state().HasAnimations())
                LineEffectBigEffect->state().SetAnimation(0, "animation", false);
        }
    }
}

void SlotMachineController::ResultEffectUpdate() {
    if (Grid().PresentationFrame(LineEffectDelaySet, TopTip_N.get())) ResultPresentationStep();
}

void SlotMachineController::ResultPresentationStep() {
    if (!SpinEventDataN) return;
    SpinEventData& spin = *SpinEventDataN;
    if (spin.IsGiftSymbolData && !spin.IsGiftSymbolEffect) {
        Grid().LineEffectDelay = LineEffectDelaySet * 1.6f;
        ResultLineGiftSymbolEffect();
        spin.IsGiftSymbolEffect = true;
    } else if (IsLineEffectReSpin) {
        ResultLineReSpinEffect();
        IsLineEffectReSpin = false;
    } else if (IsLineEffectFreeSpin) {
        ResultLineFreeSpinEffect();
        IsLineEffectFreeSpin = false;
    } else {
        Grid().ResultLineGroupEffectStart();
    }
}

void SlotMachineController::ResultLineGiftSymbolEffect() {
    if (!SpinEventDataN) return;
    SpinEventData& spin = *SpinEventDataN;
    Grid().LightGiftPay(Bet, spin.GiftBonus);
    if (spin.IsGiftSymbolData && !spin.IsGiftSymbolEffect) {
        ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(ServiceSlot<ISlotMachineBundle>::Get().Sound("GiftAu"), 1.0f);
        spin.IsGiftSymbolEffect = true;
        StartCoroutine(ResultLineGiftSymbolGetEffect());
    }
}

engine::Routine SlotMachineController::ResultLineGiftSymbolGetEffect() {
    co_await engine::WaitForSecondsRealtime(LineEffectGiftSymbolGetDelaySet * 0.06f);
    engine::Transform* layer = FrontEffectContainer ? FrontEffectContainer->transform() : nullptr;
    for (std::int32_t r = 0; r < Grid().CurReelDataCount && layer != nullptr; ++r) {
        for (auto* slot : Grid().GiftCells(r)) {
            SymbolController& gift = **slot;
            SymbolController* copy = Grid().InstantiateCell(layer);
            if (copy == nullptr) continue;
            engine::GameObject* object = copy->gameObject();
            object->SetName("Symbol");
            object->transform()->SetLocalScale(engine::Vector3::one());
            object->transform()->SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, 0.0f));
            object->transform()->SetPosition(gift.transform()->position());
            object->transform()->SetAsLastSibling();
            copy->Intial(gift.CurSymbolData, nullptr, SpinEventDataN, false, r, false, nullptr, -1);
            copy->GiftGetEffectStart(LineEffectGiftSymbolGetDelaySet * 0.6f);
        }
    }
    co_await engine::WaitForSecondsRealtime(LineEffectGiftSymbolGetDelaySet * 0.02f);
    if (SpinEventDataN) SpinEventDataN->IsGiftSymbolEffectComplete = true;
}

void SlotMachineController::ResultLineReSpinEffect() { StartCoroutine(ResultLineReSpin()); }

engine::Routine SlotMachineController::ResultLineReSpin() {
    co_await engine::WaitForSecondsRealtime(0.4f);
    Dispatcher::Dispatch("SpinReStart", SpinEventDataN);
}

void SlotMachineController::ResultLineFreeSpinEffect() {
    if (!SpinEventDataN) return;
    Grid().ResultLineScaterHighlight();
    ResultLineScaterPayTip();
    ResultLineFreeSpinTrigger();
}

void SlotMachineController::ResultLineScaterPayTip() { Grid().ScatterPayTip(Bet); }

void SlotMachineController::ResultLineFreeSpinTrigger() {
    if (Grid().FreeSpinTriggerSounded()) StartCoroutine(ResultLineFreeSpin());
}

float SlotMachineController::FreeSpinHandOverDelay() const {
    const bool free = SpinEventDataN && SpinEventDataN->IsFreeSpin;
    return LineEffectDelaySet * (free ? 0.1f : 0.9f);
}

engine::Routine SlotMachineController::ResultLineFreeSpin() {
    // Until the free spins start, a "Spin" would play a spin of its own before them (SpinHolds,
    // "FreeSpinStartDue"), also in the pause between the end of re-spins won with them and their start. The hold
    // ends with the routine, however it ends; HandFreeSpinsOver's carries it on to the start pop-up.
    const FreeSpinStartHold hold(freeSpinStartDue_);
    co_await engine::WaitForSecondsRealtime(FreeSpinHandOverDelay());
    while (SpinEventDataN && SpinEventDataN->IsGotJackpotResult) co_await engine::WaitForSecondsRealtime(0.2f);
    while (SpinEventDataN && SpinEventDataN->IsReSpin) co_await engine::WaitForSecondsRealtime(0.2f);
    HandFreeSpinsOver();
}

void SlotMachineController::HandFreeSpinsOver() {
    Dispatcher::Dispatch(SlotEvents::SpinFreeStart, SpinEventDataN);
    if (gameObject()->activeInHierarchy()) StartCoroutine(FreeSpinStartDelivered());
}

engine::Routine SlotMachineController::FreeSpinStartDelivered() {
    // The start is delivered in the next pass of the bus at the latest, its pop-up opened by the entry it queues
    // there: a "Spin" queued in between is still held, and the open pop-up holds the next.
    const FreeSpinStartHold hold(freeSpinStartDelivering_);
    co_await engine::NextFrame();
}

void SlotMachineController::OnLineGroupsCircled() {
    if (IsLineEffectFreeSpinNeed) IsLineEffectFreeSpin = true;
}
