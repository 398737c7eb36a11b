#include "machines/wheel/SlotMachineController_Ravivezo.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/bus/Dispatcher.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/player/SlotMachineData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/text/NumberFormatter.h"
#include "machines/kit/JackpotPickScene.h"
#include "machines/kit/MachineRegistry.h"
#include "machines/kit/SuperFreeSpinBet.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/MachineFeatureReplies.h"
#include "net/NetEvents.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/SymbolController.h"
#include "slots/engine/SymbolsData.h"
#include "slots/scene/GamePlayControllers.h"
#include "slots/scene/TipJackpotGot.h"
#include "ui/effects/numbers/IconNumberAuto.h"

namespace {

using Self = SlotMachineController_Ravivezo;
using Shared = slotdef::Rules_Ravivezo;
using Handler = SlotMachineController::EventResult (Self::*)(SlotMachineController::EventArg);

constexpr std::pair<const char*, Handler> kOwnHandlers[] = {
    {TipJackpotGot::ClosedEvent, &Self::OnJackpotLayerClosed},
};

std::string Coins(std::int64_t coins) { return NumberFormatter::Format(coins, "N0"); }

void Report(const char* what, const std::string& text) { engine::ScreenListener::Get().Shown(what, text); }

std::string CellText(std::int32_t reel, std::int32_t rowFromBottom) {
    return "reel " + std::to_string(reel + 1) + " row " + std::to_string(Shared::Rows - rowFromBottom);
}

// The turning reels' values: a draw of their own, apart from the server's.
engine::RandomSource& TurningValues() {
    static engine::RandomSource source("Ravivezo turning values");
    return source;
}

}  // namespace

MachineRegistry::Parts SlotMachineController_Ravivezo::RegistryParts() {
    MachineRegistry::Parts parts;
    // The jackpots are paid with the spin's coins; a pool command's coin update changes nothing shown.
    parts.CoinCauses.push_back({Shared::PoolCommand, MachineFeatureReplies::Nothing()});
    return parts;
}

SlotMachineController_Ravivezo::SlotMachineController_Ravivezo()
    : JackpotAward(JackpotAwardSequence::Setup{.Machine = Machine,
                                               .QueueAwards = false,
                                               .SoundAtSpinEnd = false,
                                               .SpinUpdateToCurrentCoins = false,
                                               .StopsClock = false,
                                               .BottomBarInFreeSpins = true}) {
    RemoveGameSteps({"BgEffect"});
    JackpotPools.Ask = [] {
        if (ClientGameSlot::Instance) ClientGameSlot::Instance->Ravivezo_Jackpot();
    };
    JackpotPools.Show = [this](std::size_t tier, double value) {
        if (tier < PoolValues.size() && PoolValues[tier]) PoolValues[tier]->text = TierPoolTicker::Text(value);
    };
    JackpotPools.RetargetFromReply = true;
    JackpotPools.BroadcastHeld = [this] { return SpinEventDataN && SpinEventDataN->IsGotJackpotResult; };
    JackpotAward.Host = this;
    JackpotAward.Spin = [this] { return SpinEventDataN.get(); };
    JackpotAward.Popup = [this] { return JackpotLayer_N.get(); };
    JackpotAward.FrontLayer = [this] { return FrontContainer.get(); };
}

// ---------------------------------------------------------------------------------------------------------------
// Start-up and teardown

engine::Routine SlotMachineController_Ravivezo::IntialSlot() {
    LinkScene();
    HandlersSet(true);
    co_await SlotMachineController::IntialSlot();
}

void SlotMachineController_Ravivezo::OnDestroy() {
    HandlersSet(false);
    SlotMachineController::OnDestroy();
}

void SlotMachineController_Ravivezo::HandlersSet(bool add) {
    if (add == handlersSet_) return;
    handlersSet_ = add;
    Dispatcher::Listen(this, kOwnHandlers, add);
    JackpotPools.Listen(NetEvents::Ravivezo_GetJackPot, Machine, add);
}

void SlotMachineController_Ravivezo::LinkScene() {
    engine::Transform* root = transform();
    static constexpr std::array<const char*, Tiers> Names = {"JackPotMinorValue", "JackPotMajorValue",
                                                             "JackPotGrandValue"};
    for (std::size_t tier = 0; tier < Tiers; ++tier)
        PoolValues[tier] = JackpotPickScene::Child<engine::Text>(root, Names[tier]);
    if (!JackpotLayer_N) JackpotLayer_N = JackpotPickScene::Child<TipJackpotGot>(root, "TipJackpotGot");
    if (!JackpotLayer_N && GamePlayControllers::Instance != nullptr)
        JackpotLayer_N = GamePlayControllers::Instance->TipJackpotGot_N;
}

void SlotMachineController_Ravivezo::SlotMachineIntial() {
    JackpotPools.JackpotInfo = TierPoolTicker::FirstOptionMultiples(ClientBase::JoinRoomResp_N.get(), Machine);
    SlotMachineController::SlotMachineIntial();
    // The values of the last result: the room's when it lists them, else the player's record of the machine.
    const auto& room = ClientBase::JoinRoomResp_N;
    const auto& record = ClientBase::SlotMachineData_N;
    if (room && !room->chip_mutiplier.empty()) {
        DealValues(room->chip_mutiplier);
    } else if (record && record->LastResult_ServerData && !record->LastResult_ServerData->empty()) {
        DealValues(*record->LastResult_ServerData);
    } else {
        CurReelSymbolResultMutiplierDataListDic.clear();
    }
    for (std::int32_t reel = 0; reel < CurReelDataCount; ++reel) BadgeResult(reel, false);
    // Restored free spins: super by the room's mode or a completed count (0 included); at the room's average bet.
    if (room && SpinEventDataN && room->left_free_spin_number > 0) {
        SpinEventData& spin = *SpinEventDataN;
        spin.IsSuperFreeSpin = room->feature_mode == 2 || CompletesCount(room->free_spin_count);
        if (room->average_bet >= 1) {
            spin.AverageBet = room->average_bet;
            SuperFreeSpinBet::Apply(*this, room->average_bet);
        }
    }
    SuperFreespin_Initial();
}

bool SlotMachineController_Ravivezo::CompletesCount(std::int32_t count) const {
    return SuperFreespin_Trigger_Count > 0 && count % SuperFreespin_Trigger_Count == 0;
}

void SlotMachineController_Ravivezo::SuperFreespin_Initial() {
    const auto& room = ClientBase::JoinRoomResp_N;
    const std::int32_t lit = room ? std::clamp(room->free_spin_count, 0, SuperFreespin_Trigger_Count) : 0;
    engine::ScreenListener::Get().Shown(
        ShownSuper, std::to_string(lit) + " of " + std::to_string(SuperFreespin_Trigger_Count) + " lamps lit");
}

void SlotMachineController_Ravivezo::FixedUpdate() {
    SlotMachineController::FixedUpdate();
    JackpotPools.FixedStep(engine::Time::fixedDeltaTime());
}

SlotMachineController::EventResult SlotMachineController_Ravivezo::OnBet(EventArg data) {
    auto bet = std::dynamic_pointer_cast<BetEventData>(data);
    if (bet && bet->BetSpecial >= 1) {
        BetEventDataN = bet;
        SuperFreeSpinBet::TakeSpecial(*this, *bet);
    } else {
        SlotMachineController::OnBet(std::move(data));
    }
    if (BetEventDataN) JackpotPools.OnBetStep(BetEventDataN->BetIndex, Bet);
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Coin values

std::int64_t SlotMachineController_Ravivezo::ValueBet() const {
    if (!SpinEventDataN) return Bet;
    return SpinEventDataN->AverageBet >= 1 ? SpinEventDataN->AverageBet : SpinEventDataN->Bet;
}

bool SlotMachineController_Ravivezo::ShowsValues(std::int32_t reelIndex) const {
    const bool inFree = SpinEventDataN && SpinEventDataN->IsFreeSpin;
    return Shared::CarriesValues(reelIndex, inFree);
}

void SlotMachineController_Ravivezo::DealValues(const std::vector<std::int32_t>& values) {
    const auto reels = static_cast<std::size_t>(std::max(CurReelDataCount, 0));
    CurReelSymbolResultMutiplierDataListDic.assign(reels, {});
    if (reels == 0) return;
    for (std::size_t k = 0; k < values.size(); ++k) {
        auto& reel = CurReelSymbolResultMutiplierDataListDic[k % reels];
        // A value that finds its reel full is dropped.
        if (static_cast<std::int32_t>(reel.size()) < RowCount(static_cast<std::int32_t>(k % reels)))
            reel.push_back(values[k]);
    }
    for (auto& reel : CurReelSymbolResultMutiplierDataListDic) std::reverse(reel.begin(), reel.end());
}

namespace {

// A badge of `value` on the cell: the number of coins, or a jackpot code's tier name on reel 5.
void Badge(SymbolController& cell, std::int32_t reelIndex, std::int32_t value, std::int64_t bet) {
    auto* label = engine::GameObject::Create(Self::LabelName);
    auto* widget = label->AddComponent<IconNumberAuto>();
    widget->Num_Prefix = widget->Jackpot_Prefix = "number_";
    cell.SymbolIcon_AddChildren(label);
    if (const auto pool = Shared::PoolOfValue(reelIndex, value)) {
        widget->JackpotSet(Shared::TierNames[static_cast<std::size_t>(*pool)], 0.0f);
    } else {
        widget->NumberSet(static_cast<std::int64_t>(value) * bet, false);
    }
}

std::string BadgeText(std::int32_t reelIndex, std::int32_t value, std::int64_t bet) {
    if (const auto pool = Shared::PoolOfValue(reelIndex, value))
        return Shared::TierNames[static_cast<std::size_t>(*pool)];
    return Coins(static_cast<std::int64_t>(value) * bet);
}

}  // namespace

void SlotMachineController_Ravivezo::SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha,
                                               bool isSlotMachineIntial) {
    const std::size_t before = IsReel(reelIndex) ? CurReelSymbolListDic[reelIndex].size() : 0;
    SlotMachineController::SymbolAdd(reelIndex, force, intialAlpha, isSlotMachineIntial);
    if (!IsReel(reelIndex)) return;
    const CellList& cells = CurReelSymbolListDic[reelIndex];
    const bool values = ShowsValues(reelIndex);
    const bool super = SpinEventDataN && SpinEventDataN->IsSuperFreeSpin;
    for (std::size_t i = before; i < cells.size(); ++i) {
        SymbolController* cell = cells[i].get();
        if (cell == nullptr) continue;
        // A reused cell never keeps an old badge.
        cell->SymbolIcon_ClearChildren();
        if (!values || !cell->CurSymbolData || !Shared::IsPay(cell->CurSymbolData->Id)) continue;
        const std::int32_t value = Shared::DrawValue(reelIndex, cell->CurSymbolData->Id, super, [](std::uint32_t n) {
            return static_cast<std::uint32_t>(TurningValues().Range(0, static_cast<int>(n)));
        });
        if (value >= 1) Badge(*cell, reelIndex, value, ValueBet());
    }
}

void SlotMachineController_Ravivezo::BadgeResult(std::int32_t reelIndex, bool report) {
    if (!IsReel(reelIndex)) return;
    const CellList& cells = CurReelSymbolResultListDic[reelIndex];
    const auto r = static_cast<std::size_t>(reelIndex);
    const std::vector<std::int32_t>* values =
        r < CurReelSymbolResultMutiplierDataListDic.size() ? &CurReelSymbolResultMutiplierDataListDic[r] : nullptr;
    const bool shows = ShowsValues(reelIndex);
    for (std::size_t h = 0; h < cells.size(); ++h) {
        SymbolController* cell = cells[h].get();
        if (cell == nullptr) continue;
        cell->SymbolIcon_ClearChildren();
        if (!shows || values == nullptr || values->size() != cells.size()) continue;
        if (!cell->CurSymbolData || !Shared::IsPay(cell->CurSymbolData->Id)) continue;
        const std::int32_t value = (*values)[h];
        if (value <= 0) continue;
        Badge(*cell, reelIndex, value, ValueBet());
        if (report)
            Report(ShownValues, CellText(reelIndex, static_cast<std::int32_t>(h)) + " shows " +
                                    BadgeText(reelIndex, value, ValueBet()));
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Spin, result and stop

void SlotMachineController_Ravivezo::SpinStartIntial() {
    SlotMachineController::SpinStartIntial();
    JackpotAward.SpinStart();
}

void SlotMachineController_Ravivezo::SpinStopIntial() {
    SlotMachineController::SpinStopIntial();
    WID_0_Count = 0;
    GodFeature_Flag = GodFeature_IsProcess = GodFeature_IsProcessComplete = false;
    CurReelSymbolResultStickyList.clear();
}

void SlotMachineController_Ravivezo::ApplySpinFeatures(const ProtoMessage::SpinResp& reply) {
    SlotMachineController::ApplySpinFeatures(reply);
    if (auto& record = ClientBase::SlotMachineData_N) record->LastResult_ServerData = reply.chip_mutiplier;
    // One value per cell of the reply, 0 where it lists none.
    std::vector<std::int32_t> values = reply.chip_mutiplier;
    values.resize(reply.element.size(), 0);
    DealValues(values);

    // A series won in the base game moves the trigger count; the server's count wins when it gives one.
    const auto& room = ClientBase::JoinRoomResp_N;
    if (reply.free_spin_num > 0 && SpinEventDataN && !SpinEventDataN->IsFreeSpin && room) {
        SpinEventData& spin = *SpinEventDataN;
        if (auto& record = ClientBase::SlotMachineData_N; record && BetEventDataN)
            record->LastBetindex_PreAverage = BetEventDataN->BetIndex;
        ++room->free_spin_count;
        if (reply.free_spin_count > 0) room->free_spin_count = reply.free_spin_count;
        if (room->feature_mode == 2 || CompletesCount(room->free_spin_count)) spin.IsSuperFreeSpin = true;
        if (reply.average_bet > 0) spin.AverageBet = reply.average_bet;
    }

    CurReelSymbolResultStickyList.clear();
    const auto reels = static_cast<std::int32_t>(CurReelDataCount);
    if (reels != Shared::Reels) return;
    int wilds = 0;
    for (int row = 0; row < Shared::Rows; ++row) {
        const auto cell = static_cast<std::size_t>(Shared::BigReel + reels * row);
        if (cell < reply.element.size() && Shared::IsWildCell(reply.element[cell])) ++wilds;
    }
    if (WID_0_Count == 0) WID_0_Count = wilds;
    GodFeature_Flag = WID_0_Count >= WID_0_MaxCount;
    if (!GodFeature_Flag) return;
    for (std::int32_t reel = Shared::BigReel + 1; reel < reels; ++reel) {
        for (int row = 0; row < Shared::Rows; ++row) {
            const auto cell = static_cast<std::size_t>(reel + reels * row);
            if (cell < reply.element.size() && reply.element[cell] == WID_0)
                CurReelSymbolResultStickyList.emplace_back(reel, Shared::Rows - 1 - row);
        }
    }
}

void SlotMachineController_Ravivezo::SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) {
    SlotMachineController::SpinStop(reelIndex, IsToDone, intialAlpha);
    BadgeResult(reelIndex, true);
}

void SlotMachineController_Ravivezo::GodFeature_Check() {
    if (!GodFeature_Flag || GodFeature_IsProcess || GodFeature_IsProcessComplete) return;
    GodFeature_IsProcess = true;
    StartCoroutine(GodFeature_Process());
}

engine::Routine SlotMachineController_Ravivezo::GodFeature_Process() {
    co_await engine::NextFrame();
    Report(ShownBigWild, "reel 1 fills with the big wild");
    for (const float wait : GodFeatureLeadWaits) co_await engine::WaitForSecondsRealtime(wait);
    for (const auto& [reel, row] : CurReelSymbolResultStickyList) {
        Report(ShownBigWild, "a sticky wild lands on " + CellText(reel, row));
        co_await engine::WaitForSecondsRealtime(GodFeatureStepWait);
    }
    const auto count = static_cast<float>(CurReelSymbolResultStickyList.size());
    if (count > 0) co_await engine::WaitForSecondsRealtime(count * GodFeatureStepWait);
    GodFeature_IsProcessComplete = true;
}

SlotMachineController::EventResult SlotMachineController_Ravivezo::OnFreeSpinStart(EventArg data) {
    const auto& room = ClientBase::JoinRoomResp_N;
    if (SpinEventDataN && !SpinEventDataN->IsFreeSpin && room) {
        const std::int32_t lit = std::clamp(room->free_spin_count, 0, SuperFreespin_Trigger_Count);
        engine::ScreenListener::Get().Shown(
            ShownSuper, "lamp " + std::to_string(lit) + " of " + std::to_string(SuperFreespin_Trigger_Count) +
                            " lights" + (SpinEventDataN->IsSuperFreeSpin ? "; super free spins are won" : ""));
    }
    return SlotMachineController::OnFreeSpinStart(std::move(data));
}

SlotMachineController::EventResult SlotMachineController_Ravivezo::OnFreeSpinStartEndTip(EventArg data) {
    auto answer = SlotMachineController::OnFreeSpinStartEndTip(std::move(data));
    if (SpinEventDataN && SpinEventDataN->IsSuperFreeSpin && !SpinEventDataN->IsFreeSpinContinue) {
        engine::ScreenListener::Get().Shown(ShownSuper,
                                            "super free spins start: " + std::to_string(SpinEventDataN->FreeSpinCount) +
                                                " spins with a value on every pay symbol of reels 2 to 5");
        SuperFreeSpinBet::Apply(*this, SpinEventDataN->AverageBet);
    }
    return answer;
}

SlotMachineController::EventResult SlotMachineController_Ravivezo::OnFreeSpinEndEndTip(EventArg data) {
    if (SpinEventDataN && SpinEventDataN->IsSuperFreeSpin) {
        SpinEventData& spin = *SpinEventDataN;
        if (const auto& room = ClientBase::JoinRoomResp_N) room->free_spin_count = 0;
        spin.IsSuperFreeSpin = false;
        engine::ScreenListener::Get().Shown(ShownSuper, "super free spins end; the lamps go out");
        auto& record = ClientBase::SlotMachineData_N;
        SuperFreeSpinBet::Restore(record ? record->LastBetindex_PreAverage : 0);
        spin.AverageBet = 0;
        if (record) record->LastBetindex_PreAverage = -1;
        SuperFreespin_Initial();
    }
    return SlotMachineController::OnFreeSpinEndEndTip(std::move(data));
}

void SlotMachineController_Ravivezo::SpinStopUpdate() {
    const bool spinning = SpinEventDataN && SpinEventDataN->IsSpinning;
    // Once reel 0 has stopped, the big wild holds reels 1 to 5 until its routine is over.
    if (spinning && GodFeature_Flag && CurReelStopDataCompleteIndex >= Shared::BigReel) {
        GodFeature_Check();
        if (!GodFeature_IsProcessComplete) return;
    }
    SlotMachineController::SpinStopUpdate();
    if (spinning && !SpinEventDataN->IsSpinning) StartCoroutine(JackpotsAtStop());
}

engine::Routine SlotMachineController_Ravivezo::JackpotsAtStop() {
    const auto& stored = ClientBase::Svr_SpinEventData_N;
    if (!stored || !stored->SpinResp_N) co_return;
    const ProtoMessage::SpinResp& reply = *stored->SpinResp_N;
    const auto cells = static_cast<std::size_t>(Shared::Reels * Shared::Rows);
    if (CurReelDataCount == Shared::Reels && reply.element.size() == cells && reply.chip_mutiplier.size() == cells) {
        const auto at = [&](int reel, int row) {
            return reply.element[static_cast<std::size_t>(reel + Shared::Reels * row)];
        };
        for (int row = 0; row < Shared::Rows; ++row) {
            for (int reel = 0; reel < Shared::Reels; ++reel) {
                const std::int32_t value = reply.chip_mutiplier[static_cast<std::size_t>(reel + Shared::Reels * row)];
                if (value <= 0 || !ShowsValues(reel) || !Shared::ValuePaid(at, reel, row)) continue;
                if (Shared::PoolOfValue(reel, value)) continue;
                Report(ShownValues, CellText(reel, Shared::Rows - 1 - row) + " pays " +
                                        Coins(static_cast<std::int64_t>(value) * ValueBet()) +
                                        " on a way of its symbol");
            }
        }
    }
    for (const auto& won : reply.jackpot_result) {
        if (!won || won->type < 0 || won->type >= static_cast<std::int32_t>(Tiers)) continue;
        const auto reels = std::max(CurReelDataCount, 1);
        Report(ShownJackpot, std::string(Shared::TierNames[static_cast<std::size_t>(won->type)]) + " jackpot on " +
                                 CellText(won->index % reels, Shared::Rows - 1 - won->index / reels) + " pays " +
                                 Coins(won->value));
    }
    if (!reply.jackpot_result.empty() && reply.jackpot_result.front()) JackpotAward.Won(reply.jackpot_result.front());
}

SlotMachineController::EventResult SlotMachineController_Ravivezo::OnJackpotLayerClosed(EventArg) {
    JackpotAward.Closed();
    JackpotPools.OnBroadcast(TierPoolTicker::ConfiguredRefreshSeconds());
    return nullptr;
}

LUMORA_MACHINE_ENTRY(Ravivezo) {
    auto parts = SlotMachineController_Ravivezo::RegistryParts();
    parts.Transcript = {.Shown = {{SlotMachineController_Ravivezo::ShownValues, "coin values: "},
                                  {SlotMachineController_Ravivezo::ShownBigWild, "big wild: "},
                                  {SlotMachineController_Ravivezo::ShownJackpot, "coin-value jackpot: "},
                                  {SlotMachineController_Ravivezo::ShownSuper, "super free-spin lamps: "}}};
    MachineRegistry::Add<SlotMachineController_Ravivezo>(80, SlotMachineController_Ravivezo::ClassName,
                                                         std::move(parts));
}
