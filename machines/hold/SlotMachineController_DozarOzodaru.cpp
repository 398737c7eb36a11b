/*
 * Runs a hold-and-spin machine whose free spins merge several reels into one giant reel, while the
 * covered reels keep standing, hidden cells. OwnGrid wraps the base feed, removal, spin and stop
 * steps, calling ReelPlace before them so that the reference position and HeightMul fit the reel
 * at hand. When the giant stops, its rows are copied into the covered reels' results. Awards flow
 * from ApplySpinFeatures, which adds them up across re-spins, to the free-spin start, and the tip
 * handlers switch the layout on and off. Resume decides where a rejoined room goes on.
 */
#include "machines/hold/SlotMachineController_DozarOzodaru.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/replay/ReplayChips.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/hold/Rules_DozarOzodaru.h"
#include "slotdef/hold/Rules_Zoredi.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/data/ReelsData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/data/SymbolsData.h"
#include "slots/engine/symbols/SymbolController.h"

namespace {

using Self = SlotMachineController_DozarOzodaru;

// Sets one uniform scale on the three axes; positions stay as they are, so a caller that changes
// the layout must move the cell as well.
void Scale(SymbolController& cell, float scale) {
    cell.transform()->SetLocalScale(engine::Vector3(scale, scale, scale));
}

}  // namespace

// Chip 28 is both a jackpot chip and the locked one. SecondWeight goes with
// ChipDrawBySecondWeights, which OwnGrid raises around the giant reel's draws.
HoldChipTable::Layout SlotMachineController_DozarOzodaru::ChipBand() {
    HoldChipTable::Layout layout;
    layout.FirstChip = 16;
    layout.LastChip = 33;
    layout.JackpotChips = {26, 27, 28};
    layout.LockedChip = 28;
    layout.SecondWeight = true;
    return layout;
}

// Picks the re-entry point from three counters, each read as above zero or not. With nothing left
// to play, for example 0 left, 8 done and 0 re-spins, both branches are passed over and the
// default plan is returned.
SlotMachineController_DozarOzodaru::Resumed SlotMachineController_DozarOzodaru::Resume(std::int32_t freeLeft,
                                                                                       std::int32_t freeDone,
                                                                                       std::int32_t reSpinsLeft) {
    Resumed resumed;
    const bool F = freeLeft > 0, A = freeDone > 0, S = reSpinsLeft > 0;
    // Free spins take precedence unless re-spins are running and no free spin has been played yet.
    // 5 left, 0 done, 0 re-spins enters here, and so does 0 left, 8 done, 2 re-spins: the re-spins
    // then belong to the last free spin.
    if ((F && !S) || (F && A) || (A && S)) {
        resumed.FreeSpinContinue = true;
        // Free spins still left continue from the start-start tip. With none left but re-spins
        // open, the start-end tip is used, and ReSpins is set in the same plan.
        resumed.Plan = {.FreeSpins = true,
                        .ReSpins = S,
                        .Continue = F ? SlotEvents::SpinFreeStartStartTip : SlotEvents::SpinFreeStartEndTip};
    } else if (S) {
        // Re-spins come first here. 5 left, 0 done, 3 re-spins sets FreeSpinStartWhenReSpinOver,
        // which OnReSpinEndEndTip later turns into the free-spin start; 0 left, 0 done, 3 re-spins
        // leaves it false.
        resumed.Plan = {.ReSpins = true, .Continue = SlotEvents::SpinReStartStartTip};
        resumed.FreeSpinStartWhenReSpinOver = !A && F;
    }
    // A plan left at its defaults names no event of this machine's choosing.
    return resumed;
}

// The grid is built from a reference to this object while the base is still being constructed, so
// its constructor may keep the reference but must not use this class's members. The same goes for
// the lambdas, which capture this and are meant to run later.
SlotMachineController_DozarOzodaru::SlotMachineController_DozarOzodaru()
    : HoldAndSpinMachine(
          {.Machine = "DozarOzodaru",
           .Chips = ChipBand(),
           .GiftChip = 12,
           .JackpotsInSpinWin = true,
           .PoolsEvent = slotdef::Rules_DozarOzodaru::JackpotPools.Event,
           .AskPools =
               [this] {
                   if (ClientGameSlot* server = Session().Server())
                       server->AskPools(slotdef::Rules_Zoredi::JackpotPools);
               },
           .CollectsFullGridAtOnce = true,
           .CollectEffect = "EffectChip",
           .CollectEffectAnimation = "animation3",
           // Zoredi's hand-over: 0.9 of the line delay inside free spins as well.
           .FreeSpins = {.HandOver = 0.9f, .HandOverInFreeSpins = 0.9f, .StartTotal = FreeSpinPacing::Total::Zero}},
          std::make_unique<OwnGrid>(*this)) {
    // Cell scale is asked per reel at the time of use, so the answer follows the layout shown at
    // that moment.
    Steps.CellScale = [this](std::int32_t reelIndex) { return GiantCellScale(reelIndex); };
    // Besides returning the plan, this stores two flags: isFreeSpinContinue, and
    // isFreeSpinStartWhenReSpinOver, which OnReSpinEndEndTip consumes.
    ResumeTable = [this](const ProtoMessage::JoinRoomResp& room) {
        const Resumed resumed =
            Resume(room.left_free_spin_number, room.already_free_spin_number, room.respin_left_count);
        isFreeSpinContinue = resumed.FreeSpinContinue;
        isFreeSpinStartWhenReSpinOver = resumed.FreeSpinStartWhenReSpinOver;
        return resumed.Plan;
    };
}

// The hold lists are changed after the base Awake, so that entries the base makes there are
// already in place.
void SlotMachineController_DozarOzodaru::Awake() {
    HoldAndSpinMachine::Awake();
    // The hold reads isWaitingFreeSpin whenever it is asked. ApplySpinFeatures raises the flag
    // when a chain of replies ends with awards pending; OnFreeSpinStart and SlotMachineIntial
    // lower it.
    FreeSpinHolds.Add(WaitingFreeSpinHold, [this] { return isWaitingFreeSpin; });
    // The big win does not wait for the free-spin trigger's presentation.
    BigWinHolds.Remove("FreeSpinTrigger");
}

void SlotMachineController_DozarOzodaru::SlotMachineIntial() {
    // The frame effect is optional: without the child object the container is not assigned here,
    // and the tip handlers test it before use. It starts hidden and is shown from the free spins'
    // start tip to their end tip.
    if (engine::Transform* effect = transform()->Find("FreeSpinFrameEffect")) {
        FreeSpinFrameEffectContainer = effect->gameObject()->GetComponent<engine::RectTransform>();
        effect->gameObject()->SetActive(false);
    }
    // The carried count and the flags are reset ahead of the base build; resetting them afterwards
    // would wipe what ResumeTable stores if it runs during the build.
    lastFreeSpinCount = 0;
    isWaitingFreeSpin = isFreeSpinContinue = isFreeSpinStartWhenReSpinOver = false;
    HoldAndSpinMachine::SlotMachineIntial();
    // Resumed free spins open on the giant layout, fed so by the build.
    if (GiantShown()) ShowCovered(false);
}

// ---------------------------------------------------------------------------------------------------------------
// The giant reel

bool SlotMachineController_DozarOzodaru::GiantShown() const {
    // The giant needs both a free-spin record and a definition long enough to hold the last
    // covered reel. Without spin data the answer is false, so callers may ask before the first
    // spin.
    return SpinEventDataN && SpinEventDataN->IsFreeSpin && Grid().CurReelDataCount > LastCoveredReel;
}

float SlotMachineController_DozarOzodaru::GiantCellScale(std::int32_t reelIndex) const {
    return IsGiantReel(reelIndex) ? GiantScaleSet : CellScaleSet;
}

// Sets the shared placement state for one reel: its entry in CurSlotReelPosList, CurSlotReelPos
// and HeightMul. The giant's reference is the origin, not the reel's own X and Y. The state
// belongs to the reel placed last, so a step for another reel must call this first; an invalid
// index leaves the earlier values standing.
void SlotMachineController_DozarOzodaru::ReelPlace(std::int32_t reelIndex) {
    if (!Grid().IsReel(reelIndex)) return;
    const auto& reel = Grid().CurReelDataList[static_cast<std::size_t>(reelIndex)];
    const bool giant = IsGiantReel(reelIndex);
    Grid().CurSlotReelPosList[reelIndex] =
        giant || !reel ? engine::Vector2(0.0f, 0.0f) : engine::Vector2(reel->X, reel->Y);
    CurSlotReelPos = Grid().CurSlotReelPosList[reelIndex].y;
    HeightMul = giant ? GiantHeightMul : 1;
}

// Finds a cell by where it stands, not by its list index, since the list can also hold cells
// outside the window. Row 0 lies at the reel's Y. With height 100 and Y -100, row 1 is at 0 and
// matches a cell strictly between -50 and 50. Returns null when the reel, its list or such a cell
// is absent.
SymbolController* SlotMachineController_DozarOzodaru::CoveredCellAt(std::int32_t reelIndex, std::int32_t row) const {
    if (!Grid().IsReel(reelIndex)) return nullptr;
    const auto& reel = Grid().CurReelDataList[static_cast<std::size_t>(reelIndex)];
    const auto cells = Grid().CurReelSymbolListDic.find(reelIndex);
    if (!reel || cells == Grid().CurReelSymbolListDic.end()) return nullptr;
    const float h = Grid().SymbolHeight();
    const float y = reel->Y + h * static_cast<float>(row);
    for (const auto& cell : cells->second) {
        if (cell != nullptr && std::abs(cell->transform()->localPosition().y - y) < h * 0.5f) return cell.get();
    }
    return nullptr;
}

// Toggles the cells in the covered reels' feed lists, including those outside the window. The
// objects stay in their lists and keep their positions, which CoveredCellAt relies on.
void SlotMachineController_DozarOzodaru::ShowCovered(bool shown) {
    for (std::int32_t reel = FirstCoveredReel; reel <= LastCoveredReel && Grid().IsReel(reel); ++reel) {
        for (const auto& cell : Grid().CurReelSymbolListDic[reel]) {
            if (cell != nullptr) cell->gameObject()->SetActive(shown);
        }
    }
}

void SlotMachineController_DozarOzodaru::OwnGrid::SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha,
                                                            bool isSlotMachineIntial) {
    if (!IsReel(reelIndex)) return;
    // The covered reels stand still; only the build feeds them, with ordinary cells.
    if (Machine().IsCoveredReel(reelIndex) && !isSlotMachineIntial) return;
    // Must precede the base call and the height below, because both the reference position and
    // HeightMul come from it.
    Machine().ReelPlace(reelIndex);
    const bool giant = Machine().IsGiantReel(reelIndex);
    CellList& cells = CurReelSymbolListDic[reelIndex];
    // Cells from this index on are the ones the base call adds; earlier ones keep their scale and
    // place.
    const std::size_t before = cells.size();
    // The flag is raised just for the giant's draw and lowered right after the call, so that later
    // draws for ordinary reels do not use the second weights.
    Machine().ChipDrawBySecondWeights = giant;
    HoldAndSpinMachine::OwnGrid::SymbolAdd(reelIndex, force, intialAlpha, isSlotMachineIntial);
    Machine().ChipDrawBySecondWeights = false;
    const float h = SymbolHeight() * static_cast<float>(Machine().HeightMul);
    for (std::size_t i = before; i < cells.size(); ++i) {
        if (cells[i] == nullptr) continue;
        Scale(*cells[i], Machine().CellScale(reelIndex));
        if (!giant) continue;
        // The giant's new cells are restacked upwards from the cell before them. With a cell
        // height of 100 and a multiplier of 3, a cell above one at 300 goes to 600; the first cell
        // of an empty reel goes to 0, the giant's resting place.
        const float y = i == 0 || cells[i - 1] == nullptr ? 0.0f : cells[i - 1]->transform()->localPosition().y + h;
        cells[i]->transform()->SetLocalPosition(engine::Vector3(0.0f, y, 0.0f));
    }
}

void SlotMachineController_DozarOzodaru::OwnGrid::SymbolRemove(std::int32_t reelIndex) {
    if (!IsReel(reelIndex) || Machine().IsCoveredReel(reelIndex)) return;
    Machine().ReelPlace(reelIndex);
    if (!Machine().IsGiantReel(reelIndex)) {
        HoldAndSpinMachine::OwnGrid::SymbolRemove(reelIndex);
        return;
    }
    // The giant's cells leave below two of its own heights under its reference: the base's bound of two cell
    // heights, taken from a reference that much lower.
    const float h = SymbolHeight();
    // With height 100 and a multiplier of 3, the reference drops from 0 to -400; the base's bound
    // two cell heights lower is then -600, which is two giant heights. ReelPlace puts the
    // reference back after the removal, or the next step would measure from the lowered one.
    CurSlotReelPosList[reelIndex].y = Machine().CurSlotReelPos - 2.0f * h * static_cast<float>(GiantHeightMul - 1);
    HoldAndSpinMachine::OwnGrid::SymbolRemove(reelIndex);
    Machine().ReelPlace(reelIndex);
}

// Covered reels do not turn, so their landing can't be reported by themselves. Once the base step
// marks the giant as complete, the two indices jump to the last covered reel, and the stop order
// goes on with the reel after it.
void SlotMachineController_DozarOzodaru::OwnGrid::Spin(std::int32_t reelIndex) {
    if (!IsReel(reelIndex) || Machine().IsCoveredReel(reelIndex)) return;
    Machine().ReelPlace(reelIndex);
    HoldAndSpinMachine::OwnGrid::Spin(reelIndex);
    if (!Machine().IsGiantReel(reelIndex)) return;
    // The giant's landing and its stop stand for the reels it covers.
    if (CurReelStopEffectCompleteIndex == GiantReel) CurReelStopEffectCompleteIndex = LastCoveredReel;
    if (CurReelStopCompleteIndex == GiantReel) CurReelStopCompleteIndex = LastCoveredReel;
}

// Carries the same jump over to the stop-data index, after the base update has advanced it. The
// state is tested after that update, since it may have ended the spin.
void SlotMachineController_DozarOzodaru::SpinStopUpdate() {
    HoldAndSpinMachine::SpinStopUpdate();
    if (!GiantShown() || !SpinEventDataN || !SpinEventDataN->IsSpinning) return;
    if (Grid().CurReelStopDataCompleteIndex == GiantReel) {
        Grid().CurReelStopDataCompleteIndex = LastCoveredReel;
        // The maximum keeps the stop index from moving backwards if it is already past the covered
        // reels.
        Grid().CurReelStopIndex = std::max(Grid().CurReelStopIndex, LastCoveredReel);
    }
    // Once the last reel's landing is complete the delay goes back to zero, so the shortened or
    // kept delay of this spin does not carry over.
    if (Grid().CurReelStopEffectCompleteIndex >= Grid().CurReelDataCount - 1) Grid().ReelStopDelay = 0.0f;
}

void SlotMachineController_DozarOzodaru::OwnGrid::SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) {
    if (!Machine().GiantShown()) {
        HoldAndSpinMachine::OwnGrid::SpinStop(reelIndex, IsToDone, intialAlpha);
        return;
    }
    if (!IsReel(reelIndex) || Machine().IsCoveredReel(reelIndex)) return;
    Machine().ReelPlace(reelIndex);
    // Outside the giant layout the base stop runs unchanged. Here its changes to ReelStopDelay are
    // undone by restoring the value saved before the call.
    const bool giant = Machine().IsGiantReel(reelIndex);
    // No scatter chain and no anticipation in free spins: the stop keeps its delay, but for the giant's.
    const float delay = ReelStopDelay;
    Machine().ChipDrawBySecondWeights = giant;
    HoldAndSpinMachine::OwnGrid::SpinStop(reelIndex, IsToDone, intialAlpha);
    Machine().ChipDrawBySecondWeights = false;
    ReelStopDelay = delay;
    if (!giant) return;
    // Has to follow the base stop, which fills the giant's result list that is copied from.
    Machine().CopyGiantRows();
    // A stop that is not forced to its end, with at least one counted scatter, replaces the delay
    // by a share of the fast one.
    if (!IsToDone && RewardScaterDataCount > 0) ReelStopDelay = ReelStopFastDelaySet * GiantScatterStopShare;
}

// Gives the covered reels results of their own, so that code reading results reel by reel finds
// symbols there. Row r takes the giant's row r, or its first cell where that row is absent. The
// cells are set up but stay hidden, as the giant is drawn over them. An empty giant result leaves
// the covered results untouched.
void SlotMachineController_DozarOzodaru::CopyGiantRows() {
    CellList& giant = Grid().CurReelSymbolResultListDic[GiantReel];
    if (giant.empty() || giant.front() == nullptr) return;
    const engine::Ref<SymbolController> shown = giant.front();
    for (std::int32_t reel = FirstCoveredReel; reel <= LastCoveredReel && Grid().IsReel(reel); ++reel) {
        CellList& result = Grid().CurReelSymbolResultListDic[reel];
        result.clear();
        for (std::int32_t row = 0; row < Grid().RowCount(reel); ++row) {
            SymbolController* cell = CoveredCellAt(reel, row);
            const SymbolController* from =
                static_cast<std::size_t>(row) < giant.size() && giant[static_cast<std::size_t>(row)] != nullptr
                    ? giant[static_cast<std::size_t>(row)].get()
                    : shown.get();
            if (cell == nullptr) {
                AppUtilities::Debugger::Warn("DozarOzodaru: reel {0} has no cell at row {1} for the giant", reel, row);
                // Stops at the first gap rather than skipping it: a later cell pushed after a gap
                // would sit at the wrong row index.
                break;
            }
            cell->SymbolSpriteNameSet.clear();
            cell->Intial(from->CurSymbolData, from->CurSymbolStickyData, SpinEventDataN, false, reel, false, nullptr,
                         -1);
            cell->SetSymbolIconAlpha(1.0f);
            Label(*cell);
            cell->gameObject()->SetActive(false);
            result.push_back(cell);
        }
    }
    // A win through any row of the giant reel lights the giant.
    std::fill(giant.begin(), giant.end(), shown);
}

// ---------------------------------------------------------------------------------------------------------------
// The spin's features

void SlotMachineController_DozarOzodaru::SpinStartIntial() {
    // The five award fields are copied before the base call, which may overwrite them, and written
    // back just for a re-spin. IsReSpin is read up front for the same reason.
    SpinEventData& spin = *SpinEventDataN;
    // A free-spin award that came with re-spins waits through them.
    const bool keep = spin.IsReSpin;
    const bool data = spin.IsFreeSpinData, effect = spin.IsFreeSpinEffect, complete = spin.IsFreeSpinEffectComplete;
    const std::int32_t type = spin.InFreeSpinType, add = spin.FreeSpinCountAdd;
    HoldAndSpinMachine::SpinStartIntial();
    if (!keep) return;
    spin.IsFreeSpinData = data;
    spin.IsFreeSpinEffect = effect;
    spin.IsFreeSpinEffectComplete = complete;
    spin.InFreeSpinType = type;
    spin.FreeSpinCountAdd = add;
}

// Replies awarding 5 free spins with 3 re-spins, then 3 with 2, then none with none give 5, 8 and
// 8. The last one, with nothing new, raises isWaitingFreeSpin and clears the carry. An award
// without such a closing reply keeps its carry until OnFreeSpinStart clears it.
void SlotMachineController_DozarOzodaru::ApplySpinFeatures(const ProtoMessage::SpinResp& reply) {
    HoldAndSpinMachine::ApplySpinFeatures(reply);
    SpinEventData& spin = *SpinEventDataN;
    // Awards of consecutive replies add up until they are presented.
    spin.FreeSpinCountAdd = lastFreeSpinCount + std::max(0, reply.free_spin_num);
    lastFreeSpinCount = spin.FreeSpinCountAdd;
    if (spin.FreeSpinCountAdd > 0) spin.IsFreeSpinData = true;
    if (reply.free_spin_num <= 0 && reply.re_spin_num <= 0) {
        if (spin.FreeSpinCountAdd > 0) isWaitingFreeSpin = true;
        lastFreeSpinCount = 0;
    }
    // Runs before the override below, because it assigns both line-effect flags itself and would
    // undo it.
    ScatterCollapse();
    // A reply that awards free spins outside the re-spins always presents its trigger, whatever the pay rows:
    // it is what starts the free spins.
    if (reply.free_spin_num > 0 && !spin.IsReSpinStart) IsLineEffectFreeSpinNeed = IsLineEffectFreeSpin = true;
}

SlotMachineController::EventResult SlotMachineController_DozarOzodaru::OnSvr_SpinResult(EventArg data) {
    const auto result = HoldAndSpinMachine::OnSvr_SpinResult(data);
    // Tested after the base handler, so that awards taken from this reply are counted. A spin with
    // free spins pending does not show the small big win.
    if (SpinEventDataN && SpinEventDataN->IsFreeSpinData) SpinEventDataN->IsBigWinSmall = false;
    return result;
}

// Decides whether the scatter win gets its line effect, by looking for a pay row with exactly the
// landed count. Re-spins get none; the base game needs at least three scatters, while free spins
// accept whichever count has a row. A missing symbol or pay table counts as no row.
void SlotMachineController_DozarOzodaru::ScatterCollapse() {
    SpinEventData& spin = *SpinEventDataN;
    const auto hasRow = [this](std::int32_t count) {
        if (!Grid().ScaterSymbolData || !Grid().ScaterSymbolData->SymbolRewardData) return false;
        const auto& rows = *Grid().ScaterSymbolData->SymbolRewardData;
        return std::any_of(rows.begin(), rows.end(), [count](const auto& row) { return row && row->Count == count; });
    };
    bool wanted = false;
    if (!spin.IsReSpinStart) {
        const std::int32_t count = Grid().RewardScaterDataCount;
        if (spin.IsFreeSpin) {
            wanted = hasRow(count);
            // The win shows as the pay of one scatter.
            if (wanted && count >= 2) Grid().RewardScaterDataCount = 1;
        } else {
            wanted = count >= 3 && hasRow(count);
        }
    }
    IsLineEffectFreeSpinNeed = IsLineEffectFreeSpin = wanted;
}

void SlotMachineController_DozarOzodaru::ResultLineReSpinEffect() {
    HoldAndSpinMachine::ResultLineReSpinEffect();
    if (!IsLineEffectFreeSpin) return;
    // Cleared before the effect starts, so a further call does not play it again.
    IsLineEffectFreeSpin = false;
    ResultLineFreeSpinEffect();
}

// ---------------------------------------------------------------------------------------------------------------
// Free spins

SlotMachineController::EventResult SlotMachineController_DozarOzodaru::OnFreeSpinStart(EventArg data) {
    // The award is now being presented, so the hold is released and the carry emptied; a carry
    // left over would be added to the next award. The call names SlotMachineController directly
    // and so bypasses HoldAndSpinMachine, as do the free-spin handlers below.
    isWaitingFreeSpin = false;
    lastFreeSpinCount = 0;
    return SlotMachineController::OnFreeSpinStart(data);
}

SlotMachineController::EventResult SlotMachineController_DozarOzodaru::OnFreeSpinStartStartTip(EventArg data) {
    return SlotMachineController::OnFreeSpinStartStartTip(data);
}

bool SlotMachineController_DozarOzodaru::ShowFreeSpinStart() { return SlotMachineController::ShowFreeSpinStart(); }

void SlotMachineController_DozarOzodaru::TakeFreeSpinType(SpinEventData& spin) {
    SlotMachineController::TakeFreeSpinType(spin);
}

SlotMachineController::EventResult SlotMachineController_DozarOzodaru::OnFreeSpinStartEndTip(EventArg data) {
    // The giant layout is set up before the base handler goes on, so that whatever it starts finds
    // the cells in place.
    OnFreeSpinStartEndTip_Pre();
    if (FreeSpinFrameEffectContainer) FreeSpinFrameEffectContainer->gameObject()->SetActive(true);
    return SlotMachineController::OnFreeSpinStartEndTip(data);
}

void SlotMachineController_DozarOzodaru::OnFreeSpinStartEndTip_Pre() {
    // Depends on the spin record already being marked as free spins; otherwise the ordinary layout
    // stays.
    if (!GiantShown()) return;
    ReelPlace(GiantReel);
    // Resumed free spins were fed on the giant layout by the build.
    if (!SpinEventDataN->IsFreeSpinContinue) {
        // Respaces the cells already fed: with height 100 and a multiplier of 3, cells 0, 1 and 2
        // go to 0, 300 and 600. The first cell thus rests at the origin, where
        // OnFreeSpinEndEndTip_Pre looks for it.
        const float h = Grid().SymbolHeight() * static_cast<float>(GiantHeightMul);
        const CellList& cells = Grid().CurReelSymbolListDic[GiantReel];
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (cells[i] == nullptr) continue;
            Scale(*cells[i], GiantScaleSet);
            cells[i]->transform()->SetLocalPosition(engine::Vector3(0.0f, h * static_cast<float>(i), 0.0f));
        }
    }
    ShowCovered(false);
    engine::ScreenListener::Get().Shown(ShownGiant, "reels 2 to 4 turn as one");
}

SlotMachineController::EventResult SlotMachineController_DozarOzodaru::OnFreeSpinEndEndTip(EventArg data) {
    OnFreeSpinEndEndTip_Pre();
    if (FreeSpinFrameEffectContainer) FreeSpinFrameEffectContainer->gameObject()->SetActive(false);
    const auto result = SlotMachineController::OnFreeSpinEndEndTip(data);
    // Placed again after the base handler, so that the reference and HeightMul follow the layout
    // that holds from then on.
    ReelPlace(GiantReel);
    return result;
}

// Turns the giant layout back into separate reels without changing the picture's symbol: the
// giant's symbol is written into the covered cells before they are shown again.
void SlotMachineController_DozarOzodaru::OnFreeSpinEndEndTip_Pre() {
    if (!Grid().IsReel(LastCoveredReel) || !Grid().CurReelDataList[GiantReel]) return;
    const CellList& cells = Grid().CurReelSymbolListDic[GiantReel];
    // The giant is the cell resting at the reference.
    std::size_t at = cells.size();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i] == nullptr) continue;
        const engine::Vector3 p = cells[i]->transform()->localPosition();
        // Squared distance below 1e-10 means within 0.00001 of the origin, so a giant that is
        // still moving or offset does not count as resting.
        if (p.x * p.x + p.y * p.y + p.z * p.z < 1e-10f) {
            at = i;
            break;
        }
    }
    const bool found = at < cells.size();
    if (!found) AppUtilities::Debugger::Warn("DozarOzodaru: no giant rests on reel 1 at the end of the free spins");
    // Reel 1 takes its ordinary layout again from the giant (or its first cell) at row 0.
    const std::size_t p = found ? at : 0;
    const auto& reel = *Grid().CurReelDataList[GiantReel];
    const float h = Grid().SymbolHeight();
    CellList& result = Grid().CurReelSymbolResultListDic[GiantReel];
    result.clear();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i] == nullptr) continue;
        Scale(*cells[i], CellScaleSet);
        // Signed arithmetic, because cells below the giant have negative rows. With the giant at
        // index 1, height 100 and Y -100, cells 0 to 3 go to -200, -100, 0 and 100, and a
        // three-row result takes cells 1 to 3.
        const float rows = static_cast<float>(static_cast<std::int64_t>(i) - static_cast<std::int64_t>(p));
        cells[i]->transform()->SetLocalPosition(engine::Vector3(reel.X, reel.Y + h * rows, 0.0f));
        if (i >= p && static_cast<std::int32_t>(i - p) < Grid().RowCount(GiantReel)) result.push_back(cells[i]);
    }
    // Without a resting giant the covered reels keep the symbols they had; they are still shown
    // again below.
    if (found) {
        const auto symbol = cells[at]->CurSymbolData;
        engine::ScreenListener::Get().Shown(
            ShownGiant, "five reels again, " + (symbol ? symbol->Name : std::string("the giant")) + " on reels 2 to 4");
        for (std::int32_t r = FirstCoveredReel; r <= LastCoveredReel; ++r) {
            CellList& rows = Grid().CurReelSymbolResultListDic[r];
            rows.clear();
            for (std::int32_t row = 0; row < Grid().RowCount(r); ++row) {
                SymbolController* cell = CoveredCellAt(r, row);
                if (cell == nullptr) break;
                cell->SymbolSpriteNameSet.clear();
                cell->Intial(symbol, symbol, SpinEventDataN, false, r, false, nullptr, -1);
                cell->SetSymbolIconAlpha(1.0f);
                Label(*cell);
                auto* sticky =
                    Grid().CurReelSymbolResultStickyListDic ? &(*Grid().CurReelSymbolResultStickyListDic)[r] : nullptr;
                // Sticky entries that are set are pointed at the refreshed cell, while null ones
                // stay null, so no new held cells arise.
                if (sticky != nullptr && static_cast<std::size_t>(row) < sticky->size() &&
                    (*sticky)[static_cast<std::size_t>(row)] != nullptr) {
                    (*sticky)[static_cast<std::size_t>(row)] = cell;
                }
                rows.push_back(cell);
            }
        }
    }
    ShowCovered(true);
    isFreeSpinContinue = false;
}

SlotMachineController::EventResult SlotMachineController_DozarOzodaru::OnReSpinEndEndTip(EventArg data) {
    const auto result = HoldAndSpinMachine::OnReSpinEndEndTip(data);
    if (!isFreeSpinStartWhenReSpinOver || !SpinEventDataN) return result;
    // Resumed re-spins whose free spins had not started start them now.
    isFreeSpinStartWhenReSpinOver = false;
    const auto& room = Session().Room();
    if (!room || room->left_free_spin_number <= 0) return result;
    SpinEventData& spin = *SpinEventDataN;
    // The award is filled in from the joined room, as no reply of this session carried it, and
    // before the dispatch, whose listeners receive this same record.
    spin.FreeSpinCountAdd = room->left_free_spin_number;
    spin.FreeSpinType = room->feature_mode;
    spin.IsFreeSpinData = true;
    Dispatcher::Dispatch(SlotEvents::SpinFreeStart, SpinEventDataN);
    return result;
}
