/*
 * Joins a line machine to two helpers, the ticker of the jackpot pools and the sequence of a
 * jackpot award. The constructor gives both their callbacks into the machine; after that,
 * overridden machine steps and bus events drive them. Pool answers, broadcasts, bet changes and
 * fixed steps go to the ticker, which writes its values to the pool texts through Show. Spin
 * start, bonus collect, pop-up closed and spin end go to the award sequence. Overrides that extend
 * a base step call the base as well, and a new free-spin trigger takes its own path with a delayed
 * start tip.
 */
#include "machines/progressive/ProgressiveLineMachine.h"

#include <string>
#include <utility>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/JackpotBroadcastEventData.h"
#include "app/payloads/JackpotResultEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_JackpotBonusEventData.h"
#include "machines/kit/jackpot/JackpotPickScene.h"
#include "net/ClientGameSlot.h"
#include "net/NetEvents.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "slots/engine/SlotEvents.h"
#include "slots/scene/GamePlayControllers.h"
#include "slots/scene/tips/TipJackpotGot.h"
#include "ui/UiEvents.h"

namespace {

using Self = ProgressiveLineMachine;
using Handler = SlotMachineController::EventResult (Self::*)(SlotMachineController::EventArg);

}  // namespace

// The callbacks capture this, so the machine must stay at its address for as long as the helpers
// can call them.
ProgressiveLineMachine::ProgressiveLineMachine(Copy copy, JackpotAwardSequence::Setup award,
                                               std::unique_ptr<ReelGrid> grid)
    : SlotMachineController(std::move(grid)), JackpotAward(std::move(award)), copy_(copy) {
    RemoveGameSteps({"BgEffect", "ReSpin"});
    JackpotPools.Ask = [this, pools = copy_.Pools] {
        // Without a session server or a pool description no request is sent.
        if (ClientGameSlot* server = Session().Server(); server && pools) server->AskPools(*pools);
    };
    JackpotPools.Show = [this](std::size_t tier, double value) {
        // A tier beyond the texts, or one whose text was not found in the scene, is passed over,
        // so a machine may show fewer pools than the ticker reports.
        if (tier < PoolValues.size() && PoolValues[tier]) PoolValues[tier]->text = TierPoolTicker::Text(value);
    };
    JackpotAward.Host = this;
    JackpotAward.Spin = [this] { return SpinEventDataN.get(); };
    JackpotAward.Popup = [this] {
        // Looked up again on demand, because the pop-up may not have been there when LinkScene
        // ran; once found it is kept.
        if (!TipJackpotGot_N) TipJackpotGot_N = FindPopup();
        return TipJackpotGot_N.get();
    };
    JackpotAward.FrontLayer = [this] { return FrontContainer.get(); };
}

// ---------------------------------------------------------------------------------------------------------------
// Start-up and teardown

engine::Routine ProgressiveLineMachine::IntialSlot() {
    // The texts first, so that a pool answer that comes during the build shows.
    LinkScene();
    // The start-up routine's registrations, in their order.
    const std::pair<const char*, Handler> handlers[] = {
        {copy_.Pools != nullptr ? copy_.Pools->Event : "", &Self::OnPoolAnswer},
        {NetEvents::JackpotBroadcastMessage, &Self::OnJackpotBroadcastMessage},
        {TipJackpotGot::ClosedEvent, &Self::OnTipJackpotClosed},
        {NetEvents::Svr_JackpotBonusCollect, &Self::OnJackpotBonusCollect},
        {UiEvents::SpinEnd, &Self::OnSpinEnd},
    };
    // The handlers are taken before the base start-up is awaited, so events that arrive while it
    // runs already find them.
    TakeEvents(this, handlers);
    co_await SlotMachineController::IntialSlot();
}

void ProgressiveLineMachine::LinkScene() {
    engine::Transform* root = transform();
    for (std::size_t tier = 0; tier < Tiers; ++tier)
        PoolValues[tier] = JackpotPickScene::Child<engine::Text>(root, copy_.PoolTexts[tier]);
    // Assigned first and added to afterwards, so linking again rebuilds the list instead of
    // doubling it. The jackpot plaques join the backgrounds because BgEffectIntial lifts them
    // together.
    BgListTransforms = JackpotPickScene::Children(root, "BgList");
    for (engine::Transform* plaque : JackpotPickScene::Children(root, "JackpotBgList"))
        BgListTransforms.push_back(plaque);
    if (!TipJackpotGot_N) TipJackpotGot_N = FindPopup();
}

// A pop-up under the machine itself wins over the one the scene shares. The result is null when
// the machine has none and there is no scene, so callers must allow for that.
TipJackpotGot* ProgressiveLineMachine::FindPopup() {
    if (auto* own = JackpotPickScene::Child<TipJackpotGot>(transform(), "TipJackpotGot")) return own;
    GamePlayControllers* scene = Session().GamePlay();
    return scene != nullptr ? scene->TipJackpotGot_N.get() : nullptr;
}

void ProgressiveLineMachine::SlotMachineIntial() {
    // Filled before the base set-up, so that anything it sets off already finds the multiples of
    // this room.
    JackpotPools.JackpotInfo = TierPoolTicker::FirstOptionMultiples(Session().Room().get(), copy_.Machine);
    SlotMachineController::SlotMachineIntial();
}

void ProgressiveLineMachine::BgEffectIntial() {
    SlotMachineController::BgEffectIntial();
    JackpotPickScene::LiftForTallScreen(BgListTransforms);
}

void ProgressiveLineMachine::BgEffectSet(std::int32_t) {
    // Neither background effect shows.
    for (const auto& effect : {NormalBgEffect, FreeSpinBgEffect}) {
        if (effect && effect->activeSelf()) effect->SetActive(false);
    }
}

void ProgressiveLineMachine::FixedUpdate() {
    SlotMachineController::FixedUpdate();
    // Passes the length of the fixed step, so the ticker's pace does not depend on the frame rate.
    JackpotPools.FixedStep(engine::Time::fixedDeltaTime());
}

// ---------------------------------------------------------------------------------------------------------------
// Bet, spin and free-spin start

SlotMachineController::EventResult ProgressiveLineMachine::OnBet(EventArg data) {
    SlotMachineController::OnBet(data);
    // Read after the base has handled the event, so that the ticker gets the bet as the base left
    // it; with no bet data the ticker is not told.
    if (BetEventDataN) JackpotPools.OnBetStep(BetEventDataN->BetIndex, Bet);
    return nullptr;
}

void ProgressiveLineMachine::SpinStartIntial() {
    SlotMachineController::SpinStartIntial();
    JackpotAward.SpinStart();
}

SlotMachineController::EventResult ProgressiveLineMachine::OnFreeSpinStart(EventArg data) {
    // Without a spin record, or when the spin is itself a free spin, the base handles the event.
    // Only a trigger from a paid spin goes on below, where the base handler is not called.
    if (!SpinEventDataN || SpinEventDataN->IsFreeSpin) return SlotMachineController::OnFreeSpinStart(data);
    FreeSpinsBegin();
    StartCoroutine(DelayShowTips());
    return nullptr;
}

engine::Routine ProgressiveLineMachine::DelayShowTips() {
    co_await engine::WaitForSecondsRealtime(copy_.FreeSpinStartDelay);
    // The record is read after the wait, so the tip gets the one held at that moment, not a copy
    // from the trigger.
    Dispatcher::Dispatch(SlotEvents::SpinFreeStartStartTip, SpinEventDataN);
}

// ---------------------------------------------------------------------------------------------------------------
// The pools and the award

SlotMachineController::EventResult ProgressiveLineMachine::OnPoolAnswer(EventArg data) {
    // The cast gives null for missing data and for another payload type, so both end in the
    // warning and the ticker's values stay as they were.
    const auto pools = std::dynamic_pointer_cast<JackpotResultEventData>(data);
    if (!pools || !pools->JackpotList) {
        AppUtilities::Debugger::Warn("{0}: a pool answer without values is skipped", std::string(copy_.Machine));
        return nullptr;
    }
    JackpotPools.OnReply(*pools->JackpotList);
    return nullptr;
}

SlotMachineController::EventResult ProgressiveLineMachine::OnJackpotBroadcastMessage(EventArg data) {
    if (JackpotPools.Broadcast) {
        if (const auto broadcast = std::dynamic_pointer_cast<JackpotBroadcastEventData>(data))
            JackpotPools.Broadcast(*broadcast);
    }
    // Runs for every broadcast, even when no Broadcast callback is set or the payload is of
    // another type: the news alone is enough to tell the ticker.
    JackpotPools.OnBroadcast(TierPoolTicker::ConfiguredRefreshSeconds());
    return nullptr;
}

SlotMachineController::EventResult ProgressiveLineMachine::OnJackpotBonusCollect(EventArg data) {
    JackpotAward.Award(std::dynamic_pointer_cast<Svr_JackpotBonusEventData>(data));
    return nullptr;
}

SlotMachineController::EventResult ProgressiveLineMachine::OnTipJackpotClosed(EventArg) {
    // The close is heard as an event, so the sequence goes on the same way for the machine's own
    // pop-up and the scene's shared one.
    JackpotAward.Closed();
    return nullptr;
}

SlotMachineController::EventResult ProgressiveLineMachine::OnSpinEnd(EventArg) {
    JackpotAward.SpinEnd();
    return nullptr;
}
