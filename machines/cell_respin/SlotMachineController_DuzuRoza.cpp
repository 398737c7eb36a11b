/*
 * Runs a slot machine of several grids with a re-spin series on a cell grid, a ladder of levels
 * that leads to super spins, and four jackpot pools. SlotMachineIntial builds grids and views,
 * resumes what the room lists and then takes the events; after that, events and Update drive it. A
 * reached level goes from OnSvr_SpinResult through SuperSpinStartUpdate, the pop-ups and the
 * server's answer to StartSuperSpins, and OnFreeSpinEndEndTip undoes that start. The ladder and
 * the series keep their own stages but share the flags in SpinEventDataN with the host class, so
 * the order around host calls matters.
 */
#include "machines/cell_respin/SlotMachineController_DuzuRoza.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/FeatureGameEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "machines/cell_respin/SlotMachineController_DuzuRoza_Cells.h"
#include "machines/cell_respin/SlotMachineController_DuzuRoza_S.h"
#include "machines/kit/registry/ChildParts.h"
#include "slotdef/cell_respin/Rules_DuzuRoza.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "net/NetEvents.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/BottomOpEventData.h"
#include "machines/kit/series/SuperFreeSpinBet.h"
#include "net/ClientGameSlot.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "app/services/ServiceSlot.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/SlotEvents.h"
#include "ui/UiEvents.h"
#include "app/payloads/JackpotResultEventData.h"
#include "slots/scene/GamePlayControllers.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/time/Time.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotReelsController.h"

SlotMachineController_DuzuRoza::SlotMachineController_DuzuRoza() {
    // A false result means that nothing was sent because no logged-in connection exists, and each
    // caller must then deal with the offer itself. True only says that the request went out; the
    // answer to a start arrives later in OnGetFeature.
    SendChoice = [this](bool start, std::int32_t mode) {
        ClientGameSlot* server = Session().Server();
        if (server == nullptr || !server->IsConnectedLogined) return false;
        server->SendFeature(slotdef::Rules_DuzuRoza::FeatureReq, {start, mode});
        return true;
    };
    // Super spins play the level's grids, 0 to n - 1; else the grid in view.
    PlayingGrids = [this] {
        // A GameCount of 0 or 1 gives just the grid in view, while 3 gives grids 0, 1 and 2.
        // StartSuperSpins sets the count and the end of the super spins puts it back to 0.
        const std::int32_t count = SpinEventDataN ? SpinEventDataN->GameCount : 0;
        if (count < 2) return std::vector<std::int32_t>{CurrentGrid()};
        std::vector<std::int32_t> playing;
        for (std::int32_t i = 0; i < count; ++i) playing.push_back(i);
        return playing;
    };
    // Placed in front of the steps already in the list, this one costs almost nothing on other
    // spins, since it returns at once unless the ladder is Pending.
    GameProcessSteps.insert(GameProcessSteps.begin(), {"SuperSpinStart", [this] { SuperSpinStartUpdate(); }});
    JackpotPools.Ask = [this] {
        if (ClientGameSlot* server = Session().Server(); server && server->IsConnectedLogined) server->AskPools(slotdef::Rules_DuzuRoza::JackpotPools);
    };
    JackpotPools.Show = [this](std::size_t tier, double value) {
        // The texts are filled only in SlotMachineIntial, after this constructor, so a tier
        // without a text is skipped, as is a tier beyond the array.
        if (tier < TierPoolTicker::MaxTiers && PoolTexts[tier]) PoolTexts[tier]->text = TierPoolTicker::Text(value);
    };
    JackpotPools.RetargetFromReply = true;
    // The player's own jackpot still to show holds the refresh a broadcast asks for.
    JackpotPools.BroadcastHeld = [this] { return SpinEventDataN && SpinEventDataN->IsGotJackpotResult; };
    // A reached level holds auto spin until its super spins have ended or the player went on; a ladder pop-up
    // holds the series' loops.
    AutoSpinHolds.Add("Ladder", [this] {
        // The stages other than Collecting and Running hold auto spin even when no pop-up is in
        // view, for example while an offer still waits for the win to be shown or the server's
        // answer is on its way. Running does not hold, because the super spins are being played
        // then.
        const auto stage = ladder_.Now();
        return LadderPopupShown() || (stage != DuzuRozaLadder::Stage::Collecting && stage != DuzuRozaLadder::Stage::Running);
    });
    FreeSpinHolds.Add("LadderPopup", [this] { return LadderPopupShown(); });
    // The last re-spin's chips are collected between its landing and its end, holding its big win.
    series_.HoldWhileCollecting();
    ReSpinHolds.Add("LadderPopup", [this] { return LadderPopupShown(); });
}

// The holds set in the constructor may ask this before BuildLadderViews has run, so each view is
// tested for null before its state is read.
bool SlotMachineController_DuzuRoza::LadderPopupShown() const {
    return (info_ && info_->IsActive()) || (choose_ && choose_->IsActive()) || (final_ && final_->IsActive());
}

void SlotMachineController_DuzuRoza::BuildLadderViews() {
    // A view already set is kept, then one among the children is used, and only when neither
    // exists is an empty object made to carry it. After this step the four references can be used
    // without a test, as the lines below do.
    const auto find = [this]<class T>(engine::Ref<T>& ref, const char* name, bool shown) {
        if (ref) return;
        T* view = gameObject()->GetComponentInChildren<T>(true);
        if (view == nullptr) view = ChildParts::Plain(name, gameObject())->template AddComponent<T>();
        ref = view;
        view->gameObject()->SetActive(shown);
    };
    find(tip_, "FeatureTip", true);
    find(info_, "FeatureInfo", false);
    find(choose_, "FeatureChoose", false);
    find(final_, "FeatureFinal", false);
    tip_->Tapped = [this] { OnFeatureTipClick(); };
    choose_->Tapped = [this](std::size_t button) { Chosen(button); };
    final_->Tapped = [this](std::size_t) { StartTapped(); };
    info_->Initial(ladder_.Constants());
    Bar(false);
}

void SlotMachineController_DuzuRoza::Bar(bool reached) {
    if (tip_) tip_->Draw(ladder_.Filling(), ladder_.StepFill(), reached);
}

void SlotMachineController_DuzuRoza::BottomBar(bool enable) const {
    auto data = std::make_shared<BottomOpEventData>();
    data->IsEnable = enable;
    Dispatcher::Dispatch(UiEvents::BottomOpEnable, data);
}

void SlotMachineController_DuzuRoza::OnFeatureTipClick() {
    // The info view itself counts as a ladder pop-up, so a second tap on the tip does nothing
    // while it is open, and it cannot cover an offer.
    if (!info_ || LadderPopupShown()) return;
    info_->Show(ladder_.Constants(), ladder_.Filling(), ladder_.Elements(), FrontContainer.get());
}

// This is a poll and not a one-time step: each early return leaves the ladder Pending, and the
// next call tests everything again. The offer therefore opens only once the last spin and all it
// won have been shown.
void SlotMachineController_DuzuRoza::SuperSpinStartUpdate() {
    if (!SpinEventDataN || ladder_.Now() != DuzuRozaLadder::Stage::Pending) return;
    SpinEventData& spin = *SpinEventDataN;
    // Nothing else runs: no spin, no series, no trigger or big win still shown, the win counted up.
    if (spin.IsSpinning || spin.IsReSpinning || spin.IsFreeSpinning || spin.IsReSpin || spin.IsReSpinContinue ||
        spin.IsFreeSpin || spin.IsFreeSpinContinue || CurrentGrid() != BaseGrid)
        return;
    // Each pair reads as "won but not yet shown to the end". A feature that the spin did not win
    // has its data flag unset and holds nothing, whatever its complete flag says.
    if ((spin.IsReSpinData && !spin.IsReSpinEffectComplete) || (spin.IsFreeSpinData && !spin.IsFreeSpinEffectComplete) ||
        (spin.IsBigWinData && !spin.IsBigWinEffectComplete))
        return;
    if (spin.SpinResultWin > 0 && !ServiceSlot<ISlotMachineStage>::Get().IsWinEffectComplete()) return;
    // The delay runs only on calls that passed the tests above, and on unscaled time. With 0.05
    // seconds left and frames of 0.02, three calls count down to -0.01 and the fourth opens the
    // offer.
    if (superSpinDelay_ > 0.0f) {
        superSpinDelay_ -= engine::Time::unscaledDeltaTime();
        return;
    }
    // Set again before Open, so that if the ladder gives no offer the next try comes after a full
    // delay and not on the next call.
    superSpinDelay_ = LineEffectDelaySet;
    const auto offer = ladder_.Open();
    if (!offer) return;
    // The reached level changes from "data to show" to "waiting". The waiting flag stays set
    // through the offer and the super spins, until OfferClosed or the end of the super spins
    // clears it.
    spin.IsSuperSpinData = false;
    spin.IsSuperSpinWaiting = true;
    spin.IsSuperSpinBtnEnable = false;
    Dispatcher::Dispatch("SpinSuperStart", SpinEventDataN);
    if (info_ && info_->IsActive()) info_->Hide();
    const std::string spins = std::to_string(offer->Spins) + " super spins";
    if (offer->Choice) {
        choose_->Show(offer->Level, offer->Spins, FrontContainer.get());
        engine::ScreenListener::Get().Shown(ShownLadder, "level " + std::to_string(offer->Level) + ": play its " +
                                                             spins + " now, or go on collecting?");
    } else {
        // With Ask false the spins are left from an earlier start, so the view only lets the
        // player go on, and StartTapped begins them without a request.
        final_->Show(offer->Level, offer->Spins, offer->Ask, FrontContainer.get());
        engine::ScreenListener::Get().Shown(ShownLadder, "level " + std::to_string(offer->Level) + ": " + spins +
                                                             (offer->Ask ? ", start them" : " left, go on"));
    }
}

void SlotMachineController_DuzuRoza::Chosen(std::size_t button) {
    const std::int32_t level = ladder_.Level();
    // Choosing to play sends nothing yet: it leads to the final view, whose button sends the
    // start. Any other button counts as going on collecting.
    if (button == TipFeatureChoose_DuzuRoza::Now) {
        StartCoroutine(ShowFinalLater(level, slotdef::Rules_DuzuRoza::SuperSpinsOfLevel(&ladder_.Constants(), level)));
        return;
    }
    // The level was read before this call, so the texts below name the level that was left. The
    // ladder has already gone on when the request is sent, which is why a failed send is logged
    // and the offer closes in both cases.
    const auto request = ladder_.Continue();
    if (!request) return;
    if (!SendChoice || !SendChoice(request->Start, request->Mode))
        AppUtilities::Debugger::Error("DuzuRoza has no logged-in connection to go on from level {0}", level);
    engine::ScreenListener::Get().Shown(ShownLadder, "level " + std::to_string(level) + " left, collecting for level " +
                                                         std::to_string(level + 1));
    Dispatcher::Dispatch("SpinSuperEnd");
    OfferClosed();
}

engine::Routine SlotMachineController_DuzuRoza::ShowFinalLater(std::int32_t level, std::int32_t spins) {
    co_await engine::WaitForSecondsRealtime(FinalAfterChoice);
    // The stage is read again after the wait, since events can change the ladder while the
    // coroutine sleeps. The final view appears only if the offer still stands.
    if (ladder_.Now() != DuzuRozaLadder::Stage::Offered) co_return;
    final_->Show(level, spins, true, FrontContainer.get());
    engine::ScreenListener::Get().Shown(ShownLadder, "level " + std::to_string(level) + ": " + std::to_string(spins) +
                                                         " super spins, start them");
}

void SlotMachineController_DuzuRoza::StartTapped() {
    const std::int32_t level = ladder_.Level();
    // Play gives a request when the server has to be asked. Without one, a start the ladder
    // already holds begins at once, and with neither the tap has no effect.
    const auto request = ladder_.Play();
    if (!request) {
        // A resumed level plays without asking.
        if (ladder_.Started()) StartSuperSpins();
        return;
    }
    if (!SendChoice || !SendChoice(request->Start, request->Mode)) {
        AppUtilities::Debugger::Error("DuzuRoza has no logged-in connection to start level {0}; the offer closes",
                                      level);
        // No answer will come for a request that was not sent, so the ladder gets one with no
        // values filled in. Its result is not read, because the offer is closed here directly.
        ProtoMessage::ZivudirFeatureResp none;
        ladder_.Answer(none);
        OfferClosed();
        return;
    }
    engine::ScreenListener::Get().Shown(ShownLadder, "level " + std::to_string(level) + "'s start sent");
}

SlotMachineController::EventResult SlotMachineController_DuzuRoza::OnLoginLost(EventArg) {
    if (ladder_.Now() != DuzuRozaLadder::Stage::Awaiting) return nullptr;
    AppUtilities::Debugger::Warn("DuzuRoza: the answer to level {0}'s start was lost with the connection",
                                 ladder_.Level());
    engine::ScreenListener::Get().Shown(ShownLadder, "level " + std::to_string(ladder_.Level()) +
                                                         "'s start sent, its answer lost with the connection");
    return nullptr;
}

// The shared payload carries the bet, the spins left and the mode as three plain amounts, in that
// order. They are put back into the protocol's message so that the ladder alone decides what the
// answer means. A payload of another type is ignored.
SlotMachineController::EventResult SlotMachineController_DuzuRoza::OnGetFeature(EventArg data) {
    const auto answer = std::dynamic_pointer_cast<FeatureGameEventData>(data);
    if (!answer) return nullptr;
    ProtoMessage::ZivudirFeatureResp resp;
    resp.bet = answer->Amount1;
    resp.leftSpin = answer->Amount2;
    resp.feature_mode = answer->Amount3;
    switch (ladder_.Answer(resp)) {
        case DuzuRozaLadder::Answered::Started: StartSuperSpins(); break;
        case DuzuRozaLadder::Answered::OfferClosed:
            engine::ScreenListener::Get().Shown(ShownLadder, "the server did not start the super spins");
            OfferClosed();
            break;
        case DuzuRozaLadder::Answered::Ignored: break;
    }
    return nullptr;
}

// The common end of an offer that does not lead to super spins: the player went on, the start
// could not be sent, or the server did not start them. It gives back the bottom bar, which
// OnSvr_SpinResult may have switched off when the level was reached.
void SlotMachineController_DuzuRoza::OfferClosed() {
    if (SpinEventDataN) SpinEventDataN->IsSuperSpinWaiting = SpinEventDataN->IsSuperSpinContinue = false;
    if (tip_) tip_->OfferClosed();
    BottomBar(true);
}

// Arranges the wild grids for the given count, in both directions: StartSuperSpins spreads them
// out, and a count of 1 brings back the ordinary view. The loop stops before the cell grid, which
// is not part of any layout.
void SlotMachineController_DuzuRoza::LayOut(std::int32_t grids) {
    const auto layout = slotdef::Rules_DuzuRoza::LayoutOf(grids);
    for (std::int32_t i = 0; i < slotdef::Rules_DuzuRoza::CellGrid; ++i) {
        MultiGridGrid* grid = GridAt(i);
        if (grid == nullptr) continue;
        engine::Transform* at = grid->transform();
        // Tweens left from an earlier layout are ended first; otherwise they would keep moving the
        // grid away from the place set below.
        tween::TweenManager::Kill(at);
        // Grids beyond the layout's places are parked at once, without a tween. With two places,
        // grids 0 and 1 move and scale while those from 2 on go to the parked position; the base
        // grid would keep its position here.
        if (i >= static_cast<std::int32_t>(layout.Places.size())) {
            // A grid that does not play goes back where it waits.
            at->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
            if (i != BaseGrid) at->SetLocalPosition(engine::Vector3(ParkedPositionSet.x, ParkedPositionSet.y, 0.0f));
            continue;
        }
        const auto& place = layout.Places[static_cast<std::size_t>(i)];
        grid->gameObject()->SetActive(true);
        tween::ScaleTo(at, layout.Scale, LayoutSeconds)->SetEase(tween::Ease::OutCubic).SetUpdate(true);
        tween::LocalMoveTo(at, engine::Vector3(place.X, place.Y, 0.0f), LayoutSeconds)
            ->SetEase(tween::Ease::OutCubic)
            .SetUpdate(true);
    }
    // Several grids take the pool display's place.
    if (engine::Transform* pools = transform()->Find("JackpotTip")) {
        engine::Vector3 at = pools->localPosition();
        at.y = grids > 1 ? PoolDisplayAwayY : PoolDisplayY;
        pools->SetLocalPosition(at);
    }
}

// Each wild grid is cleared before the first ones get the level's sticky wilds, so nothing stays
// from an earlier level. For 2 grids at level 3, grids 0 and 1 get that level's wilds and the
// others stay empty; passing 0 and 0 clears them all.
void SlotMachineController_DuzuRoza::SuperSpinWilds(std::int32_t grids, std::int32_t level) {
    for (std::int32_t i = 0; i < slotdef::Rules_DuzuRoza::CellGrid; ++i) {
        auto* grid = wildGrids_.At(i);
        if (grid == nullptr) continue;
        grid->FeatureStickyClear();
        if (i < grids && level > 0) grid->FeatureStickyInitial(slotdef::Rules_DuzuRoza::StickyWildsOf(level));
    }
}

// Super spins are played as free spins: this fills the same counters and flags and then lets the
// free-spin event carry on. It needs a start held by the ladder, so both a tap and the server's
// answer can lead here.
void SlotMachineController_DuzuRoza::StartSuperSpins() {
    if (!SpinEventDataN || !ladder_.Started()) return;
    const DuzuRozaLadder::Start start = *ladder_.Started();
    SpinEventData& spin = *SpinEventDataN;
    // A bet of 0 means that the start names none, and the present bet stays.
    if (start.Bet > 0) SuperFreeSpinBet::Apply(*this, start.Bet);
    spin.IsSuperSpinContinue = false;
    spin.IsSuperSpinWaiting = true;
    if (tip_) {
        tip_->SuperSpinsStart();
        tip_->gameObject()->SetActive(false);
    }
    LayOut(start.Grids);
    SuperSpinWilds(start.Grids, ladder_.Level());
    // The type is what tells these free spins from ordinary ones, and OnFreeSpinEndEndTip relies
    // on it to take the layout, wilds and bet back.
    spin.FeatureType = start.FeatureType;
    spin.GameCount = start.Grids;
    spin.FreeSpinCountAdd = 0;
    spin.IsFreeSpin = true;
    // Spins left and spins in total start equal, and the win sum starts at zero, so nothing of an
    // earlier series is counted in.
    spin.FreeSpinCount = spin.FreeSpinCountSum = start.Spins;
    spin.FreeSpinAmountSum = 0;
    IsLineEffectFreeSpinNeed = false;
    engine::ScreenListener::Get().Shown(
        ShownLadder, "level " + std::to_string(ladder_.Level()) + "'s super spins: " + std::to_string(start.Spins) +
                         " on " + std::to_string(start.Grids) + (start.Grids == 1 ? " grid" : " grids") +
                         (start.Bet > 0 ? " at a bet of " + std::to_string(start.Bet) : std::string{}));
    Dispatcher::Dispatch("SpinSuperStartEndTip");
    // Sent last, because its handlers get this same SpinEventDataN and must find the type, grid
    // count and spins already set.
    Dispatcher::Dispatch(SlotEvents::SpinFreeStartEndTip, SpinEventDataN);
}

void SlotMachineController_DuzuRoza::FixedUpdate() {
    MultiGridHost::FixedUpdate();
    JackpotPools.FixedStep(engine::Time::fixedDeltaTime());
}

SlotMachineController::EventResult SlotMachineController_DuzuRoza::OnGetJackPot(EventArg data) {
    const auto reply = std::dynamic_pointer_cast<JackpotResultEventData>(data);
    if (!reply || !reply->JackpotList) {
        AppUtilities::Debugger::Error("DuzuRoza's pool reply carries no pools; the pools stay as they are");
        return nullptr;
    }
    const auto values = slotdef::Rules_DuzuRoza::PoolValues(*reply->JackpotList);
    // The reply goes to the ticker before the report below, which reads the texts that the ticker
    // writes through Show.
    JackpotPools.OnReply(values);
    // The pools as they jump into view: at the first reply and after a jackpot won.
    if (reportPools_) {
        reportPools_ = false;
        std::string shown;
        const char* names[] = {"mini", "minor", "major", "grand"};
        for (std::size_t tier = 0; tier < TierPoolTicker::MaxTiers; ++tier)
            shown += (tier == 0 ? "" : ", ") + std::string(names[tier]) + " " + (PoolTexts[tier] ? PoolTexts[tier]->text : "");
        engine::ScreenListener::Get().Shown(ShownPools, shown);
    }
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_DuzuRoza::OnJackpotBroadcast(EventArg) {
    // While the player's own jackpot is still to be shown, a broadcast is dropped, not queued.
    // OnTipJackpotClosed asks for the refresh instead, so the pool does not fall before the player
    // has seen the win. An unset BroadcastHeld holds nothing.
    if (!JackpotPools.BroadcastHeld || !JackpotPools.BroadcastHeld())
        JackpotPools.OnBroadcast(TierPoolTicker::ConfiguredRefreshSeconds());
    return nullptr;
}

// Returns whether a pop-up was opened. If true, jackpotShown_ stays set until the closing event,
// and CollectChips waits on it; if false, the caller has to let its collection go on without one.
bool SlotMachineController_DuzuRoza::ShowJackpotWon(std::int32_t type, std::int64_t value) {
    if (!TipJackpotGot_N) {
        AppUtilities::Debugger::Warn("DuzuRoza: no jackpot-won pop-up; the jackpot of {0} is added without one", value);
        return false;
    }
    TipJackpotGot& tip = *TipJackpotGot_N;
    tip.Type = type;
    tip.Value = value;
    if (FrontContainer) tip.transform()->SetParent(FrontContainer->transform(), true);
    // Moving the tip to another parent can change its local scale and position, so both are set
    // again before it is shown.
    tip.transform()->SetLocalScale(engine::Vector3::one());
    tip.transform()->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
    tip.gameObject()->SetActive(true);
    tip.OnShow();
    jackpotShown_ = true;
    return true;
}

SlotMachineController::EventResult SlotMachineController_DuzuRoza::OnTipJackpotClosed(EventArg) {
    // The tip can be the one GamePlay holds, so a closing event may belong to a pop-up that was
    // not opened here. Only one opened by ShowJackpotWon refreshes the pools.
    if (!jackpotShown_) return nullptr;
    jackpotShown_ = false;
    reportPools_ = true;
    // The won pool's drop shows at once.
    JackpotPools.OnBroadcast(TierPoolTicker::ConfiguredRefreshSeconds());
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_DuzuRoza::OnBet(EventArg data) {
    auto bet = std::dynamic_pointer_cast<BetEventData>(data);
    // A BetSpecial of 1 or more marks the super spins' bet. A smaller value, or a payload of
    // another type, takes the host's ordinary way, and only there do the pools follow the bet
    // step.
    if (!bet || bet->BetSpecial < 1) {
        MultiGridHost::OnBet(std::move(data));
        if (BetEventDataN) JackpotPools.OnBetStep(BetEventDataN->BetIndex, Bet);
        return nullptr;
    }
    // The super spins' bet: the machine and its grids take it as the spin's bet.
    SetBetRecord(bet);
    SuperFreeSpinBet::TakeSpecial(*this, *bet);
    // The host's OnBet is not called on this path, so each grid is given the record and the
    // resulting bet here. Otherwise the grids would keep the bet from before.
    for (const auto& grid : Grids) {
        if (!grid) continue;
        grid->SetBetRecord(bet);
        grid->Bet = Bet;
    }
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_DuzuRoza::OnFreeSpinEndEndTip(EventArg data) {
    // Read before the host's handler, which may change the spin's data. SpinEventDataN is tested
    // again after that call for the same reason.
    const bool super = SpinEventDataN && SpinEventDataN->FeatureType == slotdef::Rules_DuzuRoza::SuperSpinType;
    MultiGridHost::OnFreeSpinEndEndTip(std::move(data));
    if (!super || !SpinEventDataN) return nullptr;
    SpinEventData& spin = *SpinEventDataN;
    // From here on the start is undone piece by piece. With GameCount back at 0, PlayingGrids
    // gives the grid in view again, and the ladder ends before Bar so that the bar is drawn from
    // the new ladder.
    LayOut(1);
    SuperSpinWilds(0, 0);
    spin.FeatureType = 0;
    spin.GameCount = 0;
    spin.IsSuperSpinWaiting = false;
    ladder_.End();
    if (tip_) tip_->gameObject()->SetActive(true);
    Bar(false);
    // The super spins may have set a bet of their own, so the player's bet is restored from the
    // step kept in BetEventDataN.
    if (BetEventDataN) SuperFreeSpinBet::Restore(*this, BetEventDataN->BetIndex);
    engine::ScreenListener::Get().Shown(ShownLadder, "super spins over, the ladder starts again");
    return nullptr;
}

// Grids are made once, and a second call leaves them alone. Their order is their index: the cell
// grid has to be created at position CellGrid, since CellGrid() and GridAt look grids up by that
// number.
void SlotMachineController_DuzuRoza::BuildGrids() {
    if (!Grids.empty()) return;
    for (std::int32_t i = 0; i < slotdef::Rules_DuzuRoza::Grids; ++i) {
        if (i == slotdef::Rules_DuzuRoza::CellGrid) {
            cellGrid_.Add(AddGrid<SlotMachineController_DuzuRoza_Cells>());
        } else {
            wildGrids_.Add(AddGrid<SlotMachineController_DuzuRoza_S>());
        }
    }
}

SlotMachineController_DuzuRoza_Cells* SlotMachineController_DuzuRoza::CellGrid() const {
    return cellGrid_.At(slotdef::Rules_DuzuRoza::CellGrid);
}

// The order counts: grids exist before the host's set-up, the ladder enters the room before its
// views read its constants and filling, and events are taken last, when all that their handlers
// use is in place.
void SlotMachineController_DuzuRoza::SlotMachineIntial() {
    BuildGrids();
    MultiGridHost::SlotMachineIntial();
    SwapToGrid(BaseGrid);
    series_.Panels.Link(transform());
    if (const auto& room = Session().Room()) ladder_.Enter(*room);
    BuildLadderViews();
    // The position in this list is the tier, from 0 for mini to 3 for grand, in the same order as
    // the names in OnGetJackPot.
    const char* pools[] = {"JackPotMiniValue", "JackPotMinorValue", "JackPotMajorValue", "JackPotGrandValue"};
    // The pool display above the grids ("JackpotTip"), made when the bundle gives none.
    engine::Transform* display = transform()->Find("JackpotTip");
    if (display == nullptr) {
        display = ChildParts::Plain("JackpotTip", gameObject())->transform();
        display->SetLocalPosition(engine::Vector3(0.0f, PoolDisplayY, 0.0f));
    }
    for (std::size_t tier = 0; tier < TierPoolTicker::MaxTiers; ++tier) {
        PoolTexts[tier] = ChildParts::Part<engine::Text>(display, pools[tier]);
        if (!PoolTexts[tier]) PoolTexts[tier] = ChildParts::Plain(pools[tier], display->gameObject())->AddComponent<engine::Text>();
    }
    // The machine's own pop-up is preferred, then the one GamePlay holds. Both may be absent, and
    // ShowJackpotWon then returns false.
    if (!TipJackpotGot_N) TipJackpotGot_N = ChildParts::Part<TipJackpotGot>(transform(), "TipJackpotGot");
    if (GamePlayControllers* gamePlay = Session().GamePlay(); !TipJackpotGot_N && gamePlay != nullptr)
        TipJackpotGot_N = gamePlay->TipJackpotGot_N;
    JackpotPools.JackpotInfo = TierPoolTicker::FirstOptionMultiples(Session().Room().get(), "DuzuRoza", true);
    if (ladder_.Now() == DuzuRozaLadder::Stage::Pending && SpinEventDataN) {
        // Super spins left unfinished go on as the free spins the room resumes, on their level's grids.
        ladder_.Open();
        // Open and Play run back to back without a pop-up, and their results are not used; what
        // matters is the start they leave in the ladder, read on the next line.
        ladder_.Play();
        // Both sides must agree: a start from the ladder and free spins resumed by the room.
        // Unlike StartSuperSpins, this path sends no start event and leaves the spin counts and
        // the win sum as the room gave them. If either is missing, the ladder ends, so it does not
        // stay in a stage with no spins behind it.
        if (const auto& start = ladder_.Started(); start && SpinEventDataN->IsFreeSpinContinue) {
            SpinEventData& spin = *SpinEventDataN;
            spin.FeatureType = start->FeatureType;
            spin.GameCount = start->Grids;
            spin.IsSuperSpinWaiting = true;
            if (start->Bet > 0) SuperFreeSpinBet::Apply(*this, start->Bet);
            if (tip_) tip_->gameObject()->SetActive(false);
            LayOut(start->Grids);
            SuperSpinWilds(start->Grids, ladder_.Level());
            engine::ScreenListener::Get().Shown(ShownLadder, "level " + std::to_string(ladder_.Level()) +
                                                                 "'s super spins go on: " + std::to_string(start->Spins) +
                                                                 " left");
        } else {
            AppUtilities::Debugger::Error("DuzuRoza's room lists super spins but no free spins to play them");
            ladder_.End();
        }
    }
    ResumeSeries();
    // Free spins that resume keep the tall wilds the room lists.
    if (const auto& room = Session().Room(); room && SpinEventDataN && SpinEventDataN->IsFreeSpin &&
                                                       SpinEventDataN->FeatureType != slotdef::Rules_DuzuRoza::SuperSpinType) {
        // Super spins are left out by the test above, because SuperSpinWilds has already placed
        // the wilds of their level.
        if (auto* base = wildGrids_.At(BaseGrid)) base->WildStickyListContinue(room->rand_element);
    }
    using Self = SlotMachineController_DuzuRoza;
    const std::pair<const char*, EventResult (Self::*)(EventArg)> handlers[] = {
        {SlotMachineController_DuzuRoza_Cells::GetChipEvent, &Self::OnGetChip},
        {"DuzuRoza_GetFeature", &Self::OnGetFeature},
        {NetEvents::LoadingLoginLost, &Self::OnLoginLost},
        {slotdef::Rules_DuzuRoza::JackpotPools.Event, &Self::OnGetJackPot},
        {"JackpotBroadcastMessage", &Self::OnJackpotBroadcast},
        {TipJackpotGot::ClosedEvent, &Self::OnTipJackpotClosed},
    };
    TakeEvents(this, handlers);
}

// Nothing is resumed without a room or a cell grid. IsChip is passed along so that the series can
// tell chips from other symbols in the room's sticky list, and the held chips start looping only
// if it really goes on.
void SlotMachineController_DuzuRoza::ResumeSeries() {
    const auto& room = Session().Room();
    SlotMachineController_DuzuRoza_Cells* cells = CellGrid();
    if (!room || cells == nullptr) return;
    // The series goes on on the cell grid, holding the chips the room lists by cell, each looping.
    if (series_.Resume(room->sticky_list, &slotdef::Rules_DuzuRoza::IsChip, "DuzuRoza")) cells->LoopHeldChips();
}

void SlotMachineController_DuzuRoza::Update() {
    MultiGridHost::Update();
    series_.Panels.Advance(engine::Time::unscaledDeltaTime());
    // Each true result starts a coroutine of its own, and CollectChips tells the series with
    // CollectionDone when it has finished.
    if (series_.CollectionStarts()) StartCoroutine(CollectChips());
}

SlotMachineController::EventResult SlotMachineController_DuzuRoza::OnGetChip(EventArg) {
    series_.ChipHeld();
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_DuzuRoza::OnSpin(EventArg data) {
    MultiGridHost::OnSpin(std::move(data));
    series_.SpinStarted();
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_DuzuRoza::OnSvr_SpinResult(EventArg data) {
    // The payload is passed on without being moved, because the stored reply is looked up from it
    // again below.
    MultiGridHost::OnSvr_SpinResult(data);
    const auto& stored = SpinReplyOf(data);
    if (!SpinEventDataN || !stored || !stored->SpinResp_N) return nullptr;
    SpinEventData& spin = *SpinEventDataN;
    // A level comes back only when this reply reaches one; otherwise the bar is just drawn with
    // its new filling.
    const auto level = ladder_.Progress(stored->SpinResp_N->zivudirInfoMsg.get());
    Bar(level.has_value());
    if (level) {
        engine::ScreenListener::Get().Shown(ShownLadder, "level " + std::to_string(*level) + " reached");
        // The offer waits for the spin and what it wins; the spin button waits for the offer.
        spin.IsSuperSpinData = true;
        // After a single spin the offer needs no extra wait, and the bottom bar goes off at once
        // so that no new spin gets ahead of it. Within free spins or re-spins the bar is left
        // alone and the offer comes one line-effect delay after the series has ended.
        superSpinDelay_ = spin.IsFreeSpinContinue || spin.IsReSpinContinue ? LineEffectDelaySet : 0.0f;
        if (!spin.IsFreeSpinContinue && !spin.IsReSpinContinue) BottomBar(false);
    }
    // The pools a reply pays wait for the chip collection, which claims each at its chip's cell (the mini after
    // the chips); they hold nothing else, so that no flag of theirs outlives the spin.
    const auto& paid = stored->SpinResp_N->jackpot_result;
    if (!paid.empty()) spin.JackpotResultList = paid;
    series_.ReplyTaken();
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_DuzuRoza::OnReSpinStart(EventArg data) {
    // What the series notes here has to be taken before the host starts the re-spins, and
    // AfterStart uses it to tell whether the held chips should begin to loop.
    const auto opening = series_.BeforeStart();
    MultiGridHost::OnReSpinStart(std::move(data));
    if (series_.AfterStart(opening)) {
        if (SlotMachineController_DuzuRoza_Cells* cells = CellGrid()) cells->LoopHeldChips();
    }
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_DuzuRoza::OnReSpinEndStartTip(EventArg) {
    // No end pop-up: the chips were collected once the last re-spin landed; the series ends.
    series_.End();
    return nullptr;
}

// Counts the held chips' values into the total, one real-time step after another, stopping for
// each pool's pop-up. CollectionDone is reached on each path to the end, even with nothing to
// collect, because the series holds the end of the re-spins until it is called.
engine::Routine SlotMachineController_DuzuRoza::CollectChips() {
    co_await engine::WaitForSecondsRealtime(CollectionLead);
    SlotMachineController_DuzuRoza_Cells* cells = CellGrid();
    // Tested after the lead, as the grid in view or the spin's data may have changed during the
    // wait.
    if (cells != nullptr && SpinEventDataN && CurrentGrid() == slotdef::Rules_DuzuRoza::CellGrid) {
        // This is a copy, so whatever Collect does with the results leaves the spin's own list as
        // it is. No list counts as an empty one.
        HoldCollection::Results results = SpinEventDataN->JackpotResultList.value_or(HoldCollection::Results{});
        const std::int64_t bet = BetEventDataN ? BetEventDataN->Bet : SpinEventDataN->Bet;
        CellRespinGrid::Collection collection = cells->Collect(bet, results);
        series_.Panels.ShowAmount();
        co_await engine::WaitForSecondsRealtime(CollectionDelay);
        std::int64_t shown = 0, added = 0;
        bool open = false;
        while (!collection.Finished()) {
            bool afterChips = false;
            for (const auto& event : collection.Advance(CollectionStep)) {
                if (event.What == CellRespinGrid::Collection::Cue::Visit) cells->ChipCollected(event.VisitIndex);
                // Visits only mark a chip as collected. The total is taken just from the Added and
                // PopupOpen cues.
                if (event.What != CellRespinGrid::Collection::Cue::Added &&
                    event.What != CellRespinGrid::Collection::Cue::PopupOpen)
                    continue;
                // Events carry the running total, so the share of one event is the difference:
                // with 500 shown and a total of 800, 300 was added. A pop-up opened in this step
                // shows the last such share as its jackpot.
                added = event.Total - shown;
                shown = event.Total;
                afterChips = afterChips || event.What == CellRespinGrid::Collection::Cue::PopupOpen;
                series_.Panels.Collected(event.Total);
                engine::ScreenListener::Get().Shown(ShownCollection,
                                                    "total " + CellRespinGrid::Panels::FormatAmount(event.Total));
            }
            // A pool's pop-up: the minor's with its chip, the mini's after the chips; the collection waits until
            // the player has closed it (its jackpot is in the total shown already).
            if (collection.PopupOpen() && !open) {
                open = true;
                const std::int32_t type = afterChips ? slotdef::ChipJackpotTypes::TypeOfTier(slotdef::ChipJackpotTypes::MiniTier)
                                                     : slotdef::Rules_DuzuRoza::TypeOfChip(slotdef::Rules_DuzuRoza::LastChip);
                if (!ShowJackpotWon(type, added)) collection.PopupClosed();
            }
            // OnTipJackpotClosed clears jackpotShown_ between two steps, so the collection goes on
            // at the first step after the player has closed the pop-up.
            if (open && !jackpotShown_) {
                open = false;
                collection.PopupClosed();
            }
            co_await engine::WaitForSecondsRealtime(CollectionStep);
        }
    }
    series_.CollectionDone();
}

SlotMachineController::EventResult SlotMachineController_DuzuRoza::OnReSpinEndEndTip(EventArg data) {
    MultiGridHost::OnReSpinEndEndTip(std::move(data));
    // The series is closed before the kept free spins start, so that the two do not run at the
    // same time.
    series_.Close();
    series_.StartKeptFreeSpins();
    return nullptr;
}

void SlotMachineController_DuzuRoza::ApplySpinFeatures(const ProtoMessage::SpinResp& reply) {
    MultiGridHost::ApplySpinFeatures(reply);
    // Free spins that come with re-spins are kept here once the host has applied the reply, and
    // OnReSpinEndEndTip starts them when the series is over.
    series_.KeepFreeSpins(reply);
}

SlotMachineController::EventResult SlotMachineController_DuzuRoza::OnFreeSpinStart(EventArg data) {
    // Read before the host's handler, which may set the flag itself; afterwards a first start
    // could not be told from free spins won again.
    const bool running = SpinEventDataN && SpinEventDataN->IsFreeSpin;
    MultiGridHost::OnFreeSpinStart(std::move(data));
    const auto opening = series_.TakeKeptFreeSpinsOpeningWin();
    // The win that opened kept free spins becomes the start of their sum: an opening win of 1200
    // makes the sum begin at 1200. If free spins were already running, the sum they have gathered
    // stays untouched.
    if (opening && !running && SpinEventDataN) SpinEventDataN->FreeSpinAmountSum = *opening;
    return nullptr;
}
