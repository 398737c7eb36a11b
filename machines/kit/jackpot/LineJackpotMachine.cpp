/*
 * Joins a line machine to its four jackpot pools and to the queue of jackpots won on lines. The
 * constructor gives the pools and the queue callbacks into the machine, and IntialSlot finds the
 * scene parts and takes the events before the base start-up runs. Each spin resets the queue, and
 * DecodeLineJackpots fills it from the reply. While it has awards pending, ResultPresentationStep
 * shows their line groups in place of the ordinary cycle, and the pop-up's close event is passed
 * back to the queue.
 */
#include "machines/kit/jackpot/LineJackpotMachine.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/JackpotBroadcastEventData.h"
#include "app/payloads/JackpotResultEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/text/NumberFormatter.h"
#include "machines/kit/registry/ChildParts.h"
#include "machines/kit/jackpot/JackpotPickScene.h"
#include "machines/kit/jackpot/JackpotWonPopup.h"
#include "net/ClientBase.h"
#include "net/MachineFeatureReplies.h"
#include "net/NetEvents.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "ui/UiEvents.h"

namespace {

using Self = LineJackpotMachine;

// Indexed by pool tier with the smallest first. JackpotWonPopup::Type runs the other way, with 0
// as grand, so an index of one must not be used for the other.
constexpr std::array<const char*, LineJackpotMachine::Tiers> kPoolLabels = {"JackPotMiniValue", "JackPotMinorValue",
                                                                            "JackPotMajorValue", "JackPotGrandValue"};

}  // namespace

MachineRegistry::Parts LineJackpotMachine::RegistryParts(const char* poolCommand) {
    MachineRegistry::Parts parts;
    parts.CoinCauses.push_back({poolCommand, MachineFeatureReplies::Nothing()});
    return parts;
}

LineJackpotMachine::LineJackpotMachine(Setup setup, std::unique_ptr<ReelGrid> grid)
    : SlotMachineController(std::move(grid)),
      JackpotLines({.Machine = setup.Machine,
                    .LineNumberOffset = setup.LineNumberOffset,
                    .Presented = setup.Presented,
                    .CoinCommand = setup.PoolCommand}),
      setup_(std::move(setup)) {
    JackpotPools.Ask = [this] {
        if (setup_.AskPools) setup_.AskPools();
    };
    // A tier past the labels, or one whose text the scene lacks, is skipped.
    JackpotPools.Show = [this](std::size_t tier, double value) {
        if (tier < PoolValues.size() && PoolValues[tier]) PoolValues[tier]->text = TierPoolTicker::Text(value);
    };
    JackpotLines.Host = this;
    // These callbacks look up the record, pop-up and layer at each call, since the pop-up is
    // linked only in IntialSlot and the spin record can be replaced.
    JackpotLines.Spin = [this] { return SpinEventDataN.get(); };
    JackpotLines.Popup = [this] { return JackpotPopup_N.get(); };
    JackpotLines.FrontLayer = [this] { return FrontContainer ? FrontContainer.get() : gameObject(); };
    JackpotLines.LineDelay = [this] { return LineEffectDelaySet; };
    JackpotLines.NextFrame = [this] { LineEffectDelay = 0.0f; };
    // Holds the spin for as long as its record has IsGotJackpotResult set; with no record there is
    // no hold.
    SpinHolds.Add("JackpotLines", [this] { return SpinEventDataN && SpinEventDataN->IsGotJackpotResult; });
}

// ---------------------------------------------------------------------------------------------------------------
// Start-up and teardown

engine::Routine LineJackpotMachine::IntialSlot() {
    // The pop-up has to exist before the handlers are registered, as an event may lead the queue
    // to ask for it.
    LinkScene();
    const std::pair<const char*, EventResult (Self::*)(EventArg)> handlers[] = {
        {setup_.PoolEvent, &Self::OnPoolsAnswer},
        {UiEvents::SpinEnd, &Self::OnSpinEnd},
        {NetEvents::Svr_JackpotBonusCollect, &Self::OnJackpotBonusCollect},
        {JackpotWonPopup::ClosedEvent, &Self::OnTipJackpotClosed},
        {NetEvents::JackpotBroadcastMessage, &Self::OnJackpotBroadcastMessage},
    };
    // Registered ahead of the base coroutine, so that a pool answer arriving while it waits still
    // finds its handler.
    TakeEvents(this, handlers);
    co_await SlotMachineController::IntialSlot();
}

void LineJackpotMachine::LinkScene() {
    engine::Transform* root = transform();
    for (std::size_t tier = 0; tier < kPoolLabels.size(); ++tier) {
        // Parts that are already set are kept; the search by name only fills the gaps.
        if (!PoolValues[tier]) PoolValues[tier] = ChildParts::Part<engine::Text>(root, kPoolLabels[tier]);
    }
    engine::GameObject* tips = TipContainer ? TipContainer.get() : gameObject();
    if (!JackpotPopup_N) JackpotPopup_N = ChildParts::Part<JackpotWonPopup>(root, setup_.PopupName);
    if (!JackpotPopup_N) JackpotPopup_N = JackpotPickScene::PlainWonPopup(setup_.PopupName, tips, tips);
}

void LineJackpotMachine::SlotMachineIntial() {
    JackpotPools.JackpotInfo = TierPoolTicker::RoomJackpotRecord(Session().Room().get());
    SlotMachineController::SlotMachineIntial();
}

void LineJackpotMachine::FixedUpdate() {
    SlotMachineController::FixedUpdate();
    // May end slightly below 0, which is why the hold is tested with "> 0" and not for equality.
    if (JackpotDelay > 0.0f) JackpotDelay -= engine::Time::unscaledDeltaTime();
    JackpotPools.FixedStep(engine::Time::fixedDeltaTime());
}

// ---------------------------------------------------------------------------------------------------------------
// Bet and pools

SlotMachineController::EventResult LineJackpotMachine::OnBet(EventArg data) {
    SlotMachineController::OnBet(std::move(data));
    // The payload was moved into the base call, so the step is read from BetEventDataN and not
    // from data.
    if (BetEventDataN) JackpotPools.OnBetStep(BetEventDataN->BetIndex, Bet);
    return nullptr;
}

SlotMachineController::EventResult LineJackpotMachine::OnPoolsAnswer(EventArg data) {
    const auto pools = std::dynamic_pointer_cast<JackpotResultEventData>(data);
    if (!pools || !pools->JackpotList) {
        AppUtilities::Debugger::Warn("{0}: a pool answer without values is skipped", std::string(setup_.Machine));
        return nullptr;
    }
    // The check above also catches a payload of another type, for which the cast gives null.
    JackpotPools.OnReply(*pools->JackpotList);
    return nullptr;
}

SlotMachineController::EventResult LineJackpotMachine::OnJackpotBroadcastMessage(EventArg data) {
    // A broadcast during the hold is dropped, not queued: JackpotBroadcast_N keeps the earlier one
    // and the pools are not told.
    if (JackpotDelay > 0.0f) return nullptr;
    JackpotBroadcast_N = std::dynamic_pointer_cast<JackpotBroadcastEventData>(data);
    JackpotDelay = BroadcastHoldSeconds;
    JackpotPools.OnBroadcast(TierPoolTicker::ConfiguredRefreshSeconds());
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Line jackpots

void LineJackpotMachine::SpinStartIntial() {
    SlotMachineController::SpinStartIntial();
    JackpotLines.SpinStart();
}

void LineJackpotMachine::DecodeLineJackpots(const ProtoMessage::SpinResp& reply) {
    // The win lines in the reply's order, each with its group.
    std::vector<LineJackpotQueue::WinLine> lines;
    for (const auto& [at, win] : Grid().CurLineRewardDataDic) {
        if (!win) continue;
        for (const auto& [key, wins] : Grid().CurLineRewardGroupKeyListDic) {
            // A win is paired with the first group that contains it: win 3 with group "A" holding
            // 1 and 3 gives its PayIndex with "A". A win in no group is left out of the list.
            if (std::find(wins.begin(), wins.end(), at) == wins.end()) continue;
            lines.emplace_back(win->PayIndex, key);
            break;
        }
    }
    JackpotLines.Decode(reply.jackpot_result, lines);
}

void LineJackpotMachine::ResultPresentationStep() {
    // The ordinary cycle stands still while awards are pending and resumes on the first step after
    // the queue is empty.
    if (!JackpotLines.Pending()) {
        SlotMachineController::ResultPresentationStep();
        return;
    }
    const std::string key = JackpotLines.Step();
    // An empty key means the queue has nothing to light on this step, so neither a group nor a
    // report is shown.
    if (key.empty() || Grid().CurLineGroupKeyList.empty()) return;
    PresentJackpotGroup(key);
    if (const auto& result = JackpotLines.Current()) {
        const std::int32_t line = JackpotLines.CurrentLine() - setup_.LineNumberOffset + 1;
        engine::ScreenListener::Get().Shown(
            ShownJackpotLine,
            "line " + std::to_string(line) + ": " + NumberFormatter::Format(result->value, "N0") + " coins");
    }
}

void LineJackpotMachine::PresentJackpotGroup(const std::string& key) {
    const auto at = std::find(Grid().CurLineGroupKeyList.begin(), Grid().CurLineGroupKeyList.end(), key);
    // A key missing from the current groups lights nothing, and JackpotGroupLit is not called
    // either.
    if (at == Grid().CurLineGroupKeyList.end() || !SpinEventDataN) return;
    // The group is lit and shown as the ordinary display does, without its sound (played on the first pass
    // only), the big line or the move of the ordinary cycle, all of which are put back as they were.
    const std::int32_t index = Grid().LineEffectIndex;
    const bool circled = Grid().LineEffectCircled;
    const bool bigLine = SpinEventDataN->IsLineBigEffect;
    // PresentLineGroup takes its group from this index, so the third key in the list sets 2 for
    // the length of the call.
    Grid().LineEffectIndex = static_cast<std::int32_t>(at - Grid().CurLineGroupKeyList.begin());
    Grid().LineEffectCircled = true;
    SpinEventDataN->IsLineBigEffect = true;
    // Mutes OnLineGroupsCircled during the call; otherwise a jackpot's group could count as a
    // finished round of the ordinary cycle.
    outOfCycle_ = true;
    Grid().PresentLineGroup();
    outOfCycle_ = false;
    Grid().LineEffectIndex = index;
    Grid().LineEffectCircled = circled;
    SpinEventDataN->IsLineBigEffect = bigLine;
    // Called after the restore, so an override sees the ordinary cycle's own index and flags.
    JackpotGroupLit();
}

void LineJackpotMachine::OnLineGroupsCircled() {
    if (outOfCycle_) return;
    SlotMachineController::OnLineGroupsCircled();
}

SlotMachineController::EventResult LineJackpotMachine::OnSpinEnd(EventArg) {
    JackpotLines.SpinEnd();
    return nullptr;
}

// Hands the payload back unchanged, where the other handlers here return nullptr.
SlotMachineController::EventResult LineJackpotMachine::OnJackpotBonusCollect(EventArg data) {
    // The awards come with the spin reply; a pool command's award is another machine's.
    return data;
}

// Reached through JackpotWonPopup::ClosedEvent, so a pop-up given a different CloseEvent would not
// report its close to the queue here.
SlotMachineController::EventResult LineJackpotMachine::OnTipJackpotClosed(EventArg) {
    JackpotLines.Closed();
    return nullptr;
}
