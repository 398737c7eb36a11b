// The result step of the machine controller: the pacing of the presentation steps (the grid shows the wins on its
// cells: ReelGridPresentation.cpp), the gift pay, the scatter pay and the triggers of the series.

#include <string>

#include "app/bus/Dispatcher.h"
#include "app/payloads/SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/tween/TweenManager.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/symbols/ISymbolSprites.h"
#include "slots/engine/SlotBgController.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/SlotMachineController.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/WinTipText.h"

namespace {

void LineHighlight(SymbolController& cell, std::int32_t multiplier) {
    cell.RewardLineEffectRefresh(multiplier, false, false, nullptr, false, 0, 0);
}

std::shared_ptr<engine::Sprite> SymbolSprite(std::int32_t id) {
    return ServiceSlot<ISymbolSprites>::Get().GetSymbolSprite(std::to_string(id));
}

}  // namespace

void SlotMachineController::ResultEffectIntial() {
    Grid().CurLineKeys.clear();
    Grid().CurLineGroupKeys.clear();
    Grid().CurLineKeyList.clear();
    Grid().CurLineGroupKeyList.clear();
    IsTopGameOverEffect = IsLineGameOverEffect = false;
    IsLineEffectFreeSpinNeed = IsLineEffectFreeSpin = false;
    IsLineEffectReSpinNeed = IsLineEffectReSpin = false;
    Grid().ResultEffectClear(false);
    Grid().LineEffectCircled = false;
    Grid().LineEffectIndex = 0;
    LineEffectDelay = 0.0f;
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
    if (!Grid().IsReelStopEffectComplete || !SpinEventDataN || !SpinEventDataN->IsSpinningEnd ||
        Grid().CurReelSymbolResultListDic.empty()) {
        return;
    }
    const auto paysBig = [this](SpinResultDecoding::WinPosition lineKey) {
        const auto* line = Grid().CurLineRewardDataDic.Find(lineKey);
        return line != nullptr && *line && Grid().WinShownFirst(**line);
    };
    if (Grid().CurLineKeys.empty()) {
        Grid().CurLineKeyList.clear();
        for (const auto& [key, line] : Grid().CurLineRewardDataDic) {
            Grid().CurLineKeys.push_back(key);
            if (paysBig(key)) {
                Grid().CurLineKeyList.insert(Grid().CurLineKeyList.begin(), key);
            } else {
                Grid().CurLineKeyList.push_back(key);
            }
        }
        Grid().CurLineGroupKeys.clear();
        Grid().CurLineGroupKeyList.clear();
        for (const auto& [key, lines] : Grid().CurLineRewardGroupKeyListDic) {
            Grid().CurLineGroupKeys.push_back(key);
            if (!lines.empty() && paysBig(lines.front())) {
                Grid().CurLineGroupKeyList.insert(Grid().CurLineGroupKeyList.begin(), key);
            } else {
                Grid().CurLineGroupKeyList.push_back(key);
            }
        }
        Grid().ResultSymbolEffectStart();
    }
    if (LineEffectDelay > 0.0f) {
        LineEffectDelay -= engine::Time::unscaledDeltaTime();
        return;
    }
    LineEffectDelay = LineEffectDelaySet;
    ISlotMachineStage& stage = ServiceSlot<ISlotMachineStage>::Get();
    if (!IsTopGameOverEffect) {
        IsTopGameOverEffect = true;
        stage.TopTipGameOver(TopTip_N.get(), SpinEventDataN);
    }
    Grid().ResultLineEffectIntial();
    if (IsLineGameOverEffect) {
        IsLineGameOverEffect = false;
        stage.LineTipGameOver(Grid().LineRewardTip_N.get());
    }
    ResultPresentationStep();
}

void SlotMachineController::ResultPresentationStep() {
    if (!SpinEventDataN) return;
    SpinEventData& spin = *SpinEventDataN;
    if (spin.IsGiftSymbolData && !spin.IsGiftSymbolEffect) {
        LineEffectDelay = LineEffectDelaySet * 1.6f;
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
    std::int32_t symbolId = 1;
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
        auto cells = Grid().GiftCells(r);
        for (auto it = cells.rbegin(); it != cells.rend(); ++it) {
            SymbolController& cell = ***it;
            if (cell.IsLineRewardEffect) continue;
            cell.IsLineRewardEffect = true;
            LineHighlight(cell, 1);
            if (cell.CurSymbolData) symbolId = cell.CurSymbolData->Id;
        }
    }
    if (Grid().CurSlotData && Grid().CurSlotData->SymbolDataGet_Id(symbolId)) {
        ServiceSlot<ISlotMachineStage>::Get().LineTipGroupLine(
            nullptr, "", SymbolSprite(symbolId), WinTipText::Gift(Bet, spin.GiftBonus), ReelGrid::SymbolIconScaleSet);
    }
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

void SlotMachineController::ResultLineScaterPayTip() {
    if (Grid().ScaterSymbolData) {
        if (const auto pay =
                SlotData::SymbolRewardDataGet_Count(Grid().ScaterSymbolData, Grid().RewardScaterDataCount)) {
            ServiceSlot<ISlotMachineStage>::Get().LineTipGroupLine(
                Grid().LineRewardTip_N.get(), std::to_string(pay->Count), SymbolSprite(Grid().ScaterSymbolData->Id),
                std::to_string(static_cast<std::int64_t>(pay->BonusAmount) * Bet), ReelGrid::SymbolIconScaleSet);
        }
    }
}

void SlotMachineController::ResultLineFreeSpinTrigger() {
    if (!SpinEventDataN) return;
    SpinEventData& spin = *SpinEventDataN;
    if (spin.IsFreeSpinData && !spin.IsFreeSpinEffect) {
        ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(ServiceSlot<ISlotMachineBundle>::Get().Sound("ScaterAu"),
                                                          1.0f);
        spin.IsFreeSpinEffect = true;
        StartCoroutine(ResultLineFreeSpin());
    }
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
