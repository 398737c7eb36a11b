/*
 * Runs a slot machine whose chips are held through a series of re-spins and then collected one
 * after another into a total. A reply is taken in by ApplySpinFeatures, and once the last reel has
 * settled ReelsSettled either ends the spin with SpinEnd or marks a collection due and withholds
 * that event. RunCollection, a step placed in the frame's game process, starts the due collection,
 * plays its cues and sends the withheld SpinEnd at its end. Jackpot pop-ups run in a step of their
 * own, and the closing of one lets a paused collection go on. The parts share the spin record, the
 * chips held by the re-spin loop, and the copies that the sticky layer lays over the reels. Most
 * handlers call the base first or last on purpose, as flags and counts are read before the base
 * can change them.
 */
#include "machines/kit/hold/HoldAndSpinMachine.h"

#include <algorithm>
#include <utility>

#include "app/bus/Dispatcher.h"
#include "app/configrecords/JackpotsConfig.h"
#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/BottomOpEventData.h"
#include "app/payloads/FeatureGameEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/player/SlotMachineData.h"
#include "app/player/UserModel.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "app/text/NumberFormatter.h"
#include "machines/kit/hold/HoldChipLanding.h"
#include "machines/kit/jackpot/JackpotPickScene.h"
#include "machines/kit/reels/StickyWilds.h"
#include "machines/kit/registry/ChildParts.h"
#include "machines/kit/registry/PanelShow.h"
#include "machines/kit/series/FreeSpinsWonWithReSpins.h"
#include "net/ClientBase.h"
#include "net/NetEvents.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/engine/SpinResultDecoding.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/data/SaturatingSum.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/data/SymbolsData.h"
#include "slots/engine/symbols/ABSlotEffectPrefab.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/symbols/SymbolEffectController.h"
#include "slots/scene/GamePlayControllers.h"
#include "slots/scene/tips/TipJackpotGot.h"
#include "ui/UiEvents.h"
#include "ui/effects/numbers/IconNumberAuto.h"
#include "ui/jackpot/JackpotTipMotion.h"

namespace {

using Cell = HoldCollection::Cell;

constexpr const char* kReSpinsShown = HoldAndSpinMachine::ShownReSpins;
constexpr const char* kCollectionShown = HoldAndSpinMachine::ShownCollection;

using PanelShow::ShowAnimated;
using PanelShow::ShowRect;

void BottomBarEnable(bool enable) {
    auto data = std::make_shared<BottomOpEventData>();
    data->IsEnable = enable;
    Dispatcher::Dispatch(UiEvents::BottomOpEnable, data);
}

}  // namespace

// The text is worked out from the chip table and the collection bet, the pair SharedCollectionPlan
// uses too. The labels on the reels go by CurrentBet instead, so the two can differ where
// Steps.CollectionBet is set.
MachineRegistry::CellText HoldAndSpinMachine::ChipCells() {
    return MachineRegistry::CellTextOf<HoldAndSpinMachine>(
        [](const HoldAndSpinMachine& hold, std::int32_t, const SymbolData& symbol) -> std::string {
            // Without a spin record there is no bet to value a chip at, so the cell gets no text.
            if (hold.SpinEventDataN == nullptr) return {};
            return hold.RedidiChipSymbolStatistics_N.CellText(symbol, hold.CollectionBet(*hold.SpinEventDataN));
        });
}

// Members initialise in the order the class declares them, not the order written here. The chip
// table reads setup.Chips, so it has to be declared ahead of setup_, which moves the whole setup
// away.
HoldAndSpinMachine::HoldAndSpinMachine(Setup setup, std::unique_ptr<ReelGrid> grid)
    : SlotMachineController(HandedOr<OwnGrid>(std::move(grid), *this)),
      RedidiChipSymbolStatistics_N(setup.Chips),
      setup_(std::move(setup)) {
    // The free spins a spin won are those on its record, or those its reply kept for the end of its series.
    Recorded.FreeSpinsWon = RoundRecord::KeptFreeSpins{.How = RoundRecord::KeptFreeSpins::Counted::UnlessShown};
    Recorded.PaidApartInSpinCoins = setup_.JackpotsInSpinWin;
    ReSpinLoop = HoldReSpinLoop({.Reels = Reels, .Rows = GridRows()});
    // The layer decides which cells are covered and when; these two callbacks do the work on the
    // grid. Both capture this, so the layer must not outlive the machine.
    StickyLayer = HoldStickyLayer(Reels, GridRows(),
                                  {.Make = [this](const Cell& cell, bool landed) { MakeCopy(cell, landed); },
                                   .Drop = [this](const Cell& cell) { Grid().DropHeldCopy(cell.Reel, cell.Row); }});
    JackpotPools.Ask = setup_.AskPools;
    JackpotPools.Show = [this](std::size_t tier, double value) { ShowPool(tier, value); };
    // Finds a step by name at the moment of the call, as an insertion can invalidate an iterator
    // taken earlier. A name that is not in the list gives end(), and the new step is then appended
    // last.
    const auto before = [this](const char* name) {
        return std::find_if(GameProcessSteps.begin(), GameProcessSteps.end(),
                            [name](const GameStep& step) { return step.Name == name; });
    };
    // The collection runs ahead of the reel stop, so it starts on the frame after the reels have settled: the
    // settled grid is on screen before the first chip is visited.
    GameProcessSteps.insert(before("SpinStop"), {CollectionStep, [this] { RunCollection(); }});
    // The jackpot step stands before the result effect, so a frame in which the pop-up opens has
    // already opened it when the result effect's step runs.
    GameProcessSteps.insert(before("ResultEffect"), {JackpotWinStep, [this] { RunJackpotWin(); }});
}

// ---------------------------------------------------------------------------------------------------------------
// Build and teardown

void HoldAndSpinMachine::Awake() {
    SlotMachineController::Awake();
    // The collection holds the re-spin loop, the big win, the level-up and both spin loops.
    ReSpinLoop.Install(*this, [this] { return IsCollecting(); });
    for (HoldList* list : {&BigWinHolds, &LevelUpHolds, &AutoSpinHolds, &FreeSpinHolds})
        list->Add(HoldReSpinLoop::CollectionHold, [this] { return IsCollecting(); });
}

void HoldAndSpinMachine::Intial() {
    SlotMachineController::Intial();
    using Self = HoldAndSpinMachine;
    // SpinEnd is sent by this machine itself, from ReelsSettled or from the end of a collection,
    // so OnSpinEnd runs after the chips are counted. The closed event also comes from
    // ShowJackpotTip when there is no pop-up to show.
    const std::pair<const char*, EventResult (Self::*)(EventArg)> handlers[] = {
        {UiEvents::SpinEnd, &Self::OnSpinEnd},
        {TipJackpotGot::ClosedEvent, &Self::OnTipJackpotClosed},
    };
    TakeEvents(this, handlers);
    TakeEvents(JackpotPools.Handlers(setup_.PoolsEvent, setup_.Machine));
}

// Links the scene's parts by path and puts the series' parts in their hidden starting state. The
// count, total, pool and tip texts are tested for null wherever they are written, so a scene can
// do without them. Runs before the base's build in SlotMachineIntial.
void HoldAndSpinMachine::LinkScene() {
    engine::Transform* root = transform();
    JackPotMiniValue = ChildParts::Part<engine::Text>(root, "JackPotMiniValue");
    JackPotMinorValue = ChildParts::Part<engine::Text>(root, "JackPotMinorValue");
    JackPotMajorValue = ChildParts::Part<engine::Text>(root, "JackPotMajorValue");
    JackPotGrandValue = ChildParts::Part<engine::Text>(root, "JackPotGrandValue");
    JackPotMajorLockRect = ChildParts::Part<engine::RectTransform>(root, "JackPotMajorLockRect");
    JackPotGrandLockRect = ChildParts::Part<engine::RectTransform>(root, "JackPotGrandLockRect");
    JackpotEnableTip = ChildParts::Part<engine::RectTransform>(root, "JackpotEnableTip");
    JackpotEnableTipTex = ChildParts::Part<engine::Text>(root, "JackpotEnableTip/Text");
    JackpotEnableTipPlaceHolder1 = ChildParts::Part<engine::RectTransform>(root, "JackpotEnableTipPlaceHolder1");
    JackpotEnableTipPlaceHolder2 = ChildParts::Part<engine::RectTransform>(root, "JackpotEnableTipPlaceHolder2");
    JackpotEnableTipEffectRect = ChildParts::Part<engine::RectTransform>(root, "JackpotEnableTipEffectRect");
    CurSlotStickyReelsMask = ChildParts::Part<engine::RectTransform>(root, "ReelsStickyMask");
    RespinFrameEffect = ChildParts::Part<engine::RectTransform>(root, "RespinFrameEffect");
    RespinTipRect = ChildParts::Part<engine::RectTransform>(root, "RespinTip");
    RespinCountTipRect = ChildParts::Part<engine::RectTransform>(root, "RespinTip/Count");
    RespinCountTex = ChildParts::Part<engine::Text>(root, "RespinTip/Count/Text");
    RespinRewardAmountTipRect = ChildParts::Part<engine::RectTransform>(root, "RespinTip/RewardAmount");
    RespinRewardAmountTex = ChildParts::Part<engine::Text>(root, "RespinTip/RewardAmount/Text");
    RespinRewardAmountAnimatorRect = ChildParts::Part<engine::RectTransform>(root, "RespinTip/RewardAmount/Flash");
    RespinCountAddEffectRect = ChildParts::Part<engine::RectTransform>(root, "RespinTip/CountAddEffect");
    RespinRewardAmountAnimator = ChildParts::Part<animator::Animator>(root, "RespinTip/RewardAmount/Flash");
    RespinCountAddEffectAnimator = ChildParts::Part<animator::Animator>(root, "RespinTip/CountAddEffect");
    // A pop-up linked earlier stands, then comes the scene's own child, then the one the game play
    // shares. If none is found, ShowJackpotTip reports the jackpot as closed at once so that
    // nothing waits for it.
    if (!TipJackpotGot_N) TipJackpotGot_N = ChildParts::Part<TipJackpotGot>(root, "TipJackpotGot");
    if (!TipJackpotGot_N && Session().GamePlay() != nullptr) TipJackpotGot_N = Session().GamePlay()->TipJackpotGot_N;
    JackpotBgListTransforms = JackpotPickScene::Children(root, "JackpotBgList");
    if (engine::Transform* sticky = root->Find("ReelsSticky"))
        Grid().CurSlotStickyReels = sticky->gameObject()->GetComponent<SlotReelsController>();
    StickyWilds::LinkContainerTemplate(*this);
    if (!FreeSpinFrameEffectContainer) {
        if (engine::Transform* frame = root->Find("FreeSpinFrameEffectContainer"))
            FreeSpinFrameEffectContainer = frame->gameObject();
    }
    if (FreeSpinFrameEffectContainer) FreeSpinFrameEffectContainer->SetActive(false);
    // These parts start out of view. OnReSpinStartStartTip brings back the mask, the frame and the
    // re-spin panel, and ApplyLock the jackpot tip with its sweep.
    for (const auto& rect :
         {CurSlotStickyReelsMask, RespinFrameEffect, RespinTipRect, JackpotEnableTip, JackpotEnableTipEffectRect})
        ShowRect(rect, false);
    ShowAnimated(RespinRewardAmountAnimatorRect, RespinRewardAmountAnimator, RewardFlashState, false);
    ShowAnimated(RespinCountAddEffectRect, RespinCountAddEffectAnimator, CountAddState, false);
}

// The order matters here: the scene is linked and the chip table built before the base fills the
// reels, and the result maps and the last window come after it, as they need the cells it made.
void HoldAndSpinMachine::SlotMachineIntial() {
    FreeSpinsAfterReSpins = 0;
    // Without slot data there are no symbols to build a chip table from, so just the base's part
    // runs.
    if (!Grid().CurSlotData) {
        SlotMachineController::SlotMachineIntial();
        return;
    }
    LinkScene();
    // The table feeds the reels the base fills below.
    RedidiChipSymbolStatistics_N.Build(*Grid().CurSlotData);
    ChipGiftSymbolData = Grid().CurSlotData->SymbolDataGet_Id(setup_.GiftChip);
    ChipDataCount = 0;
    const auto& room = Session().Room();
    JackpotPools.JackpotInfo.reset();
    // The pools' bet options come either from the first bet step's multiples or from the first
    // jackpot entry of the room. If neither is there, JackpotInfo stays empty. The bet lock gets
    // its minimum bets on the second path alone.
    if (setup_.PoolsAtFirstBetStep) {
        JackpotPools.JackpotInfo = TierPoolTicker::FirstOptionMultiples(room.get(), setup_.Machine);
    } else if (room && !room->zoredi_jackpot_info.empty() && room->zoredi_jackpot_info.front()) {
        const auto& info = *room->zoredi_jackpot_info.front();
        TierPoolTicker::Info pools;
        for (const auto& option : info.bet_options) {
            if (option) pools.BetOptions.push_back({option->bet, option->multiplier});
        }
        // The major and grand pools show at least at their size at their minimum bets.
        pools.FloorBets[2] = info.major_min_bet;
        // Tiers count from 0: mini 0, minor 1, major 2, grand 3. ShowPool's list of texts follows
        // the same order.
        pools.FloorBets[3] = info.grand_min_bet;
        JackpotPools.JackpotInfo = std::move(pools);
        JackpotLock.SetMinBets(info.major_min_bet, info.grand_min_bet);
    }
    // While the base adds cells here, SymbolAdd labels them and DrawnSymbol swaps gift chips, so
    // both already read the chip table and ChipGiftSymbolData's table must be in place.
    SlotMachineController::SlotMachineIntial();
    // The sticky and gift maps, one slot per row, whatever the definition says of sticky machines.
    Grid().CurReelSymbolResultStickyListDic.emplace();
    Grid().CurReelSymbolResultGiftSymbolListDic.emplace();
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
        // A negative row count would turn into a huge size once cast to an unsigned type, so it is
        // cut to 0 first.
        const auto rows = static_cast<std::size_t>(std::max(0, Grid().RowCount(r)));
        (*Grid().CurReelSymbolResultStickyListDic)[r] = CellList(rows);
        (*Grid().CurReelSymbolResultGiftSymbolListDic)[r] = CellList(rows);
        // Until the first spin a reel's result cells are its first cells, so that a resumed series can cover them.
        const CellList& cells = Grid().CurReelSymbolListDic[r];
        CellList& result = Grid().CurReelSymbolResultListDic[r];
        // The smaller of the two sizes keeps the copy inside the reel's list: with 3 rows and 5
        // cells the first 3 are taken, with 3 rows and 2 cells just those 2. A result list that
        // already has cells is left as it is.
        if (result.empty())
            result.assign(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(std::min(rows, cells.size())));
    }
    // A record that is in a re-spin while the machine is being built belongs to a series that goes
    // on. Marking it as started makes ReelsSettled, DecodeSpinReply and SpecialGet treat its spins
    // as part of that series.
    if (SpinEventDataN && SpinEventDataN->IsReSpin) SpinEventDataN->IsReSpinStart = true;
    LastResultShow();
}

void HoldAndSpinMachine::LastResultShow() {
    const auto& record = Session().Record();
    if (record && record->LastResult_ServerData) {
        // The window opens on the last spin the server played here, its chips labelled at the current bet.
        for (const Cell& at : HoldReSpinLoop::Grid(*record->LastResult_ServerData, Reels, GridRows())) {
            SymbolController* cell = Grid().ResultCell(at.Reel, at.Row);
            const auto symbol = Grid().CurSlotData->SymbolDataGet_Id(at.SymbolId);
            if (cell == nullptr || !symbol) {
                AppUtilities::Debugger::Warn(
                    "{0}: the stored last result's symbol {1} on reel {2}, row {3} is not shown", setup_.Machine,
                    at.SymbolId, at.Reel, at.Row);
                // One cell that cannot be shown is passed over; the rest of the stored window
                // still appears.
                continue;
            }
            // The cell already carries another symbol's look from the first fill, so its sprite
            // names are cleared before it is set up anew, as SymbolRemove does for cells that
            // leave.
            cell->SymbolSpriteNameSet.clear();
            cell->Intial(symbol, symbol, SpinEventDataN, false, at.Reel, false, nullptr, -1);
            cell->SetSymbolIconAlpha(1.0f);
            Label(*cell);
        }
    }
    // Before the bottom bar's first bet the labels wait for it.
    lastResultBetDue_ = record && record->LastResult_ServerData && CurrentBet() <= 0;
    // The gift map holds the chips the window opens on.
    for (std::int32_t reel = 0; reel < Grid().CurReelDataCount; ++reel) {
        auto& gifts = (*Grid().CurReelSymbolResultGiftSymbolListDic)[reel];
        for (std::size_t row = 0; row < gifts.size(); ++row) {
            const auto& cell = Grid().CurReelSymbolResultListDic[reel];
            // The row test comes first, as the result list can be shorter than the gift list,
            // which has one slot a row. A row without a chip gets an empty slot, so no chip of an
            // earlier window stays in the map.
            const bool chip = row < cell.size() && cell[row] && cell[row]->CurSymbolData &&
                              RedidiChipSymbolStatistics_N.ChipSymbolData_Id(cell[row]->CurSymbolData->Id);
            gifts[row] = chip ? cell[row] : CellList::value_type{};
        }
    }
}

void HoldAndSpinMachine::BgEffectIntial() {
    SlotMachineController::BgEffectIntial();
    // On a screen taller than the reference the pool backgrounds move up with the reels' frame.
    JackpotPickScene::LiftForTallScreen(JackpotBgListTransforms);
}

// The base takes the event first; the pools, the labels and the lock then work from Bet and
// BetEventDataN as they stand after it.
SlotMachineController::EventResult HoldAndSpinMachine::OnBet(EventArg data) {
    SlotMachineController::OnBet(data);
    if (!BetEventDataN) return nullptr;
    JackpotPools.OnBetStep(BetEventDataN->BetIndex, Bet);
    // Runs once, at the first positive bet after the window opened without one. A cell under a
    // held copy is left out, as the copy above carries the label.
    if (lastResultBetDue_ && Bet > 0) {
        lastResultBetDue_ = false;
        for (std::int32_t reel = 0; reel < Reels; ++reel) {
            for (std::int32_t row = 0; row < GridRows(); ++row) {
                SymbolController* cell = Grid().ResultCell(reel, row);
                if (cell != nullptr && !StickyLayer.Covers(reel, row)) Label(*cell);
            }
        }
    }
    // The type goes through a local variable and is written back, so that a change the lock makes
    // to it reaches the event data.
    std::int32_t type = BetEventDataN->UserBetType;
    ApplyLock(JackpotLock.OnBet(Bet, type));
    BetEventDataN->UserBetType = type;
    return nullptr;
}

SlotMachineController::EventResult HoldAndSpinMachine::OnBackToHome(EventArg data) {
    // Leaving waits for the collection to end the series; the guide, the pay table and a level-up showing are
    // answered first, as the base answers them.
    const auto user = Session().Player();
    // A level-up counts as showing from the moment its effect starts until it is marked complete.
    const bool levelUp = SpinEventDataN && SpinEventDataN->IsLevelUpEffect && !SpinEventDataN->IsLevelUpEffectComplete;
    const bool answeredFirst = (user && user->NeedNewUserGuide) || IsPayTableTip || levelUp;
    // The request is dropped rather than queued: once the collection is over, leaving has to be
    // asked for again.
    if (IsCollecting() && !answeredFirst) return nullptr;
    return SlotMachineController::OnBackToHome(data);
}

// ---------------------------------------------------------------------------------------------------------------
// Chips on the reels

std::int64_t HoldAndSpinMachine::CurrentBet() const {
    // A positive bet on the spin record goes before the bet bar's. With a spin played at 500 and
    // the bar now at 1000, labels show values at 500. A result of 0 or less means that no bet is
    // known yet, which LastResultShow relies on.
    if (SpinEventDataN && SpinEventDataN->Bet > 0) return SpinEventDataN->Bet;
    return Bet;
}

// Where the scene has a lock picture, what is on screen decides: activeInHierarchy also asks for
// active parents, so a lock under a hidden parent counts as open. The bet lock's own flag is used
// just where there is no picture.
bool HoldAndSpinMachine::GrandLocked() const {
    return JackPotGrandLockRect ? JackPotGrandLockRect->gameObject()->activeInHierarchy() : JackpotLock.GrandLocked;
}

// Swaps a gift chip for one drawn from the chip table; other symbols pass unchanged. If the table
// draws nothing, or the slot data does not know the drawn id, the gift chip itself is returned, so
// a valid symbol is not lost.
std::shared_ptr<SymbolData> HoldAndSpinMachine::OwnGrid::DrawnSymbol(const std::shared_ptr<SymbolData>& symbol) const {
    if (!symbol || symbol->Id != Machine().setup_.GiftChip || !CurSlotData) return symbol;
    // While the reels turn a locked grand tier stays off them; a landed 12 may be any chip.
    const bool feeding = SpinEventDataN == nullptr || !SpinEventDataN->IsSpinResult;
    const auto chip = Machine().RedidiChipSymbolStatistics_N.FeedDraw(feeding && Machine().GrandLocked(),
                                                                      Machine().ChipDrawBySecondWeights);
    if (!chip) return symbol;
    const auto drawn = CurSlotData->SymbolDataGet_Id(chip->Id);
    return drawn ? drawn : symbol;
}

// The label is a sibling of the cell's icon, found by name among the active children of their
// shared parent. Inactive ones are skipped, so a label that was switched off does not count. Null
// when there is no icon or no such label.
IconNumberAuto* HoldAndSpinMachine::LabelOf(const SymbolController& cell) {
    const engine::RectTransform* icon = cell.SymbolIconRect.get();
    if (icon == nullptr) return nullptr;
    const engine::Transform* parent = icon->transform();
    for (int i = 0; i < parent->childCount(); ++i) {
        engine::GameObject* child = parent->GetChild(i)->gameObject();
        if (child->activeSelf() && child->name() == LabelName) return child->GetComponent<IconNumberAuto>();
    }
    return nullptr;
}

// Like the other Steps entries with a shared fallback, ChipFace replaces the default when it is
// set. Without it the face is the gift chip's id as text, so an id of 12 gives "12".
std::string HoldAndSpinMachine::ChipFace(const SymbolController& cell) const {
    return Steps.ChipFace ? Steps.ChipFace(cell) : std::to_string(setup_.GiftChip);
}

std::string HoldAndSpinMachine::CollectEffectName(std::int32_t chipId) const {
    return Steps.CollectEffect ? Steps.CollectEffect(chipId) : setup_.CollectEffect;
}

std::int32_t HoldAndSpinMachine::JackpotTypeOfTier(int tier) const {
    return setup_.JackpotTypeOfTier ? setup_.JackpotTypeOfTier(tier) : tier;
}

// The inverse of JackpotTypeOfTier, found by trying the tiers in turn. If the setup maps tier t to
// type 10 + t, type 12 gives tier 2 and type 9 gives -1. Without a mapping the type is returned
// unchecked, so callers have to test the range themselves.
int HoldAndSpinMachine::JackpotTierOfType(std::int32_t type) const {
    if (!setup_.JackpotTypeOfTier) return type;
    for (int tier = 0; tier < static_cast<int>(TierPoolTicker::MaxTiers); ++tier) {
        if (setup_.JackpotTypeOfTier(tier) == type) return tier;
    }
    return -1;
}

float HoldAndSpinMachine::CellScale(std::int32_t reelIndex) const {
    return Steps.CellScale ? Steps.CellScale(reelIndex) : 1.0f;
}

// Steps.CellLabel replaces the whole labelling, not just its text. Otherwise the value follows
// CurrentBet, so a label made before a bet is known has to be made again, as OnBet does.
void HoldAndSpinMachine::Label(SymbolController& cell) {
    if (Steps.CellLabel) {
        Steps.CellLabel(cell);
        return;
    }
    RedidiChipSymbolStatistics_N.LabelCell(cell, CurrentBet(), ChipFace(cell), LabelName);
}

void HoldAndSpinMachine::OwnGrid::SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha,
                                            bool isSlotMachineIntial) {
    // The size is read before the base adds, so that the loop below labels just the new cells.
    // With 5 cells before and 7 after, those at index 5 and 6 are labelled. This counts on the
    // base adding at the end of the list.
    const std::size_t before = IsReel(reelIndex) ? CurReelSymbolListDic[reelIndex].size() : 0;
    ReelGrid::SymbolAdd(reelIndex, force, intialAlpha, isSlotMachineIntial);
    if (!IsReel(reelIndex)) return;
    CellList& cells = CurReelSymbolListDic[reelIndex];
    for (std::size_t i = before; i < cells.size(); ++i) {
        if (cells[i] != nullptr) Machine().Label(*cells[i]);
    }
}

void HoldAndSpinMachine::OwnGrid::SymbolRemove(std::int32_t reelIndex) {
    if (!IsReel(reelIndex)) return;
    // A copy, not a reference: the base takes cells out of the list, and their place in the old
    // order is still needed afterwards. The first symbolRemoveCount cells are the ones that leave,
    // and the loop also stops at the list's old size in case it was shorter.
    const CellList before = CurReelSymbolListDic[reelIndex];
    ReelGrid::SymbolRemove(reelIndex);
    // The cells that left for the pool lose their chip look.
    for (std::int32_t i = 0; i < symbolRemoveCount && static_cast<std::size_t>(i) < before.size(); ++i) {
        SymbolController* cell = before[static_cast<std::size_t>(i)].get();
        if (cell == nullptr) continue;
        cell->SymbolSpriteNameSet.clear();
        cell->SymbolIcon_ClearChildren();
    }
}

void HoldAndSpinMachine::OwnGrid::SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) {
    ReelGrid::SpinStop(reelIndex, IsToDone, intialAlpha);
    if (!IsReel(reelIndex)) return;
    // The landed cells and the one above the window show their chips' labels.
    CellList& cells = CurReelSymbolListDic[reelIndex];
    const CellList& result = CurReelSymbolResultListDic[reelIndex];
    for (std::size_t row = 0; row < result.size(); ++row) {
        SymbolController* cell = result[row].get();
        if (cell == nullptr) continue;
        // A held chip's cell keeps turning under its copy. It is made invisible here again after
        // the stop, or the symbol that landed would show through with its own label.
        if (Machine().StickyLayer.Covers(reelIndex, static_cast<std::int32_t>(row))) {
            // The copy above shows the chip; the cell under it turns on unseen.
            cell->SymbolIcon_ClearChildren();
            cell->StickySet(0.0f);
        } else {
            Machine().Label(*cell);
        }
    }
    // The window's last result cell is its top one. It is looked up in the reel's full list, where
    // the next entry, if there is one, is the cell above the window.
    if (!result.empty() && result.back() != nullptr) {
        const auto top = std::find(cells.begin(), cells.end(), result.back());
        if (top != cells.end() && top + 1 != cells.end() && *(top + 1) != nullptr) Machine().Label(**(top + 1));
    }
}

engine::Routine HoldAndSpinMachine::OwnGrid::SpecialGet(std::int32_t reelIndex) {
    if (IsReel(reelIndex) && SpinEventDataN && !SpinEventDataN->IsReSpinStart) {
        // Outside the re-spins a landed chip pulses unless the reel is too late for it to matter; during them the
        // chips that join the sticky layer pulse when the reels have settled.
        std::int32_t chipsSoFar = 0;
        // Chips are counted over this reel and those before it. With two chips on reel 0, none on
        // reel 1 and one on reel 2, the count is 3 as reel 2 lands, and the pulse rule weighs that
        // against the reel's index.
        for (std::int32_t reel = 0; reel <= reelIndex; ++reel) {
            for (std::int32_t row = 0; row < Machine().GridRows(); ++row) {
                const SymbolController* cell = ResultCell(reel, row);
                if (cell != nullptr && cell->CurSymbolData &&
                    Machine().RedidiChipSymbolStatistics_N.ChipSymbolData_Id(cell->CurSymbolData->Id))
                    ++chipsSoFar;
            }
        }
        bool landed = false;
        for (std::int32_t row = 0; row < Machine().GridRows(); ++row) {
            SymbolController* cell = ResultCell(reelIndex, row);
            // A cell passes over the pulse if it is missing, has no symbol, holds no chip, or
            // fails the pulse rule; the rule is Steps.ChipPulses when set and HoldChipLanding's
            // otherwise.
            if (cell == nullptr || !cell->CurSymbolData ||
                !Machine().RedidiChipSymbolStatistics_N.ChipSymbolData_Id(cell->CurSymbolData->Id) ||
                !(Machine().Steps.ChipPulses ? Machine().Steps.ChipPulses(reelIndex, chipsSoFar)
                                             : HoldChipLanding::Pulses(reelIndex, chipsSoFar, Reels)))
                continue;
            if (Machine().Steps.ChipLanded) {
                Machine().Steps.ChipLanded(*cell, reelIndex);
            } else {
                HoldChipLanding::Pulse(cell->transform(), Machine().CellScale(reelIndex), Machine().setup_.PulseScale);
            }
            landed = true;
        }
        // One sound a reel, however many of its chips pulsed. The false tells LandingSound that
        // this is a landing outside the re-spins; ReelsSettled passes true.
        if (landed)
            Machine().Play(Machine().Steps.LandingSound ? Machine().Steps.LandingSound(false) : ChipGetInNormalAu);
    }
    co_await StartCoroutine(ReelGrid::SpecialGet(reelIndex));
}

// A sound that the bundle does not have gives an empty clip and is skipped silently.
void HoldAndSpinMachine::Play(const char* sound) const {
    if (const auto clip = ServiceSlot<ISlotMachineBundle>::Get().Sound(sound))
        ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(clip, 1.0f);
}

// ---------------------------------------------------------------------------------------------------------------
// The sticky layer's copies

void HoldAndSpinMachine::MakeCopy(const Cell& cell, bool landed) {
    // Lays a copy of a held chip over its reel cell, on behalf of the sticky layer. If the cell,
    // the symbol or the copy cannot be had, it returns before the cell below is hidden, so that
    // cell stays in view.
    SymbolController* covered = Grid().ResultCell(cell.Reel, cell.Row);
    const auto symbol = Grid().CurSlotData ? Grid().CurSlotData->SymbolDataGet_Id(cell.SymbolId) : nullptr;
    if (covered == nullptr || !symbol) {
        AppUtilities::Debugger::Warn("{0}: no cell or symbol for the held chip {1} on reel {2}, row {3}",
                                     setup_.Machine, cell.SymbolId, cell.Reel, cell.Row);
        return;
    }
    SymbolController* copy = Grid().StickyCopyAt(cell.Reel, cell.Row, covered->transform()->position());
    if (copy == nullptr) return;
    copy->transform()->SetAsLastSibling();
    copy->Intial(symbol, symbol, SpinEventDataN, false, cell.Reel, false, nullptr, -1);
    copy->IsSticky = true;
    copy->SetSymbolIconAlpha(1.0f);
    const float scale = CellScale(cell.Reel);
    copy->transform()->SetLocalScale(engine::Vector3(scale, scale, scale));
    if (Steps.CopyLabel) {
        Steps.CopyLabel(*copy, cell);
    } else {
        Label(*copy);
    }
    // A chip that has just landed in a re-spin plays its landing effect and pulse, and can
    // lengthen the wait before the line effects. With a delay of 0.5 and a factor of 2 the wait is
    // 1.0. A chip held from the start of the series goes straight to the sticky effect.
    if (landed) {
        if (!setup_.LandedEffectAnimation.empty()) ChipEffectPlay(*copy, cell.SymbolId, setup_.LandedEffectAnimation);
        HoldChipLanding::Pulse(copy->transform(), CellScale(cell.Reel), setup_.PulseScale);
        if (setup_.LandedLineDelay > 0.0f) Grid().LineEffectDelay = LineEffectDelaySet * setup_.LandedLineDelay;
    } else {
        copy->StickyEffectStart("", Grid().StickyEffectPlayIndex, Grid().StickyEffectPlayTime, false, 0.0f, true);
    }
    if (Steps.CopyShown) Steps.CopyShown(*copy, landed);
    // The reel's own cell is hidden last, once the copy over it is complete.
    covered->StickySet(0.0f);
}

void HoldAndSpinMachine::CountPanelGrow() {
    if (!RespinCountTipRect || setup_.CountGrowSeconds <= 0.0f) return;
    engine::Transform* panel = RespinCountTipRect->transform();
    // A growth still running is stopped first, or two tweens would write the same scale. Stopping
    // it midway does no harm, as just x and z are taken from the current scale: y starts at 0 and
    // grows to 1.
    tween::TweenManager::Kill(panel);
    const engine::Vector3 scale = panel->localScale();
    panel->SetLocalScale({scale.x, 0.0f, scale.z});
    tween::ScaleYTo(panel, 1.0f, setup_.CountGrowSeconds)->SetDelay(setup_.CountGrowDelay).SetUpdate(true);
}

// A series can open with nothing held: IsNoNeedChipSticky_Start gives an empty list whatever the
// window shows.
std::vector<Cell> HoldAndSpinMachine::SharedSeriesChips() const {
    return IsNoNeedChipSticky_Start ? std::vector<Cell>{} : ChipsShown();
}

std::vector<Cell> HoldAndSpinMachine::ChipsShown() const {
    const auto& spin = SpinEventDataN;
    const auto& room = Session().Room();
    // A resumed series holds the room's sticky chips until its first re-spin has landed, as a room's board does.
    if (spin && (spin->IsReSpinContinue || roomBoard_) && room && !room->sticky_list.empty())
        return HoldReSpinLoop::Chips(room->sticky_list, RedidiChipSymbolStatistics_N, Reels, GridRows());
    // Otherwise the chips are those of the last reply stored, which need not belong to the spin
    // now on the reels. ReelsSettled therefore asks SpinAnswered before it relies on this list.
    const auto& stored = Session().StoredSpin();
    if (stored && stored->SpinResp_N)
        return HoldReSpinLoop::Chips(stored->SpinResp_N->element, RedidiChipSymbolStatistics_N, Reels, GridRows());
    return {};
}

// ---------------------------------------------------------------------------------------------------------------
// The spin

void HoldAndSpinMachine::SpinStartIntial() {
    // The finished series' chips stay in view after its end and are taken down here. The flag is
    // set by OnReSpinEndEndTip, so spins that follow no series skip this.
    if (IsOnReSpinEndEndTip) {
        // The layer of the finished series leaves with the first spin after it.
        StickyLayer.Clear();
        if (Grid().CurSlotStickyReelsContainer) {
            Grid().CurSlotStickyReelsContainer->gameObject()->SetActive(false);
            engine::Object::Destroy(Grid().CurSlotStickyReelsContainer->gameObject());
        }
        Grid().CurSlotStickyReelsContainer = nullptr;
        for (const auto& rect : {CurSlotStickyReelsMask, RespinTipRect}) ShowRect(rect, false);
        IsOnReSpinEndEndTip = false;
    }
    // The marks of the last collection are cleared before the base starts the spin. A collection
    // left due, or a room board left marked, would otherwise be run again or give the new spin the
    // wrong chips.
    IsReSpinEndingCollectData = IsReSpinEndingCollectEffect = false;
    IsReSpinEndingCollectChipEffectComplete = IsReSpinEndingCollectEffectComplete = false;
    collectionDue_.reset();
    roomBoard_ = false;
    IsRespinCountAddEffect = false;
    IsNoNeedChipSticky_Start = false;
    const auto& stored = Session().StoredSpin();
    // Remembered before the base starts the spin, so that SpinAnswered can tell a new reply from
    // this one. Null when nothing is stored yet, in which case the first reply counts as new.
    replyAtSpinStart_ = stored ? stored->SpinResp_N : nullptr;
    SlotMachineController::SpinStartIntial();
}

// Compares the reply objects, not what they hold: a new reply that shows the very same window
// still counts as an answer. False while no reply has come, and for the whole spin if none does.
bool HoldAndSpinMachine::SpinAnswered() const {
    // Holding the earlier reply keeps the client from decoding the next one into the same record.
    const auto& stored = Session().StoredSpin();
    return stored && stored->SpinResp_N && stored->SpinResp_N != replyAtSpinStart_;
}

SlotMachineController::EventResult HoldAndSpinMachine::OnSpin(EventArg data) {
    // A spin asked for during the collection is dropped, not kept for later.
    if (IsCollecting()) return nullptr;
    return SlotMachineController::OnSpin(data);
}

void HoldAndSpinMachine::OwnGrid::DecodeSpinReply(const ProtoMessage::SpinResp& reply,
                                                  SpinResultDecoding::Decoded& decoded) {
    ReelGrid::DecodeSpinReply(reply, decoded);
    // A scatter trigger decoded during the re-spins is taken back once the base has set it. Free
    // spins won there are still noticed, as ApplySpinFeatures goes by the reply's own count of
    // them.
    if (SpinEventDataN && SpinEventDataN->IsReSpinStart) decoded.IsScatterTrigger = false;
}

void HoldAndSpinMachine::ApplySpinFeatures(const ProtoMessage::SpinResp& reply) {
    SpinEventData& spin = *SpinEventDataN;
    // Read before the base takes the reply in, as it may overwrite the count. With 2 held and a
    // reply of 3 the added count is 1; with 2 held and a reply of 2 it is 0. A reply without
    // re-spins leaves ReSpinCountAdd as the base set it.
    const std::int32_t held = spin.ReSpinCount;
    SlotMachineController::ApplySpinFeatures(reply);
    // The player's machine record keeps the window as the server sent it, for the next visit to open on.
    if (Session().Record()) Session().Keep(&SlotMachineData::LastResult_ServerData, reply.element);
    // The reply says how many re-spins are left; what it adds is the step from what the machine holds.
    if (reply.re_spin_num > 0) spin.ReSpinCountAdd = reply.re_spin_num - held;
    // A list that is present but empty means no jackpot. ReelsSettled treats a missing list as a
    // jackpot still to come and holds the coins back, so the list is created for each reply, even
    // one that won none.
    spin.JackpotResultList.emplace();
    std::int64_t jackpots = 0;
    for (const auto& result : reply.jackpot_result) {
        if (!result) continue;
        spin.JackpotResultList->push_back(result);
        jackpots = SaturatingSum::Add(jackpots, result->value, "a collection's jackpot coins");
    }
    // Kept as the reply listed them: a collection claims them from the spin record's list as it visits their chips.
    if (setup_.JackpotsInSpinWin) Recorded.WinPaidApart = jackpots;
    // Free spins won with re-spins, by the spin that opens them (a paid spin or a free one) or by one inside them:
    // the re-spins play first, the award waits for their end (each re-spin's start clears the record's award).
    const bool series = reply.re_spin_num > 0 || spin.IsReSpinStart;
    // Reset for each reply, so that free spins kept for one spin are not counted for the next. The
    // record it refers to is set up by the constructor.
    std::int32_t& keptByReply = Recorded.FreeSpinsWon->Spins;
    keptByReply = 0;
    // Free spins are kept aside just when the reply itself answers this spin; a spin left without
    // an answer must not add the last reply's award a second time.
    if (series && reply.free_spin_num > 0 && SpinAnswered()) {
        // Free spins that a spin outside free spins won open their total with that spin's win.
        if (!spin.IsFreeSpin) keptTriggerWin_ = reply.win_sum;
        keptByReply = FreeSpinsWonWithReSpins::Keep(*this, FreeSpinsAfterReSpins);
    }
}

void HoldAndSpinMachine::SpinStopUpdate() {
    // The stop effects are counted from 0, so with 5 reels the last one is done at index 4. The
    // base's own update is not called on this path; ReelsSettled takes its place.
    if (SpinEventDataN && SpinEventDataN->IsSpinning && Grid().CurReelDataCount > 0 &&
        Grid().CurReelStopEffectCompleteIndex >= Grid().CurReelDataCount - 1) {
        // Returning without settling leaves IsSpinning set, so the question is asked again at the
        // next update until the wait is over.
        if (Steps.SettleWaits && Steps.SettleWaits()) return;
        ReelsSettled();
        return;
    }
    // This wait lies earlier: the result is in but the reels have not begun to stop. Once the stop
    // has started it no longer applies.
    if (Steps.StopStartWaits && SpinEventDataN && SpinEventDataN->IsSpinning && SpinEventDataN->IsSpinResult &&
        !Grid().IsReelStopStart && Steps.StopStartWaits())
        return;
    SlotMachineController::SpinStopUpdate();
}

// Settles one spin: new chips join the series, the counter is brought up to date, and the spin
// either ends here or gives way to a collection. IsSpinning goes false first, which keeps
// SpinStopUpdate from settling the same spin twice.
void HoldAndSpinMachine::ReelsSettled() {
    SpinEventData& spin = *SpinEventDataN;
    spin.IsSpinning = false;
    Grid().IsReelStopEffectComplete = true;
    // A spin that got no answer of its own shows the last reply's window again: no chip of it is new, and its coin
    // update is not this spin's.
    const bool answered = SpinAnswered();
    const auto shown = answered ? ChipsShown() : std::vector<Cell>{};
    // A re-spin lands into the open loop, which returns just the chips that were not held before.
    // An unanswered spin hands it an empty list and so adds none.
    if (spin.IsReSpinStart && ReSpinLoop.IsOpen()) {
        const auto added = ReSpinLoop.Land(shown);
        for (const auto& cell : added) StickyLayer.Land(cell);
        if (!added.empty()) Play(Steps.LandingSound ? Steps.LandingSound(true) : ChipGetInRespinAu);
        // Steps.ReSpinLanded has the last word on whether the counter goes back. Without it, at
        // least one new chip is needed and the loop has to say that a landing resets.
        const bool reset = Steps.ReSpinLanded ? Steps.ReSpinLanded(added) : !added.empty() && ReSpinLoop.LandResets();
        if (reset) {
            // The counter is back to its start at once, with its effect once per spin; the reply's count follows
            // with its correction.
            if (Steps.CountReset) {
                if (!IsRespinCountAddEffect) Steps.CountReset(ReSpinLoop.Counter());
            } else {
                if (!IsRespinCountAddEffect) {
                    ShowAnimated(RespinCountAddEffectRect, RespinCountAddEffectAnimator, CountAddState, true);
                    // The showing gets a number of its own, by which CountAddEffectRoutine knows
                    // whether the effect on screen is still the one it was started for.
                    StartCoroutine(CountAddEffectRoutine(++countAddShowing_));
                }
                if (RespinCountTex) RespinCountTex->text = std::to_string(ReSpinLoop.Counter());
            }
            IsRespinCountAddEffect = true;
        } else if (RespinCountTex) {
            // Without a reset the counter shows the re-spins left, and not less than 0.
            RespinCountTex->text = std::to_string(std::max(0, spin.ReSpinCount));
        }
        ChipDataCount = static_cast<std::int32_t>(ReSpinLoop.Held().size());
        engine::ScreenListener::Get().Shown(
            kReSpinsShown, std::to_string(ChipDataCount) + " chips held, " +
                               (added.empty() ? std::string("no new chip") : std::to_string(added.size()) + " new") +
                               (reset ? ", counter back to 3" : ""));
        // A full grid ends the series early. With 5 reels of 3 rows the test is passed at 15
        // chips, and the re-spins still left are given up.
        if (ChipDataCount > Reels * GridRows() - 1) {
            spin.IsReSpinEffectComplete = true;
            spin.ReSpinCount = 0;
        }
        // The series is over when no re-spin is left and the re-spin data, if there is some, has
        // finished its effect. A part registered in SeriesEndHolds can put that off, but not once
        // the grid is full.
        if ((!spin.IsReSpinData || spin.IsReSpinEffectComplete) && spin.ReSpinCount < 1 &&
            (ChipDataCount > Reels * GridRows() - 1 || !SeriesEndHolds.Holds()))
            IsReSpinEndingCollectData = true;
    } else {
        ChipDataCount = static_cast<std::int32_t>(shown.size());
        // Outside the re-spins a full window can be collected straight away. The re-spin marks are
        // set although no series was opened; IsReSpinStart is left alone, and the collection reads
        // that as its sign of a total of its own.
        if (ChipDataCount > Reels * GridRows() - 1 && setup_.CollectsFullGridAtOnce) {
            spin.IsReSpinData = spin.IsReSpinEffectComplete = spin.IsReSpin = spin.IsReSpinning = true;
            IsReSpinEndingCollectData = true;
        }
    }
    if (IsReSpinEndingCollectData) {
        IsReSpinEndingCollectEffect = IsReSpinEndingCollectChipEffectComplete = IsReSpinEndingCollectEffectComplete =
            false;
        IsLineEffectReSpinNeed = IsLineEffectReSpin = false;
        // An optional with three states: empty means no collection, true visits the held copies of
        // the sticky layer, and false visits the cells on the reels.
        collectionDue_ = spin.IsReSpinStart && StickyLayer.IsShown();
        // SpinEnd is not sent on this path. RunCollection sends it at the collection's end, so
        // what waits for the spin to end also waits for the total.
        return;
    }
    Dispatcher::Dispatch(UiEvents::SpinEnd, SpinEventDataN);
    const bool jackpot = !spin.JackpotResultList || !spin.JackpotResultList->empty();
    // The new coins show now if the reply is this spin's, no series is holding them back and no
    // jackpot is still to be shown.
    if (answered && !SeriesHoldsCoins() && !jackpot) {
        const auto& stored = Session().StoredSpin();
        Session().ShowCoins(stored->Svr_ChipsUpdateEventData_N);
    }
    if (spin.IsBigWinSmall && BigWinSmallAu) ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(BigWinSmallAu, 1.0f);
}

void HoldAndSpinMachine::ResultEffectUpdate() {
    // The result effects wait until the collection has ended; they are not skipped, as the base's
    // update is reached again afterwards.
    if (IsCollecting()) return;
    SlotMachineController::ResultEffectUpdate();
}

// ---------------------------------------------------------------------------------------------------------------
// The collection

std::int64_t HoldAndSpinMachine::CollectionBet(const SpinEventData& spin) const {
    return Steps.CollectionBet ? Steps.CollectionBet(spin) : spin.Bet;
}

// Puts the chips in visiting order, then works out the total after each visit and the pop-up. The
// results are passed by reference, so jackpots claimed by chips are taken out of the caller's
// list.
HoldCollection::Tally HoldAndSpinMachine::SharedCollectionPlan(const std::vector<Cell>& cells, std::int64_t bet,
                                                               HoldCollection::Results& results) const {
    return HoldCollection::Plan(RedidiChipSymbolStatistics_N, HoldCollection::Order(cells), bet, results,
                                setup_.JackpotCells, setup_.JackpotTypeOfTier);
}

// Prepares the panel and the plan; the chips themselves are visited later by RunCollection. With
// stickyPath the chips are those held by the loop, otherwise those of the window or the room's
// board.
void HoldAndSpinMachine::CollectionStart(bool stickyPath) {
    SpinEventData& spin = *SpinEventDataN;
    IsReSpinEndingCollectData = IsReSpinEndingCollectEffect = true;
    BottomBarEnable(false);
    ShowRect(RespinTipRect, true);
    ShowRect(RespinCountTipRect, false);
    ShowRect(RespinRewardAmountTipRect, true);
    ShowAnimated(RespinRewardAmountAnimatorRect, RespinRewardAmountAnimator, RewardFlashState, false);
    RespinRewardAmount = 0;
    if (RespinRewardAmountTex) RespinRewardAmountTex->text = "0";
    const std::vector<Cell> cells = stickyPath ? ReSpinLoop.Held() : ChipsShown();
    // The plan works on a copy of the list, and what it leaves goes back to the spin record.
    // OnSpinEnd looks at that remainder after the collection, so a jackpot claimed here is not
    // announced again there.
    HoldCollection::Results results = spin.JackpotResultList.value_or(HoldCollection::Results{});
    tally_ = Steps.CollectionPlan ? Steps.CollectionPlan(cells, CollectionBet(spin), results)
                                  : SharedCollectionPlan(cells, CollectionBet(spin), results);
    spin.JackpotResultList = std::move(results);
    if (Steps.CollectionStarting) Steps.CollectionStarting(cells);
    // The run is built from the tally, so the tally has to be filled first. RunCollection looks
    // visits up in tally_ by index while the run goes on, and drops both together at the end.
    collection_.emplace(*tally_, stickyPath, setup_.CollectPacing);
    collectingHeld_ = stickyPath;
    // A chip may be visited twice (its value, then its pool).
    std::size_t chips = 0;
    // Visits to one cell that follow each other count as one chip: visits to reel 0 row 0, reel 0
    // row 0 and reel 1 row 2 make 2 chips.
    for (std::size_t i = 0; i < tally_->Visits.size(); ++i) {
        const Cell& at = tally_->Visits[i].At;
        if (i == 0 || at.Reel != tally_->Visits[i - 1].At.Reel || at.Row != tally_->Visits[i - 1].At.Row) ++chips;
    }
    // Decides just the wording of the report below, judged by the first chip's effect. The empty
    // test comes first, so front() is not called on a plan without visits.
    const bool lit = !tally_->Visits.empty() && Session().Effects() != nullptr && [&] {
        const std::string name = CollectEffectName(tally_->Visits.front().At.SymbolId);
        return !name.empty() && Session().Effects()->GetSymbolEffect(name) != nullptr;
    }();
    engine::ScreenListener::Get().Shown(kCollectionShown, "collecting " + std::to_string(chips) + " chips" +
                                                              (lit ? ", each lighting up as it counts" : ""));
}

// Collects a full board that the room already holds, with no spin having landed. It sets the marks
// that ReelsSettled would set for a full grid, and RunCollection starts the collection at its next
// run.
void HoldAndSpinMachine::CollectRoomBoard() {
    if (!SpinEventDataN) return;
    SpinEventData& spin = *SpinEventDataN;
    roomBoard_ = true;
    spin.IsReSpinData = spin.IsReSpinEffectComplete = spin.IsReSpin = spin.IsReSpinning = true;
    // Its coins came with the spin that filled it.
    spin.SpinResultWin = 0;
    // The list is emptied so that jackpots from an earlier reply are not claimed a second time by
    // this board's chips.
    spin.JackpotResultList.emplace();
    IsReSpinEndingCollectData = true;
    IsReSpinEndingCollectEffect = IsReSpinEndingCollectChipEffectComplete = IsReSpinEndingCollectEffectComplete = false;
    IsLineEffectReSpinNeed = IsLineEffectReSpin = false;
    // This makes a collection due. The false is a value inside the optional and sends it to the
    // reel cells; reset() would mean that there is none.
    collectionDue_ = false;
}

SymbolController* HoldAndSpinMachine::CollectEffectPlay(const HoldCollection::Cell& at) {
    // The chip on view is the copy during a series and the reel's own cell otherwise, so the
    // effect has to go to whichever of the two is showing. A missing one gives null, and the visit
    // still counts.
    SymbolController* cell = collectingHeld_ ? Grid().HeldCopy(at.Reel, at.Row) : Grid().ResultCell(at.Reel, at.Row);
    if (cell == nullptr) return nullptr;
    cell->transform()->SetAsLastSibling();
    ChipEffectPlay(*cell, at.SymbolId, setup_.CollectEffectAnimation);
    return cell;
}

void HoldAndSpinMachine::ChipEffectPlay(SymbolController& cell, std::int32_t chipId, const std::string& animation) {
    EffectPlay(cell, CollectEffectName(chipId), animation);
}

void HoldAndSpinMachine::EffectPlay(SymbolController& cell, const std::string& name,
                                    const std::string& animation) const {
    const ABSlotEffectPrefab* effects = Session().Effects();
    // An effect is an extra: with no name, no effect set or no effect of that name, the chip is
    // collected without one.
    if (name.empty() || effects == nullptr) return;
    const engine::GameObject* effect = effects->GetSymbolEffect(name);
    if (effect == nullptr) return;
    const auto* player = effect->GetComponent<SymbolEffectController>();
    // The effect runs for the time its own controller gives, or for 1.0 where it has no
    // controller.
    cell.EffectOnce(effect, animation, -1, player != nullptr ? player->EffectTime : 1.0f, 0, 0.0f, 0.0f, -1.0f, true,
                    true, nullptr, 0);
}

void HoldAndSpinMachine::RunCollection() {
    if (collectionDue_ && SpinEventDataN) {
        CollectionStart(*collectionDue_);
        collectionDue_.reset();
        // Cleared after CollectionStart and not before, since ChipsShown picks the room's chip
        // list while the mark is set.
        roomBoard_ = false;
    }
    // While a hold is on, Advance is not called, so the run stands still and goes on from the same
    // point afterwards.
    if (!collection_ || !tally_ || !SpinEventDataN || CollectionHolds.Holds()) return;
    SpinEventData& spin = *SpinEventDataN;
    // A long frame can bring several cues at once, and they are handled in the order given.
    // Unscaled time keeps the pace the same if the game's time scale changes.
    for (const auto& event : collection_->Advance(engine::Time::unscaledDeltaTime())) {
        using Cue = HoldCollection::Run::Cue;
        switch (event.What) {
        case Cue::Lit: {
            const auto& visit = tally_->Visits[event.VisitIndex];
            SymbolController* cell = CollectEffectPlay(visit.At);
            // The hook needs the cell it decorates, so it is left out when the chip has none on
            // screen.
            if (cell != nullptr && visit.HasRecord && Steps.CollectionLit) Steps.CollectionLit(visit, *cell);
            if (visit.HasRecord && SoundWhenLit()) Play(ChipCollectInRespinAu);
            break;
        }
        case Cue::Visit: {
            const auto& visit = tally_->Visits[event.VisitIndex];
            // The visit carries the running total from the plan. Nothing is added up here, so the
            // figure shown cannot drift from the planned one.
            RespinRewardAmount = visit.Total;
            const std::string total = NumberFormatter::Format(RespinRewardAmount, "N0");
            if (RespinRewardAmountTex) RespinRewardAmountTex->text = total;
            if (visit.HasRecord) engine::ScreenListener::Get().Shown(kCollectionShown, "total " + total);
            if (Steps.CollectionVisited) Steps.CollectionVisited(visit);
            break;
        }
        // From here on the flash belongs to the pop-up: FlashOn reads this mark and leaves out the
        // chip sound.
        case Cue::ChipsDone:
            IsReSpinEndingCollectChipEffectComplete = true;
            spin.IsGotJackpotResult = false;
            break;
        // Hands the planned jackpot to JackpotWin, which RunJackpotWin opens in its own step. The
        // run is told to go on by OnTipJackpotClosed.
        case Cue::PopupOpen:
            spin.IsGotJackpotResult = true;
            JackpotWin.FromCollection(tally_->Popup);
            break;
        case Cue::End:
            IsReSpinEndingCollectEffectComplete = true;
            ShowAnimated(RespinRewardAmountAnimatorRect, RespinRewardAmountAnimator, RewardFlashState, false);
            // A series' total holds its opening spin's win and every re-spin's, this one's included by its
            // reply; a full grid outside the re-spins is its own total.
            if (!spin.IsReSpinStart) spin.ReSpinAmountSum = spin.SpinResultWin;
            collection_.reset();
            tally_.reset();
            // The hook comes after the total is set and before SpinEnd goes out, so its changes to
            // the spin are seen by those who handle that event.
            if (Steps.CollectionEnding) Steps.CollectionEnding(spin);
            Dispatcher::Dispatch(UiEvents::SpinEnd, SpinEventDataN);
            if (spin.IsBigWinSmall && BigWinSmallAu)
                ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(BigWinSmallAu, 1.0f);
            // Returns instead of breaking, as the run and the tally are gone and further cues
            // would read them.
            return;
        case Cue::FlashOn:
            // With this setting the held chips flash on the counter's effect, and the amount's
            // flash part is switched on without its animation. Otherwise the amount's own flash
            // plays.
            if (collectingHeld_ && setup_.HeldFlashOnCounterEffect) {
                ShowRect(RespinRewardAmountAnimatorRect, true);
                ShowAnimated(RespinCountAddEffectRect, RespinCountAddEffectAnimator, RewardFlashState, true);
            } else {
                ShowAnimated(RespinRewardAmountAnimatorRect, RespinRewardAmountAnimator, RewardFlashState, true);
            }
            // Each chip sounds as it is collected; the flash for the pop-up does not.
            if (!IsReSpinEndingCollectChipEffectComplete && !SoundWhenLit()) Play(ChipCollectInRespinAu);
            break;
        case Cue::FlashOff:
            if (collectingHeld_ && setup_.HeldFlashOnCounterEffect)
                ShowAnimated(RespinCountAddEffectRect, RespinCountAddEffectAnimator, RewardFlashState, false);
            // Done in both cases, as FlashOn shows the amount's part on either path.
            ShowAnimated(RespinRewardAmountAnimatorRect, RespinRewardAmountAnimator, RewardFlashState, false);
            break;
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// The jackpot-won pop-up

SlotMachineController::EventResult HoldAndSpinMachine::OnSpinEnd(EventArg) {
    if (!SpinEventDataN) return nullptr;
    SpinEventData& spin = *SpinEventDataN;
    // After a collection the list holds what the plan left unclaimed. A missing list is passed on
    // as an empty one.
    JackpotWin.SpinEnd(spin.JackpotResultList.value_or(HoldCollection::Results{}), spin.IsReSpin);
    if (JackpotWin.IsDue()) spin.IsGotJackpotResult = true;
    return nullptr;
}

void HoldAndSpinMachine::RunJackpotWin() {
    if (!SpinEventDataN) return;
    const SpinEventData& spin = *SpinEventDataN;
    // Advance tells when the pop-up is to open, given the time passed and whether the spin has
    // both ended and stopped turning.
    if (!JackpotWin.Advance(engine::Time::unscaledDeltaTime(), spin.IsSpinningEnd && !spin.IsSpinning)) return;
    ShowJackpotTip(JackpotWin.Popup().Type, JackpotWin.Popup().Value);
}

void HoldAndSpinMachine::ShowJackpotTip(std::int32_t type, std::int64_t value) {
    if (!TipJackpotGot_N) {
        AppUtilities::Debugger::Warn("{0}: no jackpot-won pop-up; the jackpot of {1} closes at once", setup_.Machine,
                                     value);
        // The event is sent as if a pop-up had closed. OnTipJackpotClosed then does its usual
        // work, and a collection waiting for the pop-up is not left standing.
        auto closed = std::make_shared<FeatureGameEventData>();
        Dispatcher::Dispatch(TipJackpotGot::ClosedEvent, closed);
        return;
    }
    TipJackpotGot& tip = *TipJackpotGot_N;
    // The pop-up's pictures run from the grand down.
    const int tier = JackpotTierOfType(type);
    // With tiers from mini 0 to grand 3, the grand gives picture 0 and the mini picture 3. A type
    // outside the four tiers, including one that maps to none, is passed on unchanged.
    tip.Type = tier >= 0 && tier <= 3 ? 3 - tier : type;
    tip.Value = value;
    engine::Transform* t = tip.transform();
    if (FrontContainer) t->SetParent(FrontContainer->transform(), true);
    // The move to the front container keeps the pop-up's place in the world, so its scale and
    // position are then set afresh relative to the new parent.
    t->SetLocalScale(engine::Vector3::one());
    t->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
    tip.gameObject()->SetActive(true);
    tip.OnShow();
}

SlotMachineController::EventResult HoldAndSpinMachine::OnTipJackpotClosed(EventArg) {
    const bool free = SpinEventDataN && SpinEventDataN->IsFreeSpin;
    JackpotWin.Closed(Session(), free);
    if (SpinEventDataN) SpinEventDataN->IsGotJackpotResult = false;
    // A pop-up can also close after a plain spin, with no collection to continue.
    if (collection_) collection_->PopupClosed();
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Re-spins

SlotMachineController::EventResult HoldAndSpinMachine::OnReSpinStart(EventArg data) {
    // Read before the base's handler, which may set these flags itself; afterwards a new series
    // could not be told from a running one.
    const bool running = SpinEventDataN && (SpinEventDataN->IsReSpinStart || SpinEventDataN->IsReSpinning);
    SlotMachineController::OnReSpinStart(data);
    // A running series shows the count the reply holds.
    if (running && RespinCountTex) RespinCountTex->text = std::to_string(SpinEventDataN->ReSpinCount);
    return nullptr;
}

SlotMachineController::EventResult HoldAndSpinMachine::OnReSpinStartStartTip(EventArg) {
    if (!SpinEventDataN) return nullptr;
    SpinEventData& spin = *SpinEventDataN;
    // No pop-up opens and the clock keeps running.
    ShowRect(CurSlotStickyReelsMask, true);
    // A new series can begin before a further spin has cleared the last one's layer, so old copies
    // are removed here as well, ahead of the new ones.
    if (StickyLayer.IsShown()) StickyLayer.Clear();
    if (Grid().CurSlotStickyReelsContainer) {
        Grid().CurSlotStickyReelsContainer->gameObject()->SetActive(false);
        engine::Object::Destroy(Grid().CurSlotStickyReelsContainer->gameObject());
        Grid().CurSlotStickyReelsContainer = nullptr;
    }
    spin.IsReSpin = spin.IsReSpinStart = true;
    // The loop opens first and the layer is built from what it holds, so the copies on screen and
    // the chips counted are the same set.
    ReSpinLoop.Open(Steps.SeriesChips ? Steps.SeriesChips() : SharedSeriesChips(), spin.ReSpinCount);
    StickyLayer.Start(ReSpinLoop.Held(), !IsNoNeedChipSticky_Start);
    ChipDataCount = static_cast<std::int32_t>(ReSpinLoop.Held().size());
    ShowRect(RespinTipRect, true);
    ShowRect(RespinCountTipRect, true);
    CountPanelGrow();
    ShowRect(RespinRewardAmountTipRect, false);
    ShowRect(RespinFrameEffect, true);
    if (RespinCountTex) RespinCountTex->text = std::to_string(spin.ReSpinCount);
    RespinRewardAmount = 0;
    if (RespinRewardAmountTex) RespinRewardAmountTex->text = "0";
    // Cleared after the chips are taken: ChipsShown reads this flag to pick the room's list for a
    // resumed series, and clearing it sooner would make it read the last reply.
    spin.IsReSpinContinue = false;
    ReSpinDelay = 0.0f;
    engine::ScreenListener::Get().Shown(kReSpinsShown, std::to_string(spin.ReSpinCount) + " re-spins, " +
                                                           std::to_string(ChipDataCount) + " chips held");
    Play(OnReSpinStartEnterAu);
    // Steps.ReSpinStart replaces the shared routine entirely, including the event the latter sends
    // when its wait is over.
    StartCoroutine(Steps.ReSpinStart ? Steps.ReSpinStart() : ReSpinStartRoutine());
    return nullptr;
}

engine::Routine HoldAndSpinMachine::ReSpinStartRoutine() {
    co_await engine::WaitForSecondsRealtime(ReSpinStartSeconds);
    Dispatcher::Dispatch(SlotEvents::SpinReStartEndTip);
}

// Hides the counter's effect unless a newer showing has begun. If showing 4 is still waiting when
// 5 starts, 4 finds the number changed and leaves the effect on; 5 hides it after its own wait.
engine::Routine HoldAndSpinMachine::CountAddEffectRoutine(std::uint64_t showing) {
    co_await engine::WaitForSecondsRealtime(CountAddSeconds);
    if (showing == countAddShowing_)
        ShowAnimated(RespinCountAddEffectRect, RespinCountAddEffectAnimator, CountAddState, false);
}

SlotMachineController::EventResult HoldAndSpinMachine::OnReSpinEndStartTip(EventArg) {
    // No end pop-up: the series ends at once.
    Dispatcher::Dispatch("SpinReEndEndTip");
    return nullptr;
}

SlotMachineController::EventResult HoldAndSpinMachine::OnReSpinEndEndTip(EventArg data) {
    // Taken before the base's handler runs, so that the choice below rests on the state in which
    // the series ended.
    const bool free = SpinEventDataN && SpinEventDataN->IsFreeSpin;
    if (!free) {
        // The coin display takes the player's balance once the series is over.
        if (const auto& stored = Session().StoredSpin())
            Session().ShowCoins(stored->Svr_ChipsUpdateEventData_N, {.Now = false, .AtBalance = true});
    }
    SlotMachineController::OnReSpinEndEndTip(data);
    ShowRect(RespinFrameEffect, false);
    ReSpinLoop.Close();
    // The held chips are not removed here. The mark leaves them in view until SpinStartIntial
    // clears them at the next spin.
    IsOnReSpinEndEndTip = true;
    // A machine that hands its award over itself marks it due on the spin: that one stands.
    freeSpinsAfterReSpins_ = FreeSpinsWonWithReSpins::Start(*this, FreeSpinsAfterReSpins);
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// The box pick and free spins

void HoldAndSpinMachine::HideStartTips() {
    // A tip that is on show goes back to the tip container and is switched off; missing or
    // inactive ones are left where they are.
    for (const auto& tip : {FreeSpinStartStartTip, OwnStartTip}) {
        if (!tip || !tip->activeSelf()) continue;
        tip->transform()->SetParent(TipContainer ? TipContainer->transform() : nullptr, false);
        tip->SetActive(false);
    }
}

SlotMachineController::EventResult HoldAndSpinMachine::OnFreeSpinStart(EventArg data) {
    // Read before the base marks the free spins as running. On a retrigger the total already won
    // has to stand, so the opening total below is not set.
    const bool retrigger = SpinEventDataN && SpinEventDataN->IsFreeSpin;
    SlotMachineController::OnFreeSpinStart(data);
    if (!SpinEventDataN || retrigger) return nullptr;
    // Free spins that waited for the re-spins won with them open with the win of the spin that won them, or at 0
    // where the pacing says so.
    const bool afterReSpins = std::exchange(freeSpinsAfterReSpins_, false);
    // After a series, SpinResultWin belongs to the last re-spin, so the win kept from the
    // triggering spin is used instead. If the trigger won 200 and the last re-spin 50,
    // StartingTotal is given 200.
    SpinEventDataN->FreeSpinAmountSum =
        setup_.FreeSpins.StartingTotal(afterReSpins ? keptTriggerWin_ : SpinEventDataN->SpinResultWin, afterReSpins);
    return nullptr;
}

float HoldAndSpinMachine::FreeSpinHandOverDelay() const {
    return setup_.FreeSpins.HandOverDelay(LineEffectDelaySet, SpinEventDataN.get());
}

engine::Routine HoldAndSpinMachine::OnFreeSpinEndStartTipProcess() {
    co_await engine::WaitForSecondsRealtime(setup_.FreeSpins.EndDelay(SpinEventDataN.get()));
    ShowFreeSpinEnd();
}

bool HoldAndSpinMachine::ShowFreeSpinStart() {
    if (!SpinEventDataN) return false;
    const SpinEventData& spin = *SpinEventDataN;
    // The start tips stay just for free spins that continue and already have a type above 0.
    if (!spin.IsFreeSpinContinue || spin.FreeSpinType <= 0) HideStartTips();
    return SlotMachineController::ShowFreeSpinStart();
}

SlotMachineController::EventResult HoldAndSpinMachine::OnFreeSpinStartEndTip(EventArg data) {
    // The base's handler is not reached, so a stray closing cannot start free spins that were not
    // won.
    if (SpinEventDataN && !SpinEventDataN->IsFreeSpin) {
        AppUtilities::Debugger::Warn("{0}: a free-spin start closed with no free spins won; it is ignored",
                                     setup_.Machine);
        return nullptr;
    }
    HideStartTips();
    SlotMachineController::OnFreeSpinStartEndTip(data);
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Jackpot pools

void HoldAndSpinMachine::FixedUpdate() {
    SlotMachineController::FixedUpdate();
    // The pools advance by the fixed step and write their figures through ShowPool, the callback
    // set in the constructor.
    JackpotPools.FixedStep(engine::Time::fixedDeltaTime());
}

void HoldAndSpinMachine::ShowPool(std::size_t tier, double value) {
    const engine::Ref<engine::Text>* texts[] = {&JackPotMiniValue, &JackPotMinorValue, &JackPotMajorValue,
                                                &JackPotGrandValue};
    // A tier beyond the four texts, or a text that the scene lacks, is ignored.
    if (tier < std::size(texts) && *texts[tier]) (*texts[tier])->text = TierPoolTicker::Text(value);
}

void HoldAndSpinMachine::ApplyLock(const JackpotBetLock::Shown& shown) {
    if (!shown.Applies) return;
    ShowRect(JackPotMajorLockRect, shown.MajorLocked);
    ShowRect(JackPotGrandLockRect, shown.GrandLocked);
    // The listener hears of the locks just when they differ from the last ones reported, although
    // the pictures are set each time.
    if (locksShown_ != std::pair(shown.MajorLocked, shown.GrandLocked)) {
        locksShown_ = std::pair(shown.MajorLocked, shown.GrandLocked);
        engine::ScreenListener::Get().Shown(ShownLocks, shown.MajorLocked   ? "major and grand locked at this bet"
                                                        : shown.GrandLocked ? "grand locked at this bet"
                                                                            : "every pool plays at this bet");
    }
    if (shown.Tip != JackpotBetLock::TipText::None) {
        if (JackpotEnableTipTex) JackpotEnableTipTex->text = shown.Text;
        engine::ScreenListener::Get().Shown(JackpotTipMotion::ShownAt, JackpotTipMotion::Plain(shown.Text));
        // The tip has two places: one for a text about major and grand together, the other for the
        // remaining texts.
        const auto& placeholder = shown.Tip == JackpotBetLock::TipText::MajorAndGrand ? JackpotEnableTipPlaceHolder1
                                                                                      : JackpotEnableTipPlaceHolder2;
        if (JackpotEnableTip) JackpotTipMotion::Pop(*JackpotEnableTip, placeholder.get());
    }
    // The sweep also runs without a tip when its value is not 0, and along with a tip even when it
    // is 0.
    if (shown.Tip != JackpotBetLock::TipText::None || shown.Sweep != 0) {
        if (JackpotEnableTipEffectRect)
            JackpotTipMotion::Sweep(*JackpotEnableTipEffectRect, shown.Sweep, JackpotBetLock::SweepX);
    }
}
