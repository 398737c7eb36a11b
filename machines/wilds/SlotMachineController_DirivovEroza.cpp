/*
 * Runs a machine whose wild is three cells high, slides to cover its reel and can stay there as a
 * sticky wild for several spins. The reply marks in per-reel flags which reels slide and which get
 * a sticky wild; as a reel stops, SpecialGet starts the matching routines, which set the completed
 * flags. SpinStopUpdate holds back the end of the spin until those flags agree, and then the
 * reply's sticky counts are copied into the bet's record. That record lives in the session's room,
 * so a change of bet can redraw its wilds. ClearSpinFlags wipes the marks, so it has to run before
 * a reply is read, not after.
 */
#include "machines/wilds/SlotMachineController_DirivovEroza.h"

#include <algorithm>
#include <string_view>

#include "app/bus/BusHandlers.h"
#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "app/player/SlotMachineData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "machines/kit/reels/BetWindows.h"
#include "machines/kit/series/FreeSpinsAddedTip.h"
#include "machines/kit/reels/TallWildFeed.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/symbols/ISymbolSprites.h"
#include "slots/engine/data/LineRewardData.h"
#include "slots/engine/data/RewardsData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "slots/engine/WinTipText.h"
#include "slots/scene/tips/FreeSpinLayer_Add.h"

namespace {

using Machine = SlotMachineController_DirivovEroza;

// Gives 0 for a null cell or one without symbol data, so callers can compare ids without checking
// first.
std::int32_t IdOf(const SymbolController* cell) {
    return cell != nullptr && cell->CurSymbolData ? cell->CurSymbolData->Id : 0;
}

// A negative row, a row past the end and an empty entry all give 0, so lists of different lengths
// can be compared row by row.
std::int32_t IdOf(const SlotMachineController::SymbolList& list, std::int32_t row) {
    return row >= 0 && static_cast<std::size_t>(row) < list.size() && list[static_cast<std::size_t>(row)]
               ? list[static_cast<std::size_t>(row)]->Id
               : 0;
}

// Reels count from 0 in the code and from 1 in the reports: reel 0 reads "reel 1".
std::string ReelName(std::int32_t reel) { return "reel " + std::to_string(reel + 1); }

void Report(const std::string& where, const std::string& text) { engine::ScreenListener::Get().Shown(where, text); }

}  // namespace

SlotMachineController_DirivovEroza::SlotMachineController_DirivovEroza()
    : SlotMachineController(std::make_unique<OwnGrid>(*this)) {
    // No re-spins; the big-win, free-spin and auto-spin steps wait for the sticky wilds and the slides.
    RemoveGameSteps({"ReSpin"});
    // The three lists share one condition, passed as a function so that it is worked out when
    // asked and not once here.
    for (HoldList* holds : {&BigWinHolds, &FreeSpinHolds, &AutoSpinHolds})
        holds->Add("StickyWildsGate", [this] { return GateHolds(); });
    ResumeTable = FreeSpinsResumePlan;
}

// ---------------------------------------------------------------------------------------------------------------
// The stored window of a bet

std::string SlotMachineController_DirivovEroza::IdsText(const std::vector<std::int32_t>& ids) {
    return BetWindows::Text(ids);
}

// Asks for a window of MA ids. Initial_BetSymbol takes an empty answer as nothing stored and
// otherwise reads MA entries without a further size check.
std::vector<std::int32_t> SlotMachineController_DirivovEroza::StoredWindow(const std::vector<std::string>& gameDatas,
                                                                         std::int64_t bet) {
    return BetWindows::Read(gameDatas, bet, static_cast<std::size_t>(MA));
}

// Finds the sticky record of the current bet, or null without a room or a matching record. The
// room owns it, so what Use_WildStickySymbol and Copy_WildStickySymbol write through this pointer
// is still there when the player returns to the bet.
ProtoMessage::ZindraInfoMsg* SlotMachineController_DirivovEroza::BetRecord() const {
    const auto& room = Session().Room();
    if (!room) return nullptr;
    for (const auto& record : room->zindraInfoMsg) {
        if (record && record->bet == Bet) return record.get();
    }
    return nullptr;
}

namespace {

// True unless a reel of `announced` has not `finished`; lists not of one flag per reel hold nothing up.
bool AllFinished(const std::vector<bool>& announced, const std::vector<bool>& finished) {
    if (announced.size() != static_cast<std::size_t>(Machine::RL) || finished.size() != announced.size()) return true;
    // Only announced reels count. With reels 0 and 3 announced and only reel 0 finished the answer
    // is false; once reel 3 finishes too it is true.
    for (std::size_t k = 0; k < announced.size(); ++k) {
        if (announced[k] && !finished[k]) return false;
    }
    return true;
}

}  // namespace

// With no reel announced this is true at once, so a spin without new sticky wilds is not held up.
bool SlotMachineController_DirivovEroza::IsAll_WildStickyCompleted() const {
    return AllFinished(IsWildStickyData, IsWildStickyCompleted);
}

bool SlotMachineController_DirivovEroza::IsAll_WildMoveCompleted() const {
    return AllFinished(IsWildMoveData, IsWildMoveCompleted);
}

// Null while the grid has no slot data, so callers that run early have to check the result.
std::shared_ptr<SymbolData> SlotMachineController_DirivovEroza::SymbolOf(std::int32_t id) const {
    return Grid().CurSlotData ? Grid().CurSlotData->SymbolDataGet_Id(id) : nullptr;
}

std::shared_ptr<SymbolData> SlotMachineController_DirivovEroza::GetRandNormalSymbol() const {
    // The upper end of Range is exclusive, hence the + 1 that lets LastNormal be drawn too.
    return SymbolOf(engine::Random::Range(Rules::FirstNormal, Rules::LastNormal + 1));
}

// Brings the per-reel lists to RL entries and keeps what they already hold. The methods that index
// them call this first, because a bet event can arrive before the machine is built.
void SlotMachineController_DirivovEroza::EnsureLists() {
    const auto reels = static_cast<std::size_t>(RL);
    if (WildStickyList.size() != reels) WildStickyList.resize(reels);
    if (WildStickyNumList.size() != reels) WildStickyNumList.resize(reels);
    if (WildStickyNumShown.size() != reels) WildStickyNumShown.resize(reels, 0);
}

void SlotMachineController_DirivovEroza::ClearSpinFlags() {
    const auto reels = static_cast<std::size_t>(RL);
    // The five lists are reset together so that they keep the same length; Initial_StopWildMove
    // checks the size of one and then indexes the others.
    for (auto* flags : {&IsWildStickyData, &IsWildStickyCompleted, &IsWildMoveData, &IsWildMoveEffect,
                        &IsWildMoveCompleted})
        flags->assign(reels, false);
}

// ---------------------------------------------------------------------------------------------------------------
// Build and bet

void SlotMachineController_DirivovEroza::SlotMachineIntial() {
    // While this is false Initial_BetSymbol draws nothing and Initial_BetWildStickySymbol only
    // removes, so a bet event during the build cannot touch half-built reels.
    IsMySlotInitial = false;
    // Set ahead of the base build, so that cells added during it through Self_SymbolAdd are fed
    // with wild runs allowed.
    IsRdmEID.assign(static_cast<std::size_t>(RL), true);
    SlotMachineController::SlotMachineIntial();
    // Without slot data the build stops here and IsMySlotInitial stays false, which keeps the
    // bet's window and sticky wilds from being drawn.
    if (!Grid().CurSlotData) return;
    using Handler = EventResult (Machine::*)(EventArg);
    static constexpr BusHandler<Handler> Handlers[] = {{SpinFreeAddStartTip, &Machine::OnSpinFreeAddStartTip},
                                                       {SpinFreeAddEndTip, &Machine::OnSpinFreeAddEndTip}};
    TakeEvents(this, Handlers);
    // These lookups go through CurSlotData, so they come after the base build and the check above.
    Grid().WildSymbolData = SymbolOf(EID);
    Grid().ScaterSymbolData = SymbolOf(SID);
    Grid().WildScaterSymbolData = nullptr;
    Grid().BigEffectSymbolData = nullptr;
    // Gives a record without stored windows an empty list, since Initial_BetSymbol stops when the
    // list is absent.
    if (const auto record = Session().Record(); !record || !record->GameDatas)
        Session().Keep(&SlotMachineData::GameDatas, std::vector<std::string>{});
    EnsureLists();
    ClearSpinFlags();
    for (std::int32_t reel = 0; reel < Grid().CurReelDataCount; ++reel) {
        CellList& result = Grid().CurReelSymbolResultListDic[reel];
        // Reels that already have result cells keep them; the others take their lowest RH cells,
        // or fewer if the reel is shorter, as the window.
        if (!result.empty()) continue;
        const CellList& cells = Grid().CurReelSymbolListDic[reel];
        const auto rows = std::min(cells.size(), static_cast<std::size_t>(RH));
        result.assign(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(rows));
        LayWindowPictures(reel);
    }
    // A bundle without its own added pop-up gets a plain one under the tip container.
    if (!FreeSpinLayer_Add_N) FreeSpinLayer_Add_N = FreeSpinsAddedTip::Find(gameObject(), TipContainer.get());
    // Has to be set before the two calls below, which otherwise would not draw.
    IsMySlotInitial = true;
    // The first "Bet" usually came before the reels existed: its window and sticky wilds are shown now.
    Initial_BetSymbol();
    Initial_BetWildStickySymbol();
}

SlotMachineController::EventResult SlotMachineController_DirivovEroza::OnBet(EventArg data) {
    // The base handler goes first, so that Bet is compared after the event has been handled. The
    // event is moved into it and must not be read afterwards.
    auto answer = SlotMachineController::OnBet(std::move(data));
    // A repeated event for the same bet leaves the window, the sticky wilds and the line results
    // as they stand.
    if (Bet == Bet_Last) return answer;
    Bet_Last = Bet;
    Initial_BetSymbol();
    Initial_BetWildStickySymbol();
    if (IsMySlotInitial) ResultEffectIntial();
    // The kept line wins belong to the window of the former bet and would no longer match the
    // cells on show.
    Grid().CurLineRewardDataDic.Clear();
    Grid().CurLineRewardGroupKeyListDic.Clear();
    return answer;
}

void SlotMachineController_DirivovEroza::Initial_BetSymbol() {
    if (!IsMySlotInitial || Grid().CurReelDataCount < RL) return;
    // All reels are checked before the first cell is changed, so the stored window is drawn on a
    // complete grid or not at all.
    for (std::int32_t reel = 0; reel < RL; ++reel) {
        const auto found = Grid().CurReelSymbolResultListDic.find(reel);
        if (found == Grid().CurReelSymbolResultListDic.end() || found->second.size() < static_cast<std::size_t>(RH))
            return;
    }
    const auto& record = Session().Record();
    if (!record || !record->GameDatas) return;
    const auto ids = StoredWindow(*record->GameDatas, Bet);
    if (ids.empty()) return;
    for (std::int32_t j = 0; j < MA; ++j) {
        const auto id = ids[static_cast<std::size_t>(j)];
        // An id of 0 or less, or one the slot data does not know, leaves the cell with the symbol
        // it has.
        const auto symbol = id > 0 ? SymbolOf(id) : nullptr;
        if (!symbol) continue;
        // Stored ids run row by row from the top, left to right, while rows count from the bottom.
        // If RL were 5 and RH 3, j = 0 would be reel 0, row 2 (top left) and j = 7 would be reel
        // 2, row 1.
        const std::int32_t reel = j % RL, row = RH - 1 - j / RL;
        SymbolController* cell = Grid().CurReelSymbolResultListDic[reel][static_cast<std::size_t>(row)].get();
        if (cell == nullptr) continue;
        cell->gameObject()->SetName("Symbol_" + std::to_string(reel) + "_" + std::to_string(row));
        TallWildFeed::Clear(*cell);
        cell->Intial(symbol, nullptr, SpinEventDataN, false, reel, false, nullptr, -1);
        cell->SetSymbolIconAlpha(1.0f);
    }
    // A stored wild on a reel draws the whole reel as one three-high wild.
    for (std::int32_t reel = 0; reel < RL; ++reel) {
        const CellList& cells = Grid().CurReelSymbolResultListDic[reel];
        if (std::any_of(cells.begin(), cells.end(), [](const auto& cell) { return IdOf(cell.get()) == EID; }))
            LinkReelPicture(reel, 1);
        // Passing false skips the search for runs, as the window's picture has just been set; only
        // stray wilds outside the window are replaced.
        LayWindowPictures(reel, false);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Three-high wilds

void SlotMachineController_DirivovEroza::LinkReelPicture(std::int32_t reelIndex, std::int32_t middleRow) {
    CellList& cells = Grid().CurReelSymbolResultListDic[reelIndex];
    if (cells.size() < static_cast<std::size_t>(RH)) return;
    SymbolController* middle = cells[static_cast<std::size_t>(middleRow)].get();
    if (middle == nullptr) return;
    // The cell may have been a hidden part of another picture or the shifted centre of a cut one,
    // so its link, visibility and offset are all reset.
    middle->Link_SymbolManager = nullptr;
    middle->SetSymbolIcon(std::to_string(EID), false);
    middle->SetContainerActive(true);
    middle->SetContainerAnchoredPos(0.0f, 0.0f);
    for (std::int32_t row = 0; row < RH; ++row) {
        SymbolController* cell = cells[static_cast<std::size_t>(row)].get();
        if (cell == nullptr || row == middleRow) continue;
        cell->Link_SymbolManager = middle;
        cell->SetContainerActive(false);
    }
}

// Matches the pictures on a reel to the ids of its cells. The first pass, skipped when runs is
// false, gives each run of wilds one picture and notes the list cells it takes; the second turns
// wilds left outside the window into normal symbols. The window is located by finding its bottom
// cell in the reel's list, so nothing happens if that cell is no longer there.
void SlotMachineController_DirivovEroza::LayWindowPictures(std::int32_t reelIndex, bool runs) {
    CellList& result = Grid().CurReelSymbolResultListDic[reelIndex];
    CellList& cells = Grid().CurReelSymbolListDic[reelIndex];
    if (result.size() < static_cast<std::size_t>(RH) || result.front() == nullptr) return;
    const auto bottom = std::find(cells.begin(), cells.end(), result.front());
    if (bottom == cells.end()) return;
    const auto start = static_cast<std::int64_t>(bottom - cells.begin());
    const auto size = static_cast<std::int64_t>(cells.size());
    const auto wild = SymbolOf(EID);
    // The list cells each picture takes, from the lowest to the highest.
    std::vector<std::pair<std::int64_t, std::int64_t>> taken;
    // Makes the middle cell carry the picture and hides and links the rest of the range. With low,
    // middle and high equal, the cell just shows itself.
    const auto picture = [&](std::int64_t low, std::int64_t middle, std::int64_t high) {
        SymbolController* centre = cells[static_cast<std::size_t>(middle)].get();
        if (centre == nullptr) return;
        centre->Link_SymbolManager = nullptr;
        centre->SetContainerActive(true);
        for (std::int64_t i = low; i <= high; ++i) {
            SymbolController* cell = cells[static_cast<std::size_t>(i)].get();
            if (cell == nullptr || i == middle) continue;
            cell->Link_SymbolManager = centre;
            cell->SetContainerActive(false);
        }
        taken.emplace_back(low, high);
    };
    // A cell beyond the window that completes a cut run shows the wild too.
    const auto rebindWild = [&](std::int64_t i) {
        SymbolController* cell = cells[static_cast<std::size_t>(i)].get();
        if (cell == nullptr) return;
        TallWildFeed::Clear(*cell);
        cell->Intial(wild, nullptr, SpinEventDataN, false, reelIndex, false, nullptr, -1);
        cell->SetSymbolIconAlpha(1.0f);
    };
    if (runs) {
        const TallWildFeed feed(Grid(), runs_, TallWildFeed::Sprite::Symbol);
        // A run's First is an index into the reel's list, but it may be negative, and the run may
        // end past the list. The three branches below sort this out.
        const auto done = runs_.Complete(feed.CellIds(reelIndex), 0, static_cast<std::int32_t>(start), RH);
        for (const auto& run : done.Runs) {
            const std::int64_t first = run.First;
            const std::int64_t last = first + RH - 1;
            // The whole run fits in the list. For a window of cells 4 to 6 and a run from 5 to 7,
            // cell 7 lies outside the window and is bound to the wild, so that the picture has all
            // its cells.
            if (first >= 0 && last < size) {
                for (std::int64_t i = first; i <= last; ++i) {
                    if (i < start || i >= start + RH) rebindWild(i);
                }
                feed.ShowRun(reelIndex, run, true);
                // Noting the range protects these cells from the second pass, which would
                // otherwise replace the wilds just shown outside the window.
                if (cells[static_cast<std::size_t>(run.Picture)] != nullptr) taken.emplace_back(first, last);
            } else if (first >= start) {
                // The run goes on above the window, past the top of the list: the top row shows it.
                const std::int64_t length = start + RH - first;
                SymbolController* top = result[static_cast<std::size_t>(RH - 1)].get();
                // The picture is centred on its cell. For a window of cells 4 to 6 at the end of a
                // 7-cell list, a run from 5 shows two rows and is centred on the top row. A run
                // from 6 shows one row, so its centre belongs one symbol higher.
                if (top != nullptr) top->SetContainerAnchoredPos(0.0f, length == 1 ? Grid().SymbolHeight() : 0.0f);
                picture(first, start + RH - 1, start + RH - 1);
            } else {
                // The run goes on below the window, past the bottom of the list: the bottom row shows it.
                const std::int64_t length = first + RH - start;
                SymbolController* low = result.front().get();
                // The mirror of the case above: a run from -1 with the window at 0 shows two rows
                // and is centred on the bottom row, while a run from -2 shows one row and its
                // centre goes one symbol lower.
                if (low != nullptr) low->SetContainerAnchoredPos(0.0f, length == 1 ? -Grid().SymbolHeight() : 0.0f);
                picture(start, start, start + length - 1);
            }
        }
    }
    // Every other wild of the reel outside the window shows a normal symbol: the pictures stand for the runs.
    for (std::int64_t i = 0; i < size; ++i) {
        SymbolController* cell = cells[static_cast<std::size_t>(i)].get();
        const bool inWindow = i >= start && i < start + RH;
        const bool inPicture = std::any_of(taken.begin(), taken.end(),
                                           [i](const auto& range) { return i >= range.first && i <= range.second; });
        // Window cells are never replaced here, because they show where the reel stopped; cells
        // inside a noted range belong to a picture.
        if (cell == nullptr || inWindow || inPicture || IdOf(cell) != EID) continue;
        cell->gameObject()->SetName(std::string(i < start ? "Symbol_Bottom_" : "Symbol_Top_") +
                                    std::to_string(reelIndex) + "_" + std::to_string(i));
        TallWildFeed::Clear(*cell);
        cell->Intial(GetRandNormalSymbol(), nullptr, SpinEventDataN, false, reelIndex, false, nullptr, -1);
        cell->SetSymbolIconAlpha(1.0f);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Spin start, reply and stop

void SlotMachineController_DirivovEroza::SpinStartIntial() {
    // Moving reels are fed with wild runs until SpinStop clears their flag. The max keeps a
    // negative reel count from turning into a huge size.
    IsRdmEID.assign(static_cast<std::size_t>(std::max(0, Grid().CurReelDataCount)), true);
    SlotMachineController::SpinStartIntial();
}

void SlotMachineController_DirivovEroza::SpinStopIntial() {
    // Both flags go back to false so that SpinStopUpdate starts one new waiting routine for this
    // spin and does not pass on the result of the last one.
    IsSpinStopEnd_PreProcess = false;
    spinStopEndReady_ = false;
    ClearSpinFlags();
    SlotMachineController::SpinStopIntial();
    // Takes this spin off the sticky wilds of the bet, and removes those whose count had already
    // reached 0.
    Use_WildStickySymbol();
}

SlotMachineController::EventResult SlotMachineController_DirivovEroza::OnSvr_SpinResult(EventArg data) {
    const auto& stored = SpinReplyOf(data);
    // A reply without a spin result or cells goes straight to the base handler and marks no slides
    // or sticky wilds.
    if (!stored || !stored->SpinResp_N || stored->SpinResp_N->element.empty() || !Grid().CurSlotData)
        return SlotMachineController::OnSvr_SpinResult(std::move(data));
    // An unknown cell (0) shows a random normal symbol, which the bet's last window keeps.
    auto& element = stored->SpinResp_N->element;
    for (auto& id : element) {
        if (id == 0) id = engine::Random::Range(Rules::FirstNormal, Rules::LastNormal + 1);
    }
    BetWindows::KeepIn(Session(), Bet, element);
    auto answer = SlotMachineController::OnSvr_SpinResult(std::move(data));
    // Follows the base handler because it compares the grid's result and strip lists for this
    // reply.
    Get_NewWildStickySymbol();
    return answer;
}

void SlotMachineController_DirivovEroza::SpinUpdate() {
    if (!SpinEventDataN || !SpinEventDataN->IsSpinning) return;
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
        // A reel whose wild slides is left alone until the next spin.
        if (static_cast<std::size_t>(r) < IsWildMoveEffect.size() && IsWildMoveEffect[static_cast<std::size_t>(r)])
            continue;
        // The order matters: the reel moves, then cells that have sunk too low go to the pool,
        // then the reel is filled up again.
        Grid().Spin(r);
        Grid().SymbolRemove(r);
        Grid().SymbolAdd(r, false, 1.0f, false);
    }
}

void SlotMachineController_DirivovEroza::OwnGrid::SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha,
                                                            bool isSlotMachineIntial) {
    // The ordinary feed passes -1 as the amount, while SpinStop passes the number of cells it
    // needs.
    Machine().Self_SymbolAdd(reelIndex, force, intialAlpha, isSlotMachineIntial, -1);
}

// The three-high wild can land on any reel here, so the list runs from 0 to RL - 1.
std::vector<std::int32_t> SlotMachineController_DirivovEroza::TallReels() {
    std::vector<std::int32_t> reels;
    for (std::int32_t reel = 0; reel < RL; ++reel) reels.push_back(reel);
    return reels;
}

void SlotMachineController_DirivovEroza::Self_SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha,
                                                        bool isSlotMachineIntial, std::int32_t forceAmount) {
    // A reel beyond the end of IsRdmEID counts as stopped and gets no runs.
    const bool runs = static_cast<std::size_t>(reelIndex) < IsRdmEID.size() && IsRdmEID[static_cast<std::size_t>(reelIndex)];
    // A stopped reel is fed from a symbol that is not the wild.
    const auto offWild = [](std::int32_t position, std::int32_t length, const TallWildFeed::IdAt& idAt) {
        // Draws a new strip position while the current one holds the wild. At most length draws
        // are made, so the loop ends even on a strip of nothing but wilds.
        for (std::int32_t tries = 0; idAt(position) == EID && tries < length; ++tries)
            position = engine::Random::Range(0, length);
        return position;
    };
    TallWildFeed(Grid(), runs_, TallWildFeed::Sprite::Symbol)
        .Add(reelIndex, {force, intialAlpha, isSlotMachineIntial, forceAmount, runs, true}, offWild);
}

// Takes cells that have dropped below the reel off its list and into the pool. Counting starts at
// the front and ends at the first cell that is high enough, so the list has to stay ordered from
// the lowest cell to the highest.
void SlotMachineController_DirivovEroza::OwnGrid::SymbolRemove(std::int32_t reelIndex) {
    if (!IsReel(reelIndex)) return;
    CellList& active = CurReelSymbolListDic[reelIndex];
    const engine::Vector2 base = CurSlotReelPosList[reelIndex];
    std::size_t count = 0;
    // The limit lies RemoveBelowRows symbol heights below the reel's base. If that were 3 rows of
    // 100 with the base at 0, a cell at -301 would go and one at -300 would stay.
    while (count < active.size() && active[count] != nullptr &&
           active[count]->transform()->localPosition().y < base.y - RemoveBelowRows * SymbolHeight())
        ++count;
    symbolRemoveCount = static_cast<std::int32_t>(count);
    if (count == 0) return;
    CellList& pool = CurReelSymbolListDic_Free[reelIndex];
    for (std::size_t i = 0; i < count; ++i) {
        // This reference holds on to the cell between leaving the list and entering the pool.
        engine::Ref<SymbolController> cell = active.front();
        active.erase(active.begin());
        cell->transform()->SetLocalPosition(engine::Vector3(base.x, ReelSymbolMaxYSet, 0.0f));
        cell->gameObject()->SetName("Symbol");
        cell->SymbolSpriteNameSet.clear();
        // A pooled cell has to forget its picture: a leftover link, offset or child icon would
        // show up again when the cell is reused for another symbol.
        cell->Link_SymbolManager = nullptr;
        cell->SymbolIcon_ClearChildren();
        cell->SetContainerAnchoredPos(0.0f, 0.0f);
        cell->SetContainerActive(false);
        pool.push_back(cell);
    }
}

// Stops the reel on the strip window while the server's symbols wait underneath. Where the two
// differ in their wilds, the player first sees the strip and then the slide that brings the wild
// over the whole reel.
void SlotMachineController_DirivovEroza::OwnGrid::SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) {
    if (!IsReel(reelIndex)) return;
    // The reel stops on its strip window; the server's symbols ride along as the cells' sticky data.
    const SymbolList result = CurReelSymbolResultDataListDic[reelIndex];
    SymbolList window = CurReelSymbolResultDataExtraDic[reelIndex];
    // A strip window shorter than the result is not used; the reel then stops directly on the
    // server's symbols.
    if (window.size() < result.size()) window = result;
    window.resize(result.size());
    for (std::size_t row = 0; row < window.size(); ++row) {
        // A scatter of the strip where the result has a wild shows a normal symbol: it counts as the wild.
        if (IdOf(window, static_cast<std::int32_t>(row)) == SID && IdOf(result, static_cast<std::int32_t>(row)) == EID)
            window[row] = Machine().GetRandNormalSymbol();
        if (!window[row]) window[row] = result[row];
    }
    // A window that shows the wild needs the cells that complete its run above the window.
    const bool showsWild = std::any_of(window.begin(), window.end(), [](const auto& s) { return s && s->Id == EID; });
    if (showsWild) {
        const CellList& cells = CurReelSymbolListDic[reelIndex];
        // The height of the row just above the window; the loop below finds the first cell at or
        // above it.
        const float top = CurSlotReelPosList[reelIndex].y + SymbolHeight() * static_cast<float>(RH);
        std::size_t first = 0;
        while (first < cells.size() && cells[first] != nullptr && cells[first]->transform()->localPosition().y < top)
            ++first;
        if (first == cells.size()) first = 0;
        // Makes sure that 2 * RH cells lie above that first cell. With RH at 3, first at 5 and 8
        // cells in the list, only 2 lie above it, so 5 + 1 + 6 - 8 = 4 are added.
        const auto needed = static_cast<std::int64_t>(first) + 1 + 2 * RH - static_cast<std::int64_t>(cells.size());
        if (needed > 0)
            Machine().Self_SymbolAdd(reelIndex, true, intialAlpha, false, static_cast<std::int32_t>(needed));
    }
    // The base stop runs with the strip window in place of the result. The server's symbols must
    // be back right after it, as the slide later binds them to the cells.
    CurReelSymbolResultDataListDic[reelIndex] = window;
    ReelGrid::SpinStop(reelIndex, IsToDone, intialAlpha);
    CurReelSymbolResultDataListDic[reelIndex] = result;
    // Cleared only after the stop, so the extra cells added above are still fed with wild runs.
    if (static_cast<std::size_t>(reelIndex) < Machine().IsRdmEID.size())
        Machine().IsRdmEID[static_cast<std::size_t>(reelIndex)] = false;
    CellList& cells = CurReelSymbolResultListDic[reelIndex];
    for (std::size_t row = 0; row < cells.size() && row < result.size(); ++row) {
        SymbolController* cell = cells[row].get();
        if (cell == nullptr) continue;
        TallWildFeed::Clear(*cell);
        // Keeps the symbol the cell shows and hands it the server's symbol for the same row as its
        // sticky data.
        cell->Intial(cell->CurSymbolData, result[row], SpinEventDataN, false, reelIndex, false, nullptr, -1);
        cell->SetSymbolIconAlpha(intialAlpha);
    }
    // Comes after the cells are bound again, because their links and visibility have to be set on
    // the final symbols.
    Machine().LayWindowPictures(reelIndex);
}

engine::Routine SlotMachineController_DirivovEroza::OwnGrid::SpecialGet(std::int32_t reelIndex) {
    // Runs before the base routine, so a reel that slides is already marked when the base routine
    // begins to wait.
    Machine().Initial_StopWildMove(reelIndex);
    co_await ReelGrid::SpecialGet(reelIndex);
}

// Starts what the reply announced for a stopped reel. Slide and sticky wild may both start here;
// the sticky routine itself waits for the slide.
void SlotMachineController_DirivovEroza::Initial_StopWildMove(std::int32_t reelIndex) {
    if (reelIndex < 0 || reelIndex >= RL || IsWildMoveData.size() != static_cast<std::size_t>(RL)) return;
    const auto k = static_cast<std::size_t>(reelIndex);
    if (IsWildMoveData[k]) {
        // Set here and not inside the routine, which first waits a frame: SpinUpdate must already
        // leave the reel alone in that frame.
        IsWildMoveEffect[k] = true;
        StartCoroutine(Initial_StopWildMoveProcess(reelIndex));
    }
    if (IsWildStickyData[k]) StartCoroutine(Initial_StopWildStickyProcess(reelIndex));
}

// Moves the reel's cells until the wild picture covers the window, then puts the cells back on
// their rows and shows a whole wild there, so that the jump cannot be seen. The way out that finds
// nothing to slide also reports completion, because SpinStopEndProcess waits for it.
engine::Routine SlotMachineController_DirivovEroza::Initial_StopWildMoveProcess(std::int32_t reelIndex) {
    co_await engine::NextFrame();
    const auto k = static_cast<std::size_t>(reelIndex);
    // The index is checked again because the lists may have changed while the routine was waiting.
    const auto done = [this, k] {
        if (k < IsWildMoveCompleted.size()) IsWildMoveCompleted[k] = true;
    };
    CellList& result = Grid().CurReelSymbolResultListDic[reelIndex];
    // The wild row a and the plain row b: the topmost of each when the wild reaches the bottom row, else the
    // lowest of each.
    std::int32_t a = -1, b = -1;
    bool fromBottom = false;
    // Rows run from the bottom, with RH at 3. Wilds on rows 0 and 1 give a = 1 and b = 2, a slide
    // of one row up. A wild on row 2 alone gives a = 2 and b = 0, a slide of two rows down.
    for (std::int32_t row = 0; row < RH && static_cast<std::size_t>(row) < result.size(); ++row) {
        if (IdOf(result[static_cast<std::size_t>(row)].get()) == EID) {
            if (row == 0) fromBottom = true;
            if (fromBottom || a == -1) a = row;
        } else if (fromBottom || b == -1) {
            b = row;
        }
    }
    // A reel that is all wild or has none needs no slide, and counts as finished at once.
    if (a < 0 || b < 0) {
        done();
        co_return;
    }
    const float dy = static_cast<float>(b - a) * Grid().SymbolHeight();
    std::vector<engine::Ref<SymbolController>> moved;
    for (const auto& cell : Grid().CurReelSymbolListDic[reelIndex]) {
        if (cell == nullptr) continue;
        // The moved cells are remembered, so that exactly these are shifted back even if the
        // reel's list changes during the wait.
        moved.push_back(cell);
        engine::Transform* t = cell->transform();
        tween::LocalMoveYTo(t, t->localPosition().y + dy, SlideSeconds)->SetUpdate(true);
    }
    Report(ShownSlide, "the wild of " + ReelName(reelIndex) + " slides " + (dy > 0 ? "up " : "down ") +
                           std::to_string(std::abs(b - a)) + (std::abs(b - a) == 1 ? " row" : " rows") +
                           " to cover the reel");
    // The step below takes the full distance off again, so this wait must last at least as long as
    // the moves themselves.
    co_await engine::WaitForSecondsRealtime(SlideEndSeconds);
    // The slid picture covers the reel: the cells go back to their rows and show the whole wild.
    for (const auto& cell : moved) {
        // A cell may have been destroyed during the wait.
        if (cell == nullptr) continue;
        auto at = cell->transform()->localPosition();
        at.y -= dy;
        cell->transform()->SetLocalPosition(at);
    }
    const auto wild = SymbolOf(EID);
    const SymbolList& results = Grid().CurReelSymbolResultDataListDic[reelIndex];
    for (std::size_t row = 0; row < result.size(); ++row) {
        SymbolController* cell = result[row].get();
        if (cell == nullptr) continue;
        TallWildFeed::Clear(*cell);
        // Every row now shows the wild and carries the server's symbol, or the wild itself where
        // the result has no such row.
        cell->Intial(wild, row < results.size() ? results[row] : wild, SpinEventDataN, false, reelIndex, false,
                     nullptr, -1);
    }
    LayWindowPictures(reelIndex);
    // Reported last, since a waiting sticky wild and the end of the spin may go ahead from here
    // on.
    done();
}

// ---------------------------------------------------------------------------------------------------------------
// Sticky wild reels

void SlotMachineController_DirivovEroza::MakeSticky(std::int32_t reelIndex) {
    EnsureLists();
    // Without a sticky layer the cell goes under the reels, and without those under the machine
    // itself.
    engine::Transform* parent = Grid().CurSlotStickyReelsContainer ? Grid().CurSlotStickyReelsContainer->transform()
                                : Grid().CurSlotReels              ? Grid().CurSlotReels->transform()
                                                                   : transform();
    SymbolController* cell = Grid().InstantiateCell(parent);
    if (cell == nullptr) {
        AppUtilities::Debugger::Warn("The bundle has no symbol cell for the sticky wild of reel {0}",
                                     static_cast<std::int64_t>(reelIndex));
        // The entry stays empty, so ShownCell goes on returning the reel's own cells.
        return;
    }
    engine::GameObject* object = cell->gameObject();
    object->SetName("WildSticky_" + std::to_string(reelIndex));
    const auto base = Grid().CurSlotReelPosList[reelIndex];
    // Under the sticky layer at its reel's x; under the reels, over the reel's middle row.
    const float y = Grid().CurSlotStickyReelsContainer ? 0.0f : base.y + Grid().SymbolHeight();
    object->transform()->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    object->transform()->SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, 0.0f));
    object->transform()->SetLocalPosition(engine::Vector3(base.x, y, 0.0f));
    // As the last sibling it is drawn over the others under the same parent.
    object->transform()->SetAsLastSibling();
    cell->SymbolSpriteNameSet = StickySpriteName;
    cell->Link_SymbolManager = nullptr;
    cell->SymbolIcon_ClearChildren();
    cell->Intial(SymbolOf(EID), nullptr, SpinEventDataN, false, reelIndex, false, nullptr, -1);
    cell->SetSymbolIconAlpha(1.0f);
    cell->IsSticky = true;
    // From here on ShownCell answers with this cell for every row of the reel.
    WildStickyList[static_cast<std::size_t>(reelIndex)] = cell;
}

// Creates the badge the first time and afterwards only changes the number kept for it. Whether a
// badge exists also matters elsewhere: Use_WildStickySymbol reports a countdown only with one, and
// a new sticky wild is laid only without one.
void SlotMachineController_DirivovEroza::ShowBadge(std::int32_t reelIndex, std::int32_t count) {
    EnsureLists();
    const auto k = static_cast<std::size_t>(reelIndex);
    if (!WildStickyNumList[k]) {
        engine::GameObject* parent = WildStickyNumParent   ? WildStickyNumParent->gameObject()
                                     : Grid().CurSlotReels ? Grid().CurSlotReels->gameObject()
                                                           : gameObject();
        auto* badge = engine::GameObject::Create("WildStickyNum_" + std::to_string(reelIndex), parent);
        const auto base = Grid().CurSlotReelPosList[reelIndex];
        badge->transform()->SetLocalPosition(
            engine::Vector3(base.x + WildStickyNumOffsetLP.x, base.y + WildStickyNumOffsetLP.y, 0.0f));
        WildStickyNumList[k] = badge;
    }
    WildStickyNumShown[k] = count;
}

void SlotMachineController_DirivovEroza::DropBadge(std::int32_t reelIndex) {
    EnsureLists();
    const auto k = static_cast<std::size_t>(reelIndex);
    if (WildStickyNumList[k]) engine::Object::Destroy(WildStickyNumList[k].get());
    // Cleared together with the destroy call, so later checks find no badge and ShowBadge can
    // create a new one.
    WildStickyNumList[k] = nullptr;
    WildStickyNumShown[k] = 0;
}

// Does nothing visible on a reel without a sticky wild, so it can be called for all reels alike.
void SlotMachineController_DirivovEroza::DropSticky(std::int32_t reelIndex) {
    EnsureLists();
    auto& sticky = WildStickyList[static_cast<std::size_t>(reelIndex)];
    if (sticky) engine::Object::Destroy(sticky->gameObject());
    sticky = nullptr;
}

// Redraws the sticky wilds of the current bet. The old ones are removed before anything is
// checked, so those of another bet never stay, even when the new bet has no record.
void SlotMachineController_DirivovEroza::Initial_BetWildStickySymbol() {
    EnsureLists();
    for (std::int32_t reel = 0; reel < RL; ++reel) {
        DropBadge(reel);
        DropSticky(reel);
    }
    const auto* record = BetRecord();
    if (record == nullptr || !IsMySlotInitial) return;
    std::string shown;
    // Bounded by both the record's length and RL, as the record may hold more or fewer reels.
    for (std::size_t k = 0; k < record->reelStickyWild.size() && k < static_cast<std::size_t>(RL); ++k) {
        const auto left = record->reelStickyWild[k];
        if (left < 1) continue;
        MakeSticky(static_cast<std::int32_t>(k));
        ShowBadge(static_cast<std::int32_t>(k), left);
        // Builds a list such as "reel 2 (3 left), reel 4 (1 left)" for the report.
        shown += (shown.empty() ? "" : ", ") + ReelName(static_cast<std::int32_t>(k)) + " (" + std::to_string(left) +
                 " left)";
    }
    if (!shown.empty()) Report(ShownSticky, "the bet of " + std::to_string(Bet) + " keeps sticky wilds on " + shown);
}

// Counts one spin off each sticky wild in the bet's record. A count of 3 becomes 2 and the badge
// shows 2; a count of 1 becomes 0, which removes the badge but leaves the wild for this last spin.
// The next call finds 0 and removes the wild.
void SlotMachineController_DirivovEroza::Use_WildStickySymbol() {
    auto* record = BetRecord();
    if (record == nullptr || record->reelStickyWild.size() != static_cast<std::size_t>(RL)) return;
    EnsureLists();
    for (std::int32_t reel = 0; reel < RL; ++reel) {
        const auto k = static_cast<std::size_t>(reel);
        // A reference into the room's record, so the countdown below is kept with the bet.
        auto& value = record->reelStickyWild[k];
        if (value < 1) {
            if (WildStickyList[k]) Report(ShownSticky, "the sticky wild of " + ReelName(reel) + " is gone");
            DropSticky(reel);
            DropBadge(reel);
            continue;
        }
        --value;
        if (SymbolController* sticky = WildStickyList[k].get()) {
            // Its win display of the last spin ends; it stands as it was laid.
            sticky->IsLineRewardEffect = false;
            sticky->RewardEffectClear(false, false, false);
            sticky->SetSymbolIconAlpha(1.0f);
        }
        // Without a badge the count still goes down, but nothing is shown or reported.
        if (!WildStickyNumList[k]) continue;
        if (value < 1) {
            DropBadge(reel);
            Report(ShownSticky, "the sticky wild of " + ReelName(reel) + " has its last spin");
        } else {
            ShowBadge(reel, value);
            Report(ShownSticky, "the sticky wild of " + ReelName(reel) + " counts down to " + std::to_string(value));
        }
    }
}

// Reads from the reply which reels get a new sticky wild and which have to slide, and sets the
// flags that the stop routines act on.
void SlotMachineController_DirivovEroza::Get_NewWildStickySymbol() {
    const auto& stored = Session().StoredSpin();
    const auto* reply = stored && stored->SpinResp_N ? stored->SpinResp_N->zindraInfoMsg.get() : nullptr;
    if (reply == nullptr) return;
    const auto& room = Session().Room();
    // A bet without a record gets one with all counts at 0, so that Copy_WildStickySymbol has a
    // place for the reply's counts.
    if (room && BetRecord() == nullptr) {
        auto record = std::make_shared<ProtoMessage::ZindraInfoMsg>();
        record->bet = static_cast<std::int32_t>(Bet);
        record->reelStickyWild.assign(static_cast<std::size_t>(RL), 0);
        room->zindraInfoMsg.push_back(record);
    }
    EnsureLists();
    if (IsWildStickyData.size() != static_cast<std::size_t>(RL)) ClearSpinFlags();
    for (std::size_t k = 0; k < reply->reelStickyWild.size() && k < static_cast<std::size_t>(RL); ++k) {
        // Only a full count announces a new sticky wild; a lower one belongs to a wild already
        // counting down.
        if (reply->reelStickyWild[k] == Rules::StickySpins) IsWildStickyData[k] = true;
        // A reel under a sticky wild never slides.
        if (WildStickyList[k]) continue;
        const auto reel = static_cast<std::int32_t>(k);
        const SymbolList& result = Grid().CurReelSymbolResultDataListDic[reel];
        const SymbolList& window = Grid().CurReelSymbolResultDataExtraDic[reel];
        for (std::int32_t row = 0; row < RH; ++row) {
            // A wild in the server's result that the strip window lacks on the same row means a
            // slide. With a wild on all rows of the result but only on row 2 of the strip, row 0
            // already differs, and one such row is enough.
            if (IdOf(result, row) == EID && IdOf(window, row) != EID) {
                IsWildMoveData[k] = true;
                // Line effects get the delay meant for slides, as the wins are to be shown on the
                // covered reel.
                Grid().LineEffectDelay = SlideLineEffectDelay;
                break;
            }
        }
    }
}

// Lays the announced sticky wild once the reel has come to rest. It always ends by marking the
// reel completed, since the end of the spin waits for that.
engine::Routine SlotMachineController_DirivovEroza::Initial_StopWildStickyProcess(std::int32_t reelIndex) {
    co_await engine::NextFrame();
    const auto k = static_cast<std::size_t>(reelIndex);
    bool waited = false;
    // A sticky wild laid during a slide would hide the moving picture, so the routine polls until
    // the slide reports completion.
    while (k < IsWildMoveData.size() && IsWildMoveData[k] && !IsWildMoveCompleted[k]) {
        waited = true;
        co_await engine::WaitForSecondsRealtime(SlidePollSeconds);
    }
    co_await engine::WaitForSecondsRealtime(waited ? StickyLayDelayAfterSlide : StickyLayDelay);
    EnsureLists();
    const auto& stored = Session().StoredSpin();
    const auto* reply = stored && stored->SpinResp_N ? stored->SpinResp_N->zindraInfoMsg.get() : nullptr;
    // Nothing is laid on a reel that already has a wild or a badge, for example one whose count
    // was renewed while its wild still stood.
    const bool lays = !WildStickyNumList[k] && !WildStickyList[k] && reply != nullptr &&
                      reply->reelStickyWild.size() == static_cast<std::size_t>(RL) && reply->reelStickyWild[k] >= 1;
    if (lays) {
        MakeSticky(reelIndex);
        Report(ShownSticky, "a sticky wild covers " + ReelName(reelIndex));
        co_await engine::WaitForSecondsRealtime(StickyBadgeDelay);
        // The reply is looked up again because it may have been replaced or released during the
        // wait; without it the badge shows 0.
        const auto* now = stored && stored->SpinResp_N ? stored->SpinResp_N->zindraInfoMsg.get() : nullptr;
        const std::int32_t left = now != nullptr && k < now->reelStickyWild.size() ? now->reelStickyWild[k] : 0;
        ShowBadge(reelIndex, left);
        Report(ShownSticky, "the badge of " + ReelName(reelIndex) + " shows " + std::to_string(left) + " spins");
    }
    // The spin's end waits for every announced reel, laid or not.
    if (k < IsWildStickyCompleted.size()) IsWildStickyCompleted[k] = true;
}

// Replaces the bet's counts, which were lowered locally at the stop, with those of the reply. Both
// lists must have RL entries, otherwise the record stays as it is.
void SlotMachineController_DirivovEroza::Copy_WildStickySymbol() {
    const auto& stored = Session().StoredSpin();
    const auto* reply = stored && stored->SpinResp_N ? stored->SpinResp_N->zindraInfoMsg.get() : nullptr;
    auto* record = BetRecord();
    if (reply == nullptr || record == nullptr) return;
    if (record->reelStickyWild.size() != static_cast<std::size_t>(RL) ||
        reply->reelStickyWild.size() != static_cast<std::size_t>(RL))
        return;
    record->reelStickyWild = reply->reelStickyWild;
}

// ---------------------------------------------------------------------------------------------------------------
// End of the spin and the presentation

void SlotMachineController_DirivovEroza::SpinStopUpdate() {
    // Reel indexes start at 0, so with 5 reels this holds once the index reaches 4.
    if (SpinEventDataN && SpinEventDataN->IsSpinning &&
        Grid().CurReelStopEffectCompleteIndex >= Grid().CurReelDataCount - 1) {
        // Every reel has landed: the spin ends once every sticky wild is laid and every slide is over.
        if (!IsSpinStopEnd_PreProcess) {
            // Set before the routine starts, because this method runs again while the routine is
            // still waiting.
            IsSpinStopEnd_PreProcess = true;
            StartCoroutine(SpinStopEndProcess());
        }
        // Keeping the base update from running is what delays the end of the spin; before all
        // reels have landed it runs as usual.
        if (!spinStopEndReady_) return;
    }
    SlotMachineController::SpinStopUpdate();
}

// Waits for the sticky wilds and then for the slides, passing straight through when none were
// announced. The counts are copied before the ready flag is set, so the record is up to date when
// the base class ends the spin.
engine::Routine SlotMachineController_DirivovEroza::SpinStopEndProcess() {
    while (!IsAll_WildStickyCompleted()) co_await engine::WaitForSecondsRealtime(EndPollSeconds);
    while (!IsAll_WildMoveCompleted()) co_await engine::WaitForSecondsRealtime(EndPollSeconds);
    Copy_WildStickySymbol();
    spinStopEndReady_ = true;
}

// Tells the win display which cell to animate. The sticky wild is tried first because it covers
// all rows of its reel.
SymbolController* SlotMachineController_DirivovEroza::OwnGrid::ShownCell(std::int32_t reelIndex, std::int32_t row) {
    // A sticky wild stands for its reel; a hidden part of a three-high wild for its middle cell.
    if (reelIndex >= 0 && static_cast<std::size_t>(reelIndex) < Machine().WildStickyList.size() &&
        Machine().WildStickyList[static_cast<std::size_t>(reelIndex)])
        return Machine().WildStickyList[static_cast<std::size_t>(reelIndex)].get();
    SymbolController* cell = ReelGrid::ShownCell(reelIndex, row);
    // The link counts only while the cell's own container is hidden; a visible cell stands for
    // itself.
    if (cell != nullptr && !cell->GetContainerActive() && cell->Link_SymbolManager) return cell->Link_SymbolManager.get();
    return cell;
}

// Win effects may have played on the cells ShownCell put in place of the window's own, so the
// linked pictures and the sticky wilds are cleared as well. A picture linked from two rows is
// simply cleared twice.
void SlotMachineController_DirivovEroza::OwnGrid::ResultEffectClear(bool IsStickyIgnore) {
    ReelGrid::ResultEffectClear(IsStickyIgnore);
    for (std::int32_t reel = 0; reel < CurReelDataCount; ++reel) {
        for (const auto& cell : CurReelSymbolResultListDic[reel]) {
            if (cell != nullptr && cell->Link_SymbolManager)
                cell->Link_SymbolManager->RewardEffectClear(IsStickyIgnore, false, false);
        }
    }
    for (const auto& sticky : Machine().WildStickyList) {
        if (sticky) sticky->RewardEffectClear(IsStickyIgnore, false, false);
    }
}

// Shows the tip for a group of winning lines, with a path of its own for the wild, whose tip uses
// the small sprite. The list of lines must not be empty, as its first entry supplies the count and
// the amount.
void SlotMachineController_DirivovEroza::OwnGrid::ShowGroupLine(
    const std::vector<std::shared_ptr<LineRewardData>>& lines, const std::vector<std::int32_t>& indexes,
    std::int32_t symbolId, std::int64_t) {
    if (symbolId != EID) {
        // Wild multipliers are neither shown nor paid here.
        ReelGrid::ShowGroupLine(lines, indexes, symbolId, 1);
        return;
    }
    const LineRewardData& first = *lines.front();
    const auto& rewards = CurSlotData ? CurSlotData->RewardsData : nullptr;
    const std::int64_t multiplier = SpinEventDataN ? SpinEventDataN->BetMultiplier : 1;
    // The amount is widened before it is multiplied, so large wins do not overflow 32 bits: 50 at
    // a multiplier of 20 gives 1000. Without spin data the multiplier is 1, and without reward
    // data the win counts as one on lines.
    const std::string text = WinTipText::Group(static_cast<std::int64_t>(first.RewardBonusAmount) * multiplier, 1,
                                               static_cast<std::int64_t>(lines.size()), !(rewards && rewards->IsNoLine),
                                               rewards && rewards->AllLine, indexes, GroupTextFactor());
    ServiceSlot<ISlotMachineStage>::Get().LineTipGroupLine(LineRewardTip_N.get(),
                                                           std::to_string(first.RewardSymbolCount),
                                                           ServiceSlot<ISymbolSprites>::Get().GetSymbolSprite(SmallWildSprite),
                                                           text, 1.0f);
}

// ---------------------------------------------------------------------------------------------------------------
// Free spins

float SlotMachineController_DirivovEroza::FreeSpinHandOverDelay() const {
    // Without spin data the delay outside free spins applies.
    const bool free = SpinEventDataN && SpinEventDataN->IsFreeSpin;
    return LineEffectDelaySet * (free ? FreeSpinHandOverInFree : FreeSpinHandOver);
}

// Handles both a first award and one won during free spins, each with its own event for the tip.
SlotMachineController::EventResult SlotMachineController_DirivovEroza::OnFreeSpinStart(EventArg) {
    if (!SpinEventDataN) return nullptr;
    SpinEventData& spin = *SpinEventDataN;
    // The free-spin type stays as the reply set it.
    const auto type = spin.FreeSpinType;
    if (spin.IsFreeSpin) {
        FreeSpinsAdd();
        spin.FreeSpinType = type;
        // This class listens to the event itself: OnSpinFreeAddStartTip then plays the pop-up.
        Dispatcher::Dispatch(SpinFreeAddStartTip, SpinEventDataN);
        return nullptr;
    }
    FreeSpinsBegin();
    spin.FreeSpinType = type;
    Dispatcher::Dispatch(SlotEvents::SpinFreeStartStartTip, SpinEventDataN);
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_DirivovEroza::OnSpinFreeAddStartTip(EventArg) {
    StartCoroutine(OnOnSpinFreeAddStartTipProcess());
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_DirivovEroza::OnSpinFreeAddEndTip(EventArg) { return nullptr; }

engine::Routine SlotMachineController_DirivovEroza::OnOnSpinFreeAddStartTipProcess() {
    // Hands on the routine of Play directly, so the caller's StartCoroutine runs it without a
    // further layer.
    return FreeSpinsAddedTip::Play(FreeSpinLayer_Add_N, FrontContainer, TipContainer, SpinEventDataN);
}

// Only the spin result is dropped, while the stored spin stays. Get_NewWildStickySymbol and
// Copy_WildStickySymbol do nothing without that result, so old counts cannot reach a bet's record
// on the next visit.
void SlotMachineController_DirivovEroza::OnDestroy() {
    SlotMachineController::OnDestroy();
    // The last reply's sticky record belongs to this visit of the machine.
    if (const auto& stored = Session().StoredSpin()) stored->SpinResp_N = nullptr;
}
