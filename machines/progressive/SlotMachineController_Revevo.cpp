/*
 * Runs a four-pool machine whose free spins link reels, with shield wins counted by rules of their
 * own and a jackpot pop-up that waits for the reels. Placed reels feed a per-row count of gold
 * shields, which can slow the next reel. A jackpot's coin update starts a routine that waits for
 * the win presentation, stops the clock and opens the pop-up; the closed event then restarts the
 * clock and shows the coins. The jackpot state is shared by these handlers and cleared at the next
 * spin start, so the end of the free spins can still read the last reward.
 */
#include "machines/progressive/SlotMachineController_Revevo.h"

#include <string>
#include <utility>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/BottomOpEventData.h"
#include "app/payloads/FeatureGameEventData.h"
#include "app/payloads/JackpotBroadcastEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/player/UserModel.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_JackpotBonusEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/services/ServiceSlot.h"
#include "machines/kit/registry/ChildParts.h"
#include "machines/kit/jackpot/JackpotPickScene.h"
#include "machines/kit/reels/LinkedReels.h"
#include "net/ClientGameSlot.h"
#include "net/NetEvents.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/time/Time.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/progressive/Rules_Revevo.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/data/ReelsData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "slots/scene/GamePlayControllers.h"
#include "slots/scene/tips/TipJackpotGot.h"
#include "ui/UiEvents.h"

namespace {

using Rules = slotdef::Rules_Revevo;

// Does nothing for an object the scene does not have, so callers need no check of their own.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

SlotMachineController_Revevo::SlotMachineController_Revevo()
    : LinkedReelMachine(slotdef::Rules_Revevo::FreeSpinReels(), std::make_unique<OwnGrid>(*this)) {
    // No background effects and no re-spins.
    RemoveGameSteps({"BgEffect", "ReSpin"});
    JackpotPools.Ask = [this] {
        if (ClientGameSlot* server = Session().Server()) server->AskPools(slotdef::Rules_Revevo::JackpotPools);
    };
    // The ticker knows tiers only by index; ShowPool maps them to the texts. The lambdas capture
    // this, so they are valid only as long as the machine is.
    JackpotPools.Show = [this](std::size_t tier, double value) { ShowPool(tier, value); };
    JackpotPools.SinglePrecisionPools = true;
    JackpotPools.Broadcast = [this](const JackpotBroadcastEventData& broadcast) { KeepOwnBroadcast(broadcast); };
}

// ---------------------------------------------------------------------------------------------------------------
// Build and teardown

void SlotMachineController_Revevo::Intial() {
    SlotMachineController::Intial();
    using Self = SlotMachineController_Revevo;
    // The pool answer and the broadcasts are the ticker's.
    TakeEvents(JackpotPools.Handlers(slotdef::Rules_Revevo::JackpotPools.Event, "Revevo"));
    // The remaining handlers are members of this class, so they are given as member pointers
    // together with this, apart from the ticker's own set above.
    const std::pair<const char*, EventResult (Self::*)(EventArg)> handlers[] = {
        {TipJackpotGot::ClosedEvent, &Self::OnTipJackpotClosed},
        {NetEvents::Svr_JackpotBonusCollect, &Self::OnJackpotBonusCollect},
        {UiEvents::SpinEnd, &Self::OnSpinEnd},
    };
    TakeEvents(this, handlers);
}

void SlotMachineController_Revevo::SlotMachineIntial() {
    engine::Transform* root = transform();
    MiniValue = ChildParts::Part<engine::Text>(root, "MiniValue");
    MinorValue = ChildParts::Part<engine::Text>(root, "MinorValue");
    MajorValue = ChildParts::Part<engine::Text>(root, "MajorValue");
    GrandValue = ChildParts::Part<engine::Text>(root, "GrandValue");
    // A pop-up that is already set wins, then the machine object's own child, then the one of the
    // game-play scene. If none is found the reference stays empty and DelayShowJackpot closes the
    // jackpot by itself.
    if (!TipJackpotGot_N) TipJackpotGot_N = ChildParts::Part<TipJackpotGot>(root, "TipJackpotGot");
    if (!TipJackpotGot_N && Session().GamePlay() != nullptr)
        TipJackpotGot_N = Session().GamePlay()->TipJackpotGot_N;
    if (!FreeSpinFrameEffectContainer) {
        if (const engine::Transform* frame = root->Find(FrameObjectName))
            FreeSpinFrameEffectContainer = frame->gameObject();
    }
    Show(FreeSpinFrameEffectContainer, false);
    BgListTransforms = JackpotPickScene::Children(root, "JackpotBgList");
    // The bet multiples of the pools come from the room's options for "Revevo" and are in place
    // before the base step runs.
    JackpotPools.JackpotInfo = TierPoolTicker::FirstOptionMultiples(Session().Room().get(), "Revevo");
    SlotMachineController::SlotMachineIntial();
}

void SlotMachineController_Revevo::BgEffectIntial() {
    SlotMachineController::BgEffectIntial();
    // Hidden again after the base step; the frame is only shown once the free-spin start tip has
    // ended.
    Show(FreeSpinFrameEffectContainer, false);
    // On a screen taller than the reference the pool backgrounds move up with the reels' frame.
    JackpotPickScene::LiftForTallScreen(BgListTransforms);
}

void SlotMachineController_Revevo::FixedUpdate() {
    SlotMachineController::FixedUpdate();
    // Moves the pools by the fixed step's length, so the counting speed does not depend on the
    // frame rate.
    JackpotPools.FixedStep(engine::Time::fixedDeltaTime());
}

SlotMachineController::EventResult SlotMachineController_Revevo::OnBet(EventArg data) {
    SlotMachineController::OnBet(data);
    // The ticker gets BetIndex and Bet as the base handler leaves them, so the base has to run
    // first. Without bet data the pools keep their scale.
    if (BetEventDataN) JackpotPools.OnBetStep(BetEventDataN->BetIndex, Bet);
    return nullptr;
}

void SlotMachineController_Revevo::ShowPool(std::size_t tier, double value) {
    // The order is the tier index: 0 mini, 1 minor, 2 major, 3 grand. A higher index or a missing
    // text is skipped.
    const engine::Ref<engine::Text>* texts[] = {&MiniValue, &MinorValue, &MajorValue, &GrandValue};
    if (tier < std::size(texts) && *texts[tier]) (*texts[tier])->text = TierPoolTicker::Text(value);
}

// ---------------------------------------------------------------------------------------------------------------
// Spin, reply and reel stop

void SlotMachineController_Revevo::SpinStartIntial() {
    // The shield rows are collected over the reels of one spin, so they must be emptied before the
    // first reel of the next one is counted. Dropping the reward and jackpotDue_ makes
    // JackpotCoinsDue return 0 again.
    GoldShieldInOneRowIndex.clear();
    Symbol13InRow_Count = Symbol13InRow_CountMax = GoldShieldInOneRowCount = 0;
    JackpotBonusEventData_N.reset();
    jackpotDue_ = false;
    SlotMachineController::SpinStartIntial();
}

void SlotMachineController_Revevo::OwnGrid::DecodeSpinReply(const ProtoMessage::SpinResp& reply,
                                                            SpinResultDecoding::Decoded& decoded) {
    const auto rows = RowCounts();
    SpinResultDecoding::Decode(*CurSlotData, reply, rows, StripsInUse(), decoded, SpinResultDecoding::MatchesPaidSymbol,
                               SpinResultDecoding::Deal::ToRoom);
    // A way of the shields' class counts every reel that shows one of them, also after a reel that broke its run.
    const auto& result = decoded.Result;
    // Only records of the shields' class are corrected; the others keep what the decoder gave
    // them.
    for (auto& [at, record] : decoded.Records) {
        if (!record || !Rules::IsShieldClass(record->RewardSymbolId)) continue;
        const std::int32_t paidSymbol = record->RewardSymbolId;
        const auto way = SpinResultDecoding::WayRows(record->PayIndex, rows);
        // The way must name one row for each reel of the result, since it is indexed by reel
        // below. If it does not, the record keeps the decoder's count.
        if (!way || way->size() != result.size()) continue;
        // The way's stored row on each reel (from the bottom).
        const auto cellAt = [&](int reel, int row) -> const SymbolData* {
            const auto& column = result[static_cast<std::size_t>(reel)];
            return row >= 0 && row < static_cast<int>(column.size()) ? column[static_cast<std::size_t>(row)].get()
                                                                     : nullptr;
        };
        // Two tests are passed for a reel. The first looks only at the cell the way runs through
        // and accepts a shield or a match of the paid symbol; the second asks whether any cell of
        // the reel is a shield, wherever it lies.
        record->RewardSymbolCount = Rules::ClassCount(
            static_cast<int>(result.size()),
            [&](int reel) {
                const SymbolData* cell = cellAt(reel, (*way)[static_cast<std::size_t>(reel)]);
                return cell != nullptr &&
                       (Rules::IsShieldClass(cell->Id) || SpinResultDecoding::MatchesPaidSymbol(cell, paidSymbol));
            },
            [&](int reel) {
                for (const auto& cell : result[static_cast<std::size_t>(reel)])
                    if (cell && Rules::IsShieldClass(cell->Id)) return true;
                return false;
            });
        // The win cycle lights the topmost shield of each reel that shows one.
        if (!record->IndexList) continue;
        auto& cells = *record->IndexList;
        for (std::size_t reel = 0; reel < cells.size() && reel < result.size(); ++reel) {
            const auto& column = result[reel];
            // Runs from the top row down, as rows are stored from the bottom: with shields in rows
            // 0 and 2 of a three-row reel, row 2 is stored. The test before the decrement lets the
            // unsigned index end at 0 and skips an empty column. A reel without a shield keeps its
            // earlier index.
            for (std::size_t row = column.size(); row-- > 0;) {
                if (column[row] && Rules::IsShieldClass(column[row]->Id)) {
                    cells[reel] = static_cast<std::int32_t>(row);
                    break;
                }
            }
        }
    }
}

// The coins of a won jackpot that are not shown yet. It is 0 unless a jackpot is due and its coin
// update is complete, so jackpotDue_ must be set before this is asked.
std::int64_t SlotMachineController_Revevo::JackpotCoinsDue() const {
    const auto& reward = JackpotBonusEventData_N;
    if (!jackpotDue_ || !reward || !reward->Svr_ChipsUpdateEventData_N ||
        !reward->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N)
        return 0;
    return reward->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->changeChips;
}

bool SlotMachineController_Revevo::OwnGrid::GroupCellCounts(const SymbolData* cell, std::int32_t groupSymbolId) const {
    // A group of the shields' class visits every reel of its ways.
    return Rules::IsShieldClass(groupSymbolId) || ReelGrid::GroupCellCounts(cell, groupSymbolId);
}

std::int32_t SlotMachineController_Revevo::OwnGrid::GroupCellEffect(const SymbolData& cell, const LineRewardData& line,
                                                                    std::int32_t groupSymbolId) const {
    // ... and lights only the shields on them.
    if (Rules::IsShieldClass(groupSymbolId) && !Rules::IsShieldClass(cell.Id)) return 0;
    return ReelGrid::GroupCellEffect(cell, line, groupSymbolId);
}

void SlotMachineController_Revevo::CountShields(std::int32_t reelIndex) {
    // The reel index is checked before it is used to reach the column. The rules then decide, also
    // by whether the reels are linked, if this reel's shields count.
    if (!Grid().IsReel(reelIndex)) return;
    if (!Rules::CountsShields(reelIndex, ReelsLinked())) return;
    const auto& column = Grid().CurReelSymbolResultDataListDic[reelIndex];
    // Adds one entry per gold shield, holding only its row. Shields in row 1 of two reels give two
    // entries of 1, which is how the reels are added up.
    for (std::size_t row = 0; row < column.size(); ++row) {
        if (column[row] && column[row]->Id == GoldShield)
            GoldShieldInOneRowIndex.push_back(static_cast<std::int32_t>(row));
    }
    SpinStop_13InRow_MaxCount();
}

// Finds the largest number of gold shields in a single row so far. With the rows 0, 2, 1, 2
// collected, rows 0 and 1 count one each and row 2 counts two, so GoldShieldInOneRowCount becomes
// 2. That field is written only when a row beats the maximum; with no shields it keeps the 0 from
// the spin start.
void SlotMachineController_Revevo::SpinStop_13InRow_MaxCount() {
    Symbol13InRow_CountMax = 0;
    for (std::int32_t row = 0; row < Rules::Rows; ++row) {
        Symbol13InRow_Count = 0;
        for (const std::int32_t at : GoldShieldInOneRowIndex) Symbol13InRow_Count += at == row ? 1 : 0;
        if (Symbol13InRow_Count > Symbol13InRow_CountMax) {
            Symbol13InRow_CountMax = Symbol13InRow_Count;
            GoldShieldInOneRowCount = Symbol13InRow_CountMax;
        }
    }
}

void SlotMachineController_Revevo::ReelPlaced(std::int32_t reelIndex) { CountShields(reelIndex); }

void SlotMachineController_Revevo::OwnGrid::SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) {
    LinkedReelMachine::OwnGrid::SpinStop(reelIndex, IsToDone, intialAlpha);
    // Nothing is sped up when IsToDone is set, and while the reels are linked a follower starts no
    // effect of its own.
    if (IsToDone || (Machine().ReelsLinked() && Machine().Linked.IsFollower(reelIndex))) return;
    // Two gold shields or more in one row slow the next reel down, whatever the scatters did.
    if (Machine().GoldShieldInOneRowCount > 1) {
        // Written after the base call, so it replaces the delay the base may have set for this
        // stop.
        ReelStopDelay = ReelStopFastDelaySet;
        StartCoroutine(SpinFastEffect(reelIndex));
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Result presentation and the jackpot

void SlotMachineController_Revevo::ResultPresentationStep() {
    // A turn of the win cycle after the reels have stopped, with or without wins: the jackpot's pop-up may follow.
    if (SpinEventDataN && SpinEventDataN->IsGotJackpotResult) isShowShieldEffect = true;
    SlotMachineController::ResultPresentationStep();
}

void SlotMachineController_Revevo::KeepOwnBroadcast(const JackpotBroadcastEventData& broadcast) {
    // The player's own names the pop-up's tier and amount.
    const auto user = Session().Player();
    // The player's id is text and the broadcast's a number, so the number is turned into text to
    // compare. A copy is kept because the argument is only a reference; without a player or an id
    // nothing is kept.
    if (user && user->UserID && *user->UserID == std::to_string(broadcast.UserID))
        JackpotBroadcast_N = std::make_shared<JackpotBroadcastEventData>(broadcast);
}

SlotMachineController::EventResult SlotMachineController_Revevo::OnJackpotBonusCollect(EventArg data) {
    // A payload of another type gives null here. The rest still runs, and the pop-up then relies
    // on the broadcast or shows an amount of 0.
    JackpotBonusEventData_N = std::dynamic_pointer_cast<Svr_JackpotBonusEventData>(data);
    // Has to precede JackpotCoinsDue two steps below, which returns 0 while no jackpot is due.
    jackpotDue_ = true;
    if (SpinEventDataN) SpinEventDataN->IsGotJackpotResult = true;
    Recorded.CoinsShownLater = JackpotCoinsDue();
    // Lowered so that the pop-up waits for a presentation turn that comes after this update;
    // ResultPresentationStep raises it again.
    isShowShieldEffect = false;
    // The raised counter gives this routine its number and outdates one that is still waiting.
    StartCoroutine(DelayShowJackpot(++jackpotShowing_));
    return nullptr;
}

// Waits in real time, so the delays hold whatever the time scale is. After the lead time it polls
// isShowShieldEffect until the reels have stopped and the win presentation has had a turn, then
// waits once more before showing.
engine::Routine SlotMachineController_Revevo::DelayShowJackpot(std::uint64_t showing) {
    co_await engine::WaitForSecondsRealtime(JackpotLeadSeconds);
    while (!isShowShieldEffect) co_await engine::WaitForSecondsRealtime(JackpotPollSeconds);
    co_await engine::WaitForSecondsRealtime(JackpotShowSeconds);
    // If a second update arrives while showing 1 waits, the counter is 2 and routine 1 ends here,
    // leaving the pop-up to routine 2. The check stands before the clock is stopped, so an
    // outdated routine changes nothing.
    if (showing != jackpotShowing_) co_return;
    // From here on the game clock stands still until OnTipJackpotClosed sets it back to 1, so each
    // way out below must lead to the closed event.
    engine::Time::SetTimeScale(0.0f);
    // The tier and amount of the player's own broadcast; without one, those of the reward's coin change.
    std::int32_t type = 3;
    std::int64_t amount = 0;
    if (JackpotBroadcast_N) {
        type = JackpotBroadcast_N->Type;
        amount = JackpotBroadcast_N->Jackpot;
    } else if (JackpotBonusEventData_N && JackpotBonusEventData_N->Svr_ChipsUpdateEventData_N &&
               JackpotBonusEventData_N->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N) {
        AppUtilities::Debugger::Warn("Revevo: a jackpot without its broadcast shows its coin change");
        amount = JackpotBonusEventData_N->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->changeChips;
    }
    if (!TipJackpotGot_N) {
        AppUtilities::Debugger::Warn("Revevo: no jackpot-won pop-up; the jackpot of {0} closes at once", amount);
        // Without a pop-up nobody would close it, so the event is sent from here; its handler
        // restarts the clock, shows the coins and frees the bottom bar.
        Dispatcher::Dispatch(TipJackpotGot::ClosedEvent, std::make_shared<FeatureGameEventData>());
        co_return;
    }
    TipJackpotGot& tip = *TipJackpotGot_N;
    // Type and amount are set before the object is activated and OnShow runs, so the pop-up has
    // its values when it opens.
    tip.Type = type;
    tip.Value = amount;
    engine::Transform* t = tip.transform();
    if (FrontContainer) t->SetParent(FrontContainer->transform(), true);
    // Scale and position are relative to the parent, so they are set after the move to
    // FrontContainer.
    t->SetLocalScale(engine::Vector3::one());
    t->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
    tip.gameObject()->SetActive(true);
    tip.OnShow();
}

// Undoes what the jackpot held back: the clock, the coins marked as shown later and the result
// flag. The reward itself stays until the next spin start, because OnFreeSpinEndEndTip still reads
// its coin change.
SlotMachineController::EventResult SlotMachineController_Revevo::OnTipJackpotClosed(EventArg) {
    engine::Time::SetTimeScale(1.0f);
    jackpotDue_ = false;
    Recorded.CoinsShownLater = 0;
    if (SpinEventDataN) SpinEventDataN->IsGotJackpotResult = false;
    if (JackpotBonusEventData_N) Session().ShowCoins(JackpotBonusEventData_N->Svr_ChipsUpdateEventData_N);
    // During free spins the bottom bar is left as it is; only a jackpot outside them enables it
    // again.
    if (!SpinEventDataN || !SpinEventDataN->IsFreeSpin) {
        auto enable = std::make_shared<BottomOpEventData>();
        enable->IsEnable = true;
        Dispatcher::Dispatch(UiEvents::BottomOpEnable, enable);
    }
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_Revevo::OnSpinEnd(EventArg) {
    // While a jackpot is waiting, the bar is disabled so that no new spin is started from it
    // before the pop-up. OnTipJackpotClosed clears the flag and is the counterpart.
    if (SpinEventDataN && SpinEventDataN->IsGotJackpotResult) {
        auto disable = std::make_shared<BottomOpEventData>();
        disable->IsEnable = false;
        Dispatcher::Dispatch(UiEvents::BottomOpEnable, disable);
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Free spins

SlotMachineController::EventResult SlotMachineController_Revevo::OnFreeSpinStart(EventArg data) {
    // Only the start of a new series takes the delayed path; a spin that is already free, or
    // missing spin data, goes to the base. The new series does not call the base handler, so
    // FreeSpinsBegin and the tip event are issued here.
    if (!SpinEventDataN || SpinEventDataN->IsFreeSpin) return SlotMachineController::OnFreeSpinStart(std::move(data));
    FreeSpinsBegin();
    StartCoroutine(DelayShowTips());
    return nullptr;
}

engine::Routine SlotMachineController_Revevo::DelayShowTips() {
    co_await engine::WaitForSecondsRealtime(FreeSpinTipSeconds);
    // SpinEventDataN is read after the wait, so the tip gets the data current at that moment.
    Dispatcher::Dispatch(SlotEvents::SpinFreeStartStartTip, SpinEventDataN);
}

SlotMachineController::EventResult SlotMachineController_Revevo::OnFreeSpinStartEndTip(EventArg data) {
    // The linked reels are aligned before the base handler runs, and the frame is already visible
    // by then.
    OnFreeSpinStartEndTip_Pre();
    Show(FreeSpinFrameEffectContainer, true);
    SlotMachineController::OnFreeSpinStartEndTip(std::move(data));
    engine::ScreenListener::Get().Shown(ShownLinkedReels, "reels 2, 3 and 4 run as one");
    return nullptr;
}

void SlotMachineController_Revevo::OnFreeSpinStartEndTip_Pre() {
    // Alignment works on the linked reel set, so it is skipped while the grid has a different
    // number of reels.
    if (Grid().CurReelDataCount != Linked.Reels()) return;
    LinkedReelSteps::Align(*this, Linked, AboveWindowRows);
}

void SlotMachineController_Revevo::OnFreeSpinEndEndTip_Pre() {
    // Reels 1 and 3 get one symbol of their own strip on every cell above the window.
    FollowersOwnSymbols(AboveWindowRows);
}

SlotMachineController::EventResult SlotMachineController_Revevo::OnFreeSpinEndEndTip(EventArg data) {
    // The followers get symbols of their own strips before the base handler takes over the end of
    // the series.
    OnFreeSpinEndEndTip_Pre();
    Show(FreeSpinFrameEffectContainer, false);
    // A jackpot won in the last free spin is part of the coin update the end shows.
    const auto& stored = Session().StoredSpin();
    const auto& reward = JackpotBonusEventData_N;
    // Both coin updates must be complete, the stored spin's and the jackpot's. With a jackpot
    // change of 5000 the stored update is shown with 5000 added; a change of 0 or less adds
    // nothing.
    if (stored && stored->Svr_ChipsUpdateEventData_N && stored->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N &&
        reward && reward->Svr_ChipsUpdateEventData_N && reward->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N) {
        const std::int64_t change = reward->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->changeChips;
        if (change > 0) Session().ShowCoins(stored->Svr_ChipsUpdateEventData_N, {.Now = false, .Added = change});
    }
    LinkedReelMachine::OnFreeSpinEndEndTip(std::move(data));
    engine::ScreenListener::Get().Shown(ShownLinkedReels, "the five reels run alone");
    return nullptr;
}
