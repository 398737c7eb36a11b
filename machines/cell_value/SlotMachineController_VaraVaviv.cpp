/*
 * Plays a machine whose cells each spin as a reel of their own, beside a bingo card kept for each
 * bet. ApplySpinFeatures notes whether a reply brings new marks; when the reels have landed,
 * SpinStopEnd ends the spin at once or runs SpinStopEnd_Process, which copies the marks, flies
 * them to the card and waits for BingoAchieve if cells are listed. The routines hand over through
 * the Completed flags, which BingoHolds reads as well. The stored card, CardCells and BingoSymbols
 * describe the same cells and must be changed together.
 */
#include "machines/cell_value/SlotMachineController_VaraVaviv.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/player/SlotMachineData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "app/text/MathHelper.h"
#include "app/text/NumberFormatter.h"
#include "machines/cell_value/TipBingoWheel_VaraVaviv.h"
#include "machines/kit/jackpot/JackpotPickScene.h"
#include "machines/kit/jackpot/JackpotWonPopup.h"
#include "machines/kit/reels/BetWindows.h"
#include "machines/kit/registry/ChildParts.h"
#include "machines/kit/series/FreeSpinsAddedTip.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/tween/Ease.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/cell_value/Rules_VaraVaviv.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/data/LineRewardData.h"
#include "slots/engine/data/ScatersData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/scene/BottomBar.h"
#include "slots/scene/tips/FreeSpinLayer_Add.h"
#include "ui/UiEvents.h"
#include "ui/effects/numbers/IconNumberAuto.h"
#include "ui/effects/numbers/NumSpriteStep.h"
#include "ui/effects/popup/TipEffect.h"

namespace {

using Machine = SlotMachineController_VaraVaviv;
using Rules = slotdef::Rules_VaraVaviv;
using Card = ProtoMessage::VuzadOredeInfoMsg;

// The plain symbols are 1 to the one below the chip placeholder.
constexpr std::int32_t kLastPlain = Rules::ChipPlaceholder - 1;

// Code that indexes both lists by cell number relies on this exact size. Marks does without it by
// checking each index.
bool HasCells(const Card& card) {
    return card.chipsWin.size() == static_cast<std::size_t>(Rules::Cells) &&
           card.jackPotIndex.size() == static_cast<std::size_t>(Rules::Cells);
}

// Short lists are filled up: a missing value reads as 0 and a missing tier as NoTier, so the
// result can be asked about every cell.
Rules::Card Marks(const Card& card) {
    Rules::Card marks;
    marks.Bet = card.bet;
    for (std::size_t i = 0; i < static_cast<std::size_t>(Rules::Cells); ++i) {
        marks.Values[i] = i < card.chipsWin.size() ? card.chipsWin[i] : 0;
        marks.TierMarks[i] = i < card.jackPotIndex.size() ? card.jackPotIndex[i] : Rules::NoTier;
    }
    return marks;
}

// Turns cell numbers into one-based names for the reports. Rows count upwards, so "row 1" is the
// lowest.
std::string CellNames(const std::vector<int>& cells) {
    std::string text;
    for (const int cell : cells) {
        if (!text.empty()) text += ", ";
        text += "reel " + std::to_string(Rules::ReelOf(cell) + 1) + " row " + std::to_string(Rules::RowOf(cell) + 1);
    }
    return text;
}

}  // namespace

// The jackpot chips are the upper end of the chip band, which is why both ranges close with
// LastChip.
HoldChipTable::Layout SlotMachineController_VaraVaviv::ChipBand() {
    HoldChipTable::Layout band;
    band.FirstChip = Rules::FirstChip;
    band.LastChip = Rules::LastChip;
    band.JackpotChips = {Rules::FirstJackpotChip, Rules::LastChip};
    return band;
}

SlotMachineController_VaraVaviv::SlotMachineController_VaraVaviv()
    : SlotMachineController(std::make_unique<OwnGrid>(*this)) {
    RemoveGameSteps({"BgEffect", "ReSpin"});
    ResumeTable = FreeSpinsResumePlan;
    JackpotPools.Ask = [this] {
        if (ClientGameSlot* server = Session().Server()) server->AskPools(slotdef::Rules_VaraVaviv::JackpotPools);
    };
    JackpotPools.Show = [this](std::size_t tier, double value) { ShowPool(tier, value); };
    JackpotPools.RetargetFromReply = true;
    // Pool broadcasts are held back while a wheel jackpot is being awarded, and
    // OnJackpotLayerClosed lets them in again.
    JackpotPools.BroadcastHeld = [this] { return AwardHeld(); };
    // The same test goes into all three lists, so big wins, free spins and auto spin wait for the
    // flights and the bingo alike.
    for (HoldList* holds : {&BigWinHolds, &FreeSpinHolds, &AutoSpinHolds})
        holds->Add("Bingo", [this] { return BingoHolds(); });
}

void SlotMachineController_VaraVaviv::Intial() {
    SlotMachineController::Intial();
    // The closed event also drives the bingo: its handler clears the award flag that BingoAchieve
    // polls before it goes on after a wheel jackpot.
    const std::pair<const char*, EventResult (Machine::*)(EventArg)> handlers[] = {
        {JackpotWonPopup::ClosedEvent, &Machine::OnJackpotLayerClosed},
        {FreeSpinsAddedTip::StartTip, &Machine::OnSpinFreeAddStartTip},
    };
    TakeEvents(this, handlers);
    TakeEvents(JackpotPools.Handlers(slotdef::Rules_VaraVaviv::JackpotPools.Event, "VaraVaviv"));
}

void SlotMachineController_VaraVaviv::OnDestroy() {
    SlotMachineController::OnDestroy();
    // No reply of this machine is left for the next one.
    if (OwnsSession()) Session().DropStoredSpin();
}

void SlotMachineController_VaraVaviv::LinkScene() {
    engine::Transform* root = transform();
    // The list is rebuilt in tier order because ShowPool uses the tier as the index: 0 is mini and
    // 3 is grand. A text the scene lacks keeps its empty place, so the tiers after it do not
    // shift.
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

// A missing effect is simply not played, so callers can pass the scene's pieces as they are. The
// routines time themselves by their own waits and do not depend on the effect.
void SlotMachineController_VaraVaviv::PlayCellEffect(SymbolController& cell, const engine::GameObject* effect,
                                                     float seconds) {
    if (effect != nullptr)
        cell.EffectOnce(effect, "", -1, seconds, 2, CellIconHideSeconds, 0.0f, -1.0f, true, true, nullptr, 0);
}

void SlotMachineController_VaraVaviv::SlotMachineIntial() {
    LinkScene();
    const auto& room = Session().Room();
    // The wheel's strip is the third entry of the room's strip list. When it is missing or empty
    // the wheel information stays empty.
    BingoWheelStripInfo.clear();
    if (room && room->strip_info.size() > 2 && room->strip_info[2] && !room->strip_info[2]->strip.empty())
        BingoWheelStripInfo = room->strip_info[2]->strip.front();
    JackpotPools.JackpotInfo = TierPoolTicker::FirstOptionMultiples(room.get(), "VaraVaviv");
    // With 0 here the first bet step counts as a change, and OnBet then draws that bet's card.
    lastBet = 0;
    CardCells.fill({});
    ChipFrameLoopList.clear();
    if (Grid().CurSlotData) ChipReward_N.Build(*Grid().CurSlotData);
    // These ids decide what a RandomId entry shows until SpinStartIntial takes newer ones from a
    // reply.
    RandIds = room ? room->rand_element : std::vector<std::int32_t>{};
    if (!Grid().CurSlotData) return;
    // Every cell a reel of its own (Cells, below): no whole reels are filled.
    BuildMachine();
    // The wild, scatter and placeholder are known by their ids.
    Grid().WildSymbolData = Grid().CurSlotData->SymbolDataGet_Id(Rules::WildId);
    Grid().ScaterSymbolData = Grid().CurSlotData->SymbolDataGet_Id(Rules::ScatterId);
    // Every cell a reel of its own; until the first spin a cell's result object is its first.
    engine::Transform* area = Grid().CurSlotReels ? Grid().CurSlotReels->transform() : transform();
    Cells.Build(std::min(Grid().CurReelDataCount, Rules::Reels), Rules::Rows, area);
    // The card layers are placed by the reels' positions, so they come after the reels are built.
    // BetChangeSymbol then puts the wild in the centre, and WildOverlayLay needs to find it there.
    LinkCardLayers();
    BetChangeSymbol();
    WildOverlayLay();
}

std::shared_ptr<SymbolData> SlotMachineController_VaraVaviv::CellSymbol(std::int32_t reel, std::int32_t row,
                                                                        const std::shared_ptr<SymbolData>& entry,
                                                                        bool checkLastIndex) {
    // Works out the symbol a strip entry shows in this cell. A RandomId entry takes the first of
    // RandIds, or symbol 1 when there is none, and an id unknown to the slot data falls back to
    // the entry itself.
    if (!entry || !Grid().CurSlotData) return entry;
    std::int32_t id = entry->Id;
    if (id == Rules::RandomId) id = RandIds.empty() ? 1 : RandIds.front();
    if (checkLastIndex) {
        // The build's fill: the chip placeholder shows a plain symbol, the centre the wild.
        if (id == Rules::ChipPlaceholder) id = engine::Random::Range(1, kLastPlain + 1);
        // Tested last, so the centre ends as the wild whatever the steps above chose.
        if (Rules::IndexOf(reel, row) == Rules::Centre) id = Rules::WildId;
    }
    if (id == entry->Id) return entry;
    const auto symbol = Grid().CurSlotData->SymbolDataGet_Id(id);
    return symbol ? symbol : entry;
}

void SlotMachineController_VaraVaviv::CellFed(SymbolController& cell, std::int32_t reel, std::int32_t) {
    // A scrolling placeholder shows a chip drawn by weight, with its label at the current bet.
    if (cell.CurSymbolData && cell.CurSymbolData->Id == Rules::ChipPlaceholder) {
        cell.Intial(Grid().DrawnSymbol(cell.CurSymbolData), nullptr, SpinEventDataN, false, reel, false, nullptr, -1);
    }
    // The label follows the redraw, so it goes on the chip just drawn and not on the placeholder.
    ChipReward_N.LabelCell(cell, Bet, Rules::ChipPlaceholder, LabelName);
}

void SlotMachineController_VaraVaviv::CellLanded(SymbolController& cell, std::int32_t, std::int32_t) {
    ChipReward_N.LabelCell(cell, Bet, Rules::ChipPlaceholder, LabelName);
}

bool SlotMachineController_VaraVaviv::DrawnOnTop(const SymbolData& symbol) const {
    return symbol.Id == Rules::RandomId || symbol.Id == Rules::ScatterId || symbol.Id == Rules::WildId ||
           symbol.Id == Rules::ChipPlaceholder;
}

void SlotMachineController_VaraVaviv::BetChangeSymbol() {
    // Puts back the window kept for the bet now chosen. Without a record the list is empty and
    // only the centre is set; the other cells keep what they show.
    const auto& record = Session().Record();
    const std::vector<std::int32_t> ids = record && record->GameDatas
                                              ? BetWindows::Read(*record->GameDatas, Bet, Rules::Cells)
                                              : std::vector<std::int32_t>{};
    for (int j = 0; j < Rules::Cells; ++j) {
        // An id of 0 stands for no known symbol, and the cell is passed over below. A list that is
        // not empty is expected to hold one id per cell.
        const std::int32_t id = j == Rules::Centre ? Rules::WildId : ids.empty() ? 0 : ids[static_cast<std::size_t>(j)];
        const auto symbol = id > 0 && Grid().CurSlotData ? Grid().CurSlotData->SymbolDataGet_Id(id) : nullptr;
        const std::int32_t reel = Rules::ReelOf(j), row = Rules::RowOf(j);
        if (!symbol || !Grid().IsReel(reel)) continue;
        auto& cells = Grid().CurReelSymbolResultListDic[reel];
        SymbolController* cell =
            static_cast<std::size_t>(row) < cells.size() ? cells[static_cast<std::size_t>(row)].get() : nullptr;
        if (cell == nullptr) continue;
        cell->gameObject()->SetName("Symbol_" + std::to_string(reel) + "_" + std::to_string(row));
        cell->SymbolSpriteNameSet.clear();
        cell->Intial(Grid().DrawnSymbol(symbol), nullptr, SpinEventDataN, false, reel, false, nullptr, -1);
        cell->SetSymbolIconAlpha(1.0f);
    }
    // Every chip shows its value at the current bet.
    for (std::int32_t reel = 0; reel < Grid().CurReelDataCount; ++reel) LabelResultCells(reel);
}

SlotMachineController::EventResult SlotMachineController_VaraVaviv::OnSvr_SpinResult(EventArg data) {
    // An unknown cell (0) shows a random plain symbol, which the bet's last window keeps: never the placeholder,
    // which draws a chip anew each time it shows.
    BetWindows::KeepReply(*this, Bet, kLastPlain);
    return SlotMachineController::OnSvr_SpinResult(std::move(data));
}

std::shared_ptr<SymbolData> SlotMachineController_VaraVaviv::OwnGrid::DrawnSymbol(
    const std::shared_ptr<SymbolData>& symbol) const {
    // Each call draws again, so two calls for the same placeholder can give different chips; a
    // caller that needs the chip twice must keep the result. When no chip can be drawn the
    // placeholder comes back.
    if (!symbol || symbol->Id != Rules::ChipPlaceholder || !CurSlotData) return symbol;
    const auto chip = Machine().ChipReward_N.ChipSymbolData_Random();
    const auto drawn = chip ? CurSlotData->SymbolDataGet_Id(chip->Id) : nullptr;
    return drawn ? drawn : symbol;
}

void SlotMachineController_VaraVaviv::LabelResultCells(std::int32_t reelIndex) {
    // The test also keeps operator[] from adding an empty list for a reel that does not exist.
    if (!Grid().IsReel(reelIndex)) return;
    for (const auto& cell : Grid().CurReelSymbolResultListDic[reelIndex]) {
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

// The flag lives in the spin's data: BingoAchieve sets it before the jackpot pop-up and
// OnJackpotLayerClosed clears it. Without spin data there is no award.
bool SlotMachineController_VaraVaviv::AwardHeld() const { return SpinEventDataN && SpinEventDataN->IsGotJackpotResult; }

// Each half holds from the moment its data is known until its show has ended. The first is set as
// soon as the reply is applied, so nothing slips in while the reels are still stopping.
bool SlotMachineController_VaraVaviv::BingoHolds() const {
    return (IsBingoGetData && !IsBingoGetEffectCompleted) || (IsBingoAchieveData && !IsBingoAchieveEffectCompleted);
}

const ProtoMessage::SpinResp* SlotMachineController_VaraVaviv::StoredReply() const {
    // The pointer is borrowed from the session's stored spin. Code that needs a card across waits
    // takes a shared copy of it, as BingoAchieve does.
    const auto& stored = Session().StoredSpin();
    return stored && stored->SpinResp_N ? stored->SpinResp_N.get() : nullptr;
}

SlotMachineController::EventResult SlotMachineController_VaraVaviv::OnBet(EventArg data) {
    auto answer = SlotMachineController::OnBet(std::move(data));
    // Compared after the base has taken the event. A repeated event for the same bet ends here and
    // leaves running flights and frames alone.
    if (!BetEventDataN || Bet == lastBet) return answer;
    lastBet = Bet;
    JackpotPools.OnBetStep(BetEventDataN->BetIndex, Bet);
    // While the reels spin their symbols belong to the spin, so the kept window is shown only at
    // rest.
    if (!SpinEventDataN || !SpinEventDataN->IsSpinning) BetChangeSymbol();
    // A flight or bingo of the bet left is cut short.
    ClearChipEffect();
    // With null the card stored for the new bet is redrawn as it is. This also drops the old
    // frames, so BingoAbout has to come after it to find the new bet's near misses.
    ResetBingoSymbolListResult(nullptr);
    BingoAbout();
    return answer;
}

// ---------------------------------------------------------------- the card

ProtoMessage::VuzadOredeInfoMsg* SlotMachineController_VaraVaviv::StoredCard(bool create) {
    // The cards live in the room reply, one for each bet, and are found by an exact match. Without
    // a room there is no card, even when asked to create one.
    const auto& room = Session().Room();
    if (!room) return nullptr;
    for (const auto& card : room->vuzadOredeInfoMsg) {
        if (card && card->bet == Bet) return card.get();
    }
    if (!create) return nullptr;
    // The new card has full-size lists with nothing marked, so HasCells accepts it and the first
    // marks count as new.
    auto made = std::make_shared<Card>();
    made->bet = static_cast<std::int32_t>(Bet);
    made->chipsWin.assign(Rules::Cells, 0);
    made->jackPotIndex.assign(Rules::Cells, Rules::NoTier);
    room->vuzadOredeInfoMsg.push_back(made);
    return made.get();
}

std::string SlotMachineController_VaraVaviv::CellLabel(int index, std::int64_t value, std::int32_t tier) {
    // The centre has a label whatever its value. As BingoAbout takes any labelled cell as marked,
    // the centre counts towards lines from the start.
    if (index == Rules::Centre) return "wheel";
    return HoldChipTable::ChipLabel::Mark(value, std::string(Rules::TierLabel(tier))).Text();
}

// Destroys the card's cell objects only; the labels in CardCells and the stored card are left for
// the caller.
void SlotMachineController_VaraVaviv::ClearBingoSymbolListResult() {
    for (auto& cell : BingoSymbols) {
        if (cell) engine::Object::Destroy(cell->gameObject());
        cell = nullptr;
    }
}

IconNumberAuto* SlotMachineController_VaraVaviv::LabelOf(const SymbolController& cell) {
    return cell.gameObject()->GetComponentInChildren<IconNumberAuto>(true);
}

SymbolController* SlotMachineController_VaraVaviv::BingoSymbolSet(int index, std::int64_t value, std::int32_t tier,
                                                                  bool shown) {
    // Builds one card cell and puts it in BingoSymbols. Null means that nothing was built, and the
    // cell already in that place then stays.
    if (index < 0 || index >= Rules::Cells || !Grid().CurSlotData) return nullptr;
    const auto k = static_cast<std::size_t>(index);
    const int reel = Rules::ReelOf(index), row = Rules::RowOf(index);
    engine::Transform* mask = static_cast<std::size_t>(row) < ReelsBingoMasks.size()
                                  ? ReelsBingoMasks[static_cast<std::size_t>(row)].get()
                                  : nullptr;
    const std::string tierName(Rules::TierLabel(tier));
    const bool centre = index == Rules::Centre;
    // The centre is drawn without a mark, while another cell needs a value above 0 or a named
    // tier.
    if (mask == nullptr || (!centre && value <= 0 && tierName.empty())) return nullptr;
    SymbolController* cell = Grid().InstantiateCell(mask);
    if (cell == nullptr) return nullptr;
    const auto at = Grid().CurSlotReelPosList.find(reel);
    // The parent is the row's mask and already gives the height, so only the reel's x is set.
    cell->transform()->SetLocalPosition(
        engine::Vector3(at == Grid().CurSlotReelPosList.end() ? 0.0f : at->second.x, 0.0f, 0.0f));
    cell->gameObject()->SetName("Bingo_" + std::to_string(reel) + "_" + std::to_string(row));
    cell->SymbolSpriteNameSet = std::to_string(Rules::ChipPlaceholder);
    cell->Intial(Grid().CurSlotData->SymbolDataGet_Id(Rules::RandomId), nullptr, SpinEventDataN, false, reel, false,
                 nullptr, -1);
    cell->SymbolIcon_ClearChildren();
    auto* label = engine::GameObject::Create(LabelName);
    auto* widget = label->AddComponent<IconNumberAuto>();
    label->AddComponent<engine::CanvasGroup>();
    cell->SymbolIcon_AddChildren(label);
    if (centre) {
        widget->JackpotSet("wheel", 0.0f);
    } else {
        HoldChipTable::ChipLabel::Mark(value, tierName).ApplyTo(*widget, 0.0f);
    }
    cell->gameObject()->SetActive(shown);
    // The old cell goes only once the new one is complete, so a failed call does not leave a hole.
    // BingoAdd empties the place beforehand when it wants to keep the old cell a while longer.
    if (BingoSymbols[k]) engine::Object::Destroy(BingoSymbols[k]->gameObject());
    BingoSymbols[k] = cell;
    return cell;
}

void SlotMachineController_VaraVaviv::ResetBingoSymbolListResult(const Card* spinInfo) {
    // Redraws the whole card of the current bet. Marks passed in replace the stored ones first;
    // null redraws what is stored. The drawn card is cleared even if no stored card can be had.
    ClearBingoSymbolListResult();
    CardCells.fill({});
    Card* card = StoredCard(true);
    if (!card) return;
    if (spinInfo) {
        // Copies as far as both lists reach, so lists of different length are not read or written
        // past their end.
        for (std::size_t i = 0; i < spinInfo->chipsWin.size() && i < card->chipsWin.size(); ++i)
            card->chipsWin[i] = spinInfo->chipsWin[i];
        for (std::size_t i = 0; i < spinInfo->jackPotIndex.size() && i < card->jackPotIndex.size(); ++i)
            card->jackPotIndex[i] = spinInfo->jackPotIndex[i];
    }
    CardCells[Rules::Centre] = CellLabel(Rules::Centre, 0, Rules::NoTier);
    BingoSymbolSet(Rules::Centre, 0, Rules::NoTier, true);
    const Rules::Card marks = Marks(*card);
    for (int i = 0; i < Rules::Cells; ++i) {
        if (i == Rules::Centre || !marks.Marked(i)) continue;
        CardCells[static_cast<std::size_t>(i)] = CellLabel(i, marks.Values[i], marks.TierMarks[i]);
        BingoSymbolSet(i, marks.Values[i], marks.TierMarks[i], true);
    }
    // The frames belong to the marks just replaced, and BingoAbout has to be asked again if new
    // ones are wanted.
    ClearChipAboutEffect();
}

bool SlotMachineController_VaraVaviv::IsBingoGet(const ProtoMessage::SpinResp& reply) {
    // Only compares and does not copy. BingoCopy makes the same comparison after the reels have
    // landed, and would find nothing new if the marks were already stored here.
    if (!reply.vuzadOredeInfoMsg) return false;
    const Card& spin = *reply.vuzadOredeInfoMsg;
    if (const Card* stored = StoredCard(false)) {
        // When the value lists differ in length the values are passed over and the tiers alone
        // decide.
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
    // This bet has no card yet. A blank one is stored so that BingoCopy has something to fill, and
    // any value above 0 or any tier from 0 up counts as new.
    StoredCard(true);
    return std::any_of(spin.chipsWin.begin(), spin.chipsWin.end(), [](std::int64_t v) { return v > 0; }) ||
           std::any_of(spin.jackPotIndex.begin(), spin.jackPotIndex.end(), [](std::int32_t t) { return t >= 0; });
}

std::vector<int> SlotMachineController_VaraVaviv::BingoCopy() {
    std::vector<int> copied;
    const auto* reply = StoredReply();
    Card* stored = StoredCard(false);
    // Both cards must have full-size lists, because the loop below indexes them without further
    // checks. Otherwise nothing is copied and no flight starts.
    if (!reply || !reply->vuzadOredeInfoMsg || !stored || !HasCells(*stored) || !HasCells(*reply->vuzadOredeInfoMsg))
        return copied;
    const Card& spin = *reply->vuzadOredeInfoMsg;
    for (int i = 0; i < Rules::Cells; ++i) {
        if (i == Rules::Centre) continue;
        const auto k = static_cast<std::size_t>(i);
        // Value and tier are judged apart, so a cell can gain a tier while its value stays, or the
        // reverse. The cell is returned once either way.
        const bool value = Rules::ValueNewer(stored->chipsWin[k], spin.chipsWin[k]);
        const bool tier = Rules::TierNewer(stored->jackPotIndex[k], spin.jackPotIndex[k]);
        if (!value && !tier) continue;
        if (value) stored->chipsWin[k] = spin.chipsWin[k];
        if (tier) stored->jackPotIndex[k] = spin.jackPotIndex[k];
        // The label changes now, though the cell object is exchanged only when its flight arrives.
        // BingoAbout therefore already counts the new marks.
        CardCells[k] = CellLabel(i, stored->chipsWin[k], stored->jackPotIndex[k]);
        copied.push_back(i);
    }
    return copied;
}

bool SlotMachineController_VaraVaviv::BingoAbout() {
    // Looks for cells that are one short of a line. Only whether a cell is marked matters, so the
    // amounts are left out.
    Rules::Card shown;
    for (int i = 0; i < Rules::Cells; ++i) {
        // A cell of the card layer counts as marked.
        if (!CardCells[static_cast<std::size_t>(i)].empty()) shown.Values[static_cast<std::size_t>(i)] = 1;
    }
    bool made = false;
    for (const int cell : Rules::NearMisses(shown)) {
        // A cell framed earlier is passed over: if 7 is in the list and 7 and 12 are near misses,
        // only 12 is added. The result says whether a frame is new, and SpinStopEnd_Process waits
        // for the frames only then.
        if (std::find(ChipFrameLoopList.begin(), ChipFrameLoopList.end(), cell) != ChipFrameLoopList.end()) continue;
        ChipFrameLoopList.push_back(cell);
        made = true;
    }
    if (made) FramesShow();
    if (made) engine::ScreenListener::Get().Shown(ShownFrames, "one cell short at " + CellNames(ChipFrameLoopList));
    return made;
}

// ---------------------------------------------------------------- the spin

void SlotMachineController_VaraVaviv::SpinStartIntial() {
    // The result cells stay where they are until their cells' stops give them new ones.
    std::map<std::int32_t, CellList> shown = Grid().CurReelSymbolResultListDic;
    SlotMachineController::SpinStartIntial();
    Grid().CurReelSymbolResultListDic = std::move(shown);
    IsBingoGetData = IsBingoGetEffect = IsBingoGetEffectCompleted = false;
    IsBingoAchieveData = IsBingoAchieveEffect = IsBingoAchieveEffectCompleted = false;
    // Opens SpinStopEnd again; without this the guard there would swallow the end of the new spin.
    spinEndStarted_ = false;
    // The stored reply is still the previous spin's here. Its random elements apply from now on,
    // and an empty list keeps the ids in use.
    if (const auto* previous = StoredReply(); previous && !previous->rand_element.empty())
        RandIds = previous->rand_element;
}

void SlotMachineController_VaraVaviv::ApplySpinFeatures(const ProtoMessage::SpinResp& reply) {
    SlotMachineController::ApplySpinFeatures(reply);
    IsBingoGetData = IsBingoGet(reply);
}

// ---------------------------------------------------------------- the cell reels

void SlotMachineController_VaraVaviv::SpinStopIntial() {
    SlotMachineController::SpinStopIntial();
    Cells.StopIndexesReset();
}

void SlotMachineController_VaraVaviv::SpinUpdate() {
    if (SpinEventDataN && SpinEventDataN->IsSpinning) Cells.SpinUpdate();
}

void SlotMachineController_VaraVaviv::SpinStopUpdate() {
    // Runs once per frame while spinning. It first moves the landed and stopped counters on, then
    // tests for the end, and only then works on the reel whose stop is due.
    if (!SpinEventDataN || !SpinEventDataN->IsSpinning || !Cells.Built()) return;
    SpinEventData& spin = *SpinEventDataN;
    const std::int32_t last = Cells.Reels() - 1;
    const float dt = engine::Time::deltaTime();
    // A reel lands when its cells have settled in every row, and stops when they have all overshot.
    if (Grid().CurReelStopEffectCompleteIndex < last &&
        CellReelGrid::IsStopIndexNoLess(Cells.CellReelStopCompletedIndex, Grid().CurReelStopEffectCompleteIndex + 1)) {
        // Goes up by one per call, so reels report in order even when several settle together.
        // From 1, with reels 2 and 3 both settled, this frame lands 2 and the next lands 3.
        ++Grid().CurReelStopEffectCompleteIndex;
        Grid().ReelLanded(Grid().CurReelStopEffectCompleteIndex);
    }
    if (Grid().CurReelStopCompleteIndex < last &&
        CellReelGrid::IsStopIndexNoLess(Cells.CellReelStopRollbackIndex, Grid().CurReelStopCompleteIndex + 1)) {
        ++Grid().CurReelStopCompleteIndex;
    }
    if (Grid().CurReelStopEffectCompleteIndex >= last) {
        // With this flag down later calls return at the top, so the reels stay at rest while the
        // card's routines run on.
        spin.IsSpinning = false;
        Grid().IsReelStopComplete = true;
        SpinStopEnd();
        return;
    }
    if (!IsReelStopStart) {
        if (!ReelStopStarts(dt)) return;
        // Clears the cells' stop indexes as stopping begins, so that nothing left in them counts
        // for the reels about to stop.
        Cells.StopIndexesReset();
    }
    if (Grid().ReelStopDelay > 0.0f) {
        // Frame time is taken off here. The frame that uses up the delay still returns, so the
        // work goes on in the next one.
        Grid().ReelStopDelay -= dt;
        return;
    }
    const std::int32_t r = Grid().CurReelStopIndex;
    // This index lets SpinStop_Cells run once for each reel, though the method comes past here in
    // many frames.
    if (Grid().CurReelStopDataCompleteIndex < r) {
        SpinStop_Cells(r, false, 1.0f);
        Grid().CurReelStopDataCompleteIndex = r;
    }
    const bool stopped = CellReelGrid::IsStopIndexNoLess(Cells.CellReelStopRollbackIndex, r);
    // The hold applies only to an anticipation that has run and has been neither broken off nor
    // made pointless by missing scatters. Without it the next reel's turn comes a frame later, and
    // with it the current reel must have stopped first.
    if (Grid().IsSpinStop) {
        // After the player's Stop the reels' stops begin one after another, unless an anticipation runs.
        const bool hold = Grid().IsScaterReelEffectEver && !Grid().IsScaterBreak && !Grid().IsScaterNotEnough;
        if (r < last && (!hold || stopped)) {
            Grid().CurReelStopIndex = r + 1;
        } else if (r == last && stopped) {
            spin.IsSpinningEnd = true;
        }
        return;
    }
    if (!stopped) return;
    if (r < last) {
        Grid().CurReelStopIndex = r + 1;
    } else {
        // Set when the last reel has stopped. DelayShowJackpot waits for this flag before it shows
        // its pop-up.
        spin.IsSpinningEnd = true;
    }
}

// Stops all cells of one reel and decides from the scatters how the next stop is timed. With
// isDone the cells just stop, without the reel-stop sound from the grid and without any change to
// the delay.
void SlotMachineController_VaraVaviv::SpinStop_Cells(std::int32_t reelIndex, bool isDone, float alpha) {
    ISlotMachineStage& stage = ServiceSlot<ISlotMachineStage>::Get();
    if (!Grid().IsSpinStop) stage.PlayOnShoot(ServiceSlot<ISlotMachineBundle>::Get().Sound("ReelStopAu"), 1.0f);
    Cells.StopCells(reelIndex, alpha);
    if (isDone) return;
    Grid().PlayReelStopSound();
    if (!Grid().CurSlotData || !Grid().CurSlotData->ScatersData || !SpinEventDataN) return;
    // Scatters count on every reel: enough may still land while the reels left could bring them.
    const auto& scatters = *Grid().CurSlotData->ScatersData;
    const std::int32_t need = SpinEventDataN->IsFreeSpin ? scatters.FreeSpinMinCount : scatters.MinCount;
    const std::int32_t last = Cells.Reels() - 1;
    // Each reel left counts as good for one scatter. With 5 reels and 3 scatters needed, none
    // after reel index 2 gives 0 + 2 < 3: the free spins are out of reach, and the delay shrinks
    // to a thousandth of the fast one.
    if (Grid().ScaterCount + (last - reelIndex) < need) {
        Grid().IsScaterNotEnough = true;
        Grid().ReelStopDelay = Grid().ReelStopFastDelaySet * 0.001f;
        return;
    }
    // One scatter short is enough to start the anticipation, so with 3 needed it begins at 2. The
    // last reel is left out because no reel follows it.
    if (reelIndex < last && Grid().ScaterCount >= need - 1) {
        Grid().IsScaterReelEffect = Grid().IsScaterReelEffectEver = true;
        Grid().ReelStopDelay = Grid().ReelStopFastDelaySet;
        StartCoroutine(Grid().SpinFastEffect(reelIndex));
    }
}

engine::Routine SlotMachineController_VaraVaviv::OwnGrid::SpecialGet(std::int32_t reelIndex) {
    co_await engine::NextFrame();
    if (!IsReel(reelIndex) || !CurSlotData) co_return;
    // The last reel plays no landing effects.
    if (reelIndex >= Machine().Cells.Reels() - 1) co_return;
    // Counts the scatters in the result data up to this reel instead of relying on ScaterCount, so
    // the answer depends only on the symbols themselves.
    std::int32_t scatters = 0;
    for (std::int32_t r = 0; r <= reelIndex; ++r) {
        for (const auto& s : CurReelSymbolResultDataListDic[r]) scatters += s && s->Id == Rules::ScatterId ? 1 : 0;
    }
    const std::int32_t minCount = CurSlotData->ScatersData ? CurSlotData->ScatersData->MinCount : 0;
    // A scatter plays its landing only while the minimum can still be reached. With 5 reels and a
    // minimum of 3, a first scatter on reel index 2 gives 1 + 2 = 3 and plays; on index 3 it gives
    // 1 + 1 = 2 and stays quiet.
    const bool scatterChance = scatters + (Machine().Cells.Reels() - 1 - reelIndex) >= minCount;
    bool scatterEffect = false, chipLanded = false;
    std::vector<std::string> landed;
    for (const auto& cell : CurReelSymbolResultListDic[reelIndex]) {
        if (cell == nullptr || !cell->CurSymbolData) continue;
        const SymbolData& symbol = *cell->CurSymbolData;
        if (symbol.Id == Rules::ScatterId && scatterChance) {
            CellLandingEffectStart(*cell, symbol);
            scatterEffect = true;
        } else if (symbol.Id == Rules::WildId) {
            CellLandingEffectStart(*cell, symbol);
        } else if (Rules::IsChip(symbol.Id)) {
            Machine().PlayCellEffect(*cell, Machine().ChipEffectGet, ChipEffectGetSeconds);
            chipLanded = true;
        }
    }
    ISlotMachineStage& stage = ServiceSlot<ISlotMachineStage>::Get();
    // The sounds are played after the loop, once for the reel, however many chips or scatters
    // landed on it.
    if (chipLanded) stage.PlayOnShoot(ServiceSlot<ISlotMachineBundle>::Get().Sound("ChipACGet"), 1.0f);
    if (scatterEffect) PlayScatterLandingSound();
}

void SlotMachineController_VaraVaviv::SpinStopEnd() {
    // The guard lets the end of a spin through once. Both ways out of here set
    // IsReelStopEffectComplete before SpinEndDispatch, directly or at the end of the routine.
    if (spinEndStarted_) return;
    spinEndStarted_ = true;
    if (IsBingoGetData) {
        StartCoroutine(SpinStopEnd_Process());
        return;
    }
    Grid().IsReelStopEffectComplete = true;
    SpinEndDispatch();
}

engine::Routine SlotMachineController_VaraVaviv::SpinStopEnd_Process() {
    co_await engine::WaitForSecondsRealtime(CardStartSeconds);
    IsBingoGetEffect = true;
    IsBingoGetEffectCompleted = false;
    // The marks are stored before the flights start, since BingoAdd reads the value and tier it
    // shows from the stored card.
    const std::vector<int> copied = BingoCopy();
    // Reset for each batch, so the first flight plays each sound and the others that come with it
    // stay quiet.
    ChipACFlyPlayed = ChipACRespPlayed = false;
    // Every mark's flight at once.
    for (const int cell : copied) flights_.push_back(StartCoroutine(BingoAdd(cell)));
    if (!copied.empty()) {
        std::string marks;
        for (const int cell : copied) {
            if (!marks.empty()) marks += ", ";
            marks += CardCells[static_cast<std::size_t>(cell)] + " at " + CellNames({cell});
        }
        const std::string flights = copied.size() == 1 ? " mark flies" : " marks fly";
        engine::ScreenListener::Get().Shown(ShownCard,
                                            std::to_string(copied.size()) + flights + " to the card: " + marks);
    }
    // The flights are not joined; a fixed wait covers them. A flight stopped by a bet change
    // therefore cannot keep the spin from ending.
    co_await engine::WaitForSecondsRealtime(CardFlightSeconds);
    if (BingoAbout()) co_await engine::WaitForSecondsRealtime(FrameSeconds);
    // No wait comes between this flag and the achieve flags below. BingoHolds thus passes from one
    // half to the other without a gap in which a held pop-up could start.
    IsBingoGetEffectCompleted = true;
    const auto* reply = StoredReply();
    std::vector<std::int32_t> indexList;
    if (reply && reply->vuzadOredeInfoMsg) indexList = reply->vuzadOredeInfoMsg->index_list;
    IsBingoAchieveData = !indexList.empty();
    if (IsBingoAchieveData) {
        IsBingoAchieveEffect = true;
        IsBingoAchieveEffectCompleted = false;
        // The bingo runs as a routine of its own and is followed by its flag, which it sets as its
        // last step.
        StartCoroutine(BingoAchieve(indexList));
        while (!IsBingoAchieveEffectCompleted) co_await engine::WaitForSecondsRealtime(LookSeconds);
    }
    Grid().IsReelStopEffectComplete = true;
    SpinEndDispatch();
}

engine::Routine SlotMachineController_VaraVaviv::BingoAchieve(std::vector<std::int32_t> indexList) {
    ClearChipAboutEffect();
    // Cells are looked up again after each wait instead of being kept, because the card can be
    // redrawn in between. An index outside the card gives null, and the loops pass over it.
    const auto cellOf = [this](std::int32_t index) -> SymbolController* {
        if (index < 0 || index >= Rules::Cells) return nullptr;
        return BingoSymbols[static_cast<std::size_t>(index)].get();
    };
    engine::Transform* above = ReelsBingoSticky ? ReelsBingoSticky.get() : transform();
    // The bingo's cells light and rise above the dimming.
    for (const std::int32_t index : indexList) {
        SymbolController* cell = cellOf(index);
        if (cell == nullptr) continue;
        cell->StopAllCoroutines();
        PlayCellEffect(*cell, ChipEffect, BingoChipSeconds);
        // Keeping the world position lets the cell change layers without jumping.
        cell->transform()->SetParent(above, true);
    }
    BannerShow(true);
    engine::ScreenListener::Get().Shown(ShownBingo, "BINGO, " + std::to_string(indexList.size()) + " cells");
    co_await engine::WaitForSecondsRealtime(BannerSeconds);
    for (const std::int32_t index : indexList) {
        SymbolController* cell = cellOf(index);
        if (cell == nullptr) continue;
        cell->StopAllCoroutines();
        if (ChipEffectIdle)
            cell->EffectOnce(ChipEffectIdle.get(), "", -1, -1.0f, 2, CellIconHideSeconds, 0.0f, -1.0f, true, true,
                             nullptr, 0);
    }
    co_await engine::WaitForSecondsRealtime(IdleSeconds);
    const auto* reply = StoredReply();
    // The reply is kept until the next spin, which waits for this sequence.
    const std::shared_ptr<Card> card = reply ? reply->vuzadOredeInfoMsg : nullptr;
    const std::shared_ptr<Card> fresh = reply ? reply->newVuzadOredeInfoMsg : nullptr;
    ISlotMachineStage& stage = ServiceSlot<ISlotMachineStage>::Get();
    ISlotMachineBundle& bundle = ServiceSlot<ISlotMachineBundle>::Get();
    // An incomplete card skips the collecting, the end pop-up and the reset show, and goes
    // straight on to the fresh card.
    if (card && HasCells(*card)) {
        std::vector<std::int32_t> visited;
        for (const std::int32_t index : indexList) {
            SymbolController* cell = cellOf(index);
            // A cell listed more than once pays once: the list 0, 6, 12, 6 collects 0, 6 and 12.
            if (cell == nullptr || std::find(visited.begin(), visited.end(), index) != visited.end()) continue;
            visited.push_back(index);
            cell->StopAllCoroutines();
            PlayCellEffect(*cell, ChipEffectCollect, CollectEffectSeconds);
            const int reel = Rules::ReelOf(index), row = Rules::RowOf(index);
            const std::string name = "CollectEffect_" + std::to_string(reel) + "_" + std::to_string(row);
            engine::GameObject* collect =
                EffectCopy(ChipEffectCollectPs, name.c_str(), above, cell->transform()->position());
            ChipEffectCollectPSList.emplace_back(collect);
            stage.PlayOnShoot(bundle.Sound("ChipACCollect"), 1.0f);
            co_await engine::WaitForSecondsRealtime(CollectSeconds);
            // Takes the effect out of the list before destroying it, so ClearChipAchieveEffect
            // does not come across it again.
            const auto dropCollect = [this, collect] {
                std::erase_if(ChipEffectCollectPSList, [collect](const auto& held) { return held.get() == collect; });
                engine::Object::Destroy(collect);
            };
            if (index != Rules::Centre) {
                IconNumberAuto* label = cellOf(index) ? LabelOf(*cellOf(index)) : nullptr;
                if (label == nullptr) continue;  // nothing to add; its effect stays until the card is cleared
                // The label swells, then shrinks away and fades.
                engine::Ref<engine::Transform> shrinking = label->transform();
                const engine::Vector3 scale = shrinking->localScale();
                tween::ScaleTo(shrinking.get(), scale * (1.0f + LabelSwell), LabelSwellSeconds)
                    ->SetEase(tween::Ease::OutSine)
                    .SetUpdate(true)
                    .OnComplete([shrinking] {
                        // The label may be destroyed while it swells, if the card is redrawn. The
                        // Ref then tests as empty and the shrinking is left out.
                        if (shrinking)
                            tween::ScaleTo(shrinking.get(), 0.0f, LabelShrinkSeconds)
                                ->SetEase(tween::Ease::InSine)
                                .SetUpdate(true);
                    });
                // The fade is delayed by the length of the swell, so it runs together with the
                // shrinking.
                if (auto* group = label->gameObject()->GetComponent<engine::CanvasGroup>())
                    tween::FadeTo(group, 0.0f, LabelShrinkSeconds)->SetDelay(LabelSwellSeconds).SetUpdate(true);
                co_await engine::WaitForSecondsRealtime(CollectAddWaitSeconds);
                // The cell pays its own value plus each jackpot result that names it: a value of
                // 500 with a jackpot of 2000 at the same index adds 2500.
                std::int64_t amount = card->chipsWin[static_cast<std::size_t>(index)];
                for (const auto& won : card->jackpot_result) {
                    if (won && won->index == index) amount += won->value;
                }
                engine::ScreenListener::Get().Shown(
                    ShownBingo, "collects " + CardCells[static_cast<std::size_t>(index)] + " at " + CellNames({index}) +
                                    ": " + NumberFormatter::Format(amount, "N0"));
                // Each collected cell counts into the win display at once, shown if it was hidden.
                if (BottomBar* bar = Session().Bar()) bar->WinSetByValue(amount, true, true);
                co_await engine::WaitForSecondsRealtime(CollectAddWaitSeconds);
                dropCollect();
                continue;
            }
            std::optional<ProtoMessage::JackpotResult> wheelJackpot;
            // The wheel's own jackpot carries index -1, which no card cell has, and is looked for
            // in the last result only.
            if (!card->jackpot_result.empty() && card->jackpot_result.back() &&
                card->jackpot_result.back()->index == -1)
                wheelJackpot = *card->jackpot_result.back();
            if (BingoWheelLayer) {
                // The wheel turns above everything while it shows, and goes back among the tips after.
                BingoWheelLayer->Show(BingoWheelStripInfo, Bet, card->wheel_win, wheelJackpot, -1, false);
                engine::GameObject* front = FrontContainer ? FrontContainer.get() : gameObject();
                BingoWheelLayer->transform()->SetParent(front->transform(), true);
                // The wheel reports its end by going inactive. The reference is tested on every
                // look, so a wheel destroyed in the meantime ends the wait too.
                while (BingoWheelLayer && BingoWheelLayer->gameObject()->activeSelf())
                    co_await engine::WaitForSecondsRealtime(LookSeconds);
                engine::GameObject* tips = TipContainer ? TipContainer.get() : gameObject();
                if (BingoWheelLayer) BingoWheelLayer->transform()->SetParent(tips->transform(), true);
            }
            // Only types 0 and 1 open the jackpot pop-up. With any other type the wheel's win is
            // just counted into the win display below.
            if (wheelJackpot && (wheelJackpot->type == 0 || wheelJackpot->type == 1) && SpinEventDataN) {
                // The flag must be up before the loop below first looks at it, or the wait would
                // end before the pop-up has opened. OnJackpotLayerClosed takes it down.
                SpinEventDataN->IsGotJackpotResult = true;
                StartCoroutine(DelayShowJackpot(*wheelJackpot));
                while (AwardHeld()) co_await engine::WaitForSecondsRealtime(LookSeconds);
            }
            engine::ScreenListener::Get().Shown(ShownBingo,
                                                "the wheel adds " + NumberFormatter::Format(card->wheel_win, "N0"));
            if (BottomBar* bar = Session().Bar()) bar->WinSetByValue(card->wheel_win, true, true);
            dropCollect();
        }
        co_await engine::WaitForSecondsRealtime(EndDelaySeconds);
        BannerShow(false);
        // The end pop-up shows the card's total until the player closes it.
        if (BingoEndLayer) {
            engine::GameObject* front = FrontContainer ? FrontContainer.get() : gameObject();
            BingoEndLayer->gameObject()->SetActive(true);
            BingoEndLayer->OnShow();
            BingoEndLayer->transform()->SetParent(front->transform(), true);
            if (BingoEndNumSprite) BingoEndNumSprite->NumStep_SetEnd(card->total_win);
            engine::ScreenListener::Get().Shown(ShownBingoEnd,
                                                "card total " + NumberFormatter::Format(card->total_win, "N0"));
            // Waits as long as the player leaves the layer open; OnBingoEndClick closes it.
            while (BingoEndLayer && BingoEndLayer->gameObject()->activeSelf())
                co_await engine::WaitForSecondsRealtime(LookSeconds);
            engine::ScreenListener::Get().Closed(ShownBingoEnd);
            engine::GameObject* tips = TipContainer ? TipContainer.get() : gameObject();
            if (BingoEndLayer) BingoEndLayer->transform()->SetParent(tips->transform(), true);
        }
        ResetLayerPlay();
        co_await engine::WaitForSecondsRealtime(ResetSeconds);
    }
    // A bingo without the fresh card keeps the card as it is; the sequence still ends.
    BannerShow(false);
    if (fresh) {
        ClearBingoSymbolListResult();
        ResetBingoSymbolListResult(fresh.get());
        // Also removes collect effects that are still listed, such as those of cells without a
        // label.
        ClearChipEffect();
        Dim(0.0f);
        engine::ScreenListener::Get().Shown(ShownCard, "a fresh card");
        co_await engine::WaitForSecondsRealtime(ResetEndSeconds);
    } else {
        Dim(0.0f);
        AppUtilities::Debugger::Warn("VaraVaviv: a bingo without a fresh card keeps the card shown");
    }
    if (BingoResetLayer) BingoResetLayer->SetActive(false);
    // Has to be reached on every path, because SpinStopEnd_Process polls it and dispatches the
    // spin's end only afterwards.
    IsBingoAchieveEffectCompleted = true;
}

void SlotMachineController_VaraVaviv::OnBingoEndClick() {
    // A click after the layer has closed is ignored. Closing it is what lets BingoAchieve go on.
    if (!BingoEndLayer || !BingoEndLayer->gameObject()->activeSelf()) return;
    BingoEndLayer->Unload(true);
    BingoEndLayer->OnHide(false);
}

void SlotMachineController_VaraVaviv::ResetLayerPlay() {
    if (!BingoResetLayer) return;
    BingoResetLayer->SetActive(true);
    if (BingoResetAni1) BingoResetAni1->Play(BingoResetAni1Name);
    if (BingoResetAni2) BingoResetAni2->Play(BingoResetAni2Name);
    if (BingoResetEffect) {
        // The tracks are cleared so that each reset plays the animation from its start.
        BingoResetEffect->state().ClearTracks();
        BingoResetEffect->state().SetAnimation(0, BingoResetEffectName, false);
    }
    ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(ServiceSlot<ISlotMachineBundle>::Get().Sound("BingoResetAC"),
                                                      1.0f);
    engine::ScreenListener::Get().Shown(ShownCard, "the card resets");
}

engine::GameObject* SlotMachineController_VaraVaviv::ChildObject(const char* name) const {
    engine::Transform* t = transform()->Find(name);
    return t != nullptr ? t->gameObject() : nullptr;
}

void SlotMachineController_VaraVaviv::LinkBingoLayers() {
    engine::GameObject* tips = TipContainer ? TipContainer.get() : gameObject();
    if (!BingoEndLayer) {
        engine::GameObject* layer = ChildObject("BingoEndLayer");
        if (layer == nullptr) layer = engine::GameObject::Create("BingoEndLayer", tips);
        BingoEndLayer = layer->GetComponent<Utils::Effect::TipEffect>();
        if (!BingoEndLayer) BingoEndLayer = layer->AddComponent<Utils::Effect::TipEffect>();
        layer->SetActive(false);
    }
    engine::Transform* end = BingoEndLayer->transform();
    if (!BingoEndNumSprite) BingoEndNumSprite = end->gameObject()->GetComponentInChildren<NumSpriteStep>(true);
    if (!BingoEndNumSprite) {
        engine::GameObject* counter = engine::GameObject::Create("BingoEndNumSprite", end->gameObject());
        BingoEndNumSprite = counter->AddComponent<NumSpriteStep>();
    }
    if (!BingoEndButton) BingoEndButton = end->gameObject()->GetComponentInChildren<engine::Button>(true);
    if (!BingoEndButton) {
        engine::GameObject* button = engine::GameObject::Create("BingoEndBtn", end->gameObject());
        button->AddComponent<engine::Image>();
        BingoEndButton = button->AddComponent<engine::Button>();
    }
    // Linking runs again at every start-up, while the button stays. The flag keeps a second
    // listener from being added, which would handle one click twice.
    if (!bingoEndBound_) BingoEndButton->onClick.AddListener([this] { OnBingoEndClick(); });
    bingoEndBound_ = true;
    // A layer made here hangs under ReelsBingoSticky, so LinkCardLayers has to set that one before
    // it calls this method.
    if (!BingoResetLayer) {
        BingoResetLayer = ChildObject("BingoResetLayer");
        if (!BingoResetLayer)
            BingoResetLayer = engine::GameObject::Create("BingoResetLayer", ReelsBingoSticky->gameObject());
        BingoResetLayer->SetActive(false);
    }
    // The reset layer's pieces: the scene's, else made plain (the two animators each with its reset state).
    const auto pieceOf = [this](const char* name) {
        engine::Transform* t = BingoResetLayer->transform()->Find(name);
        if (t == nullptr) t = engine::GameObject::Create(name, BingoResetLayer.get())->transform();
        return t->gameObject();
    };
    const auto animatorOf = [&pieceOf](const char* name, const char* state) {
        engine::GameObject* piece = pieceOf(name);
        auto* made = piece->GetComponent<animator::Animator>();
        if (made == nullptr) {
            made = piece->AddComponent<animator::Animator>();
            made->states = std::string(state) + ":1";
            // Unscaled time matches the real-time waits of the bingo, so the animation and the
            // routine keep pace.
            made->unscaledTime = true;
        }
        return made;
    };
    if (!BingoResetAni1) BingoResetAni1 = animatorOf("BingoResetAni1", BingoResetAni1Name);
    if (!BingoResetAni2) BingoResetAni2 = animatorOf("BingoResetAni2", BingoResetAni2Name);
    if (!BingoResetEffect) {
        engine::GameObject* piece = pieceOf("BingoResetEffect");
        BingoResetEffect = piece->GetComponent<skeleton::SkeletonGraphic>();
        if (!BingoResetEffect) {
            BingoResetEffect = piece->AddComponent<skeleton::SkeletonGraphic>();
            BingoResetEffect->animations = std::string(BingoResetEffectName) + ":1";
        }
    }
}

// ---------------------------------------------------------------- the card's effects

engine::Transform* SlotMachineController_VaraVaviv::Layer(const char* name, engine::Transform* parent) {
    // The parent applies only to a layer made here; one the scene already has stays where it is.
    if (engine::Transform* found = transform()->Find(name)) return found;
    engine::GameObject* made = engine::GameObject::Create(name);
    made->transform()->SetParent(parent != nullptr ? parent : transform(), false);
    return made->transform();
}

// Without a template a plain particle object is made, so callers always have an object to move,
// list and destroy.
engine::GameObject* SlotMachineController_VaraVaviv::EffectCopy(const engine::GameObject* effect, const char* name,
                                                                engine::Transform* parent,
                                                                const engine::Vector3& position) {
    engine::GameObject* made =
        effect != nullptr ? engine::GameObject::Instantiate(effect, parent) : engine::GameObject::Create(name);
    if (effect == nullptr) {
        made->transform()->SetParent(parent, false);
        made->AddComponent<particles::ParticleSystem>()->Play();
    }
    made->SetName(name);
    // The template may be inactive in the scene, so the copy is switched on here. Its position is
    // set after the parenting because it is a world position.
    made->SetActive(true);
    made->transform()->SetPosition(position);
    return made;
}

void SlotMachineController_VaraVaviv::LinkCardLayers() {
    engine::Transform* area = Grid().CurSlotReels ? Grid().CurSlotReels->transform() : transform();
    ReelsEffect = Layer("ReelsEffect", transform());
    engine::Transform* card = Layer("ReelsBingo", area);
    // As the first sibling the card is drawn beneath the reels' cells.
    card->SetAsFirstSibling();
    // Refilled in row order on each call, because the other methods use the row as the index into
    // this list.
    ReelsBingoMasks.clear();
    const float reelY = Grid().CurSlotReelPosList.empty() ? 0.0f : Grid().CurSlotReelPosList.begin()->second.y;
    for (std::int32_t row = 0; row < Rules::Rows; ++row) {
        const std::string name = "ReelsBingoMask_" + std::to_string(row);
        engine::Transform* mask = card->Find(name);
        if (mask == nullptr) {
            mask = engine::GameObject::Create(name)->transform();
            mask->SetParent(card, false);
            // The reels' y is the height of row 0 and each row lies one symbol higher: with y at 0
            // and a symbol height of 150, row 2 is at 300. A mask found in the scene keeps its own
            // position.
            mask->SetLocalPosition(
                engine::Vector3(0.0f, reelY + static_cast<float>(row) * Grid().SymbolHeight(), 0.0f));
        }
        ReelsBingoMasks.emplace_back(mask);
    }
    ReelsBingoSticky = Layer("ReelsBingoSticky", area);
    if (!ReelsBingoStickyMask) {
        engine::Transform* dim = Layer("ReelsBingoStickyMask", area);
        ReelsBingoStickyMask = dim->gameObject()->GetComponent<engine::Image>();
        if (!ReelsBingoStickyMask) ReelsBingoStickyMask = dim->gameObject()->AddComponent<engine::Image>();
        // Starts clear and inactive; Dim switches it on and fades it.
        ReelsBingoStickyMask->color = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
        dim->gameObject()->SetActive(false);
    }
    const auto skeletonOf = [this, area](const char* name, const char* animations) {
        engine::Transform* t = Layer(name, area);
        auto* skel = t->gameObject()->GetComponent<skeleton::SkeletonGraphic>();
        if (skel == nullptr) {
            skel = t->gameObject()->AddComponent<skeleton::SkeletonGraphic>();
            skel->animations = animations;
        }
        t->gameObject()->SetActive(false);
        return skel;
    };
    if (!ReelsBingoFrameEffect) ReelsBingoFrameEffect = skeletonOf("ReelsBingoFrameEffect", "big:1");
    if (!ReelsBingoAchieve) {
        ReelsBingoAchieveEffect = skeletonOf("ReelsBingoAchieve", "bingo:1.4");
        ReelsBingoAchieve = ReelsBingoAchieveEffect->gameObject();
    }
    // Effects the scene lacks stay empty, and each use copes with that: cell effects are left out,
    // while flights, collects and frames are made plain.
    if (!ChipEffectFlyPs) ChipEffectFlyPs = ChildObject("ChipEffectFlyPs");
    if (!ChipEffectRespPs) ChipEffectRespPs = ChildObject("ChipEffectRespPs");
    if (!ChipFrameLoop) ChipFrameLoop = ChildObject("ChipFrameLoop");
    if (!ChipEffectGet) ChipEffectGet = ChildObject("ChipEffectGet");
    if (!ChipEffect) ChipEffect = ChildObject("ChipEffect");
    if (!WildEffect) WildEffect = ChildObject("WildEffect");
    if (!ChipEffectCollectPs) ChipEffectCollectPs = ChildObject("ChipEffectCollectPs");
    if (!ChipEffectCollect) ChipEffectCollect = ChildObject("ChipEffectCollect");
    if (!ChipEffectIdle) ChipEffectIdle = ChildObject("ChipEffectIdle");
    LinkBingoLayers();
}

// Gives the world position of a card cell from the same reel x and row mask that BingoSymbolSet
// uses, so a flight ends where the marked cell appears.
engine::Vector3 SlotMachineController_VaraVaviv::CardCellPosition(int index) const {
    const int reel = Rules::ReelOf(index), row = Rules::RowOf(index);
    const auto at = Grid().CurSlotReelPosList.find(reel);
    const float x = at == Grid().CurSlotReelPosList.end() ? 0.0f : at->second.x;
    engine::Transform* mask = static_cast<std::size_t>(row) < ReelsBingoMasks.size()
                                  ? ReelsBingoMasks[static_cast<std::size_t>(row)].get()
                                  : nullptr;
    if (mask == nullptr) return engine::Vector3(x, 0.0f, 0.0f);
    return mask->TransformPoint(engine::Vector3(x, 0.0f, 0.0f));
}

// Null for a reel without result cells or a row beyond them. Using find keeps the lookup from
// adding reels to the map.
SymbolController* SlotMachineController_VaraVaviv::ResultCellAt(int index) const {
    const auto found = Grid().CurReelSymbolResultListDic.find(Rules::ReelOf(index));
    if (found == Grid().CurReelSymbolResultListDic.end()) return nullptr;
    const auto row = static_cast<std::size_t>(Rules::RowOf(index));
    return row < found->second.size() ? found->second[row].get() : nullptr;
}

engine::Routine SlotMachineController_VaraVaviv::BingoAdd(int index) {
    SymbolController* chip = ResultCellAt(index);
    // A mark whose reel cell shows no chip is drawn at the card's next redraw.
    if (chip == nullptr || !chip->CurSymbolData ||
        !(chip->CurSymbolData->Id == Rules::ChipPlaceholder || Rules::IsChip(chip->CurSymbolData->Id)))
        co_return;
    PlayCellEffect(*chip, ChipEffect, ChipEffectSeconds);
    // The card's cell for the new marks waits hidden until the flight arrives.
    engine::Ref<SymbolController> marked;
    if (const Card* stored = StoredCard(false); stored && HasCells(*stored)) {
        const auto k = static_cast<std::size_t>(index);
        const std::int64_t value = stored->chipsWin[k];
        const std::int32_t tier = stored->jackPotIndex[k];
        // BingoSymbolSet destroys whatever is in the place. Taking the old mark out first and
        // putting it back afterwards keeps it in view during the flight, while the new cell waits
        // inactive in marked.
        engine::Ref<SymbolController> before = BingoSymbols[k];
        BingoSymbols[k] = nullptr;
        marked = BingoSymbolSet(index, value, tier, false);
        BingoSymbols[k] = before;
    }
    // Both ends are read before the first wait, so the path does not change if the chip's cell
    // moves meanwhile.
    const engine::Vector3 from = chip->transform()->position();
    const engine::Vector3 to = CardCellPosition(index);
    co_await engine::WaitForSecondsRealtime(FlyDelaySeconds);
    engine::Transform* layer = ReelsEffect ? ReelsEffect.get() : transform();
    engine::GameObject* fly = EffectCopy(ChipEffectFlyPs, "chipEffectFly", layer, from);
    ChipEffectFlyPSList.emplace_back(fly);
    const auto bow = MathHelper::FourVector3(from, to, FlyBow);
    tween::CubicPathTo(fly->transform(), bow[0], bow[1], to, FlySeconds)->SetEase(tween::Ease::InQuad).SetUpdate(true);
    ISlotMachineStage& stage = ServiceSlot<ISlotMachineStage>::Get();
    ISlotMachineBundle& bundle = ServiceSlot<ISlotMachineBundle>::Get();
    // The flags are shared by all flights of the batch, so several marks flying together make one
    // sound at the start and one on arrival.
    if (!ChipACFlyPlayed) stage.PlayOnShoot(bundle.Sound("ChipACFly"), 1.0f);
    ChipACFlyPlayed = true;
    co_await engine::WaitForSecondsRealtime(FlySeconds);
    engine::GameObject* resp = EffectCopy(ChipEffectRespPs, "chipEffectResp", layer, to);
    ChipEffectRespPSList.emplace_back(resp);
    co_await engine::WaitForSecondsRealtime(RespDelaySeconds);
    if (!ChipACRespPlayed) stage.PlayOnShoot(bundle.Sound("ChipACResp"), 1.0f);
    ChipACRespPlayed = true;
    // The new cell is switched on in the same step in which the old one goes, so the place is not
    // left blank. Nothing is exchanged when no cell could be built.
    if (marked) {
        const auto k = static_cast<std::size_t>(index);
        marked->gameObject()->SetActive(true);
        if (BingoSymbols[k] && BingoSymbols[k].get() != marked.get())
            engine::Object::Destroy(BingoSymbols[k]->gameObject());
        BingoSymbols[k] = marked;
    }
    co_await engine::WaitForSecondsRealtime(RespSeconds);
    // Each object is in just one of the two lists, and the other erase finds nothing. Leaving the
    // lists first keeps ClearChipAddEffect from meeting objects already destroyed.
    for (engine::GameObject* done : {fly, resp}) {
        std::erase_if(ChipEffectFlyPSList, [done](const auto& held) { return held.get() == done; });
        std::erase_if(ChipEffectRespPSList, [done](const auto& held) { return held.get() == done; });
        engine::Object::Destroy(done);
    }
}

void SlotMachineController_VaraVaviv::FramesShow() {
    engine::Transform* card = ReelsBingoSticky ? ReelsBingoSticky.get() : transform();
    engine::Transform* reels = Grid().CurSlotStickyReels
                                   ? Grid().CurSlotStickyReels->transform()
                                   : (Grid().CurSlotReels ? Grid().CurSlotReels->transform() : transform());
    for (const int cell : ChipFrameLoopList) {
        const int reel = Rules::ReelOf(cell), row = Rules::RowOf(cell);
        const std::string name = "FrameLoop_" + std::to_string(reel) + "_" + std::to_string(row);
        // Frames already shown are recognised by name. Both lists are filled together, so looking
        // through one of them is enough.
        if (std::any_of(ChipFrameLoops.begin(), ChipFrameLoops.end(),
                        [&name](const auto& frame) { return frame && frame->name() == name; }))
            continue;
        const auto at = Grid().CurSlotReelPosList.find(reel);
        // Heights are counted from the middle row: if there were 5 rows, row 0 would lie two
        // symbols below the centre, row 2 on it and row 4 two above.
        const engine::Vector3 local(at == Grid().CurSlotReelPosList.end() ? 0.0f : at->second.x,
                                    static_cast<float>(row - Rules::Rows / 2) * Grid().SymbolHeight(), 0.0f);
        // Every near miss gets two frames at the same local place, one over the card and one over
        // the reels.
        for (auto [parent, list] : {std::pair{card, &ChipFrameLoops}, std::pair{reels, &SymbolFrameLoopList}}) {
            engine::GameObject* frame = ChipFrameLoop ? engine::GameObject::Instantiate(ChipFrameLoop.get(), parent)
                                                      : engine::GameObject::Create(name);
            frame->SetName(name);
            frame->transform()->SetParent(parent, false);
            frame->transform()->SetLocalPosition(local);
            frame->SetActive(true);
            list->emplace_back(frame);
        }
    }
}

void SlotMachineController_VaraVaviv::Dim(float alpha) {
    if (!ReelsBingoStickyMask) return;
    // Switched on for every fade, including the one back to 0, after which the mask stays active
    // but clear.
    ReelsBingoStickyMask->gameObject()->SetActive(true);
    tween::FadeColorAlpha(ReelsBingoStickyMask.get(), alpha, FadeSeconds)->SetEase(tween::Ease::Linear).SetUpdate(true);
}

void SlotMachineController_VaraVaviv::BannerShow(bool shown) {
    // Hiding leaves the dimming as it is, since the end pop-up and the reset still follow;
    // BingoAchieve fades it out itself. A second call to hide does no harm.
    if (!shown) {
        if (ReelsBingoFrameEffect) ReelsBingoFrameEffect->gameObject()->SetActive(false);
        if (ReelsBingoAchieve) ReelsBingoAchieve->SetActive(false);
        return;
    }
    // Starts the fade from clear, whatever alpha an earlier bingo left behind.
    if (ReelsBingoStickyMask) ReelsBingoStickyMask->color.a = 0.0f;
    Dim(DimAlpha);
    if (ReelsBingoFrameEffect) {
        ReelsBingoFrameEffect->gameObject()->SetActive(true);
        ReelsBingoFrameEffect->color.a = 0.0f;
        tween::FadeColorAlpha(ReelsBingoFrameEffect.get(), 1.0f, FadeSeconds)->SetUpdate(true);
        // Goes back to the setup pose first, so nothing of the last animation shows through in the
        // new one.
        ReelsBingoFrameEffect->SetToSetupPose();
        ReelsBingoFrameEffect->state().SetAnimation(0, "big", true);
    }
    if (ReelsBingoAchieve) {
        ReelsBingoAchieve->SetActive(true);
        ReelsBingoAchieve->transform()->SetAsLastSibling();
        ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(
            ServiceSlot<ISlotMachineBundle>::Get().Sound("ReelsBingoAchieveAC"), 1.0f);
        if (ReelsBingoAchieveEffect) {
            ReelsBingoAchieveEffect->SetToSetupPose();
            ReelsBingoAchieveEffect->state().SetAnimation(0, "bingo", false);
        }
        for (auto* ps : ReelsBingoAchieve->GetComponentsInChildren<particles::ParticleSystem>()) ps->Play();
    }
}

void SlotMachineController_VaraVaviv::ClearChipAddEffect() {
    // The flights are stopped before their objects are destroyed, because a running one would go
    // on to make and move more of them.
    for (const auto& flight : flights_) StopCoroutine(flight);
    flights_.clear();
    for (auto* list : {&ChipEffectFlyPSList, &ChipEffectRespPSList}) {
        for (const auto& effect : *list) {
            if (effect) engine::Object::Destroy(effect.get());
        }
        list->clear();
    }
}

void SlotMachineController_VaraVaviv::ClearChipAboutEffect() {
    for (auto* list : {&ChipFrameLoops, &SymbolFrameLoopList}) {
        for (const auto& frame : *list) {
            if (frame) engine::Object::Destroy(frame.get());
        }
        list->clear();
    }
    // The list must go together with the frames. Cells left in it would count as framed in
    // BingoAbout and get no frame again.
    ChipFrameLoopList.clear();
}

void SlotMachineController_VaraVaviv::ClearChipAchieveEffect() {
    for (const auto& effect : ChipEffectCollectPSList) {
        if (effect) engine::Object::Destroy(effect.get());
    }
    ChipEffectCollectPSList.clear();
}

void SlotMachineController_VaraVaviv::ClearChipEffect() {
    ClearChipAddEffect();
    ClearChipAboutEffect();
    ClearChipAchieveEffect();
}

// ---------------------------------------------------------------- the centre multiplier

std::int32_t SlotMachineController_VaraVaviv::CentreMultiplier() const {
    const auto* reply = StoredReply();
    // A missing reply and a mode of 0 or 1 all give 1, so the result can be multiplied in without
    // a test.
    return reply && reply->feature_mode > 1 ? reply->feature_mode : 1;
}

void SlotMachineController_VaraVaviv::OwnGrid::ShowGroupLine(const std::vector<std::shared_ptr<LineRewardData>>& lines,
                                                             const std::vector<std::int32_t>& indexes,
                                                             std::int32_t symbolId, std::int64_t product) {
    // The group needs at least one line, and its first line stands for all. The centre counts only
    // when the win is long enough to take in the centre's reel and the line crosses that reel at
    // the centre.
    const LineRewardData& first = *lines.front();
    const auto centreReel = static_cast<std::size_t>(Rules::ReelOf(Rules::Centre));
    const bool centre = first.IndexList && first.IndexList->size() > centreReel &&
                        Rules::CountsCentre(first.RewardSymbolCount, (*first.IndexList)[centreReel]);
    const std::int32_t times = centre ? Machine().CentreMultiplier() : 1;
    if (centre) Machine().WildOverlayReward();
    // Reported in the first round of the line effects only, not each time the groups come round
    // again.
    if (times > 1 && !LineEffectCircled)
        engine::ScreenListener::Get().Shown(ShownCentre,
                                            "the centre wild multiplies the win by " + std::to_string(times));
    // The base receives the product already multiplied: 400 with a centre of 3 is shown as 1200.
    ReelGrid::ShowGroupLine(lines, indexes, symbolId, product * times);
}

void SlotMachineController_VaraVaviv::WildOverlayLay() {
    SymbolController* centre = ResultCellAt(Rules::Centre);
    // Laid once: with an overlay in place, or a centre that shows no wild, nothing happens. Being
    // a cell of its own, the overlay stays put while the reel's centre cell is exchanged beneath
    // it.
    if (WildOverlay || centre == nullptr || !centre->CurSymbolData || centre->CurSymbolData->Id != Rules::WildId)
        return;
    engine::Transform* area = Grid().CurSlotReels ? Grid().CurSlotReels->transform() : transform();
    engine::Transform* layer = Layer("ReelsSticky", area);
    layer->SetAsLastSibling();
    SymbolController* overlay = Grid().InstantiateCell(layer);
    if (overlay == nullptr) return;
    overlay->gameObject()->SetName("Wild_Sticky");
    overlay->transform()->SetPosition(centre->transform()->position());
    overlay->Intial(Grid().WildSymbolData, Grid().WildSymbolData, SpinEventDataN, false, Rules::ReelOf(Rules::Centre),
                    false, nullptr, -1);
    overlay->IsSticky = true;
    WildOverlay = overlay;
    WildOverlayIdle();
}

void SlotMachineController_VaraVaviv::WildOverlayIdle() {
    // The resting state, taken after the overlay is laid and again each time the result effects
    // are cleared, so a reward pose does not outlast its win.
    if (!WildOverlay) return;
    WildOverlayAnimations = &WildIdleEffectName;
    if (WildEffect) WildOverlay->EffectLoop(WildEffect.get(), "", -1, 1, 0.0f, 0.0f, -1.0f, &WildIdleEffectName, true);
    ParticlesShown(false);
}

void SlotMachineController_VaraVaviv::WildOverlayReward() {
    if (!WildOverlay) return;
    const std::int32_t times = CentreMultiplier();
    // The factors 2, 3 and 5 have animations of their own; any other, 1 or 4 for instance, takes
    // the plain reward.
    WildOverlayAnimations = times == 5   ? &WildRewardEffectName5
                            : times == 3 ? &WildRewardEffectName3
                            : times == 2 ? &WildRewardEffectName2
                                         : &WildRewardEffectName;
    // Ends the idle loop first, which would otherwise run alongside the reward.
    WildOverlay->StopAllCoroutines();
    if (WildEffect)
        WildOverlay->EffectOnce(WildEffect.get(), "", -1, WildRewardSeconds, 1, 0.0f, 0.0f, -1.0f, true, true,
                                WildOverlayAnimations, 0);
    ParticlesShown(true);
}

void SlotMachineController_VaraVaviv::ParticlesShown(bool shown) {
    if (!WildOverlay) return;
    if (engine::Transform* ps = WildOverlay->transform()->Find("PS")) ps->gameObject()->SetActive(shown);
}

void SlotMachineController_VaraVaviv::OwnGrid::ResultEffectClear(bool IsStickyIgnore) {
    ReelGrid::ResultEffectClear(IsStickyIgnore);
    Machine().WildOverlayIdle();
}

// ---------------------------------------------------------------- free spins added

SlotMachineController::EventResult SlotMachineController_VaraVaviv::OnFreeSpinStart(EventArg data) {
    // Free spins won outside a free spin take the base's way. Those won during one are added to
    // the running series and announced by a tip, and the dispatched event comes back to
    // OnSpinFreeAddStartTip through the handlers taken in Intial.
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
        // Read before the wait, so the pop-up comes at least one full look after the reels were
        // seen at rest.
        const bool stopped = SpinEventDataN && SpinEventDataN->IsSpinningEnd;
        co_await engine::WaitForSecondsRealtime(AwardLookSeconds);
        if (stopped) break;
    }
    if (!JackpotLayer_Get_N) {
        // Without a pop-up nobody could close it, so the closed event is sent here. The award flag
        // is cleared that way, and the waiting bingo goes on.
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
    // With nothing to show the pop-up is closed at once instead of waiting for the player.
    if (popup.Value <= 0) popup.OnClose();
}

SlotMachineController::EventResult SlotMachineController_VaraVaviv::OnJackpotLayerClosed(EventArg) {
    // The event is ignored when this machine has no award under way, which also covers missing
    // spin data.
    if (!AwardHeld()) return nullptr;
    // Cleared before the broadcast, because BroadcastHeld asks for this flag and would still hold
    // the pools back.
    SpinEventDataN->IsGotJackpotResult = false;
    JackpotPools.OnBroadcast(TierPoolTicker::ConfiguredRefreshSeconds());
    return nullptr;
}
