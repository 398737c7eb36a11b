/*
 * Carries a jackpot win from the spin's end to the closing of its pop-up. SpinEnd marks the spin
 * and begins waiting for the award push; Award, or Won for a result the machine found itself, ends
 * that wait and starts DelayShow, which leads to Show. Closed pays out the front award and either
 * schedules the next pop-up or calls End. The due_ flag spans this whole chain, so at most one
 * chain runs at a time, and RecordHeld follows changes of the spin's jackpot flag to keep the
 * host's held-back coins current.
 */
#include "machines/kit/jackpot/JackpotAwardSequence.h"

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/BottomOpEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_JackpotBonusEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/registry/TipPlacing.h"
#include "net/AwaitedPush.h"
#include "net/NetEvents.h"
#include "platform/engine/time/Time.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/SlotMachineController.h"
#include "slots/scene/tips/TipJackpotGot.h"
#include "ui/UiEvents.h"

namespace {

void BarEnabled(bool enable) {
    auto bottom = std::make_shared<BottomOpEventData>();
    bottom->IsEnable = enable;
    Dispatcher::Dispatch(UiEvents::BottomOpEnable, bottom);
}

bool HasResults(const SpinEventData& spin) { return spin.JackpotResultList && !spin.JackpotResultList->empty(); }

}  // namespace

void JackpotAwardSequence::SpinStart() {
    // Drops awards left from the last spin, but won_ and due_ stay, so a pop-up already scheduled
    // still comes.
    awards_.clear();
    AwardArrived();
    RecordHeld();
}

// Writes the coins the screen does not show yet, taken from the spin's record or from the last
// award's coin change. Without the spin's jackpot flag it writes 0, so callers change the flag
// first.
void JackpotAwardSequence::RecordHeld() {
    SpinEventData* spin = Spin ? Spin() : nullptr;
    if (Host == nullptr || setup_.ShownLater == HeldCoins::None) return;
    std::int64_t coins = 0;
    if (spin != nullptr && spin->IsGotJackpotResult) {
        if (setup_.ShownLater == HeldCoins::Results) {
            coins = MachineRegistry::RoundCheckCapture::JackpotCoins(Host->SpinRecord());
        } else if (lastAward_ && lastAward_->Svr_ChipsUpdateEventData_N &&
                   lastAward_->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N) {
            coins = lastAward_->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->changeChips;
        }
    }
    Host->Recorded.CoinsShownLater = coins;
}

void JackpotAwardSequence::SpinEnd() {
    SpinEventData* spin = Spin ? Spin() : nullptr;
    if (spin == nullptr) return;
    if (HasResults(*spin)) {
        spin->IsGotJackpotResult = true;
        if (setup_.SoundAtSpinEnd && PlaySound) PlaySound();
        // The award's coin update is still to come: the reply watchdog bounds the wait for it.
        if (awards_.empty() && !awaiting_) {
            // Pairs each Begin with one End. An award that came before the spin's end is already
            // in awards_, and then no wait is begun.
            awaiting_ = true;
            AwaitedPush::Begin(AwaitedPush::JackpotAward);
        }
    }
    RecordHeld();
    if (spin->IsGotJackpotResult) BarEnabled(false);
}

void JackpotAwardSequence::AwardArrived() {
    // Makes repeated calls harmless to the pairing: the start, an award, a win and the end may all
    // call this, and one of them ends the wait.
    if (!awaiting_) return;
    awaiting_ = false;
    AwaitedPush::End(AwaitedPush::JackpotAward);
}

void JackpotAwardSequence::Award(const std::shared_ptr<Svr_JackpotBonusEventData>& award) {
    // Stored before the checks, so RecordHeld works from this award even when there is no spin to
    // show it for.
    lastAward_ = award;
    SpinEventData* spin = Spin ? Spin() : nullptr;
    if (!award || spin == nullptr) {
        RecordHeld();
        return;
    }
    AwardArrived();
    // Without a queue just the newest award is kept, and Closed pays that one.
    if (!setup_.QueueAwards) awards_.clear();
    awards_.push_back(award);
    spin->IsGotJackpotResult = true;
    RecordHeld();
    // One pop-up at a time: a later award shows after the one due now has closed.
    if (due_ || Host == nullptr) return;
    // Stays set until End, through all queued pop-ups. An award that arrives meanwhile joins the
    // list without starting a second routine.
    due_ = true;
    Host->StartCoroutine(DelayShow(spin->SpinResultWin >= 1 ? setup_.WonDelay : setup_.PlainDelay));
}

void JackpotAwardSequence::Won(const std::shared_ptr<ProtoMessage::JackpotResult>& result) {
    SpinEventData* spin = Spin ? Spin() : nullptr;
    if (!result || spin == nullptr) return;
    // The machine's own finding is what its screen shows: no award is awaited for it.
    AwardArrived();
    won_ = result;
    spin->IsGotJackpotResult = true;
    RecordHeld();
    if (due_ || Host == nullptr) return;
    due_ = true;
    Host->StartCoroutine(DelayShow(spin->SpinResultWin >= 1 ? setup_.WonDelay : setup_.PlainDelay));
}

bool JackpotAwardSequence::Ready() const {
    if (ReadyToShow) return ReadyToShow();
    SpinEventData* spin = Spin ? Spin() : nullptr;
    return spin == nullptr || spin->IsSpinningEnd;
}

engine::Routine JackpotAwardSequence::DelayShow(float delay) {
    if (setup_.FirstWaitSeconds > 0.0f) co_await engine::WaitForSecondsRealtime(setup_.FirstWaitSeconds);
    // This form waits one recheck even after a look that succeeds. If the reels already stand, it
    // takes StopRecheckSeconds plus the delay, while the other form takes the delay alone.
    if (setup_.LookThenWait) {
        for (bool ready = false; !ready;) {
            ready = Ready();
            co_await engine::WaitForSecondsRealtime(setup_.StopRecheckSeconds);
        }
    } else {
        while (!Ready()) co_await engine::WaitForSecondsRealtime(setup_.StopRecheckSeconds);
    }
    co_await engine::WaitForSecondsRealtime(delay);
    Show();
}

void JackpotAwardSequence::Show() {
    TipJackpotGot* tip = Popup ? Popup() : nullptr;
    if (tip == nullptr) {
        AppUtilities::Debugger::Warn("{0}: no jackpot-won pop-up; the award closes at once", setup_.Machine);
        // Goes through the normal closing, so the coins are still shown, the queue moves on and
        // due_ is cleared.
        Closed();
        return;
    }
    if (setup_.StopsClock) engine::Time::SetTimeScale(0.0f);
    TipPlacing::Front(tip->gameObject(), FrontLayer ? FrontLayer() : nullptr);
    SpinEventData* spin = Spin ? Spin() : nullptr;
    std::int32_t type = 0;
    std::int64_t value = 0;
    // The machine's own win goes first, then the Shown hook, then the front of the result list. A
    // Shown that returns false leaves the pop-up's type and value as they were, and the list is
    // not tried.
    if (won_) {
        tip->Type = setup_.PopupType ? setup_.PopupType(won_->type) : won_->type;
        tip->Value = won_->value;
    } else if (Shown) {
        if (Shown(type, value)) {
            tip->Type = type;
            tip->Value = value;
        }
    } else if (spin != nullptr && HasResults(*spin)) {
        const auto& first = spin->JackpotResultList->front();
        if (first) {
            tip->Type = setup_.PopupType ? setup_.PopupType(first->type) : first->type;
            tip->Value = first->value;
        }
    }
    // Comes after type and value are set, so the pop-up opens with them in place.
    tip->OnShow();
    if (setup_.Decorate && won_) setup_.Decorate(*tip, *won_);
}

void JackpotAwardSequence::Closed() {
    SpinEventData* spin = Spin ? Spin() : nullptr;
    won_.reset();
    if (!awards_.empty()) {
        const MachineSession& seat = SeatOf(Host);
        const auto& stored = seat.StoredSpin();
        if (setup_.SpinUpdateToCurrentCoins && stored)
            seat.ShowCoins(stored->Svr_ChipsUpdateEventData_N, {.Now = false, .AtBalance = true});
        seat.ShowCoins(awards_.front()->Svr_ChipsUpdateEventData_N);
        // Results and awards leave from the front together, so the next Show finds the result that
        // belongs to the next award. With two of each, the first close leaves one pair and
        // schedules it; the second leaves none and ends the sequence.
        if (spin != nullptr && HasResults(*spin)) spin->JackpotResultList->erase(spin->JackpotResultList->begin());
        awards_.erase(awards_.begin());
        RecordHeld();
    }
    // A further pop-up needs both an award and a result left over; if either list is empty the
    // sequence ends.
    if (!setup_.QueueAwards || awards_.empty() || spin == nullptr || !HasResults(*spin) || Host == nullptr) {
        End(spin);
        return;
    }
    Host->StartCoroutine(DelayShow(setup_.NextDelay));
}

void JackpotAwardSequence::End(SpinEventData* spin) {
    due_ = false;
    AwardArrived();
    // Restored before the check for a missing spin, otherwise the game would stay frozen without
    // one.
    if (setup_.StopsClock) engine::Time::SetTimeScale(1.0f);
    if (spin == nullptr) return;
    // Cleared before RecordHeld, which then sets the held coins to 0.
    spin->IsGotJackpotResult = false;
    RecordHeld();
    // During free spins the bar stays off unless the setup allows it.
    if (!spin->IsFreeSpin || setup_.BottomBarInFreeSpins) BarEnabled(true);
}
