// The machine controller's game process list, the "hold while" lists of its waiting steps, the re-spin and
// free-spin series with the game clock they hold, and auto-spin.

#include <algorithm>
#include <array>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/SpinAutoEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "net/ClientBase.h"
#include "net/NetEvents.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/data/SaturatingSum.h"
#include "slots/engine/SlotBgController.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/SlotMachineController.h"
#include "ui/UiEvents.h"

namespace {

using engine::Vector3;

// A step that is needed and not complete.
bool Pending(bool need, bool complete) { return need && !complete; }

// Moves a pop-up into `layer` keeping its world position, at scale 1 and local position 0.
void PlaceIn(engine::GameObject* tip, engine::GameObject* layer) {
    if (tip == nullptr) return;
    engine::Transform* t = tip->transform();
    // Reparenting with `true` rewrites the local scale and position to keep the world pose, so the
    // two resets below have to come after it. Done first, they would be overwritten. A null layer
    // leaves the pop-up without a parent.
    t->SetParent(layer != nullptr ? layer->transform() : nullptr, true);
    t->SetLocalScale(Vector3::one());
    t->SetLocalPosition(Vector3(0.0f, 0.0f, 0.0f));
}

// A pop-up brought into the front layer and shown, or put back into the tip layer hidden.
void ShowIn(engine::GameObject* tip, engine::GameObject* layer, bool shown) {
    // PlaceIn checks for null itself; the check here is for SetActive below.
    if (tip == nullptr) return;
    PlaceIn(tip, layer);
    tip->SetActive(shown);
}

// Looks up the event that closes a pop-up. The index is the numeric value of HeldTip, so the order
// of the array has to follow that enum. `tip` indexes the array directly and must be 0 to 4.
const char* ClosingEvent(int tip) {
    static constexpr std::array<const char*, 5> kClosing = {"", SlotEvents::SpinReStartEndTip, "SpinReEndEndTip",
                                                            SlotEvents::SpinFreeStartEndTip,
                                                            UiEvents::SpinFreeEndEndTip};
    return kClosing[static_cast<std::size_t>(tip)];
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// The game process and its holds

std::vector<SlotMachineController::GameStep> SlotMachineController::BaseGameProcessSteps() {
    // GameProcess runs the steps in this order within one pass, so a flag set by one step is
    // already seen by the steps after it. The result comes before the wins' shows, and the two
    // series come before auto-spin, which gives way to both.
    return {
        {"BgEffect", [this] { BgEffectUpdate(); }},
        {"Spin", [this] { SpinUpdate(); }},
        {"SpinStop", [this] { SpinStopUpdate(); }},
        {"ResultEffect", [this] { ResultEffectUpdate(); }},
        {"BigWinEffect", [this] { BigWinEffectUpdate(); }},
        {"LevelUpEffect", [this] { LevelUpEffectUpdate(); }},
        {"ReSpin", [this] { ReSpinUpdate(); }},
        {"FreeSpin", [this] { FreeSpinUpdate(); }},
        {"AutoSpin", [this] { AutoSpinUpdate(); }},
    };
}

// An entry with an empty Run is skipped, so a step can be listed without doing anything.
void SlotMachineController::GameProcess() {
    for (const auto& step : GameProcessSteps) {
        if (step.Run) step.Run();
    }
}

// Fills the lists that the waiting steps ask before they act. A condition that answers true holds
// its step back. The conditions only read state, so they can be asked in any pass and any number
// of times.
void SlotMachineController::BaseHoldsInit() {
    // Fetches the record anew at each question instead of keeping the pointer, so the lists stay
    // right when SpinEventDataN is replaced or reset.
    const auto spin = [this]() -> const SpinEventData* { return SpinEventDataN.get(); };
    const auto add = [&](HoldList& list, const char* name, auto holds) {
        // Without a record the condition holds, so the predicates may take a reference and need no
        // null check. `spin` and `holds` are captured by value because the stored condition
        // outlives this function.
        list.Add(name, [spin, holds] {
            const SpinEventData* s = spin();
            return s == nullptr || holds(*s);
        });
    };
    const auto spinning = [](const SpinEventData& s) { return s.IsSpinning; };
    const auto notEnded = [](const SpinEventData& s) { return !s.IsSpinningEnd; };
    const auto jackpot = [](const SpinEventData& s) { return s.IsGotJackpotResult; };
    // Gifts hold only between need and completion: with IsGiftSymbolData false the answer is false
    // whatever the completion flag says.
    const auto gift = [](const SpinEventData& s) { return Pending(s.IsGiftSymbolData, s.IsGiftSymbolEffectComplete); };
    const auto freeTrigger = [](const SpinEventData& s) {
        return Pending(s.IsFreeSpinData, s.IsFreeSpinEffectComplete);
    };
    const auto reTrigger = [](const SpinEventData& s) { return Pending(s.IsReSpinData, s.IsReSpinEffectComplete); };
    // Holds from the moment the result asks for the effect, even before it has started.
    // lineBigRunning below holds only once IsLineBigEffect is set, so a series is not stopped by
    // an effect that is due but was not started.
    const auto lineBig = [](const SpinEventData& s) { return Pending(s.IsLineBigData, s.IsLineBigEffectComplete); };
    const auto lineBigRunning = [](const SpinEventData& s) {
        return Pending(s.IsLineBigEffect, s.IsLineBigEffectComplete);
    };
    const auto bigWin = [](const SpinEventData& s) { return Pending(s.IsBigWinData, s.IsBigWinEffectComplete); };
    const auto levelUp = [](const SpinEventData& s) { return Pending(s.IsLevelUpData, s.IsLevelUpEffectComplete); };
    // Answers false for any record; the null check in `add` makes "NoSpinRecord" hold exactly
    // while there is none.
    const auto noRecord = [](const SpinEventData&) { return false; };

    for (HoldList* list : {&BigWinHolds, &LevelUpHolds}) {
        add(*list, "NoSpinRecord", noRecord);
        add(*list, "Spinning", spinning);
        add(*list, "SpinNotEnded", notEnded);
    }
    // The level-up gets no gift condition of its own. It waits for the gift only through a big win
    // that is due, which waits here.
    add(BigWinHolds, "GiftSymbol", gift);
    // Free spins won by a re-spin start once the series is over (ResultLineFreeSpin), and the series' end may wait
    // for the re-spin's big win: that big win does not wait for their trigger.
    add(BigWinHolds, "FreeSpinTrigger", [freeTrigger](const SpinEventData& s) { return !s.IsReSpin && freeTrigger(s); });
    // The level-up takes the plain condition, so it waits for the free-spin trigger during
    // re-spins too.
    add(LevelUpHolds, "FreeSpinTrigger", freeTrigger);
    for (HoldList* list : {&BigWinHolds, &LevelUpHolds}) {
        add(*list, "ReSpinTrigger", reTrigger);
        add(*list, "LineBig", lineBig);
    }
    // Puts the level-up behind the big win, so the two shows do not run together.
    add(LevelUpHolds, "BigWin", bigWin);

    // Added without `add`, as the flag belongs to the controller: a missing record must not hold a
    // spin here.
    SpinHolds.Add("SpinEndHeld", [this] { return spinEndHeld_; });
    // Free spins won outside a running series, from their trigger until their start pop-up has closed. Not while
    // re-spins play (the re-spins won with the free spins play first) nor in a running series (a retrigger's spins
    // join it).
    SpinHolds.Add("FreeSpinStartDue", [this] {
        // The opposite of `add`: with no record this condition does not hold.
        const SpinEventData* s = SpinEventDataN.get();
        if (s == nullptr || s->IsReSpin) return false;
        // The three parts take over from one another. `due` covers ResultLineFreeSpin's wait, and
        // ends when FreeSpinsBegin sets IsFreeSpin. `delivering` covers the pass in which the
        // start event is under way, and `showing` lasts from HoldClock to the closing of the
        // pop-up, which sets IsFreeSpinning.
        const bool due = freeSpinStartDue_ > 0 && !s->IsFreeSpin;
        const bool delivering = freeSpinStartDelivering_ > 0 && !(s->IsFreeSpin && s->IsFreeSpinning);
        // The start pop-up of a series begun and not yet running (a resumed series' too).
        const bool showing =
            heldTips_[static_cast<std::size_t>(HeldTip::FreeSpinStart)] != 0 && s->IsFreeSpin && !s->IsFreeSpinning;
        return due || delivering || showing;
    });

    // The three loops that ask for spins by themselves share these conditions: the landed spin has
    // to be finished, with its jackpot and gifts, before the next is asked for.
    for (HoldList* list : {&ReSpinHolds, &FreeSpinHolds, &AutoSpinHolds}) {
        add(*list, "NoSpinRecord", noRecord);
        add(*list, "Spinning", spinning);
        // A series moves on once the landed spin's held end is over (its coins shown first).
        list->Add("SpinEndHeld", [this] { return spinEndHeld_; });
        add(*list, "JackpotResult", jackpot);
        add(*list, "GiftSymbol", gift);
    }
    // ReSpinHolds must not get this condition. ResultLineFreeSpin waits until IsReSpin is false
    // before it hands the free spins over, so a re-spin series waiting for their trigger would
    // wait for itself.
    add(FreeSpinHolds, "FreeSpinTrigger", freeTrigger);
    add(AutoSpinHolds, "FreeSpinTrigger", freeTrigger);
    for (HoldList* list : {&ReSpinHolds, &FreeSpinHolds, &AutoSpinHolds}) {
        add(*list, "ReSpinTrigger", reTrigger);
        add(*list, "LineBigRunning", lineBigRunning);
        add(*list, "BigWin", bigWin);
        add(*list, "LevelUp", levelUp);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// The game clock held by the series pop-ups

void SlotMachineController::HoldClock(HeldTip tip) {
    // Stops scaled time only. The waits in these routines use real time and SeriesLoopStep uses
    // the unscaled frame time, so they go on while the pop-up is open.
    engine::Time::SetTimeScale(0.0f);
    // Each opening gets its own number, never 0 at this point, as 0 in heldTips_ means closed. A
    // watchdog can so tell its own opening from a later one: opened as 1, closed, opened again as
    // 2, the first watchdog finds 2 and ends.
    const std::uint64_t opening = ++heldTipOpening_;
    heldTips_[static_cast<std::size_t>(tip)] = opening;
    StartCoroutine(HeldTipWatchdog(tip, opening));
}

void SlotMachineController::ReleaseClock(HeldTip tip) {
    // Sets the clock running whatever the other entries of heldTips_ hold: the holds do not nest.
    engine::Time::SetTimeScale(1.0f);
    heldTips_[static_cast<std::size_t>(tip)] = 0;
}

// Closes a pop-up that nobody has closed, so that the clock cannot stand still for good. While
// HeldTipHolds gives a reason to leave it open, another full timeout is waited, and the opening is
// checked again after each.
engine::Routine SlotMachineController::HeldTipWatchdog(HeldTip tip, std::uint64_t opening) {
    do {
        co_await engine::WaitForSecondsRealtime(TipCloseTimeoutSet);
        if (heldTips_[static_cast<std::size_t>(tip)] != opening) co_return;
    } while (HeldTipHolds.Holds());
    const int index = static_cast<int>(tip);
    AppUtilities::Debugger::Warn("The pop-up closing with {0} is still open after {1} s; it is closed",
                                 std::string(ClosingEvent(index)), static_cast<double>(TipCloseTimeoutSet));
    // The entry is cleared first, so the pop-up already counts as closed while the event is on its
    // way. The clock is not touched here: the handler of the closing event calls ReleaseClock.
    heldTips_[static_cast<std::size_t>(tip)] = 0;
    Dispatcher::Dispatch(ClosingEvent(index));
}

// One pass of a running series, shared by re-spins and free spins: it asks for the next spin while
// some are left, then announces the end. `delay` and `endAnnounced` are the caller's fields and
// keep their values between passes. SpinEventDataN must not be null; both callers check it.
void SlotMachineController::SeriesLoopStep(std::int32_t left, float& delay, bool& endAnnounced, const char* endEvent) {
    const bool counted = ServiceSlot<ISlotMachineStage>::Get().IsWinEffectComplete();
    if (left > 0) {
        // Only a win has to be counted up before the next spin; after a spin without a win the
        // delay starts at once.
        if (SpinEventDataN->SpinResultWin > 0 && !counted) return;
        // The delay runs only in passes that reach this line, so it starts after the holds and the
        // count-up are over. A delay of 1.0 with frames of 0.25 s plays in the fourth pass; a
        // delay of 0 plays in the first.
        delay -= engine::Time::unscaledDeltaTime();
        if (delay > 0.0f) return;
        Dispatcher::Dispatch(UiEvents::Spin, BetEventDataN);
        // Loaded for the gap after the spin just asked for.
        delay = LineEffectDelaySet;
        return;
    }
    // The step keeps running until the end pop-up has closed and the series flags are cleared, so
    // the flag keeps the event from being sent in every pass. The end waits for the count-up even
    // when the last spin won nothing.
    if (!endAnnounced && counted) {
        endAnnounced = true;
        Dispatcher::Dispatch(endEvent, SpinEventDataN);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Re-spins

SlotMachineController::EventResult SlotMachineController::OnReSpinStart(EventArg) {
    if (!SpinEventDataN) return nullptr;
    SpinEventData& spin = *SpinEventDataN;
    // A series resumed from the room reply runs as well (its loop is on): an award adds to what is left there too.
    if (spin.IsReSpinStart || spin.IsReSpinning) {
        // With 3 left of 10 won, an award of 5 gives 8 left of 15. ReSpinCountAdd keeps the 5
        // until OnReSpinAddEndEffect clears it, so the added count can still be read during the
        // effect.
        spin.ReSpinCount = SaturatingSum::Add(spin.ReSpinCount, spin.ReSpinCountAdd, "re-spins left");
        spin.ReSpinCountSum = SaturatingSum::Add(spin.ReSpinCountSum, spin.ReSpinCountAdd, "re-spins won");
        // A resumed series may have come here on IsReSpinning alone.
        spin.IsReSpinStart = true;
        Dispatcher::Dispatch(SlotEvents::SpinReAddEffect, SpinEventDataN);
        if (!ServiceSlot<ISlotMachineStage>::Get().HasBottomBar()) Dispatcher::Dispatch(SlotEvents::SpinReAddEffectEnd);
        return nullptr;
    }
    // A new series: left and won both start at the award, which is used up at once, unlike in the
    // branch above.
    spin.ReSpinCount = spin.ReSpinCountSum = spin.ReSpinCountAdd;
    spin.ReSpinCountAdd = 0;
    spin.IsReSpinStart = true;
    // Example in free spins: the total is 500, 200 of it from this trigger. The free-spin total
    // drops to 300 and the series opens at 200. If the re-spins win 100, OnReSpinEndEndTip adds
    // 300 back and the total is 600.
    spin.ReSpinAmountSum = spin.SpinResultWin;
    // During free spins the trigger's win moves from the free-spin total, which its result opened with it, into the
    // series' total; the free-spin total takes the series' total whole when the series ends. The two together, which
    // the bottom bar counts meanwhile, hold the win once.
    if (spin.IsFreeSpin)
        spin.FreeSpinAmountSum = std::max<std::int64_t>(0, spin.FreeSpinAmountSum - spin.SpinResultWin);
    Dispatcher::Dispatch(SlotEvents::SpinReStartStartTip, SpinEventDataN);
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController::OnReSpinStartStartTip(EventArg) {
    HoldClock(HeldTip::ReSpinStart);
    // Cleared here so that a resumed series is announced once: OnFreeSpinStartEndTip sends this
    // event again if the flag is still set.
    if (SpinEventDataN) SpinEventDataN->IsReSpinContinue = false;
    // With no pop-up to close, the closing event is sent at once. Otherwise the clock would stand
    // until the watchdog's timeout.
    if (!ReSpinTipShows()) Dispatcher::Dispatch(SlotEvents::SpinReStartEndTip);
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController::OnReSpinStartEndTip(EventArg) {
    // Comes before the record check, so the clock runs again even when there is no record.
    ReleaseClock(HeldTip::ReSpinStart);
    if (!SpinEventDataN) return nullptr;
    SpinEventData& spin = *SpinEventDataN;
    // Ends the "ReSpinTrigger" hold; together with IsReSpinning this lets ReSpinUpdate play the
    // first spin.
    spin.IsReSpinEffectComplete = true;
    spin.IsReSpinning = true;
    // Drops the trigger spin's line and big-win shows if they are still due. The big win waits for
    // this trigger, and left set, it would now hold the first re-spin.
    spin.IsLineBigData = false;
    spin.IsBigWinData = false;
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController::OnReSpinAddEndEffect(EventArg) {
    if (!SpinEventDataN) return nullptr;
    // OnReSpinStart has already added the award to both counts, so only the added number is
    // cleared here.
    SpinEventDataN->ReSpinCountAdd = 0;
    SpinEventDataN->IsReSpinEffectComplete = true;
    return nullptr;
}

void SlotMachineController::ReSpinUpdate() {
    // The series' own flags first (as in the free-spin and auto-spin steps): the hold conditions only read
    // state, so asking them after gives the same answer, and a frame outside the series costs these reads.
    if (!SpinEventDataN) return;
    SpinEventData& spin = *SpinEventDataN;
    // IsReSpin is set as soon as a reply wins the series (ApplyFeatureCounts), IsReSpinning only
    // when the start pop-up closes. Asking for both keeps the loop from playing under the pop-up.
    if (!spin.IsReSpinning || !spin.IsReSpin || ReSpinHolds.Holds()) return;
    SeriesLoopStep(spin.ReSpinCount, ReSpinDelay, IsReSpinEndStartTip, "SpinReEndStartTip");
}

SlotMachineController::EventResult SlotMachineController::OnReSpinEndStartTip(EventArg) {
    StartCoroutine(OnReSpinEndStartTipPre_BeforeSpinEnd());
    return nullptr;
}

engine::Routine SlotMachineController::OnReSpinEndStartTipPre_BeforeSpinEnd() {
    // The pause runs before the clock is held, so the last result stays in view and moving for
    // half a second.
    co_await engine::WaitForSecondsRealtime(0.5f);
    HoldClock(HeldTip::ReSpinEnd);
    // The end pop-up needs both settings; a machine may show the start pop-up and not the end one.
    // Without it the closing event follows at once.
    if (!ReSpinTipShows() || !ReSpinEndTipShows) Dispatcher::Dispatch("SpinReEndEndTip");
}

SlotMachineController::EventResult SlotMachineController::OnReSpinEndEndTip(EventArg) {
    ReleaseClock(HeldTip::ReSpinEnd);
    if (!SpinEventDataN) return nullptr;
    SpinEventData& spin = *SpinEventDataN;
    // Free spins go on after this series, so its total goes to theirs and the coins are left for
    // the end of the free spins.
    const bool free = spin.IsFreeSpin;
    if (free) {
        // Has to run before ReSpinAmountSum is cleared below.
        spin.FreeSpinAmountSum = SaturatingSum::Add(spin.FreeSpinAmountSum, spin.ReSpinAmountSum, "free-spin total");
    }
    // Clearing IsReSpin also ends the wait in ResultLineFreeSpin, so free spins won along with the
    // re-spins can start now.
    spin.IsReSpin = spin.IsReSpinStart = spin.IsReSpinning = false;
    spin.ReSpinCount = spin.ReSpinCountSum = 0;
    spin.ReSpinAmountSum = 0;
    // Lets the next series announce its end again.
    IsReSpinEndStartTip = false;
    if (!free) {
        // The chips of the stored reply are shown only now, and only if the reply brought them.
        const auto& stored = Session().StoredSpin();
        if (stored && stored->Svr_ChipsUpdateEventData_N) Session().ShowCoins(stored->Svr_ChipsUpdateEventData_N);
    }
    Dispatcher::Dispatch(SlotEvents::SpinReEndBackToGame, SpinEventDataN);
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Free spins

SlotMachineController::EventResult SlotMachineController::OnFreeSpinStart(EventArg) {
    if (!SpinEventDataN) return nullptr;
    SpinEventData& spin = *SpinEventDataN;
    // Free spins won inside a running series join it: no start pop-up, no new total and no change
    // of look.
    if (spin.IsFreeSpin) {
        FreeSpinsAdd();
        Dispatcher::Dispatch(SlotEvents::SpinFreeAddEffect, SpinEventDataN);
        if (!ServiceSlot<ISlotMachineStage>::Get().HasBottomBar())
            Dispatcher::Dispatch(SlotEvents::SpinFreeAddEffectEnd);
        return nullptr;
    }
    FreeSpinsBegin();
    Dispatcher::Dispatch(SlotEvents::SpinFreeStartStartTip, SpinEventDataN);
    return nullptr;
}

void SlotMachineController::FreeSpinsAdd() {
    if (!SpinEventDataN) return;
    SpinEventData& spin = *SpinEventDataN;
    // A retrigger's type is dropped; the running series keeps the one in InFreeSpinType.
    spin.FreeSpinType = 0;
    spin.IsFreeSpinEver = true;
    spin.IsFreeSpinNew = false;
    // With 2 left of 10 won, a retrigger of 10 gives 12 left of 20. FreeSpinCountAdd is cleared
    // later, in OnFreeSpinAddEndEffect.
    spin.FreeSpinCount = SaturatingSum::Add(spin.FreeSpinCount, spin.FreeSpinCountAdd, "free spins left");
    spin.FreeSpinCountSum = SaturatingSum::Add(spin.FreeSpinCountSum, spin.FreeSpinCountAdd, "free spins won");
}

void SlotMachineController::FreeSpinsBegin() {
    if (!SpinEventDataN) return;
    SpinEventData& spin = *SpinEventDataN;
    // The type has to be copied before the next line clears it.
    spin.InFreeSpinType = spin.FreeSpinType;
    spin.FreeSpinType = 0;
    spin.FreeSpinCount = spin.FreeSpinCountSum = spin.FreeSpinCountAdd;
    spin.FreeSpinCountAdd = 0;
    spin.IsFreeSpinEver = spin.IsFreeSpinNew = spin.IsFreeSpin = true;
    // The total opens with the win of the current result; ApplyTotals adds the wins that follow.
    spin.FreeSpinAmountSum = spin.SpinResultWin;
}

SlotMachineController::EventResult SlotMachineController::OnFreeSpinAddEndEffect(EventArg) {
    if (!SpinEventDataN) return nullptr;
    SpinEventDataN->FreeSpinCountAdd = 0;
    // Ends the "FreeSpinTrigger" hold, so the series goes on after the short gap set below: 0.8 s
    // for a LineEffectDelaySet of 2.
    SpinEventDataN->IsFreeSpinEffectComplete = true;
    FreeSpinDelay = LineEffectDelaySet * 0.4f;
    return nullptr;
}

// Returns whether the stage shows a start pop-up. The clip plays in either case.
bool SlotMachineController::ShowFreeSpinStart() {
    const bool shows =
        ServiceSlot<ISlotMachineStage>::Get().FreeSpinStartShow(FreeSpinStartStartTip.get(), SpinEventDataN);
    if (FreeSpinStartStartClip) ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(FreeSpinStartStartClip, 1.0f);
    return shows;
}

// FreeSpinsBegin has cleared FreeSpinType, so a value above 0 was set after it or belongs to a
// resumed series. A value of 0 keeps the type already in InFreeSpinType.
void SlotMachineController::TakeFreeSpinType(SpinEventData& spin) {
    if (spin.FreeSpinType > 0) {
        spin.InFreeSpinType = spin.FreeSpinType;
        if (spin.IsFreeSpinContinue) spin.FreeSpinType = 0;
    }
}

SlotMachineController::EventResult SlotMachineController::OnFreeSpinStartStartTip(EventArg) {
    HoldClock(HeldTip::FreeSpinStart);
    // Without this, the next full circle of the line groups would raise the free-spin effect again
    // (OnLineGroupsCircled).
    IsLineEffectFreeSpinNeed = false;
    bool shows = false;
    // The pop-up is moved and made active before the stage is asked to fill it.
    ShowIn(FreeSpinStartStartTip.get(), FrontContainer.get(), true);
    shows = ShowFreeSpinStart();
    // Without a start pop-up the start is taken at once.
    if (!shows) Dispatcher::Dispatch(SlotEvents::SpinFreeStartEndTip, SpinEventDataN);
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController::OnFreeSpinStartEndTip(EventArg) {
    ReleaseClock(HeldTip::FreeSpinStart);
    ShowIn(FreeSpinStartStartTip.get(), TipContainer.get(), false);
    if (!SpinEventDataN) return nullptr;
    SpinEventData& spin = *SpinEventDataN;
    TakeFreeSpinType(spin);
    // These two flags let FreeSpinUpdate play: the first ends the "FreeSpinTrigger" hold, the
    // second marks the series as running and ends "FreeSpinStartDue" in SpinHolds.
    spin.IsFreeSpinEffectComplete = true;
    spin.IsFreeSpinning = true;
    IsFreeSpinEndStartTip = false;
    // As at the start of re-spins: shows of the trigger spin that are still due would hold the
    // first free spin.
    spin.IsLineBigData = false;
    spin.IsBigWinData = false;
    SwitchLook(true);
    // A series resumed from the room waits the gap an added series waits before its first spin, so the machine
    // shows the resumed series before the frame loop plays it; a series just won plays at once.
    FreeSpinDelay = spin.IsFreeSpinContinue ? LineEffectDelaySet * 0.4f : 0.0f;
    // Re-spins left over inside resumed free spins play first, since FreeSpinUpdate stays out
    // while IsReSpin or IsReSpinning is set.
    if (spin.IsReSpinContinue) Dispatcher::Dispatch(SlotEvents::SpinReStartStartTip, SpinEventDataN);
    return nullptr;
}

// Gives the clock back without touching the record, so no series is marked as running.
void SlotMachineController::FreeSpinStartClosedWithoutSeries() { ReleaseClock(HeldTip::FreeSpinStart); }

// Swaps background, frames and music between the normal and the free-spin look. A picture the
// bundle does not have leaves the present one in place, so a machine without free-spin art keeps
// its normal art.
void SlotMachineController::SwitchLook(bool free) {
    const ISlotMachineBundle& bundle = ServiceSlot<ISlotMachineBundle>::Get();
    if (SlotBgController* background = Session().Background()) {
        if (const auto bg = bundle.Picture(free ? "BgFreeSprite" : "BgSprite")) background->SetBg(bg);
    }
    BgEffectSet(free ? 1 : 0);
    if (BgFrame) {
        if (const auto sprite = bundle.Picture(free ? "FrameFreeBgSprite" : "FrameBgSprite")) BgFrame->sprite = sprite;
    }
    if (Frame) {
        if (const auto sprite = bundle.Picture(free ? "FrameFreeSprite" : "FrameSprite")) Frame->sprite = sprite;
    }
    ServiceSlot<ISlotMachineStage>::Get().PlayMusic(bundle.Sound(free ? "BgFreeSpinAu" : "BgAu"));
}

std::int32_t SlotMachineController::FreeSpinsLeft() const {
    // Both counts make up the spins left: 3 and 2 give 5, and the end is announced only when the
    // sum is 0 or less.
    return SpinEventDataN ? SpinEventDataN->FreeSpinCount + SpinEventDataN->FreeSpinCountEx : 0;
}

void SlotMachineController::FreeSpinUpdate() {
    if (!SpinEventDataN) return;
    SpinEventData& spin = *SpinEventDataN;
    // A re-spin series inside the free spins goes first; this loop takes up again when
    // OnReSpinEndEndTip has cleared its flags.
    if (spin.IsReSpinning || spin.IsReSpin || !spin.IsFreeSpinning || !spin.IsFreeSpin) return;
    if (FreeSpinHolds.Holds()) return;
    SeriesLoopStep(FreeSpinsLeft(), FreeSpinDelay, IsFreeSpinEndStartTip, "SpinFreeEndStartTip");
}

SlotMachineController::EventResult SlotMachineController::OnFreeSpinEndStartTip(EventArg) {
    // Routines are started only on an active object, so a hidden machine shows no end pop-up.
    if (gameObject()->activeInHierarchy()) StartCoroutine(OnFreeSpinEndStartTipProcess());
    return nullptr;
}

engine::Routine SlotMachineController::OnFreeSpinEndStartTipProcess() {
    co_await engine::WaitForSecondsRealtime(0.5f);
    ShowFreeSpinEnd();
}

void SlotMachineController::ShowFreeSpinEnd() {
    // The clock is held before the pop-up is shown; OnFreeSpinEndEndTip gives it back, also when
    // the closing event is sent from here.
    HoldClock(HeldTip::FreeSpinEnd);
    ShowIn(FreeSpinEndStartTip.get(), FrontContainer.get(), true);
    const bool shows = ServiceSlot<ISlotMachineStage>::Get().FreeSpinEndShow(FreeSpinEndStartTip.get(), SpinEventDataN);
    if (FreeSpinEndStartClip) ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(FreeSpinEndStartClip, 1.0f);
    if (!shows) Dispatcher::Dispatch(UiEvents::SpinFreeEndEndTip);
}

SlotMachineController::EventResult SlotMachineController::OnFreeSpinEndEndTip(EventArg) {
    ReleaseClock(HeldTip::FreeSpinEnd);
    ShowIn(FreeSpinEndStartTip.get(), TipContainer.get(), false);
    if (!SpinEventDataN) return nullptr;
    SpinEventData& spin = *SpinEventDataN;
    // The record is reset before the event below goes out, so listeners find the series already
    // over.
    spin.IsFreeSpinNew = spin.IsFreeSpin = spin.IsFreeSpinning = false;
    spin.FreeSpinCount = spin.FreeSpinCountSum = 0;
    spin.FreeSpinAmountSum = 0;
    IsFreeSpinEndStartTip = false;
    // The coins held back during the series, those of re-spins inside it included, are shown here.
    const auto& stored = Session().StoredSpin();
    if (stored && stored->Svr_ChipsUpdateEventData_N) Session().ShowCoins(stored->Svr_ChipsUpdateEventData_N);
    Dispatcher::Dispatch(SlotEvents::SpinFreeEndBackToGame, SpinEventDataN);
    SwitchLook(false);
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Auto-spin

SlotMachineController::EventResult SlotMachineController::OnSpinAuto(EventArg data) {
    // A payload of another type, or none, gives null here and the request is ignored.
    const auto request = std::dynamic_pointer_cast<SpinAutoEventData>(data);
    if (!request) return nullptr;
    // The request is kept twice: in the controller, which has it even without a record, and in the
    // record, which AutoSpinUpdate reads.
    IsAutoSpin = true;
    AutoSpinCount = request->AutoSpinCount;
    if (SpinEventDataN) {
        SpinEventDataN->IsAutoSpin = true;
        SpinEventDataN->AutoSpinCount = request->AutoSpinCount;
    }
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController::OnSpinAutoStop(EventArg) {
    IsAutoSpin = false;
    AutoSpinCount = 0;
    // A wait left over from this run must not delay the first spin of the next one.
    AutoSpinDelay = 0.0f;
    if (SpinEventDataN) {
        SpinEventDataN->IsAutoSpin = false;
        SpinEventDataN->AutoSpinCount = 0;
    }
    return nullptr;
}

void SlotMachineController::AutoSpinUpdate() {
    if (!SpinEventDataN) return;
    const SpinEventData& spin = *SpinEventDataN;
    // Auto-spin pauses during a series, from the moment it is won, and goes on by itself once the
    // flags are cleared.
    if (spin.IsReSpinning || spin.IsFreeSpinning || spin.IsReSpin || spin.IsFreeSpin) return;
    if (!spin.IsAutoSpin || spin.AutoSpinCount < 1) return;
    if (AutoSpinHolds.Holds()) return;
    if (spin.SpinResultWin > 0 && !ServiceSlot<ISlotMachineStage>::Get().IsWinEffectComplete()) return;
    // Unlike in SeriesLoopStep, the pass that uses up the delay does not spin; the next one does.
    // With 0.02 s left and frames of 0.016 s, two passes count down and the third spins.
    if (AutoSpinDelay > 0.0f) {
        AutoSpinDelay -= engine::Time::unscaledDeltaTime();
        return;
    }
    // Chosen by the result now on show and set before the spin is asked for, so it is counted down
    // only after that spin has landed and its holds are over.
    AutoSpinDelay = spin.SpinResultWin < 1 ? AutoSpinUnWinDelaySet : LineEffectDelaySet;
    Dispatcher::Dispatch(UiEvents::Spin);
}
