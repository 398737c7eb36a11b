/*
 * Carries a pick jackpot from the server's result to its payout: Take stores the tiers in the spin
 * record, Trigger starts the pick once, SelectStartProcess opens the bowl and the pick pop-up, and
 * the server's award then leads to the won pop-up. Every way out runs through EndPick, which
 * restarts the clock and gives the coins. In the shared spin record, IsGotJackpotResult means a
 * pick is pending and IsShownJackpotResult that its start has been made. The award waits in
 * svr_JackpotBonusEventData_N until the close, and prizeGivenUp_ shuts out an award that comes
 * after a lost connection.
 */
#include "machines/kit/jackpot/JackpotPickFlow.h"

#include <utility>

#include "app/log/Debugger.h"
#include "app/payloads/BottomOpEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "machines/kit/registry/TipPlacing.h"
#include "net/AwaitedPush.h"
#include "net/MachineFeatureReplies.h"
#include "net/NetEvents.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/bundle/ABSlotSound.h"
#include "slots/engine/SlotMachineController.h"
#include "ui/UiEvents.h"
#include "ui/audio/AudioManager.h"

namespace {

void BottomBarEnabled(bool enable) {
    auto data = std::make_shared<BottomOpEventData>();
    data->IsEnable = enable;
    Dispatcher::Dispatch(UiEvents::BottomOpEnable, data);
}

}  // namespace

// The start event's name is read from FlowParts here, so FlowParts has to be filled in before
// Bind.
MachineSession::Rows JackpotPickFlow::Handlers() {
    using H = Dispatcher::DispatchEventHandler;
    return {
        {UiEvents::SpinEnd, H(this, &JackpotPickFlow::OnSpinEnd)},
        {FlowParts.SelectStartEvent, H(this, &JackpotPickFlow::OnSelectStart)},
        {NetEvents::Svr_JackpotBonusCollect, H(this, &JackpotPickFlow::OnJackpotBonusCollect)},
        {JackpotWonPopup::ClosedEvent, H(this, &JackpotPickFlow::OnTipJackpotClosed)},
        {NetEvents::LoadingLoginLost, H(this, &JackpotPickFlow::OnLoginLost)},
    };
}

SlotMachineController* JackpotPickFlow::Machine() const {
    return dynamic_cast<SlotMachineController*>(FlowParts.Owner);
}

MachineSession& JackpotPickFlow::Seat() const { return SeatOf(Machine()); }

// A flow without a machine counts as bound too, so giving it an owner later takes effect only
// after Unbind and a new Bind.
void JackpotPickFlow::Bind() {
    if (bound_) return;
    // Remembered so that Unbind drops the handlers from the machine that took them, even if
    // FlowParts.Owner has changed since.
    bound_ = true;
    // The flow is one of its machine's parts: its handlers go into the machine's seat.
    seat_ = Machine();
    if (seat_ != nullptr) {
        seat_->TakeEvents(Handlers());
    } else {
        AppUtilities::Debugger::Warn("jackpot pick: the flow has no machine; it hears no event");
    }
}

void JackpotPickFlow::Unbind() {
    if (!bound_) return;
    bound_ = false;
    if (seat_ != nullptr) seat_->Session().Drop(this);
    seat_ = nullptr;
    // Ends a wait still open; otherwise the watchdog would go on waiting for a prize this flow can
    // no longer hear.
    PrizeAwaited(false);
}

// Keeps each Begin paired with one End: a call that changes nothing returns, so callers may pass
// false without knowing whether a wait is open.
void JackpotPickFlow::PrizeAwaited(bool awaited) {
    if (awaitingPrize_ == awaited) return;
    awaitingPrize_ = awaited;
    if (awaited) {
        AwaitedPush::Begin(AwaitedPush::JackpotPickPrize);
    } else {
        AwaitedPush::End(AwaitedPush::JackpotPickPrize);
    }
}

// Called when the pick pop-up has revealed everything. An award that came in earlier needs no
// wait, and a pick already ended must not start one.
void JackpotPickFlow::AwaitPrize() {
    if (svr_JackpotBonusEventData_N || !IsPending()) return;
    PrizeAwaited(true);
}

bool JackpotPickFlow::IsPending() const { return FlowParts.SpinRecord && FlowParts.SpinRecord->IsGotJackpotResult; }

// Returns false only without a spin record, so a caller that gets true may use the record
// unchecked, as Resume does.
bool JackpotPickFlow::Take(const std::vector<std::int32_t>& types, const std::vector<std::int32_t>& selected) {
    const auto& spin = FlowParts.SpinRecord;
    if (!spin) return false;
    // The lists must be copied before the resets below: they may belong to the very result that a
    // reset destroys.
    spin->JackpotResultTypes = types;
    spin->JackpotResultSelected = selected;
    spin->IsGotJackpotResult = true;
    spin->IsShownJackpotResult = false;
    // A new pick may be paid again, even if the one before it was given up.
    prizeGivenUp_ = false;
    const MachineSession& seat = Seat();
    if (const auto& room = seat.Room()) {
        // Both stored copies are cleared so that a later Resume or a second reading of the stored
        // reply does not start the same pick again.
        room->deduzeze_jackpot_result.reset();
        room->jackpot_select_result.reset();
    }
    if (const auto& stored = seat.StoredSpin(); stored && stored->SpinResp_N) {
        stored->SpinResp_N->deduzeze_jackpot_result.reset();
        stored->SpinResp_N->jackpot_select_result.reset();
    }
    return true;
}

bool JackpotPickFlow::GetJackpotResult(const std::shared_ptr<ProtoMessage::DeduzezeJackpotResult>& result) {
    return result && Take(result->types, result->selected);
}

bool JackpotPickFlow::GetJackpotResult(const std::shared_ptr<ProtoMessage::JackpotSelectResult>& result) {
    return result && Take(result->types, result->selected);
}

bool JackpotPickFlow::FromSpin(const std::shared_ptr<ProtoMessage::DeduzezeJackpotResult>& result) {
    if (!GetJackpotResult(result)) return false;
    // Set only for a pick that came with a spin, not for one resumed from the room; JackPotUpdate
    // tells the two apart by it.
    IsLineEffectJackpot = true;
    return true;
}

// FlowParts.Source decides which of the reply's two results is read; the other is ignored even
// when present.
bool JackpotPickFlow::FromSpinReply(const ProtoMessage::SpinResp& reply) {
    if (FlowParts.Source == PickSource::Deduzeze) return FromSpin(reply.deduzeze_jackpot_result);
    if (!GetJackpotResult(reply.jackpot_select_result)) return false;
    IsLineEffectJackpot = true;
    return true;
}

// Needs a spin record; both callers check for it.
void JackpotPickFlow::Trigger() {
    auto& spin = *FlowParts.SpinRecord;
    if (!spin.IsGotJackpotResult || spin.IsShownJackpotResult || FlowParts.Owner == nullptr) return;
    if (ABSlotSound* sounds = Seat().Sounds()) AudioManager::PlayOnShoot(sounds->JackpotAu);
    // Set before the routine starts, so the next tick or line effect finds the pick already shown
    // and starts no second one.
    spin.IsShownJackpotResult = true;
    FlowParts.Owner->StartCoroutine(ResultLineJackpot());
}

void JackpotPickFlow::ResultLineJackpotEffect() {
    if (FlowParts.SpinRecord) Trigger();
}

// Holds the pick back while the reels spin and until a gift symbol's effect is complete; the pick
// stays pending meanwhile, so a later call starts it.
void JackpotPickFlow::JackPotUpdate() {
    const auto& spin = FlowParts.SpinRecord;
    if (!spin || spin->IsSpinning) return;
    if (spin->IsGiftSymbolData && !spin->IsGiftSymbolEffectComplete) return;
    // Such a pick is left to ResultLineJackpotEffect, which starts it without this check.
    if (FlowParts.StartsAtJackpotTick && IsLineEffectJackpot) return;
    Trigger();
}

engine::Routine JackpotPickFlow::ResultLineJackpot() {
    // The two settings multiply: a delay of 2 with a scale of 0.5 waits 1 second of real time.
    co_await engine::WaitForSecondsRealtime(FlowParts.LineEffectDelaySet * FlowParts.StartDelayScale);
    Dispatcher::Dispatch(FlowParts.SelectStartEvent, FlowParts.SpinRecord);
}

void JackpotPickFlow::Resume() {
    const auto& room = Seat().Room();
    if (!room) return;
    const bool taken = FlowParts.Source == PickSource::Deduzeze ? GetJackpotResult(room->deduzeze_jackpot_result)
                                                                : GetJackpotResult(room->jackpot_select_result);
    if (!taken) return;
    // The bowl's closing and opening are left out for a resumed pick.
    if (FlowParts.Bowl != nullptr) FlowParts.Bowl->IsNoBowOpenEffect = true;
    FlowParts.SpinRecord->IsGotJackpotResult = true;
    // Take has just cleared this flag. The start is dispatched directly below, so it is set again
    // to keep Trigger from starting the pick a second time.
    FlowParts.SpinRecord->IsShownJackpotResult = true;
    Dispatcher::Dispatch(FlowParts.SelectStartEvent, FlowParts.SpinRecord);
}

std::shared_ptr<IEventData> JackpotPickFlow::OnSpinEnd(std::shared_ptr<IEventData>) {
    if (IsPending()) BottomBarEnabled(false);
    return nullptr;
}

std::shared_ptr<IEventData> JackpotPickFlow::OnSelectStart(std::shared_ptr<IEventData>) {
    if (FlowParts.Owner != nullptr && FlowParts.SpinRecord) FlowParts.Owner->StartCoroutine(SelectStartProcess());
    return nullptr;
}

engine::Routine JackpotPickFlow::SelectStartProcess() {
    // The routine holds its own share of the record, so it stays valid through the waits.
    const auto spin = FlowParts.SpinRecord;
    const auto resumedFreeSpins = [this] {
        const auto& room = Seat().Room();
        return room && room->already_free_spin_number > 0;
    };
    // The room is looked up anew on each round; the pick waits until the record's continue flag
    // clears or the room's number is no longer above 0.
    while (FlowParts.WaitForResumedFreeSpins && spin->IsFreeSpinContinue && resumedFreeSpins())
        co_await engine::WaitForSecondsRealtime(ResumeCheckEvery);
    if (FlowParts.Bowl != nullptr) co_await FlowParts.Bowl->OpenForPick();
    if (auto* pick = FlowParts.Pick.get()) {
        TipPlacing::Front(pick->gameObject(), FlowParts.FrontContainer.get());
        // Set before Show, so the callback is in place whenever the last reveal happens.
        pick->AllRevealed = [this] { AwaitPrize(); };
        pick->Show(spin);
    }
    // The bowl empties after this wait even when there is no pick pop-up, so the next count starts
    // from 0.
    co_await engine::WaitForSecondsRealtime(JackpotBowlMeter::ResetSeconds);
    if (FlowParts.Bowl != nullptr) FlowParts.Bowl->Reset();
}

std::shared_ptr<IEventData> JackpotPickFlow::OnJackpotBonusCollect(std::shared_ptr<IEventData> data) {
    if (prizeGivenUp_) {
        AppUtilities::Debugger::Warn(
            "JackpotPickFlow: a pick's prize came after its wait ran out; the balance is the server's at the next "
            "login, so it is not shown");
        return nullptr;
    }
    auto award = std::dynamic_pointer_cast<Svr_JackpotBonusEventData>(data);
    // Kept at once: the last pick's answer, which may come in the same batch, finds the award in.
    svr_JackpotBonusEventData_N = award;
    // The wait ends when the award arrives, not when its pop-up closes, so the time the player
    // looks at the pop-up does not count against it.
    PrizeAwaited(false);
    if (FlowParts.Owner != nullptr) FlowParts.Owner->StartCoroutine(DelayShowJackpotEnd(std::move(award)));
    return nullptr;
}

std::shared_ptr<IEventData> JackpotPickFlow::OnLoginLost(std::shared_ptr<IEventData>) {
    // Whatever the pick waits on (a pick's answer, the prize, the won pop-up's clock) is given up: the machine
    // screen closes with the lost connection, and the new login's room reply resumes a pick the server still
    // holds, or holds none once the server has paid it (its balance then has the prize, once).
    if (!IsPending()) return nullptr;
    PrizeAwaited(false);
    // Set before EndPick so that a DelayShowJackpotEnd still in its wait stops when it wakes.
    // EndPick gets no award, so no coins are shown, and it clears the pending flag, so a second
    // lost-login event returns at the check above.
    prizeGivenUp_ = true;
    svr_JackpotBonusEventData_N.reset();
    AppUtilities::Debugger::Warn(
        "JackpotPickFlow: the connection was lost during the pick; the pick ends here, and the new login brings "
        "the server's balance and any pick it still holds");
    EndPick(nullptr);
    return nullptr;
}

engine::Routine JackpotPickFlow::DelayShowJackpotEnd(std::shared_ptr<Svr_JackpotBonusEventData> award) {
    svr_JackpotBonusEventData_N = award;
    co_await engine::WaitForSecondsRealtime(FlowParts.AwardSeconds);
    // The connection may have been lost during the wait and the pick closed already; going on
    // would stop the clock again and open a pop-up for a pick that has ended.
    if (prizeGivenUp_) co_return;
    // Stays stopped until EndPick sets it back to 1, so each path from here has to reach EndPick.
    engine::Time::SetTimeScale(0.0f);
    auto* won = FlowParts.Won.get();
    if (won != nullptr) TipPlacing::Front(won->gameObject(), FlowParts.FrontContainer.get());
    const auto& types = FlowParts.SpinRecord ? FlowParts.SpinRecord->JackpotResultTypes : std::nullopt;
    if (won == nullptr || !types || types->empty()) {
        // No tier to show it under: the award is credited and the pick closes at once, so that nothing waits on a
        // pop-up that never opens.
        AppUtilities::Debugger::Warn("JackpotPickFlow: a jackpot award came while the spin lists no pick tiers; "
                                     "its coins are credited without the won pop-up");
        EndPick(std::exchange(svr_JackpotBonusEventData_N, nullptr));
        co_return;
    }
    // The last listed type is the tier shown: for types 2, 1, 3 it is 3.
    won->Type = types->back();
    const auto update = award ? award->Svr_ChipsUpdateEventData_N : nullptr;
    // An award without a coin update still shows the pop-up, with the value 0.
    won->Value = update && update->UpdateChipsResp_N ? update->UpdateChipsResp_N->changeChips : 0;
    won->OnShow();
    AudioManager::PlayOnShoot(FlowParts.JackpotShowEndClip);
}

// Runs for a closed won pop-up, an award without a tier and a lost connection. Pop-ups, award and
// spin record may each be absent; the clock is restarted in any case.
void JackpotPickFlow::EndPick(const std::shared_ptr<Svr_JackpotBonusEventData>& award) {
    engine::Time::SetTimeScale(1.0f);
    const auto& spin = FlowParts.SpinRecord;
    if (spin) spin->IsGotJackpotResult = false;
    if (auto* pick = FlowParts.Pick.get()) {
        pick->ShowEnd();
        TipPlacing::Park(pick->gameObject(), FlowParts.TipContainer.get());
    }
    if (auto* won = FlowParts.Won.get()) TipPlacing::Park(won->gameObject(), FlowParts.TipContainer.get());
    if (award && award->Svr_ChipsUpdateEventData_N && award->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N) {
        Seat().ShowCoins(award->Svr_ChipsUpdateEventData_N);
        MachineFeatureReplies::CarryToStoredSpin(Seat().StoredSpin().get(),
                                                 *award->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N);
    }
    // In free spins the bar is not turned on here.
    if (!spin || !spin->IsFreeSpin) BottomBarEnabled(true);
}

// Taking the award out of the member leaves it empty, so a repeated close event only tidies up and
// hands over no coins.
std::shared_ptr<IEventData> JackpotPickFlow::OnTipJackpotClosed(std::shared_ptr<IEventData>) {
    // The award reaches the coin displays once, whatever closes after it.
    EndPick(std::exchange(svr_JackpotBonusEventData_N, nullptr));
    return nullptr;
}
