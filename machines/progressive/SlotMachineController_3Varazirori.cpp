#include "machines/progressive/SlotMachineController_3Varazirori.h"

#include <string>
#include <utility>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/JackpotResultEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_JackpotBonusEventData.h"
#include "app/services/ServiceSlot.h"
#include "machines/kit/JackpotPickScene.h"
#include "machines/kit/WinGroup.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/MachineFeatureReplies.h"
#include "net/NetEvents.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/Rules_3Varazirori.h"
#include "slots/engine/ABSlotSound.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/LineRewardData.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/SymbolsData.h"
#include "slots/engine/WinTipText.h"
#include "slots/scene/GamePlayControllers.h"
#include "slots/scene/TipJackpotGot.h"
#include "ui/UiEvents.h"
#include "ui/audio/AudioManager.h"

namespace {

using Self = SlotMachineController_3Varazirori;
using Shared = slotdef::Rules_3Varazirori;
using Handler = SlotMachineController::EventResult (Self::*)(SlotMachineController::EventArg);

// The start-up routine's registrations, in their order.
constexpr std::pair<const char*, Handler> kOwnHandlers[] = {
    {NetEvents::VaraziroriGetJackPot, &Self::OnVaraziroriGetJackPot},
    {NetEvents::JackpotBroadcastMessage, &Self::OnJackpotBroadcastMessage},
    {TipJackpotGot::ClosedEvent, &Self::OnTipJackpotClosed},
    {NetEvents::Svr_JackpotBonusCollect, &Self::OnJackpotBonusCollect},
    {UiEvents::SpinEnd, &Self::OnSpinEnd},
};

}  // namespace

MachineRegistry::Parts SlotMachineController_3Varazirori::RegistryParts() {
    MachineRegistry::RoundCheckCapture capture;
    // A won pool's coins come with its award, after the spin's presentation.
    capture.CoinsShownLater = MachineRegistry::RoundCheckCapture::JackpotCoinsHeld;
    return {.Replies = {},
            .CoinCauses = {{"bullJackpot", MachineFeatureReplies::Prize(false)}},
            .Capture = std::move(capture)};
}

std::int32_t SlotMachineController_3Varazirori::PopupType(std::int32_t type) {
    return type >= 0 && type <= 3 ? 3 - type : type;
}

SlotMachineController_3Varazirori::SlotMachineController_3Varazirori() {
    RemoveGameSteps({"BgEffect", "ReSpin"});
    JackpotPools.Ask = [] {
        if (ClientGameSlot::Instance) ClientGameSlot::Instance->Varazirori_Jackpot();
    };
    JackpotPools.Show = [this](std::size_t tier, double value) {
        if (tier < PoolValues.size() && PoolValues[tier]) PoolValues[tier]->text = TierPoolTicker::Text(value);
    };
    JackpotAward.Host = this;
    JackpotAward.Spin = [this] { return SpinEventDataN.get(); };
    JackpotAward.Popup = [this] { return TipJackpotGot_N.get(); };
    JackpotAward.FrontLayer = [this] { return FrontContainer.get(); };
    JackpotAward.PlaySound = [] {
        if (ABSlotSound::Instance != nullptr) AudioManager::PlayOnShoot(ABSlotSound::Instance->JackpotAu);
    };
}

// ---------------------------------------------------------------------------------------------------------------
// Start-up and teardown

engine::Routine SlotMachineController_3Varazirori::IntialSlot() {
    // The texts first, so that a pool answer that comes during the build shows.
    LinkScene();
    HandlersSet(true);
    co_await SlotMachineController::IntialSlot();
}

void SlotMachineController_3Varazirori::OnDestroy() {
    HandlersSet(false);
    SlotMachineController::OnDestroy();
}

void SlotMachineController_3Varazirori::HandlersSet(bool add) {
    if (add == handlersSet_) return;
    handlersSet_ = add;
    Dispatcher::Listen(this, kOwnHandlers, add);
}

void SlotMachineController_3Varazirori::LinkScene() {
    engine::Transform* root = transform();
    static constexpr std::array<const char*, Tiers> Names = {"MiniValue", "MinorValue", "MajorValue"};
    for (std::size_t tier = 0; tier < Tiers; ++tier)
        PoolValues[tier] = JackpotPickScene::Child<engine::Text>(root, Names[tier]);
    BgListTransforms = JackpotPickScene::Children(root, "BgList");
    for (engine::Transform* plaque : JackpotPickScene::Children(root, "JackpotBgList"))
        BgListTransforms.push_back(plaque);
    if (!TipJackpotGot_N) TipJackpotGot_N = JackpotPickScene::Child<TipJackpotGot>(root, "TipJackpotGot");
    if (!TipJackpotGot_N && GamePlayControllers::Instance != nullptr)
        TipJackpotGot_N = GamePlayControllers::Instance->TipJackpotGot_N;
}

void SlotMachineController_3Varazirori::SlotMachineIntial() {
    JackpotPools.JackpotInfo = TierPoolTicker::FirstOptionMultiples(ClientBase::JoinRoomResp_N.get(), Machine);
    SlotMachineController::SlotMachineIntial();
}

void SlotMachineController_3Varazirori::BgEffectIntial() {
    SlotMachineController::BgEffectIntial();
    JackpotPickScene::LiftForTallScreen(BgListTransforms);
}

void SlotMachineController_3Varazirori::BgEffectSet(std::int32_t) {
    // Neither background effect shows.
    for (const auto& effect : {NormalBgEffect, FreeSpinBgEffect}) {
        if (effect && effect->activeSelf()) effect->SetActive(false);
    }
}

void SlotMachineController_3Varazirori::FixedUpdate() {
    SlotMachineController::FixedUpdate();
    JackpotPools.FixedStep(engine::Time::fixedDeltaTime());
}

// ---------------------------------------------------------------------------------------------------------------
// Bet, spin and the pools

SlotMachineController::EventResult SlotMachineController_3Varazirori::OnBet(EventArg data) {
    SlotMachineController::OnBet(data);
    if (BetEventDataN) JackpotPools.OnBetStep(BetEventDataN->BetIndex, Bet);
    return nullptr;
}

void SlotMachineController_3Varazirori::SpinStartIntial() {
    SlotMachineController::SpinStartIntial();
    JackpotAward.SpinStart();
}

bool SlotMachineController_3Varazirori::CountsOnWin(const SymbolData* cell, std::int32_t rewardSymbolId) {
    if (SpinResultDecoding::MatchesPaidSymbol(cell, rewardSymbolId)) return true;
    return rewardSymbolId == AnyBarId && cell != nullptr && Shared::IsBar(cell->Id);
}

bool SlotMachineController_3Varazirori::GroupCellCounts(const SymbolData* cell, std::int32_t groupSymbolId) const {
    return SlotMachineController::GroupCellCounts(cell, groupSymbolId) ||
           (groupSymbolId == AnyBarId && CountsOnWin(cell, groupSymbolId));
}

void SlotMachineController_3Varazirori::ShowGroupLine(const std::vector<std::shared_ptr<LineRewardData>>& lines,
                                                      const std::vector<std::int32_t>& indexes, std::int32_t symbolId,
                                                      std::int64_t product) {
    if (symbolId != AnyBarId || lines.empty() || !lines.front()) {
        SlotMachineController::ShowGroupLine(lines, indexes, symbolId, product);
        return;
    }
    const LineRewardData& first = *lines.front();
    const std::int64_t multiplier = SpinEventDataN ? SpinEventDataN->BetMultiplier : 1;
    const std::string text =
        WinTipText::Group(static_cast<std::int64_t>(first.RewardBonusAmount) * multiplier, product,
                          static_cast<std::int64_t>(lines.size()), true, false, indexes, GroupTextFactor());
    ServiceSlot<ISlotMachineStage>::Get().LineTipGroupLine(
        "ANY " + std::to_string(first.RewardSymbolCount), WinGroup::Sprite(Shared::FirstBar),
        WinGroup::Sprite(Shared::FirstBar + 1), WinGroup::Sprite(Shared::LastBar), text);
}

void SlotMachineController_3Varazirori::DecodeSpinReply(const ProtoMessage::SpinResp& reply,
                                                        SpinResultDecoding::Decoded& decoded) {
    // A reel already full passes its symbol on to the next one with room.
    SpinResultDecoding::Decode(*CurSlotData, reply, RowCounts(), StripsInUse(), decoded, &CountsOnWin,
                               SpinResultDecoding::Deal::ToRoom);
}

void SlotMachineController_3Varazirori::ApplySpinFeatures(const ProtoMessage::SpinResp& reply) {
    SlotMachineController::ApplySpinFeatures(reply);
    // Every reply's jackpots, in award order.
    std::vector<std::shared_ptr<ProtoMessage::JackpotResult>> results;
    for (const auto& result : reply.jackpot_result) {
        if (result) results.push_back(result);
    }
    SpinEventDataN->JackpotResultList = std::move(results);
}

SlotMachineController::EventResult SlotMachineController_3Varazirori::OnFreeSpinStart(EventArg data) {
    if (!SpinEventDataN || SpinEventDataN->IsFreeSpin) return SlotMachineController::OnFreeSpinStart(data);
    FreeSpinsBegin();
    StartCoroutine(DelayShowTips());
    return nullptr;
}

engine::Routine SlotMachineController_3Varazirori::DelayShowTips() {
    co_await engine::WaitForSecondsRealtime(FreeSpinStartDelay);
    Dispatcher::Dispatch(SlotEvents::SpinFreeStartStartTip, SpinEventDataN);
}

SlotMachineController::EventResult SlotMachineController_3Varazirori::OnFreeSpinAddEndEffect(EventArg data) {
    SlotMachineController::OnFreeSpinAddEndEffect(data);
    FreeSpinDelay = LineEffectDelaySet * RetriggerDelayShare;
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_3Varazirori::OnVaraziroriGetJackPot(EventArg data) {
    const auto pools = std::dynamic_pointer_cast<JackpotResultEventData>(data);
    if (!pools || !pools->JackpotList) {
        AppUtilities::Debugger::Warn("{0}: a pool answer without values is skipped", std::string(Machine));
        return nullptr;
    }
    JackpotPools.OnReply(*pools->JackpotList);
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_3Varazirori::OnJackpotBroadcastMessage(EventArg) {
    JackpotPools.OnBroadcast(TierPoolTicker::ConfiguredRefreshSeconds());
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// The jackpot award

SlotMachineController::EventResult SlotMachineController_3Varazirori::OnJackpotBonusCollect(EventArg data) {
    JackpotAward.Award(std::dynamic_pointer_cast<Svr_JackpotBonusEventData>(data));
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_3Varazirori::OnTipJackpotClosed(EventArg) {
    JackpotAward.Closed();
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_3Varazirori::OnSpinEnd(EventArg) {
    JackpotAward.SpinEnd();
    return nullptr;
}
