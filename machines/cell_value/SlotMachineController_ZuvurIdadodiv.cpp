#include "machines/cell_value/SlotMachineController_ZuvurIdadodiv.h"

#include <string>
#include <utility>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/JackpotBroadcastEventData.h"
#include "app/payloads/JackpotResultEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_JackpotBonusEventData.h"
#include "machines/kit/ChildParts.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/MachineFeatureReplies.h"
#include "net/NetEvents.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/time/Time.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/SymbolController.h"
#include "slots/scene/GamePlayControllers.h"
#include "slots/scene/TipJackpotGot.h"
#include "ui/UiEvents.h"

namespace {

using Self = SlotMachineController_ZuvurIdadodiv;
using Handler = SlotMachineController::EventResult (Self::*)(SlotMachineController::EventArg);

constexpr std::pair<const char*, Handler> kOwnHandlers[] = {
    {NetEvents::ZuvurIdadodivGetJackPot, &Self::OnZuvurIdadodivGetJackPot},
    {NetEvents::JackpotBroadcastMessage, &Self::OnJackpotBroadcastMessage},
    {TipJackpotGot::ClosedEvent, &Self::OnTipJackpotClosed},
    {NetEvents::Svr_JackpotBonusCollect, &Self::OnJackpotBonusCollect},
    {UiEvents::SpinEnd, &Self::OnSpinEnd},
};

std::string Joined(const std::vector<ZuvurIdadodivLanterns::Cell>& cells, std::int64_t bet) {
    std::string text;
    for (const auto& cell : cells) text += (text.empty() ? "" : ", ") + ZuvurIdadodivLanterns::Describe(cell, bet);
    return text;
}

}  // namespace

MachineRegistry::Parts SlotMachineController_ZuvurIdadodiv::RegistryParts() {
    MachineRegistry::RoundCheckCapture capture;
    // A collected jackpot's coins come with its award, once its pop-up closes.
    capture.CoinsShownLater = MachineRegistry::RoundCheckCapture::JackpotCoinsHeld;
    return {.Replies = {},
            .CoinCauses = {{PoolCommand, MachineFeatureReplies::Prize(true)}},
            .Capture = std::move(capture)};
}

SlotMachineController_ZuvurIdadodiv::SlotMachineController_ZuvurIdadodiv() {
    JackpotPools.Ask = [] {
        if (ClientGameSlot::Instance) ClientGameSlot::Instance->ZuvurIdadodiv_Jackpot();
    };
    JackpotPools.Show = [this](std::size_t tier, double value) {
        if (tier < PoolValues.size() && PoolValues[tier]) PoolValues[tier]->text = TierPoolTicker::Text(value);
    };
    JackpotAward.Host = this;
    JackpotAward.Spin = [this] { return SpinEventDataN.get(); };
    JackpotAward.Popup = [this] {
        if (!TipJackpotGot_N && GamePlayControllers::Instance != nullptr)
            TipJackpotGot_N = GamePlayControllers::Instance->TipJackpotGot_N.get();
        return TipJackpotGot_N.get();
    };
    JackpotAward.FrontLayer = [this] { return FrontContainer ? FrontContainer.get() : gameObject(); };
    const auto coinGlow = [this] { return IsResultLineBalloonChipEffect; };
    SpinHolds.Add("CoinGlow", coinGlow);
    FreeSpinHolds.Add("CoinGlow", coinGlow);
    AutoSpinHolds.Add("CoinGlow", coinGlow);
}

// ---------------------------------------------------------------------------------------------------------------
// Start-up and teardown

engine::Routine SlotMachineController_ZuvurIdadodiv::IntialSlot() {
    LinkScene();
    HandlersSet(true);
    co_await SlotMachineController::IntialSlot();
}

void SlotMachineController_ZuvurIdadodiv::OnDestroy() {
    HandlersSet(false);
    SlotMachineController::OnDestroy();
}

void SlotMachineController_ZuvurIdadodiv::HandlersSet(bool add) {
    if (add == handlersSet_) return;
    handlersSet_ = add;
    Dispatcher::Listen(this, kOwnHandlers, add);
}

void SlotMachineController_ZuvurIdadodiv::LinkScene() {
    static constexpr std::array<const char*, Rules::Tiers> Names = {"JackPotMiniValue", "JackPotMinorValue",
                                                                     "JackPotMajorValue", "JackPotGrandValue"};
    for (std::size_t tier = 0; tier < Names.size(); ++tier) {
        if (!PoolValues[tier]) PoolValues[tier] = ChildParts::Part<engine::Text>(transform(), Names[tier]);
    }
    if (!TipJackpotGot_N) TipJackpotGot_N = ChildParts::Part<TipJackpotGot>(transform(), "TipJackpotGot");
}

void SlotMachineController_ZuvurIdadodiv::SlotMachineIntial() {
    const auto& room = ClientBase::JoinRoomResp_N;
    JackpotPools.JackpotInfo = TierPoolTicker::FirstOptionMultiples(room.get(), Machine);
    SlotMachineController::SlotMachineIntial();
    BaseLanternTexts.clear();
    FreeLanternTexts.clear();
    Lanterns.Clear();
    if (room) {
        BaseLanternTexts = room->lantern_list;
        FreeLanternTexts = room->lantern_list1;
    }
    if (SpinEventDataN) LastSpinBetIndex = SpinEventDataN->BetIndex;
    // A running free-spin series shows its board once its start pop-up closes.
    if (!(SpinEventDataN && SpinEventDataN->IsFreeSpinContinue)) ShowBoard(BaseLanternTexts);
}

void SlotMachineController_ZuvurIdadodiv::ShowBoard(const std::vector<std::string>& texts) {
    if (!Lanterns.Build(texts) && !texts.empty())
        AppUtilities::Debugger::Warn("{0}: a board of {1} lanterns is not the 20 cells and shows none",
                                     std::string(Machine), std::to_string(texts.size()));
}

void SlotMachineController_ZuvurIdadodiv::FixedUpdate() {
    SlotMachineController::FixedUpdate();
    JackpotPools.FixedStep(engine::Time::fixedDeltaTime());
}

// ---------------------------------------------------------------------------------------------------------------
// Bet, spin and the lanterns

SlotMachineController::EventResult SlotMachineController_ZuvurIdadodiv::OnBet(EventArg data) {
    SlotMachineController::OnBet(std::move(data));
    if (BetEventDataN) JackpotPools.OnBetStep(BetEventDataN->BetIndex, Bet);
    return nullptr;
}

void SlotMachineController_ZuvurIdadodiv::SpinStartIntial() {
    SlotMachineController::SpinStartIntial();
    JackpotAward.SpinStart();
    Collected.clear();
    IsSpinBetChanged = false;
    IsResultLineBalloonChipEffect = false;
    // Each spin tells its rise and collection anew, also when they read as the last spin's.
    for (const char* where : {ShownRise, ShownCollected, ShownCoinGlow}) engine::ScreenListener::Get().Shown(where, "hidden");
}

void SlotMachineController_ZuvurIdadodiv::ApplySpinFeatures(const ProtoMessage::SpinResp& reply) {
    SlotMachineController::ApplySpinFeatures(reply);
    std::vector<std::shared_ptr<ProtoMessage::JackpotResult>> results;
    for (const auto& result : reply.jackpot_result) {
        if (result) results.push_back(result);
    }
    SpinEventDataN->JackpotResultList = std::move(results);

    const bool inFree = SpinEventDataN->IsFreeSpin;
    const auto& texts = inFree ? reply.lantern_list1 : reply.lantern_list;
    BaseLanternTexts = reply.lantern_list;
    FreeLanternTexts = reply.lantern_list1;
    if (!inFree && SpinEventDataN->BetIndex != LastSpinBetIndex) {
        LastSpinBetIndex = SpinEventDataN->BetIndex;
        IsSpinBetChanged = true;
    }
    const auto left = Lanterns.Rise(texts, IsSpinBetChanged);
    std::vector<ZuvurIdadodivLanterns::Cell> entered;
    for (int reel = 0; reel < Rules::Reels; ++reel) {
        if (Lanterns.At(reel, 0) != Rules::None) entered.push_back({reel, 0, Lanterns.At(reel, 0)});
    }
    ZuvurIdadodivLanterns served;
    if (served.Build(texts) && !(served == Lanterns)) {
        AppUtilities::Debugger::Warn("{0}: the reply's lanterns are not the board risen one row; the reply's show",
                                     std::string(Machine));
        Lanterns = served;
    }
    const std::int64_t bet = SpinEventDataN->Bet;
    std::string rise = std::to_string(Lanterns.Count()) + " on the reels";
    if (IsSpinBetChanged) rise += " (the old bet's dropped)";
    if (!entered.empty()) rise += "; entered: " + Joined(entered, bet);
    if (!left.empty()) rise += "; left at the top: " + Joined(left, bet);
    if (Lanterns.Count() > 0 || !left.empty()) engine::ScreenListener::Get().Shown(ShownRise, rise);

    // The collect symbol the reels show under a lantern (the server's symbol of the cell).
    const auto& element = reply.element;
    Collected = Lanterns.Collected([&element](int reel, int row) -> std::int32_t {
        const auto cell = static_cast<std::size_t>(Rules::CellOf(reel, row));
        return cell < element.size() ? element[cell] : -1;
    });
    if (!Collected.empty()) engine::ScreenListener::Get().Shown(ShownCollected, Joined(Collected, bet));
    for (const auto& cell : Collected) IsResultLineBalloonChipEffect = IsResultLineBalloonChipEffect || cell.Lantern > 0;
}

void SlotMachineController_ZuvurIdadodiv::ResultPresentationStep() {
    if (!IsResultLineBalloonChipEffect) {
        SlotMachineController::ResultPresentationStep();
        return;
    }
    IsResultLineBalloonChipEffect = false;
    ResultLineBalloonChipEffect();
}

void SlotMachineController_ZuvurIdadodiv::ResultLineBalloonChipEffect() {
    const std::int64_t bet = SpinEventDataN ? SpinEventDataN->Bet : 0;
    std::int64_t coins = 0;
    int lanterns = 0;
    for (const auto& collected : Collected) {
        if (collected.Lantern <= 0) continue;
        coins += collected.Lantern * bet;
        ++lanterns;
        const auto found = CurReelSymbolResultListDic.find(collected.Reel);
        if (found == CurReelSymbolResultListDic.end()) continue;
        const auto row = static_cast<std::size_t>(collected.Row);
        if (row >= found->second.size() || !found->second[row]) continue;
        SymbolController& cell = *found->second[row];
        cell.IsLineRewardEffect = true;
        cell.RewardLineEffectRefresh(1, false, false, nullptr, false, 0, 0);
    }
    engine::ScreenListener::Get().Shown(ShownCoinGlow, std::to_string(coins) + " coins from " +
                                                           std::to_string(lanterns) + " coin lantern" +
                                                           (lanterns == 1 ? "" : "s"));
}

SlotMachineController::EventResult SlotMachineController_ZuvurIdadodiv::OnFreeSpinStartEndTip(EventArg data) {
    ShowBoard(FreeLanternTexts);
    return SlotMachineController::OnFreeSpinStartEndTip(std::move(data));
}

SlotMachineController::EventResult SlotMachineController_ZuvurIdadodiv::OnFreeSpinEndEndTip(EventArg data) {
    ShowBoard(BaseLanternTexts);
    return SlotMachineController::OnFreeSpinEndEndTip(std::move(data));
}

// ---------------------------------------------------------------------------------------------------------------
// The pools and the award

SlotMachineController::EventResult SlotMachineController_ZuvurIdadodiv::OnZuvurIdadodivGetJackPot(EventArg data) {
    const auto pools = std::dynamic_pointer_cast<JackpotResultEventData>(data);
    if (!pools || !pools->JackpotList) {
        AppUtilities::Debugger::Warn("{0}: a pool answer without values is skipped", std::string(Machine));
        return nullptr;
    }
    JackpotPools.OnReply(*pools->JackpotList);
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_ZuvurIdadodiv::OnJackpotBroadcastMessage(EventArg) {
    JackpotPools.OnBroadcast(TierPoolTicker::ConfiguredRefreshSeconds());
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_ZuvurIdadodiv::OnJackpotBonusCollect(EventArg data) {
    JackpotAward.Award(std::dynamic_pointer_cast<Svr_JackpotBonusEventData>(data));
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_ZuvurIdadodiv::OnTipJackpotClosed(EventArg) {
    JackpotAward.Closed();
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_ZuvurIdadodiv::OnSpinEnd(EventArg) {
    JackpotAward.SpinEnd();
    return nullptr;
}
