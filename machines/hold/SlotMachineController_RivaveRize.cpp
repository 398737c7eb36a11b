#include "machines/hold/SlotMachineController_RivaveRize.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/bus/CommonEventData.h"
#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/BottomOpEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_RivaveRizeBoughtGameBonusEventData.h"
#include "app/replies/Svr_RivaveRizeBoughtGameEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/text/NumberFormatter.h"
#include "machines/hold/TipFreeSpinStartStart_RivaveRize.h"
#include "machines/kit/ChildParts.h"
#include "machines/kit/StartPopupChoice.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/MachineFeatureReplies.h"
#include "net/NetEvents.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/templates/TemplateFields.h"
#include "platform/engine/time/Time.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/ChipTable.h"
#include "slotdef/Rules_RivaveRize.h"
#include "slots/engine/SlotData.h"
#include "slots/engine/SymbolController.h"
#include "slots/engine/SymbolsData.h"
#include "ui/UiEvents.h"

namespace {

using Self = SlotMachineController_RivaveRize;
using Shared = slotdef::Rules_RivaveRize;
using Handler = SlotMachineController::EventResult (Self::*)(SlotMachineController::EventArg);

constexpr std::pair<const char*, Handler> kOwnHandlers[] = {
    {Self::BoughtGameEvent, &Self::OnRivaveRizeBoughtGame},
    {Self::BoughtGameBonusEvent, &Self::OnRivaveRizeBoughtGameBonus},
};

void Report(const std::string& text) { engine::ScreenListener::Get().Shown(Self::ShownCollection, text); }

std::string CellName(int reel, int row) {
    return "reel " + std::to_string(reel + 1) + " row " + std::to_string(Shared::Rows - row);
}

// A chip's whole multiplier: the middle field of its NName (name_multiplier_weight), 0 when it does not read.
std::int64_t WholeMultiplier(const SymbolData& symbol) {
    const auto first = symbol.NName.find('_');
    if (first == std::string::npos) return 0;
    const auto second = symbol.NName.find('_', first + 1);
    const std::string field = symbol.NName.substr(first + 1, second == std::string::npos ? std::string::npos
                                                                                        : second - first - 1);
    try {
        return static_cast<std::int64_t>(std::stod(field));
    } catch (...) {
        return 0;
    }
}

}  // namespace

MachineRegistry::Parts SlotMachineController_RivaveRize::RegistryParts() {
    using Replies = MachineFeatureReplies;
    MachineRegistry::Parts parts;
    parts.Replies = {
        {"starFeature",
         [](const realtime::ParamObjectPtr& params) {
             const auto answer = ReplyPayload::PickAnswer(params);
             if (!answer) return;
             auto data = std::make_shared<CommonEventData>();
             data->Name = *answer;
             Dispatcher::Dispatch(TipFreeSpinStartStart_RivaveRize::AnswerEvent, data);
         }},
        {"starBoughtGame", Replies::Decoded<ProtoMessage::StarBoughtGameResp>(
                               BoughtGameEvent, [](const std::shared_ptr<ProtoMessage::StarBoughtGameResp>& reply) {
                                   auto data = std::make_shared<Svr_RivaveRizeBoughtGameEventData>();
                                   data->Svr_StarBoughtGameResp_N = reply;
                                   return data;
                               })}};
    // The bought game pays as its bonus: the collection hands the coin change on when it has counted every chip.
    parts.CoinCauses = {{"starBoughtGame", [](ClientBase&, const Replies::Update& update) {
                             auto bonus = std::make_shared<Svr_RivaveRizeBoughtGameBonusEventData>();
                             bonus->Svr_ChipsUpdateEventData_N = Replies::CoinChange(update, false, true);
                             Dispatcher::Dispatch(BoughtGameBonusEvent, bonus);
                         }},
                        {"starJackpot", Replies::Nothing()}};
    return parts;
}

SlotMachineController_RivaveRize::SlotMachineController_RivaveRize() {
    Pools.Ask = [] {
        if (ClientGameSlot::Instance) ClientGameSlot::Instance->RivaveRize_Jackpot();
    };
    Pools.Show = [this](std::size_t tier, double value) {
        engine::Text* texts[] = {JackPotMiniValue.get(), JackPotMinorValue.get(), JackPotMajorValue.get(),
                                 JackPotGrandValue.get()};
        if (tier < std::size(texts) && texts[tier] != nullptr) texts[tier]->text = TierPoolTicker::Text(value);
    };
    Pools.SinglePrecisionPools = true;
    AskBoughtChip = [] {
        if (!ClientGameSlot::Instance) return false;
        ClientGameSlot::Instance->RivaveRize_StarBoughtGame();
        return true;
    };
    const auto due = [this] { return IsChipCollectData; };
    SpinHolds.Add("ChipCollect", due);
    FreeSpinHolds.Add("ChipCollect", due);
    AutoSpinHolds.Add("ChipCollect", due);
    LevelUpHolds.Add("ChipCollect", due);
}

void SlotMachineController_RivaveRize::SlotMachineIntial() {
    ChildParts::AdoptStartDialog<TipFreeSpinStartStart_RivaveRize>(*this);
    SlotMachineController::SlotMachineIntial();
    if (!CurSlotData) return;
    HandlersSet(true);
    const engine::Transform* root = transform();
    JackPotMiniValue = ChildParts::Part<engine::Text>(root, "JackPotMiniValue");
    JackPotMinorValue = ChildParts::Part<engine::Text>(root, "JackPotMinorValue");
    JackPotMajorValue = ChildParts::Part<engine::Text>(root, "JackPotMajorValue");
    JackPotGrandValue = ChildParts::Part<engine::Text>(root, "JackPotGrandValue");
    Pools.JackpotInfo = TierPoolTicker::FirstOptionMultiples(ClientBase::JoinRoomResp_N.get(), "RivaveRize");
    Pools.MultipleFloors = {JackPotBetMultiple_MiniMinBet, JackPotBetMultiple_MinorMinBet,
                            JackPotBetMultiple_MajorMinBet, JackPotBetMultiple_GrandMinBet};
    Pools.Listen(PoolEvent, "RivaveRize", true);
}

void SlotMachineController_RivaveRize::OnDestroy() {
    Pools.Listen(PoolEvent, "RivaveRize", false);
    HandlersSet(false);
    SlotMachineController::OnDestroy();
}

void SlotMachineController_RivaveRize::HandlersSet(bool add) {
    if (add == handlersSet_) return;
    handlersSet_ = add;
    // The pool answer is the ticker's (Pools.Listen).
    Dispatcher::Listen(this, kOwnHandlers, add);
}

void SlotMachineController_RivaveRize::FixedUpdate() {
    SlotMachineController::FixedUpdate();
    Pools.FixedStep(engine::Time::fixedDeltaTime());
}

SlotMachineController::EventResult SlotMachineController_RivaveRize::OnBet(EventArg data) {
    SlotMachineController::OnBet(data);
    if (BetEventDataN) Pools.OnBetStep(BetEventDataN->BetIndex, Bet);
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_RivaveRize::OnBackToHome(EventArg data) {
    if (IsChipCollectData) {
        AppUtilities::Debugger::Warn("RivaveRize: the lobby waits until the bought game is collected");
        return nullptr;
    }
    return SlotMachineController::OnBackToHome(std::move(data));
}

SlotMachineController::EventResult SlotMachineController_RivaveRize::OnSvr_SpinResult(EventArg data) {
    SlotMachineController::OnSvr_SpinResult(std::move(data));
    const auto& stored = ClientBase::Svr_SpinEventData_N;
    if (stored && stored->SpinResp_N && stored->SpinResp_N->bought_game) StartCollection();
    return nullptr;
}

void SlotMachineController_RivaveRize::ResultEffectUpdate() {
    if (IsChipCollectEffect) return;
    SlotMachineController::ResultEffectUpdate();
}

bool SlotMachineController_RivaveRize::StartCollection() {
    if (IsChipCollectData || IsChipCollectEffect) {
        AppUtilities::Debugger::Warn("RivaveRize: a collection is already due; a second one is refused");
        return false;
    }
    IsChipCollectData = true;
    StartCoroutine(CollectProcess());
    return true;
}

std::vector<SlotMachineController_RivaveRize::GiftCell> SlotMachineController_RivaveRize::GiftCells() const {
    std::vector<GiftCell> cells;
    for (int reel = 0; reel < Shared::Reels; ++reel) {
        const auto at = CurReelSymbolResultListDic.find(reel);
        if (at == CurReelSymbolResultListDic.end()) continue;
        const auto& column = at->second;
        for (int row = static_cast<int>(column.size()) - 1; row >= 0; --row) {
            SymbolController* cell = column[static_cast<std::size_t>(row)];
            if (cell == nullptr || !cell->CurSymbolData) continue;
            const std::int32_t id = cell->CurSymbolData->Id;
            if (Shared::IsChip(id) || Shared::IsCollectorWild(id)) cells.push_back({reel, row, cell});
        }
    }
    return cells;
}

std::int64_t SlotMachineController_RivaveRize::ChipCoins(std::int32_t id, std::int64_t bet,
                                                         std::vector<std::int64_t>& jackpots) const {
    if (Shared::IsJackpotChip(id)) {
        if (jackpots.empty()) return 0;
        const std::int64_t coins = jackpots.front();
        jackpots.erase(jackpots.begin());
        return coins;
    }
    if (!Shared::IsChip(id) || !CurSlotData) return 0;
    const auto symbol = CurSlotData->SymbolDataGet_Id(id);
    return symbol ? WholeMultiplier(*symbol) * bet : 0;
}

void SlotMachineController_RivaveRize::WildToChip(SymbolController& cell, int reel, std::int32_t chipId) {
    const auto chip = CurSlotData ? CurSlotData->SymbolDataGet_Id(chipId) : nullptr;
    if (!chip) {
        AppUtilities::Debugger::Error("RivaveRize: the bought chip " + std::to_string(chipId) + " is not a symbol of the machine");
        return;
    }
    cell.SymbolSpriteNameSet = std::to_string(Shared::ChipFace);
    cell.Intial(chip, nullptr, SpinEventDataN, false, reel, false, nullptr, 0);
    cell.transform()->SetAsLastSibling();
}

engine::Routine SlotMachineController_RivaveRize::CollectProcess() {
    // The spin's own display first.
    while (!SpinEventDataN || !SpinEventDataN->IsSpinningEnd || SpinEventDataN->IsSpinning)
        co_await engine::WaitForSecondsRealtime(PollSeconds);
    if (SpinEventDataN->SpinResultWin > 0) co_await engine::WaitForSecondsRealtime(LineEffectDelaySet);
    while (SpinEventDataN->IsBigWinData && !SpinEventDataN->IsBigWinEffectComplete)
        co_await engine::WaitForSecondsRealtime(PollSeconds);
    co_await engine::WaitForSecondsRealtime(PollSeconds);

    IsChipCollectEffect = true;
    auto lock = std::make_shared<BottomOpEventData>();
    lock->IsEnable = false;
    Dispatcher::Dispatch(UiEvents::BottomOpEnable, lock);
    CurLineGroupKeyList.clear();
    ResultEffectClear(false);
    BoughtGameRewardAmount = 0;
    const std::vector<GiftCell> cells = GiftCells();
    Report("bought game: " + std::to_string(cells.size()) + " cells to collect");

    // Buying, one collector wild at a time.
    std::int32_t index = 0;
    for (const GiftCell& gift : cells) {
        if (!Shared::IsCollectorWild(gift.Cell->CurSymbolData->Id)) continue;
        svr_RivaveRizeBoughtGameEventData.reset();
        awaitedIndex_ = index;
        if (!AskBoughtChip || !AskBoughtChip()) {
            AppUtilities::Debugger::Error("RivaveRize: no game-server client to buy a chip from; the collection ends unpaid");
            EndCollection(false);
            co_return;
        }
        float waited = 0.0f;
        while (!svr_RivaveRizeBoughtGameEventData && waited < ReplyWaitSeconds) {
            co_await engine::WaitForSecondsRealtime(PollSeconds);
            waited += PollSeconds;
        }
        if (!svr_RivaveRizeBoughtGameEventData) {
            AppUtilities::Debugger::Error("RivaveRize: no bought chip came within " + std::to_string(ReplyWaitSeconds) +
                            " s; the collection ends unpaid");
            EndCollection(false);
            co_return;
        }
        const auto& reply = *svr_RivaveRizeBoughtGameEventData->Svr_StarBoughtGameResp_N;
        WildToChip(*gift.Cell, gift.Reel, reply.chip);
        const auto bought = CurSlotData ? CurSlotData->SymbolDataGet_Id(reply.chip) : nullptr;
        Report(CellName(gift.Reel, gift.Row) + " buys " + (bought ? bought->Name : "chip " + std::to_string(reply.chip)));
        co_await engine::WaitForSecondsRealtime(BuySeconds);
        ++index;
    }
    awaitedIndex_ = -1;

    // Counting every chip.
    std::vector<std::int64_t> jackpots;
    if (svr_RivaveRizeBoughtGameEventData && svr_RivaveRizeBoughtGameEventData->Svr_StarBoughtGameResp_N)
        jackpots = svr_RivaveRizeBoughtGameEventData->Svr_StarBoughtGameResp_N->jackpot_value;
    const std::int64_t bet = SpinEventDataN->Bet;
    for (const GiftCell& gift : cells) {
        if (!gift.Cell->CurSymbolData) continue;
        const std::int32_t id = gift.Cell->CurSymbolData->Id;
        const std::int64_t coins = ChipCoins(id, bet, jackpots);
        BoughtGameRewardAmount += coins;
        Report(CellName(gift.Reel, gift.Row) + " adds " + NumberFormatter::Format(coins, "N0") + ", " +
               NumberFormatter::Format(BoughtGameRewardAmount, "N0") + " so far");
        co_await engine::WaitForSecondsRealtime(CountSeconds);
    }
    SpinEventDataN->IsGotJackpotResult = false;
    EndCollection(true);
}

void SlotMachineController_RivaveRize::EndCollection(bool paid) {
    awaitedIndex_ = -1;
    svr_RivaveRizeBoughtGameEventData.reset();
    IsChipCollectData = false;
    IsChipCollectEffect = false;
    SpinEventData* spin = SpinEventDataN.get();
    const bool inFree = spin != nullptr && spin->IsFreeSpin;
    if (!inFree) {
        auto unlock = std::make_shared<BottomOpEventData>();
        unlock->IsEnable = true;
        Dispatcher::Dispatch(UiEvents::BottomOpEnable, unlock);
    }
    if (!paid || spin == nullptr) {
        BoughtGameRewardAmount = 0;
        return;
    }
    const std::int64_t total = BoughtGameRewardAmount;
    Report("bought game pays " + NumberFormatter::Format(total, "N0"));
    // The server credits the game by its own coin update, in free spins too: the balance takes it now, and the
    // spin's win and the series' total stay the server's.
    const auto& bonus = svr_RivaveRizeBoughtGameBonusEventData;
    if (bonus && bonus->Svr_ChipsUpdateEventData_N) {
        if (bonus->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N && ClientBase::JoinZoneResp_N)
            bonus->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->finalChips = ClientBase::JoinZoneResp_N->chips;
        Dispatcher::Dispatch(NetEvents::Svr_ChipsUpdate, bonus->Svr_ChipsUpdateEventData_N);
        svr_RivaveRizeBoughtGameBonusEventData.reset();
        // The free spins' end shows the balance of the spin's own update later: it holds the credit too.
        const auto& stored = ClientBase::Svr_SpinEventData_N;
        if (inFree && stored && stored->Svr_ChipsUpdateEventData_N &&
            stored->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N && ClientBase::JoinZoneResp_N)
            stored->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->finalChips = ClientBase::JoinZoneResp_N->chips;
    }
}

SlotMachineController::EventResult SlotMachineController_RivaveRize::OnRivaveRizeBoughtGame(EventArg data) {
    auto reply = std::dynamic_pointer_cast<Svr_RivaveRizeBoughtGameEventData>(data);
    if (!reply || !reply->Svr_StarBoughtGameResp_N) {
        AppUtilities::Debugger::Error("RivaveRize: a bought-game answer without its chip is dropped");
        return nullptr;
    }
    if (awaitedIndex_ < 0 || reply->Svr_StarBoughtGameResp_N->index != awaitedIndex_) {
        AppUtilities::Debugger::Warn("RivaveRize: the bought chip " + std::to_string(reply->Svr_StarBoughtGameResp_N->index) +
                       " was not awaited (awaiting " + std::to_string(awaitedIndex_) + "); it is dropped");
        return nullptr;
    }
    svr_RivaveRizeBoughtGameEventData = std::move(reply);
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_RivaveRize::OnRivaveRizeBoughtGameBonus(EventArg data) {
    svr_RivaveRizeBoughtGameBonusEventData = std::dynamic_pointer_cast<Svr_RivaveRizeBoughtGameBonusEventData>(data);
    return nullptr;
}

namespace {

// The start pop-up's types, at random.
bool AnswerTypes(SlotMachineController& machine, MachineRegistry::Player& player, MachineRegistry::TapAt at) {
    engine::GameObject* tip = machine.FreeSpinStartStartTip.get();
    if (at != MachineRegistry::TapAt::StartPopup || tip == nullptr) return false;
    auto* start = tip->GetComponent<TipFreeSpinStartStart_RivaveRize>();
    if (start == nullptr) return false;
    if (start->TypeSelecting()) {
        player.Wait();
        return true;
    }
    return StartPopupChoice::Pick(*start, player, [](std::size_t type) {
        return "free-spin type: the player takes " +
               TipFreeSpinStartStart_RivaveRize::Describe(static_cast<std::int32_t>(type) + 1);
    });
}

}  // namespace

LUMORA_MACHINE_ENTRY(RivaveRize) {
    auto parts = SlotMachineController_RivaveRize::RegistryParts();
    parts.Transcript = {.Shown = {{SlotMachineController_RivaveRize::ShownCollection, "collector wilds: "},
                                  {TipFreeSpinStartStart_RivaveRize::ShownChoice, "free-spin type: "}}};
    parts.Tap = AnswerTypes;
    MachineRegistry::Add<SlotMachineController_RivaveRize>(SlotMachineController_RivaveRize::Code,
                                                           SlotMachineController_RivaveRize::ClassName,
                                                           std::move(parts));
    engine::TemplateFields::Declare<TipFreeSpinStartStart_RivaveRize>(TipFreeSpinStartStart_RivaveRize::ClassName);
}
