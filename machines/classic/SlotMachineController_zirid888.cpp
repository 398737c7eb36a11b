/*
 * Lets the player choose a free-spin type on a row of buttons and shows a wild multiplier badge
 * during free spins. OnFreeSpinStartStartTip restores the buttons, and the choice comes back as
 * FreeSpinType, counted from 1. OnFreeSpinStartEndTip then starts a coroutine that sets the spin
 * counts, moves the chosen button and only afterwards hands over to the base. The badge value is
 * taken from a presented win and lasts until the next spin starts.
 */
#include "machines/classic/SlotMachineController_zirid888.h"

#include "app/bus/Dispatcher.h"
#include "app/payloads/SpinEventData.h"
#include "app/scenes/ConfigSceneModel.h"
#include "machines/classic/ClassicFrame.h"
#include "machines/kit/reels/WildMultiplierGroups.h"
#include "platform/engine/objects/Transform.h"
#include "platform/tween/RectTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "slots/engine/data/ScatersData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotEvents.h"

SlotMachineController_zirid888::SlotMachineController_zirid888()
    : SlotMachineController(std::make_unique<OwnGrid>(*this)) {
    ClassicFrame::Apply(*this);
}

// Positions are looked up by button index, so the two lists must have the same length and not be
// empty.
bool SlotMachineController_zirid888::ButtonsListed() const {
    return !TypeSelectBtnsRect.empty() && TypeSelectBtnsRect.size() == TypeSelectBtnsPos.size();
}

void SlotMachineController_zirid888::SpinStartIntial() {
    SlotMachineController::SpinStartIntial();
    // The badge needs the old multiplier to leave, so the value is reset only after this call.
    WildMultiplierGroups::BadgeLeave(FreeSpinWildMultipliersAllGo.get(), FreeSpinWildMultipliersAllRect.get(),
                                     FreeSpinWildMultipliersAll);
    FreeSpinWildMultipliersAll = 1;
}

SlotMachineController_zirid888::EventResult SlotMachineController_zirid888::OnSvr_SpinResult(EventArg data) {
    SlotMachineController::OnSvr_SpinResult(std::move(data));
    // Runs after the base has handled the reply and works from the machine, as the event data has
    // been moved away.
    WildMultiplierGroups::KeyWaysWins(*this);
    return nullptr;
}

void SlotMachineController_zirid888::OwnGrid::ResultLineGroupEffectStart() {
    const auto shown = WildMultiplierGroups::Present(Machine(), 1, true);
    // The stored multiplier also marks the badge as shown. If the first presentation gives 3, a
    // later one giving 2 returns here and the badge stays at 3.
    if (!SpinEventDataN || !SpinEventDataN->IsFreeSpin || shown.Multiplier <= 1 ||
        Machine().FreeSpinWildMultipliersAll > 1)
        return;
    Machine().FreeSpinWildMultipliersAll = static_cast<std::int32_t>(shown.Multiplier);
    WildMultiplierGroups::BadgeShow(Machine().FreeSpinWildMultipliersAllGo.get(),
                                    Machine().FreeSpinWildMultipliersAllRect.get(),
                                    Machine().FreeSpinWildMultipliersAllTex.get(), shown.Multiplier);
}

SlotMachineController_zirid888::EventResult SlotMachineController_zirid888::OnFreeSpinStartStartTip(EventArg data) {
    SlotMachineController::OnFreeSpinStartStartTip(std::move(data));
    const float a = ConfigSceneModel::RatioScreenOriginal();
    if (FreeSpinStartStartTipIma && a > 0.0f) {
        // The larger of the ratio and its inverse is used, so the picture never shrinks: 0.8 and
        // 1.25 both give 1.25. The check above keeps zero out of the division.
        const float scale = a > 1.0f ? a : 1.0f / a;
        FreeSpinStartStartTipIma->transform()->SetLocalScale(engine::Vector3(scale, scale, scale));
        if (!FreeSpinStartStartTipIma->gameObject()->activeSelf())
            FreeSpinStartStartTipIma->gameObject()->SetActive(true);
    }
    if (!ButtonsListed()) return nullptr;
    for (std::size_t i = 0; i < TypeSelectBtnsRect.size(); ++i) {
        engine::RectTransform* button = TypeSelectBtnsRect[i].get();
        if (button == nullptr) continue;
        button->gameObject()->SetActive(true);
        // Tweens left from an earlier choice are stopped first; a running one would overwrite the
        // position and scale set below.
        tween::TweenManager::Kill(button->transform());
        button->anchoredPosition = TypeSelectBtnsPos[i];
        button->transform()->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    }
    return nullptr;
}

SlotMachineController_zirid888::EventResult SlotMachineController_zirid888::OnFreeSpinStartEndTip(EventArg) {
    // Returns at once; the base's own step runs at the end of the coroutine.
    StartCoroutine(OnFreeSpinStartEndProcess());
    return nullptr;
}

engine::Routine SlotMachineController_zirid888::OnFreeSpinStartEndProcess() {
    if (!SpinEventDataN) co_return;
    SpinEventData& spin = *SpinEventDataN;
    const std::int32_t t = spin.FreeSpinType;
    // A type counts as a new choice only while no type is in play. Its spins come from the slot
    // data, and without an entry there the counts stay as they are.
    if (t > 0 && spin.InFreeSpinType < 1) {
        if (const auto entry = Grid().CurSlotData ? Grid().CurSlotData->ScaterDataGet_Type(t) : nullptr) {
            spin.FreeSpinCount = spin.FreeSpinCountSum = entry->FreeSpinCount;
        }
        spin.InFreeSpinType = t;
        if (static_cast<std::size_t>(t) <= TypeSelectBtnsRect.size()) {
            if (FreeSpinStartStartTipIma) FreeSpinStartStartTipIma->gameObject()->SetActive(false);
            if (ButtonsListed()) {
                for (std::size_t i = 0; i < TypeSelectBtnsRect.size(); ++i) {
                    // Types start at 1 and indexes at 0: with three buttons and type 2, indexes 0
                    // and 2 are hidden and index 1 stays.
                    if (TypeSelectBtnsRect[i] && static_cast<std::int32_t>(i) + 1 != t)
                        TypeSelectBtnsRect[i]->gameObject()->SetActive(false);
                }
            }
            if (engine::RectTransform* chosen = TypeSelectBtnsRect[static_cast<std::size_t>(t - 1)].get()) {
                tween::TweenManager::Kill(chosen->transform());
                tween::AnchorPosTo(chosen, engine::Vector2(0.0f, 50.0f), ChoiceMoveSeconds)->SetUpdate(true);
                tween::ScaleTo(chosen->transform(), ChoiceScale, ChoiceMoveSeconds)->SetUpdate(true);
            }
            // Sent after the counts are set, so listeners can read the new values.
            Dispatcher::Dispatch(SlotEvents::SpinFreeCountRefresh);
            co_await engine::WaitForSecondsRealtime(ChoiceShow);
        }
    } else if (t > 0) {
        // With a type already in play, the request is cleared so that it is not asked for again.
        spin.FreeSpinType = 0;
    }
    // Free spins begin as the base begins them, the first free spin asking for the chosen type.
    const std::int32_t asked = spin.FreeSpinType;
    SlotMachineController::OnFreeSpinStartEndTip(SpinEventDataN);
    // Puts the requested type back whatever the base call did to it: 2 after a new choice of 2, or
    // 0 when a type was already in play.
    spin.FreeSpinType = asked;
}
