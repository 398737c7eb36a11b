/*
 * Runs features one after another through a start dialog, with the ones still to come held as a
 * queue in the spin record. A trigger outside free spins opens the dialog after a delay, while a
 * trigger inside them only adds to the queue. Once the running spins are used up, FreeSpinUpdate
 * opens the dialog for the next entry, and OnFreeSpinStartEndTip takes that entry off and starts
 * its spins or closes a dice game. The counter mirrors the queue's length, so each change made to
 * the queue here is followed by CounterRefresh. Apart from that, the reply's multiplier is kept
 * for one spin and shown on a badge.
 */
#include "machines/classic/SlotMachineController_ridur88.h"

#include <string>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/BottomOpEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "machines/classic/ClassicFrame.h"
#include "machines/classic/TipFreeSpinStartStart_ridur88.h"
#include "machines/kit/registry/ChildParts.h"
#include "machines/kit/series/QueuedRetriggers.h"
#include "machines/kit/reels/WildMultiplierGroups.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/data/SaturatingSum.h"
#include "slots/engine/SlotEvents.h"
#include "slots/scene/GamePlayControllers.h"
#include "ui/UiEvents.h"
#include "ui/audio/MusicManager.h"

SlotMachineController_ridur88::SlotMachineController_ridur88()
    : SlotMachineController(std::make_unique<OwnGrid>(*this)) {
    ClassicFrame::Apply(*this);
}

// Switches the named child of each background off before the base sets the background; an absent
// background or child is skipped.
void SlotMachineController_ridur88::BgEffectSet(std::int32_t Type) {
    if (BgEffectContainer) {
        for (const auto& [effect, child] :
             {std::pair{NormalBgEffect.get(), "baitian"}, std::pair{FreeSpinBgEffect.get(), "wanshang"}}) {
            if (effect == nullptr) continue;
            if (engine::Transform* found = effect->transform()->Find(child)) found->gameObject()->SetActive(false);
        }
    }
    SlotMachineController::BgEffectSet(Type);
}

void SlotMachineController_ridur88::SlotMachineIntial() {
    // The dialog is adopted and linked before anything can open it: ResumeFeatures, at the end of
    // this method, may already send the event for it.
    ChildParts::AdoptStartDialog<TipFreeSpinStartStart_ridur88>(*this);
    if (auto* dialog =
            FreeSpinStartStartTip ? FreeSpinStartStartTip->GetComponent<TipFreeSpinStartStart_ridur88>() : nullptr)
        dialog->LinkMachine(*this);
    SlotMachineController::SlotMachineIntial();
    const auto& room = Session().Room();
    // The room's index is checked against the list, and the entry itself may be null; in either
    // case the bet stays as the base set it. A valid bet goes to both the machine and the spin
    // record, so the two agree.
    if (room && room->bet_config && room->bet_index >= 0 &&
        static_cast<std::size_t>(room->bet_index) < room->bet_config->bet_option.size() &&
        room->bet_config->bet_option[static_cast<std::size_t>(room->bet_index)]) {
        const std::int64_t bet = room->bet_config->bet_option[static_cast<std::size_t>(room->bet_index)]->bet;
        Bet = bet;
        if (SpinEventDataN) SpinEventDataN->Bet = bet;
    }
    // ResumeFeatures returns early when nothing is pending, so the counter has to be zeroed and
    // hidden before it is called.
    SpinFeatureCount = 0;
    if (SpinFeatureCountRect) {
        SpinFeatureCountRect->gameObject()->SetActive(false);
        // Dividing by the scale ratio offsets the scaling of the middle part: at a ratio of 1.25,
        // 570 becomes 456. The y position is kept.
        SpinFeatureCountRect->anchoredPosition =
            engine::Vector2(CounterX / GamePlayControllers::MiddleScaleRatio, SpinFeatureCountRect->anchoredPosition.y);
    }
    if (SpinFeatureCountContainerRect) SpinFeatureCountContainerRect->gameObject()->SetActive(false);
    if (SpinFeatureCountTex) SpinFeatureCountTex->text = std::to_string(SpinFeatureCount);
    ResumeFeatures();
}

void SlotMachineController_ridur88::ResumeFeatures() {
    const auto& room = Session().Room();
    if (!room || !SpinEventDataN) return;
    const bool left = room->left_free_spin_number > 0;
    const bool dice = room->feature_mode == DiceGameType;
    // Three things can be pending: spins left, a dice game, or queued features. With spins left,
    // only the queue and its counter are restored below.
    if (!left && !dice && room->forest_free_game_types.empty()) return;
    SpinEventData& spin = *SpinEventDataN;
    if (!left) {
        // The base resumes free spins left only; a pending dice game or queued feature resumes the same way.
        auto bottom = std::make_shared<BottomOpEventData>();
        bottom->IsEnable = false;
        Dispatcher::Dispatch(UiEvents::BottomOpEnable, bottom);
        auto bet = std::make_shared<BetEventData>();
        const std::size_t steps = room->bet_config ? room->bet_config->bet_option.size() : 0;
        // An index outside the bet list falls back to the first bet.
        bet->BetIndex = room->bet_index >= 0 && static_cast<std::size_t>(room->bet_index) < steps ? room->bet_index : 0;
        bet->Line = room->line;
        Dispatcher::Dispatch(SlotEvents::BetSet, bet);
        spin.IsSpinning = false;
        spin.IsSpinningEnd = true;
        // The record is made to look like a feature in progress with no spins left.
        // OnFreeSpinStartEndTip reads IsFreeSpinContinue as "resumed" and then neither adds spins
        // nor takes an entry off the queue.
        spin.IsFreeSpinContinue = spin.IsFreeSpinEver = spin.IsFreeSpin = true;
        spin.IsFreeSpinNew = false;
        spin.FreeSpinCount = 0;
        spin.FreeSpinCountSum = room->already_free_spin_number;
        spin.InFreeSpinType = spin.FreeSpinType = room->feature_mode;
        spin.FreeSpinCountAdd = 0;
        spin.FreeSpinAmountSum = room->win_sum + room->origin_win_sum;
        Dispatcher::Dispatch(SlotEvents::SpinFreeStartStartTip, SpinEventDataN);
    }
    Queue() = room->forest_free_game_types;
    // With no spins left and no dice game, the dialog was opened for the first queued feature, so
    // that entry is removed here: two entries become one and the counter shows 1. In the other
    // cases the whole queue is still to come.
    if (!left && !dice && !Queue().empty()) Queue().erase(Queue().begin());
    CounterRefresh();
}

// Returns a reference into the record, so callers change the queue in place; each of them checks
// SpinEventDataN first.
std::vector<std::int32_t>& SlotMachineController_ridur88::Queue() {
    auto& queue = SpinEventDataN->FreeGameTypes;
    if (!queue) queue.emplace();
    return *queue;
}

void SlotMachineController_ridur88::CounterRefresh() {
    SpinFeatureCount = SpinEventDataN ? static_cast<std::int32_t>(Queue().size()) : 0;
    const bool shown = SpinFeatureCount >= 1;
    if (SpinFeatureCountRect) SpinFeatureCountRect->gameObject()->SetActive(shown);
    if (SpinFeatureCountContainerRect) SpinFeatureCountContainerRect->gameObject()->SetActive(shown);
    if (SpinFeatureCountTex) SpinFeatureCountTex->text = std::to_string(SpinFeatureCount);
}

void SlotMachineController_ridur88::SpinStartIntial() {
    SlotMachineController::SpinStartIntial();
    // The badge leaves with the multiplier it was showing, so the reset to 1 must come after this
    // call.
    WildMultiplierGroups::BadgeLeave(SpinWildMultipliersAllGo.get(), SpinWildMultipliersAllRect.get(),
                                     SpinWildMultipliersAll);
    SpinWildMultipliersAll = 1;
    SpinWildMultipliersAll_Show = false;
}

SlotMachineController_ridur88::EventResult SlotMachineController_ridur88::OnSvr_SpinResult(EventArg data) {
    SlotMachineController::OnSvr_SpinResult(data);
    // Starting from 1 keeps the last spin's multiplier from surviving a reply without one. Only
    // the first entry counts, and only above zero: entries of 3 and 5 give 3.
    SpinWildMultipliersAll = 1;
    const auto& stored = SpinReplyOf(data);
    if (stored && stored->SpinResp_N && !stored->SpinResp_N->wild_multipliers.empty()) {
        const auto& first = stored->SpinResp_N->wild_multipliers.front();
        if (first && first->multiplier > 0) SpinWildMultipliersAll = static_cast<std::int32_t>(first->multiplier);
    }
    return nullptr;
}

void SlotMachineController_ridur88::SpinStopUpdate() {
    if (!ClassicFrame::StopUpdateEnds(*this)) return;
    // A spin with free-spin data while free spins are not yet running is the trigger spin; spins
    // within free spins and respins are left out.
    const SpinEventData& spin = *SpinEventDataN;
    // The base leaves a trigger spin's coins for the end of its free spins; this machine shows them at once.
    if (spin.IsFreeSpinData && !spin.IsFreeSpin && !spin.IsReSpinData && !spin.IsReSpin)
        ClassicFrame::SpinCoinsShow(*this);
}

void SlotMachineController_ridur88::OwnGrid::ResultLineGroupEffectStart() {
    // The groups are presented on every call, but the badge needs a presented group and a
    // multiplier above 1. SpinWildMultipliersAll_Show limits it to once per spin, until
    // SpinStartIntial clears the flag.
    const auto shown = WildMultiplierGroups::Present(Machine(), Machine().SpinWildMultipliersAll, false);
    if (!shown.Presented || Machine().SpinWildMultipliersAll <= 1 || Machine().SpinWildMultipliersAll_Show ||
        !Machine().SpinWildMultipliersAllGo)
        return;
    Machine().SpinWildMultipliersAll_Show = true;
    WildMultiplierGroups::BadgeShow(Machine().SpinWildMultipliersAllGo.get(),
                                    Machine().SpinWildMultipliersAllRect.get(),
                                    Machine().SpinWildMultipliersAllTex.get(), Machine().SpinWildMultipliersAll);
}

SlotMachineController_ridur88::EventResult SlotMachineController_ridur88::OnFreeSpinStart(EventArg) {
    if (!SpinEventDataN) return nullptr;
    SpinEventData& spin = *SpinEventDataN;
    if (!spin.IsFreeSpin) {
        QueuedRetriggers::Open(spin, 0);
        StartCoroutine(OnFreeSpinStartStartTipProcess());
        return nullptr;
    }
    // The retrigger's award belongs to the queued feature, whose spins its choice gives: none is left pending
    // for the start of that feature to add.
    QueuedRetriggers::Retrigger(spin);
    // The entry's value is not read in this class, which uses only the number of entries.
    Queue().push_back(0);
    CounterRefresh();
    return nullptr;
}

engine::Routine SlotMachineController_ridur88::OnFreeSpinStartStartTipProcess() {
    // The wait is in real time, so a changed time scale does not alter the pause before the
    // dialog.
    co_await engine::WaitForSecondsRealtime(DialogDelay);
    Dispatcher::Dispatch(SlotEvents::SpinFreeStartStartTip, SpinEventDataN);
}

bool SlotMachineController_ridur88::ShowFreeSpinStart() {
    auto* dialog =
        FreeSpinStartStartTip ? FreeSpinStartStartTip->GetComponent<TipFreeSpinStartStart_ridur88>() : nullptr;
    // False means that nothing was shown, because the dialog object or its component is absent.
    if (dialog == nullptr) return false;
    dialog->Show(SpinEventDataN);
    if (FreeSpinStartStartClip) ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(FreeSpinStartStartClip, 1.0f);
    return true;
}

SlotMachineController_ridur88::EventResult SlotMachineController_ridur88::OnFreeSpinStartStartTip(EventArg data) {
    // The base goes first so that its own step cannot replace the music chosen below.
    SlotMachineController::OnFreeSpinStartStartTip(std::move(data));
    if (MusicManager* music = Session().Music(); music != nullptr && tipFreeSpinStartStart_ridur88_bgclip)
        music->ChangeMusic(tipFreeSpinStartStart_ridur88_bgclip);
    return nullptr;
}

SlotMachineController_ridur88::EventResult SlotMachineController_ridur88::OnFreeSpinStartEndTip(EventArg data) {
    if (!SpinEventDataN) return nullptr;
    SpinEventData& spin = *SpinEventDataN;
    // Both values are read before the base call, so the branches below follow what the dialog
    // left, whatever that call does to the record.
    const std::int32_t type = spin.FreeSpinType;
    const bool resumed = spin.IsFreeSpinContinue;
    ClassicFrame::WithoutReSpinResume(*this, [&] { SlotMachineController::OnFreeSpinStartEndTip(data); });
    if (type == DiceGameType) {
        // A dice game gives no free spins, so its type and counts are cleared. If it came from the
        // queue, its entry goes too: with two entries one remains, and the dialog opens again for
        // it.
        spin.FreeSpinType = spin.FreeSpinCountAdd = spin.InFreeSpinType = spin.FreeSpinCount = 0;
        if (!resumed && !Queue().empty()) Queue().erase(Queue().begin());
        CounterRefresh();
        if (!Queue().empty()) {
            // Clearing IsFreeSpinContinue makes the next feature count as new, so its own entry is
            // removed when its dialog ends. IsFreeSpinEndStartTip keeps FreeSpinUpdate from
            // opening a second dialog during the delay.
            spin.IsFreeSpinContinue = false;
            spin.IsFreeSpinEffectComplete = false;
            spin.IsFreeSpinData = true;
            IsFreeSpinEndStartTip = true;
            StartCoroutine(OnFreeSpinStartStartTipProcess());
        } else {
            EndFeatureMode();
        }
        return nullptr;
    }
    spin.FreeSpinType = 0;
    if (!resumed) {
        // The spins won in the dialog wait in FreeSpinCountAdd and go to both totals: with 0 left,
        // 10 won so far and 8 to add, 8 are left and 18 won. Zeroing the field afterwards prevents
        // adding them twice.
        spin.FreeSpinCount = SaturatingSum::Add(spin.FreeSpinCount, spin.FreeSpinCountAdd, "free spins left");
        spin.FreeSpinCountSum = SaturatingSum::Add(spin.FreeSpinCountSum, spin.FreeSpinCountAdd, "free spins won");
        spin.FreeSpinCountAdd = 0;
        if (!Queue().empty()) Queue().erase(Queue().begin());
    }
    CounterRefresh();
    return nullptr;
}

void SlotMachineController_ridur88::EndFeatureMode() {
    SpinEventData& spin = *SpinEventDataN;
    engine::Time::SetTimeScale(1.0f);
    // The record is cleared before the event below carries it out, so listeners find the feature
    // over, with no spins and no amount.
    spin.IsFreeSpinNew = spin.IsFreeSpin = spin.IsFreeSpinning = spin.IsFreeSpinContinue = spin.IsFreeSpinData = false;
    spin.FreeSpinCount = spin.FreeSpinCountSum = 0;
    spin.FreeSpinAmountSum = 0;
    spin.IsFreeSpinEffectComplete = true;
    IsFreeSpinEndStartTip = false;
    Dispatcher::Dispatch(SlotEvents::SpinFreeEndBackToGame, SpinEventDataN);
    SwitchLook(false);
}

void SlotMachineController_ridur88::FreeSpinUpdate() {
    if (!SpinEventDataN || FreeSpinHolds.Holds()) return;
    SpinEventData& spin = *SpinEventDataN;
    const bool running = !spin.IsReSpinning && !spin.IsReSpin && spin.IsFreeSpinning && spin.IsFreeSpin;
    // The next feature waits until the spins are used up and the last win has been presented. With
    // an empty queue the base handles the end of the free spins.
    if (running && spin.FreeSpinCount <= 0 && !IsFreeSpinEndStartTip &&
        ServiceSlot<ISlotMachineStage>::Get().IsWinEffectComplete() && !Queue().empty()) {
        // Set before the coroutine starts, since a later update during the delay would otherwise
        // pass the same test and open the dialog again.
        IsFreeSpinEndStartTip = true;
        spin.IsFreeSpinData = true;
        StartCoroutine(OnFreeSpinStartStartTipProcess());
        return;
    }
    SlotMachineController::FreeSpinUpdate();
}
