#include "machines/cell_value/SlotMachineController_VaraVaviv.h"

#include <algorithm>
#include <string>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/player/SlotMachineData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/text/NumberFormatter.h"
#include "machines/cell_value/TipBingoWheel_VaraVaviv.h"
#include "machines/kit/BetWindows.h"
#include "machines/kit/FreeSpinsAddedTip.h"
#include "machines/kit/ChildParts.h"
#include "machines/kit/JackpotPickScene.h"
#include "machines/kit/JackpotWonPopup.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/MachineFeatureReplies.h"
#include "net/NetEvents.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/time/Time.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/SlotData.h"
#include "slots/engine/SymbolController.h"
#include "slots/scene/FreeSpinLayer_Add.h"
#include "ui/UiEvents.h"

namespace {

using Machine = SlotMachineController_VaraVaviv;
using Rules = slotdef::Rules_VaraVaviv;
using Card = ProtoMessage::VuzadOredeInfoMsg;

bool HasCells(const Card& card) {
    return card.chipsWin.size() == static_cast<std::size_t>(Rules::Cells) &&
           card.jackPotIndex.size() == static_cast<std::size_t>(Rules::Cells);
}

Rules::Card Marks(const Card& card) {
    Rules::Card marks;
    marks.Bet = card.bet;
    for (std::size_t i = 0; i < static_cast<std::size_t>(Rules::Cells); ++i) {
        marks.Values[i] = i < card.chipsWin.size() ? card.chipsWin[i] : 0;
        marks.TierMarks[i] = i < card.jackPotIndex.size() ? card.jackPotIndex[i] : Rules::NoTier;
    }
    return marks;
}

std::string Cells(const std::vector<int>& cells) {
    std::string text;
    for (const int cell : cells) {
        if (!text.empty()) text += ", ";
        text += "reel " + std::to_string(Rules::ReelOf(cell) + 1) + " row " + std::to_string(Rules::RowOf(cell) + 1);
    }
    return text;
}

}  // namespace

MachineRegistry::Parts SlotMachineController_VaraVaviv::RegistryParts() {
    MachineRegistry::Parts parts;
    // The pools' coins come with the spin's own coin update; a coin update of the pool command raises nothing.
    parts.CoinCauses.push_back({Rules::PoolCommand, MachineFeatureReplies::Nothing()});
    return parts;
}

HoldChipTable::Layout SlotMachineController_VaraVaviv::ChipBand() {
    HoldChipTable::Layout band;
    band.FirstChip = Rules::FirstChip;
    band.LastChip = Rules::LastChip;
    band.JackpotChips = {Rules::FirstJackpotChip, Rules::LastChip};
    return band;
}

SlotMachineController_VaraVaviv::SlotMachineController_VaraVaviv() {
    RemoveGameSteps({"BgEffect", "ReSpin"});
    ResumeTable = FreeSpinsResumePlan;
    JackpotPools.Ask = [] {
        if (ClientGameSlot::Instance) ClientGameSlot::Instance->VuzadOrede_Jackpot();
    };
    JackpotPools.Show = [this](std::size_t tier, double value) { ShowPool(tier, value); };
    JackpotPools.RetargetFromReply = true;
    JackpotPools.BroadcastHeld = [this] { return AwardHeld(); };
    for (HoldList* holds : {&BigWinHolds, &FreeSpinHolds, &AutoSpinHolds})
        holds->Add("Bingo", [this] { return BingoHolds(); });
}

void SlotMachineController_VaraVaviv::Intial() {
    SlotMachineController::Intial();
    HandlersSet(true);
}

void SlotMachineController_VaraVaviv::OnDestroy() {
    HandlersSet(false);
    SlotMachineController::OnDestroy();
    ClientBase::Svr_SpinEventData_N.reset();
}

void SlotMachineController_VaraVaviv::HandlersSet(bool add) {
    if (add == handlersSet_) return;
    handlersSet_ = add;
    const std::pair<const char*, EventResult (Machine::*)(EventArg)> handlers[] = {
        {JackpotWonPopup::ClosedEvent, &Machine::OnJackpotLayerClosed},
        {FreeSpinsAddedTip::StartTip, &Machine::OnSpinFreeAddStartTip},
    };
    Dispatcher::Listen(this, handlers, add);
    JackpotPools.Listen(NetEvents::VuzadOredeGetJackPot, "VaraVaviv", add);
}

void SlotMachineController_VaraVaviv::LinkScene() {
    engine::Transform* root = transform();
    JackPotValues.clear();
    for (const char* name : {"JackPotMiniValue", "JackPotMinorValue", "JackPotMajorValue", "JackPotGrandValue"})
        JackPotValues.emplace_back(ChildParts::Part<engine::Text>(root, name));
    engine::GameObject* tips = TipContainer ? TipContainer.get() : gameObject();
    if (!BingoWheelLayer) BingoWheelLayer = ChildParts::Part<TipBingoWheel_VaraVaviv>(root, "BingoWheelLayer");
    if (!BingoWheelLayer) {
        engine::GameObject* wheel = engine::GameObject::Create("BingoWheelLayer", tips);
        BingoWheelLayer = wheel->AddComponent<TipBingoWheel_VaraVaviv>();
        wheel->SetActive(false);
    }
    if (!JackpotLayer_Get_N) JackpotLayer_Get_N = ChildParts::Part<JackpotWonPopup>(root, PopupName);
    if (!JackpotLayer_Get_N) JackpotLayer_Get_N = JackpotPickScene::PlainWonPopup(PopupName, tips, tips);
    if (!FreeSpinLayer_Add_N) FreeSpinLayer_Add_N = FreeSpinsAddedTip::Find(gameObject(), tips);
}

void SlotMachineController_VaraVaviv::SlotMachineIntial() {
    LinkScene();
    const auto& room = ClientBase::JoinRoomResp_N;
    BingoWheelStripInfo.clear();
    if (room && room->strip_info.size() > 2 && room->strip_info[2] && !room->strip_info[2]->strip.empty())
        BingoWheelStripInfo = room->strip_info[2]->strip.front();
    JackpotPools.JackpotInfo = TierPoolTicker::FirstOptionMultiples(room.get(), "VaraVaviv");
    lastBet = 0;
    CardCells.fill({});
    ChipFrameLoopList.clear();
    if (CurSlotData) ChipReward_N.Build(*CurSlotData);
    SlotMachineController::SlotMachineIntial();
    if (!CurSlotData) return;
    WildSymbolData = CurSlotData->SymbolDataGet_Id(Rules::WildId);
    for (std::int32_t reel = 0; reel < CurReelDataCount; ++reel) {
        // Until the first spin a reel's result cells are its first cells.
        CellList& result = CurReelSymbolResultListDic[reel];
        if (!result.empty()) continue;
        const CellList& cells = CurReelSymbolListDic[reel];
        const auto rows = std::min(cells.size(), static_cast<std::size_t>(std::max(0, RowCount(reel))));
        result.assign(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(rows));
    }
    BetChangeSymbol();
}

void SlotMachineController_VaraVaviv::BetChangeSymbol() {
    const auto& record = ClientBase::SlotMachineData_N;
    const std::vector<std::int32_t> ids = record && record->GameDatas
                                              ? BetWindows::Read(*record->GameDatas, Bet, Rules::Cells)
                                              : std::vector<std::int32_t>{};
    for (int j = 0; j < Rules::Cells; ++j) {
        const std::int32_t id = j == Rules::Centre ? Rules::WildId : ids.empty() ? 0 : ids[static_cast<std::size_t>(j)];
        const auto symbol = id > 0 && CurSlotData ? CurSlotData->SymbolDataGet_Id(id) : nullptr;
        const std::int32_t reel = Rules::ReelOf(j), row = Rules::RowOf(j);
        if (!symbol || !IsReel(reel)) continue;
        auto& cells = CurReelSymbolResultListDic[reel];
        SymbolController* cell = static_cast<std::size_t>(row) < cells.size() ? cells[static_cast<std::size_t>(row)].get()
                                                                               : nullptr;
        if (cell == nullptr) continue;
        cell->gameObject()->SetName("Symbol_" + std::to_string(reel) + "_" + std::to_string(row));
        cell->SymbolSpriteNameSet.clear();
        cell->Intial(DrawnSymbol(symbol), nullptr, SpinEventDataN, false, reel, false, nullptr, -1);
        cell->SetSymbolIconAlpha(1.0f);
    }
    // Every chip shows its value at the current bet.
    for (std::int32_t reel = 0; reel < CurReelDataCount; ++reel) LabelResultCells(reel);
}

SlotMachineController::EventResult SlotMachineController_VaraVaviv::OnSvr_SpinResult(EventArg data) {
    // An unknown cell (0) shows a random symbol of 1 to 11, which the bet's last window keeps.
    BetWindows::KeepReply(Bet, Rules::ChipPlaceholder);
    return SlotMachineController::OnSvr_SpinResult(std::move(data));
}

std::shared_ptr<SymbolData> SlotMachineController_VaraVaviv::DrawnSymbol(const std::shared_ptr<SymbolData>& symbol) const {
    if (!symbol || symbol->Id != Rules::ChipPlaceholder || !CurSlotData) return symbol;
    const auto chip = ChipReward_N.ChipSymbolData_Random();
    const auto drawn = chip ? CurSlotData->SymbolDataGet_Id(chip->Id) : nullptr;
    return drawn ? drawn : symbol;
}

void SlotMachineController_VaraVaviv::SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha,
                                                bool isSlotMachineIntial) {
    const std::size_t before = IsReel(reelIndex) ? CurReelSymbolListDic[reelIndex].size() : 0;
    SlotMachineController::SymbolAdd(reelIndex, force, intialAlpha, isSlotMachineIntial);
    if (!IsReel(reelIndex)) return;
    CellList& cells = CurReelSymbolListDic[reelIndex];
    for (std::size_t i = before; i < cells.size(); ++i) {
        if (cells[i] != nullptr) ChipReward_N.LabelCell(*cells[i], Bet, Rules::ChipPlaceholder, LabelName);
    }
}

void SlotMachineController_VaraVaviv::SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) {
    SlotMachineController::SpinStop(reelIndex, IsToDone, intialAlpha);
    LabelResultCells(reelIndex);
}

void SlotMachineController_VaraVaviv::LabelResultCells(std::int32_t reelIndex) {
    if (!IsReel(reelIndex)) return;
    for (const auto& cell : CurReelSymbolResultListDic[reelIndex]) {
        if (cell != nullptr) ChipReward_N.LabelCell(*cell, Bet, Rules::ChipPlaceholder, LabelName);
    }
}

void SlotMachineController_VaraVaviv::FixedUpdate() {
    SlotMachineController::FixedUpdate();
    JackpotPools.FixedStep(engine::Time::fixedDeltaTime());
}

void SlotMachineController_VaraVaviv::ShowPool(std::size_t tier, double value) {
    if (tier < JackPotValues.size() && JackPotValues[tier]) JackPotValues[tier]->text = TierPoolTicker::Text(value);
}

bool SlotMachineController_VaraVaviv::AwardHeld() const {
    return SpinEventDataN && SpinEventDataN->IsGotJackpotResult;
}

bool SlotMachineController_VaraVaviv::BingoHolds() const {
    return (IsBingoGetData && !IsBingoGetEffectCompleted) || (IsBingoAchieveData && !IsBingoAchieveEffectCompleted);
}

const ProtoMessage::SpinResp* SlotMachineController_VaraVaviv::StoredReply() const {
    const auto& stored = ClientBase::Svr_SpinEventData_N;
    return stored && stored->SpinResp_N ? stored->SpinResp_N.get() : nullptr;
}

SlotMachineController::EventResult SlotMachineController_VaraVaviv::OnBet(EventArg data) {
    auto answer = SlotMachineController::OnBet(std::move(data));
    if (!BetEventDataN || Bet == lastBet) return answer;
    lastBet = Bet;
    JackpotPools.OnBetStep(BetEventDataN->BetIndex, Bet);
    if (!SpinEventDataN || !SpinEventDataN->IsSpinning) BetChangeSymbol();
    ResetBingoSymbolListResult(nullptr);
    BingoAbout();
    return answer;
}

// ---------------------------------------------------------------- the card

ProtoMessage::VuzadOredeInfoMsg* SlotMachineController_VaraVaviv::StoredCard(bool create) {
    const auto& room = ClientBase::JoinRoomResp_N;
    if (!room) return nullptr;
    for (const auto& card : room->vuzadOredeInfoMsg) {
        if (card && card->bet == Bet) return card.get();
    }
    if (!create) return nullptr;
    auto made = std::make_shared<Card>();
    made->bet = static_cast<std::int32_t>(Bet);
    made->chipsWin.assign(Rules::Cells, 0);
    made->jackPotIndex.assign(Rules::Cells, Rules::NoTier);
    room->vuzadOredeInfoMsg.push_back(made);
    return made.get();
}

std::string SlotMachineController_VaraVaviv::CellLabel(int index, std::int64_t value, std::int32_t tier) {
    if (index == Rules::Centre) return "wheel";
    return HoldChipTable::ChipLabel::Mark(value, std::string(Rules::TierLabel(tier))).Text();
}

void SlotMachineController_VaraVaviv::ResetBingoSymbolListResult(const Card* spinInfo) {
    CardCells.fill({});
    Card* card = StoredCard(true);
    if (!card) return;
    if (spinInfo) {
        for (std::size_t i = 0; i < spinInfo->chipsWin.size() && i < card->chipsWin.size(); ++i)
            card->chipsWin[i] = spinInfo->chipsWin[i];
        for (std::size_t i = 0; i < spinInfo->jackPotIndex.size() && i < card->jackPotIndex.size(); ++i)
            card->jackPotIndex[i] = spinInfo->jackPotIndex[i];
    }
    CardCells[Rules::Centre] = CellLabel(Rules::Centre, 0, Rules::NoTier);
    const Rules::Card marks = Marks(*card);
    for (int i = 0; i < Rules::Cells; ++i) {
        if (i != Rules::Centre && marks.Marked(i))
            CardCells[static_cast<std::size_t>(i)] = CellLabel(i, marks.Values[i], marks.TierMarks[i]);
    }
    ChipFrameLoopList.clear();
}

bool SlotMachineController_VaraVaviv::IsBingoGet(const ProtoMessage::SpinResp& reply) {
    if (!reply.vuzadOredeInfoMsg) return false;
    const Card& spin = *reply.vuzadOredeInfoMsg;
    if (const Card* stored = StoredCard(false)) {
        if (stored->chipsWin.size() == spin.chipsWin.size()) {
            for (std::size_t i = 0; i < spin.chipsWin.size(); ++i) {
                if (Rules::ValueNewer(stored->chipsWin[i], spin.chipsWin[i])) return true;
            }
        }
        if (stored->jackPotIndex.size() != spin.jackPotIndex.size()) return false;
        for (std::size_t i = 0; i < spin.jackPotIndex.size(); ++i) {
            if (Rules::TierNewer(stored->jackPotIndex[i], spin.jackPotIndex[i])) return true;
        }
        return false;
    }
    StoredCard(true);
    return std::any_of(spin.chipsWin.begin(), spin.chipsWin.end(), [](std::int64_t v) { return v > 0; }) ||
           std::any_of(spin.jackPotIndex.begin(), spin.jackPotIndex.end(), [](std::int32_t t) { return t >= 0; });
}

std::vector<int> SlotMachineController_VaraVaviv::BingoCopy() {
    std::vector<int> copied;
    const auto* reply = StoredReply();
    Card* stored = StoredCard(false);
    if (!reply || !reply->vuzadOredeInfoMsg || !stored || !HasCells(*stored) || !HasCells(*reply->vuzadOredeInfoMsg))
        return copied;
    const Card& spin = *reply->vuzadOredeInfoMsg;
    for (int i = 0; i < Rules::Cells; ++i) {
        if (i == Rules::Centre) continue;
        const auto k = static_cast<std::size_t>(i);
        const bool value = Rules::ValueNewer(stored->chipsWin[k], spin.chipsWin[k]);
        const bool tier = Rules::TierNewer(stored->jackPotIndex[k], spin.jackPotIndex[k]);
        if (!value && !tier) continue;
        if (value) stored->chipsWin[k] = spin.chipsWin[k];
        if (tier) stored->jackPotIndex[k] = spin.jackPotIndex[k];
        CardCells[k] = CellLabel(i, stored->chipsWin[k], stored->jackPotIndex[k]);
        copied.push_back(i);
    }
    return copied;
}

bool SlotMachineController_VaraVaviv::BingoAbout() {
    Rules::Card shown;
    for (int i = 0; i < Rules::Cells; ++i) {
        // A cell of the card layer counts as marked.
        if (!CardCells[static_cast<std::size_t>(i)].empty()) shown.Values[static_cast<std::size_t>(i)] = 1;
    }
    bool made = false;
    for (const int cell : Rules::NearMisses(shown)) {
        if (std::find(ChipFrameLoopList.begin(), ChipFrameLoopList.end(), cell) != ChipFrameLoopList.end()) continue;
        ChipFrameLoopList.push_back(cell);
        made = true;
    }
    if (made) engine::ScreenListener::Get().Shown(ShownFrames, "one cell short at " + Cells(ChipFrameLoopList));
    return made;
}

// ---------------------------------------------------------------- the spin

void SlotMachineController_VaraVaviv::SpinStartIntial() {
    SlotMachineController::SpinStartIntial();
    IsBingoGetData = IsBingoGetEffect = IsBingoGetEffectCompleted = false;
    IsBingoAchieveData = IsBingoAchieveEffect = IsBingoAchieveEffectCompleted = false;
    spinEndStarted_ = false;
}

void SlotMachineController_VaraVaviv::ApplySpinFeatures(const ProtoMessage::SpinResp& reply) {
    SlotMachineController::ApplySpinFeatures(reply);
    IsBingoGetData = IsBingoGet(reply);
}

void SlotMachineController_VaraVaviv::SpinStopUpdate() {
    // Once every reel has landed, a spin that changed the card presents it before the spin ends.
    const bool landed = SpinEventDataN && SpinEventDataN->IsSpinning && CurReelDataCount > 0 &&
                        CurReelStopEffectCompleteIndex >= CurReelDataCount - 1;
    if (landed && IsBingoGetData && !spinEndStarted_) {
        spinEndStarted_ = true;
        SpinEventDataN->IsSpinning = false;
        SpinEventDataN->IsSpinningEnd = true;
        IsReelStopComplete = true;
        StartCoroutine(SpinStopEnd_Process());
        return;
    }
    SlotMachineController::SpinStopUpdate();
}

engine::Routine SlotMachineController_VaraVaviv::SpinStopEnd_Process() {
    co_await engine::WaitForSecondsRealtime(CardStartSeconds);
    IsBingoGetEffect = true;
    IsBingoGetEffectCompleted = false;
    const std::vector<int> copied = BingoCopy();
    if (!copied.empty()) {
        std::string marks;
        for (const int cell : copied) {
            if (!marks.empty()) marks += ", ";
            marks += CardCells[static_cast<std::size_t>(cell)] + " at " + Cells({cell});
        }
        const std::string flights = copied.size() == 1 ? " mark flies" : " marks fly";
        engine::ScreenListener::Get().Shown(ShownCard, std::to_string(copied.size()) + flights + " to the card: " + marks);
    }
    co_await engine::WaitForSecondsRealtime(CardFlightSeconds);
    if (BingoAbout()) co_await engine::WaitForSecondsRealtime(FrameSeconds);
    IsBingoGetEffectCompleted = true;
    const auto* reply = StoredReply();
    std::vector<std::int32_t> indexList;
    if (reply && reply->vuzadOredeInfoMsg) indexList = reply->vuzadOredeInfoMsg->index_list;
    IsBingoAchieveData = !indexList.empty();
    if (IsBingoAchieveData) {
        IsBingoAchieveEffect = true;
        IsBingoAchieveEffectCompleted = false;
        StartCoroutine(BingoAchieve(indexList));
        while (!IsBingoAchieveEffectCompleted) co_await engine::WaitForSecondsRealtime(LookSeconds);
    }
    IsReelStopEffectComplete = true;
    Dispatcher::Dispatch(UiEvents::SpinEnd, SpinEventDataN);
    const SpinEventData* spin = SpinEventDataN.get();
    const bool series = spin && (spin->IsFreeSpinData || spin->IsFreeSpin || spin->IsReSpinData || spin->IsReSpin);
    const auto& stored = ClientBase::Svr_SpinEventData_N;
    if (!series && stored && stored->Svr_ChipsUpdateEventData_N)
        Dispatcher::Dispatch(NetEvents::Svr_ChipsUpdate, stored->Svr_ChipsUpdateEventData_N);
}

engine::Routine SlotMachineController_VaraVaviv::BingoAchieve(std::vector<std::int32_t> indexList) {
    ChipFrameLoopList.clear();
    engine::ScreenListener::Get().Shown(ShownBingo, "BINGO, " + std::to_string(indexList.size()) + " cells");
    co_await engine::WaitForSecondsRealtime(BannerSeconds);
    co_await engine::WaitForSecondsRealtime(IdleSeconds);
    const auto* reply = StoredReply();
    // The reply is kept until the next spin, which waits for this sequence.
    const std::shared_ptr<Card> card = reply ? reply->vuzadOredeInfoMsg : nullptr;
    const std::shared_ptr<Card> fresh = reply ? reply->newVuzadOredeInfoMsg : nullptr;
    if (card && HasCells(*card)) {
        std::vector<std::int32_t> visited;
        for (const std::int32_t index : indexList) {
            if (index < 0 || index >= Rules::Cells || CardCells[static_cast<std::size_t>(index)].empty() ||
                std::find(visited.begin(), visited.end(), index) != visited.end())
                continue;
            visited.push_back(index);
            co_await engine::WaitForSecondsRealtime(CollectSeconds);
            if (index != Rules::Centre) {
                std::int64_t amount = card->chipsWin[static_cast<std::size_t>(index)];
                for (const auto& won : card->jackpot_result) {
                    if (won && won->index == index) amount += won->value;
                }
                engine::ScreenListener::Get().Shown(ShownBingo, "collects " + CardCells[static_cast<std::size_t>(index)] +
                                                                    " at " + Cells({index}) + ": " +
                                                                    NumberFormatter::Format(amount, "N0"));
                co_await engine::WaitForSecondsRealtime(CollectAddSeconds);
                continue;
            }
            std::optional<ProtoMessage::JackpotResult> wheelJackpot;
            if (!card->jackpot_result.empty() && card->jackpot_result.back() && card->jackpot_result.back()->index == -1)
                wheelJackpot = *card->jackpot_result.back();
            if (BingoWheelLayer) {
                BingoWheelLayer->Show(BingoWheelStripInfo, Bet, card->wheel_win, wheelJackpot, -1, false);
                while (BingoWheelLayer && BingoWheelLayer->gameObject()->activeSelf())
                    co_await engine::WaitForSecondsRealtime(LookSeconds);
            }
            if (wheelJackpot && (wheelJackpot->type == 0 || wheelJackpot->type == 1) && SpinEventDataN) {
                SpinEventDataN->IsGotJackpotResult = true;
                StartCoroutine(DelayShowJackpot(*wheelJackpot));
                while (AwardHeld()) co_await engine::WaitForSecondsRealtime(LookSeconds);
            }
            engine::ScreenListener::Get().Shown(ShownBingo, "the wheel adds " +
                                                                NumberFormatter::Format(card->wheel_win, "N0"));
        }
        co_await engine::WaitForSecondsRealtime(EndDelaySeconds);
        engine::ScreenListener::Get().Shown(ShownBingoEnd, "card total " + NumberFormatter::Format(card->total_win, "N0"));
        co_await engine::WaitForSecondsRealtime(EndShowSeconds);
        engine::ScreenListener::Get().Closed(ShownBingoEnd);
        co_await engine::WaitForSecondsRealtime(ResetSeconds);
    }
    // A bingo without the fresh card keeps the card as it is; the sequence still ends.
    if (fresh) {
        ResetBingoSymbolListResult(fresh.get());
        engine::ScreenListener::Get().Shown(ShownCard, "a fresh card");
        co_await engine::WaitForSecondsRealtime(ResetEndSeconds);
    } else {
        AppUtilities::Debugger::Warn("VaraVaviv: a bingo without a fresh card keeps the card shown");
    }
    IsBingoAchieveEffectCompleted = true;
}

// ---------------------------------------------------------------- free spins added

SlotMachineController::EventResult SlotMachineController_VaraVaviv::OnFreeSpinStart(EventArg data) {
    if (!SpinEventDataN || !SpinEventDataN->IsFreeSpin) return SlotMachineController::OnFreeSpinStart(std::move(data));
    FreeSpinsAdd();
    Dispatcher::Dispatch(FreeSpinsAddedTip::StartTip, SpinEventDataN);
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_VaraVaviv::OnSpinFreeAddStartTip(EventArg) {
    StartCoroutine(FreeSpinsAddedTip::Play(FreeSpinLayer_Add_N, FrontContainer, TipContainer, SpinEventDataN));
    return nullptr;
}

// ---------------------------------------------------------------- the award

engine::Routine SlotMachineController_VaraVaviv::DelayShowJackpot(ProtoMessage::JackpotResult won) {
    for (;;) {
        const bool stopped = SpinEventDataN && SpinEventDataN->IsSpinningEnd;
        co_await engine::WaitForSecondsRealtime(AwardLookSeconds);
        if (stopped) break;
    }
    if (!JackpotLayer_Get_N) {
        Dispatcher::Dispatch(JackpotWonPopup::ClosedEvent);
        co_return;
    }
    JackpotWonPopup& popup = *JackpotLayer_Get_N;
    engine::GameObject* front = FrontContainer ? FrontContainer.get() : gameObject();
    popup.transform()->SetParent(front->transform(), true);
    popup.gameObject()->SetActive(true);
    popup.Type = won.type;
    popup.Value = won.value;
    popup.TierShown = std::string(Rules::WheelTierName(won.type));
    popup.OnShow();
    if (popup.Value <= 0) popup.OnClose();
}

SlotMachineController::EventResult SlotMachineController_VaraVaviv::OnJackpotLayerClosed(EventArg) {
    if (!AwardHeld()) return nullptr;
    SpinEventDataN->IsGotJackpotResult = false;
    JackpotPools.OnBroadcast(TierPoolTicker::ConfiguredRefreshSeconds());
    return nullptr;
}
