/*
 * Plays a five-reel machine whose first two reels are split into eight cells that stop one by one,
 * while the other three run whole. DecodeSpinReply turns a reply's strip places into the symbols
 * the reels land on; the reply's own grid, which pays, may hold more wilds. SpecialGet compares
 * the two as a reel lands and starts the copy and growth effects, whose flags hold the spin's end
 * until EffectDone. Free spins lay held cells over the split reels, with StickyIds as the shared
 * record of them. SpinStopIntial and SpinStartIntial undo what an earlier spin left.
 */
#include "machines/pick/SlotMachineController_DeraVozud.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/player/SlotMachineData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "machines/kit/jackpot/JackpotPickScene.h"
#include "machines/kit/replay/ReplayPicture.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "protocol/ProtoMessages.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Routine.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "slotdef/pick/Rules_DeraVozud.h"
#include "slots/engine/symbols/ABSlotEffectPrefab.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/engine/SpinResultDecoding.h"
#include "slots/engine/data/SymbolsData.h"

namespace {

using Rules = slotdef::Rules_DeraVozud;

// The stops the reels reopen on, one per reel (-1 on the cell reels): the record keeps the cells' places first, then
// reels 2 to 4. None for a record without stops in that layout.
std::optional<std::vector<std::int32_t>> ReelStopsOf(const SlotMachineData* record) {
    if (record == nullptr || !record->LastResultindex ||
        record->LastResultindex->size() != static_cast<std::size_t>(Rules::Stops))
        return std::nullopt;
    const std::vector<std::int32_t>& kept = *record->LastResultindex;
    std::vector<std::int32_t> perReel(static_cast<std::size_t>(Rules::Reels), -1);
    // The whole reels' stops follow the eight cells: reel 2 reads kept[8], reel 3 kept[9] and reel
    // 4 kept[10].
    for (std::int32_t reel = Rules::BlockReels; reel < Rules::Reels; ++reel)
        perReel[static_cast<std::size_t>(reel)] = kept[static_cast<std::size_t>(Rules::BlockCells + reel - Rules::BlockReels)];
    return perReel;
}

// Rows count from the bottom in the code and from the top in the text, reels from 1: reel 0, row 0
// of four rows becomes "reel 1 row 4".
std::string CellText(std::int32_t reel, std::int32_t rowFromBottom) {
    return "reel " + std::to_string(reel + 1) + " row " + std::to_string(Rules::Rows - rowFromBottom);
}

// A one-shot effect of the bundle on the cell, drawn in front.
void PlayOnce(ABSlotEffectPrefab* effects, SymbolController* cell, const char* name, float seconds,
              std::string_view animation = "") {
    if (cell == nullptr) return;
    engine::GameObject* effect = effects != nullptr ? effects->GetSymbolEffect(name) : nullptr;
    if (effect == nullptr) {
        AppUtilities::Debugger::Warn("DeraVozud: the bundle has no effect {0}", std::string(name));
    } else {
        cell->EffectOnce(effect, animation, -1, seconds, 0, 0.0f, 0.0f, -1.0f, true, true, nullptr, 0);
    }
    // The cell is raised above its neighbours even when the bundle lacks the effect; only a null
    // cell leaves the drawing order alone.
    cell->transform()->SetAsLastSibling();
}

std::string Joined(std::vector<std::int32_t>::const_iterator from, std::vector<std::int32_t>::const_iterator to) {
    std::string text;
    for (auto at = from; at != to; ++at) text += (text.empty() ? "" : ".") + std::to_string(*at);
    return text;
}

// A held block's symbols by name, row by row from the top.
std::string IdsText(const SlotData& definition, const Rules::BlockIds& ids, int block) {
    // A block is four consecutive cells: block 0 covers 0 to 3 and block 1 covers 4 to 7. An id
    // the definition does not know is written as its number.
    std::string text;
    for (int cell = block * 4; cell < block * 4 + 4; ++cell) {
        const auto id = ids[static_cast<std::size_t>(cell)];
        const auto symbol = definition.SymbolDataGet_Id(id);
        text += (text.empty() ? "" : ",") + (symbol ? symbol->Name : std::to_string(id));
    }
    return text;
}

}  // namespace

SlotMachineController_DeraVozud::SlotMachineController_DeraVozud()
    : JackpotPickMachine(
          [] {
              auto setup = SetupOf<SlotMachineController_DeraVozud>("DeraVozud", slotdef::Rules_DeraVozud::JackpotPools,
                                                                    slotdef::Rules_DeraVozud::JackpotSelect);
              // Its free spins start once a pick is over (FreeSpinStartAfterPick), a resumed one too.
              setup.WaitForResumedFreeSpins = false;
              setup.AwardSeconds = AwardSeconds;
              return setup;
          }(),
          std::make_unique<OwnGrid>(*this)) {
    // While a wild effect holds a spin's end, the spin's coins show with it, outside a series.
    Recorded.HeldEndHoldsCoins = true;
    // The jackpot symbols play first, in the frame the pick's start is scheduled.
    for (auto at = GameProcessSteps.begin(); at != GameProcessSteps.end(); ++at) {
        // The step goes in directly ahead of "JackPot", and the loop must end there, because the
        // insertion can invalidate its iterator. If no step has that name, nothing is inserted and
        // the jackpot symbols do not play.
        if (at->Name != "JackPot") continue;
        GameProcessSteps.insert(at, GameStep{"JackpotSymbols", [this] { JackpotSymbolsEffect(); }});
        break;
    }
    // Last in the frame, so that no win display or clearing of the frame shows a cell under a reel-high wild.
    GameProcessSteps.push_back(GameStep{"BigWildCover", [this] { CoverUnderBigWilds(); }});
}

// Works as a repeated correction: other steps may make the cells visible again, so their alpha is
// put back to 0 on every run. WildExpandEffect sets a reel's cover flag only once the tall picture
// exists.
void SlotMachineController_DeraVozud::CoverUnderBigWilds() {
    for (std::size_t at = 0; at < BigWildReels; ++at) {
        if (!bigWildCovers_[at]) continue;
        // The flag is dropped when the picture is gone, so that no reel stays hidden with nothing
        // drawn over it.
        if (!BigWilds[at]) {
            bigWildCovers_[at] = false;
            continue;
        }
        for (const auto& cell :
             Grid().CurReelSymbolResultListDic[static_cast<std::int32_t>(at) + Rules::FirstBigWildReel])
            if (cell) cell->SetSymbolIconAlpha(0.0f);
    }
}

// Keeps no flag of its own. It relies on IsShownJackpotResult turning true once the pick step
// behind it has acted; while the conditions hold, another call plays the effects again. A gift
// symbol's effect has to finish first.
void SlotMachineController_DeraVozud::JackpotSymbolsEffect() {
    const auto& spin = SpinEventDataN;
    if (!spin || spin->IsSpinning || !spin->IsGotJackpotResult || spin->IsShownJackpotResult) return;
    if (spin->IsGiftSymbolData && !spin->IsGiftSymbolEffectComplete) return;
    int played = 0;
    for (auto& [reel, cells] : Grid().CurReelSymbolResultListDic) {
        for (const auto& cell : cells) {
            if (!cell || !cell->CurSymbolData || cell->CurSymbolData->Id != Rules::JackpotSymbol) continue;
            PlayOnce(Session().Effects(), cell.get(), "JackpotEffect", JackpotEffectSeconds);
            ++played;
        }
    }
    if (played > 0) {
        engine::ScreenListener::Get().Shown(ShownJackpotSymbols, std::to_string(played) +
                                                                     " play the jackpot effect before the pick");
    }
}

SlotMachineController::EventResult SlotMachineController_DeraVozud::OnBet(EventArg data) {
    JackpotPickMachine::OnBet(data);
    if (BetEventDataN) JackpotPools.OnBetStep(BetEventDataN->BetIndex, Bet);
    return nullptr;
}

void SlotMachineController_DeraVozud::SlotMachineIntial() {
    PoolsSceneInit();
    // Every tier's multiple is the chosen bet over the first option's bet; below the first option it stays 1.
    JackpotPools.JackpotInfo = TierPoolTicker::FirstOptionMultiples(Session().Room().get(), "DeraVozud");
    // Set before the base builds the reels. The cell reels get -1 here, because CellSymbol looks
    // up their places cell by cell from the same record.
    Grid().ReopenStops = ReelStopsOf(Session().Record().get());
    JackpotPickMachine::SlotMachineIntial();
    engine::Transform* area = Grid().CurSlotReels ? Grid().CurSlotReels->transform() : transform();
    // The cells are built only after the base has run, since the reel count is read from the grid,
    // and only for the expected number of reels. Until then, and for any other count, the Built()
    // checks turn the cell reels' steps into no-ops.
    if (Grid().CurReelDataCount == Rules::Reels) Cells.Build(Rules::BlockReels, Rules::Rows, area);
    // Resumed free spins hold the blocks the room lists; the layer is built when their start pop-up closes.
    StickyIds = {};
    stickyResumed_ = false;
    const auto& room = Session().Room();
    if (room && room->left_free_spin_number > 0 && room->sticky_list.size() == StickyIds.size()) {
        Rules::BlockIds listed{};
        std::copy(room->sticky_list.begin(), room->sticky_list.end(), listed.begin());
        for (int block = 0; block < 2; ++block) {
            // The two blocks are taken over separately, so a list may resume one and leave the
            // other's ids at zero. If neither is held, stickyResumed_ stays false and
            // OnFreeSpinStartEndTip works the blocks out from the cells on screen.
            if (!Rules::Holds(listed, block)) continue;
            for (int cell = block * 4; cell < block * 4 + 4; ++cell)
                StickyIds[static_cast<std::size_t>(cell)] = listed[static_cast<std::size_t>(cell)];
            stickyResumed_ = true;
        }
    } else if (room && room->left_free_spin_number > 0 && !room->sticky_list.empty()) {
        AppUtilities::Debugger::Warn("DeraVozud: the room lists {0} held cells, not {1}; none is held",
                                     static_cast<std::int64_t>(room->sticky_list.size()),
                                     static_cast<std::int64_t>(StickyIds.size()));
    }
    PickInit();
}

// Clears what belongs to a single spin. The effect flags are emptied without dispatching a spin
// end, and bigWildWinShown_ is reset so that a tall wild's win can be reported once more.
void SlotMachineController_DeraVozud::SpinStopIntial() {
    JackpotPickMachine::SpinStopIntial();
    Cells.StopIndexesReset();
    ReelEffectFlags.fill(false);
    ClearBigWilds();
    bigWildWinShown_.fill(false);
}

void SlotMachineController_DeraVozud::SpinStartIntial() {
    JackpotPickMachine::SpinStartIntial();
    if (SpinEventDataN && SpinEventDataN->IsFreeSpin) {
        // A copy turned a held cell wild for its spin only.
        for (const auto& cell : StickyCells) {
            // The sticky data keeps the held symbol while CurSymbolData shows the copied wild, so
            // a difference between them marks a cell to put back. Passing the held symbol for both
            // makes them equal again.
            if (cell && cell->CurSymbolStickyData && cell->CurSymbolData != cell->CurSymbolStickyData)
                cell->Intial(cell->CurSymbolStickyData, cell->CurSymbolStickyData, SpinEventDataN, false, 0, false,
                             nullptr, -1);
        }
    } else {
        // The held blocks thus stay on screen after the last free spin and go when the next
        // ordinary spin starts.
        ClearStickyLayer();
    }
}

// ---------------------------------------------------------------- the split reels

void SlotMachineController_DeraVozud::OwnGrid::SymbolCreate(std::int32_t reelIndex) {
    // A cell reel gets no symbols of its own here; Cells.Build sets up its cells instead.
    if (!IsCellReel(reelIndex)) JackpotPickMachine::OwnGrid::SymbolCreate(reelIndex);
}

void SlotMachineController_DeraVozud::OwnGrid::SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha,
                                                         bool isSlotMachineIntial) {
    if (!IsCellReel(reelIndex)) {
        JackpotPickMachine::OwnGrid::SymbolAdd(reelIndex, force, intialAlpha, isSlotMachineIntial);
        return;
    }
    // The base build can ask for symbols before SlotMachineIntial has called Cells.Build, so a
    // grid that is not built yet is passed over.
    if (!Machine().Cells.Built()) return;
    for (std::int32_t row = 0; row < Rules::Rows; ++row)
        Machine().Cells.AddSymbol_Cell(reelIndex, row, false, -1, false, intialAlpha);
}

void SlotMachineController_DeraVozud::OwnGrid::SymbolRemove(std::int32_t reelIndex) {
    if (!IsCellReel(reelIndex)) {
        JackpotPickMachine::OwnGrid::SymbolRemove(reelIndex);
        return;
    }
    if (!Machine().Cells.Built()) return;
    for (std::int32_t row = 0; row < Rules::Rows; ++row) Machine().Cells.RemoveSymbol_Cell(reelIndex, row);
}

void SlotMachineController_DeraVozud::OwnGrid::Spin(std::int32_t reelIndex) {
    if (!IsCellReel(reelIndex)) {
        JackpotPickMachine::OwnGrid::Spin(reelIndex);
        return;
    }
    // A reel at or below the landed index is finished, so its cells no longer move and the block
    // below cannot report its landing twice.
    if (!Machine().Cells.Built() || reelIndex <= CurReelStopEffectCompleteIndex) return;
    for (std::int32_t row = 0; row < Rules::Rows; ++row) Machine().Cells.SpinSymbol_Cell(reelIndex, row);
    // A cell reel has stopped once each of its cells has passed its stop, and landed once each has settled.
    if (CurReelStopCompleteIndex == reelIndex - 1 &&
        CellReelGrid::IsStopIndexNoLess(Machine().Cells.CellReelStopRollbackIndex, reelIndex))
        CurReelStopCompleteIndex = reelIndex;
    // Reels are counted strictly in order: if reel 1's cells settle first, it still waits until
    // the index has reached 0. The index moves before ReelLanded is called, so whatever that call
    // starts already sees this reel as landed.
    if (CurReelStopEffectCompleteIndex == reelIndex - 1 &&
        CellReelGrid::IsStopIndexNoLess(Machine().Cells.CellReelStopCompletedIndex, reelIndex)) {
        CurReelStopEffectCompleteIndex = reelIndex;
        ReelLanded(reelIndex);
    }
}

void SlotMachineController_DeraVozud::OwnGrid::MoveReel(std::int32_t reelIndex, float dy) {
    // Only a spin taken to its end moves a cell reel as a whole: every cell to rest on its result.
    if (IsCellReel(reelIndex)) {
        if (Machine().Cells.Built()) Machine().Cells.ToRest();
        return;
    }
    JackpotPickMachine::OwnGrid::MoveReel(reelIndex, dy);
}

void SlotMachineController_DeraVozud::OwnGrid::SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) {
    if (!IsCellReel(reelIndex)) {
        JackpotPickMachine::OwnGrid::SpinStop(reelIndex, IsToDone, intialAlpha);
        return;
    }
    if (!Machine().Cells.Built() || !SpinEventDataN) return;
    const bool holdsScatter = Machine().Cells.StopCells(reelIndex, intialAlpha);
    // The places are reported once per spin, with the last of the cell reels, although the text
    // covers the whole reels too.
    if (reelIndex == Rules::BlockReels - 1) Machine().ReportStops();
    // A spin taken straight to its end needs only the cells' stops; the sound, the follow-up of
    // the stop and the delay for the next reel are left out.
    if (IsToDone) return;
    PlayReelStopSound();
    AfterReelStop(reelIndex, holdsScatter);
    // The next reel waits a tenth of the stop delay after a cell reel.
    ReelStopDelay = std::max(ReelStopDelay, ReelStopFastDelaySet * 0.1f);
}

// CellStops stays empty after a reply with the wrong number of places, and then nothing is
// reported. Places 5, 0 and 12 would read "5.0.12".
void SlotMachineController_DeraVozud::ReportStops() {
    if (CellStops.size() != static_cast<std::size_t>(Rules::Stops)) return;
    const auto cells = CellStops.begin() + Rules::BlockCells;
    engine::ScreenListener::Get().Shown(ShownCells, "8 cells stop one by one on places " +
                                                        Joined(CellStops.begin(), cells) + ", reels 3 to 5 on " +
                                                        Joined(cells, CellStops.end()));
}

void SlotMachineController_DeraVozud::OwnGrid::DecodeSpinReply(const ProtoMessage::SpinResp& reply,
                                                               SpinResultDecoding::Decoded& decoded) {
    // The base reads one place per reel; this machine's places are read below.
    ProtoMessage::SpinResp grid = reply;
    // The places are removed from a copy, so the base decodes only the grid and does not take the
    // first cells' places for whole reels. The reply itself stays intact for the reading below.
    grid.strip_start_indexes.clear();
    JackpotPickMachine::OwnGrid::DecodeSpinReply(grid, decoded);
    // Both lists are emptied before the size check, so a reply that fails it leaves no places of
    // an earlier spin behind.
    Machine().CellStops.clear();
    decoded.LastResultindex.clear();
    if (reply.strip_start_indexes.size() != static_cast<std::size_t>(Rules::Stops) || CurReelDataCount != Rules::Reels) {
        AppUtilities::Debugger::Warn("DeraVozud: the spin reply has {0} strip places, not {1}; the reels show its grid",
                                     static_cast<std::int64_t>(reply.strip_start_indexes.size()),
                                     static_cast<std::int64_t>(Rules::Stops));
        return;
    }
    Machine().CellStops = reply.strip_start_indexes;
    const auto strips = StripsInUse();
    decoded.Extra.assign(static_cast<std::size_t>(Rules::Reels), SymbolList{});
    // A cell's place a shows entry a of its strip's text, which the symbol list holds from its end.
    for (std::int32_t reel = 0; reel < Rules::BlockReels; ++reel) {
        const SymbolList* strip = strips[static_cast<std::size_t>(reel)];
        // This also protects the second loop over the cells, which uses the same strips without
        // checking them again.
        if (strip == nullptr || strip->empty()) return;
        const auto length = static_cast<std::int32_t>(strip->size());
        for (std::int32_t row = 0; row < Rules::Rows; ++row) {
            // The remainder brings a place into the strip and the next line turns it round. With
            // 40 entries, place 3 gives index 36 and place 43 does the same; place -1 becomes 39
            // and gives index 0.
            const std::int32_t place = Machine().CellStops[static_cast<std::size_t>(BlockCell(reel, row))] % length;
            const std::int32_t at = length - 1 - (place < 0 ? place + length : place);
            decoded.Extra[static_cast<std::size_t>(reel)].push_back((*strip)[static_cast<std::size_t>(at)]);
        }
    }
    // The stops are stored as list indexes, the eight cells first in BlockCell order and then one
    // per whole reel, 11 in all. ReelStopsOf and CellSymbol expect this layout, so the order must
    // not change on one side only.
    for (std::int32_t cell = 0; cell < Rules::BlockCells; ++cell) {
        const SymbolList* strip = strips[static_cast<std::size_t>(Rules::CellReel(cell))];
        const auto length = static_cast<std::int32_t>(strip->size());
        const std::int32_t place = Machine().CellStops[static_cast<std::size_t>(cell)] % length;
        decoded.LastResultindex.push_back(length - 1 - (place < 0 ? place + length : place));
    }
    const auto rows = RowCounts();
    for (std::int32_t reel = Rules::BlockReels; reel < Rules::Reels; ++reel) {
        const SymbolList* strip = strips[static_cast<std::size_t>(reel)];
        const auto bottom =
            strip == nullptr
                ? std::nullopt
                : SpinResultDecoding::StripWindow(
                      *strip, rows[static_cast<std::size_t>(reel)],
                      Machine().CellStops[static_cast<std::size_t>(Rules::BlockCells + reel - Rules::BlockReels)],
                      decoded.Extra[static_cast<std::size_t>(reel)]);
        // A reel without a strip, or whose window cannot be read, still adds -1, so the later
        // reels keep their positions in the list.
        decoded.LastResultindex.push_back(bottom.value_or(-1));
    }
}

std::shared_ptr<SymbolData> SlotMachineController_DeraVozud::CellSymbol(std::int32_t reel, std::int32_t row,
                                                                        const std::shared_ptr<SymbolData>& entry,
                                                                        bool checkLastIndex) {
    // The build shows each cell on the place the player's last spin left it.
    const auto& record = Session().Record();
    const auto& stack = Cells.CellReelSymbolController[static_cast<std::size_t>(reel)][static_cast<std::size_t>(row)];
    // The record counts only for the first symbol of an empty cell stack. Once the stack holds a
    // symbol, the entry that was passed in is used.
    if (checkLastIndex && stack.empty() && record && record->LastResultindex &&
        record->LastResultindex->size() == static_cast<std::size_t>(Rules::Stops)) {
        const SymbolList* strip = Grid().StripInUse(reel);
        // The kept value is already an index into the symbol list, so it is not turned round as a
        // reply's place is. One outside the strip falls through to the entry.
        const auto at = (*record->LastResultindex)[static_cast<std::size_t>(BlockCell(reel, row))];
        if (strip != nullptr && at >= 0 && static_cast<std::size_t>(at) < strip->size())
            return Grid().DrawnSymbol((*strip)[static_cast<std::size_t>(at)]);
    }
    return Grid().DrawnSymbol(entry);
}

void SlotMachineController_DeraVozud::CellFed(SymbolController& cell, std::int32_t reel, std::int32_t row) {
    // Cells under a held block keep running, so symbols fed to them must start invisible or they
    // would show behind the held cell.
    if (Covered(reel, row)) cell.SetSymbolIconAlpha(0.0f);
}

void SlotMachineController_DeraVozud::CellLanded(SymbolController& cell, std::int32_t reel, std::int32_t row) {
    // The cell shows its strip's symbol; the reply's symbol, which pays, is its sticky symbol.
    const SymbolList& window = Grid().CurReelSymbolResultDataExtraDic[reel];
    const SymbolList& grid = Grid().CurReelSymbolResultDataListDic[reel];
    const auto at = static_cast<std::size_t>(row);
    if (at < window.size() && window[at] && at < grid.size()) {
        const float alpha = Covered(reel, row) ? 0.0f : 1.0f;
        cell.Intial(Grid().DrawnSymbol(window[at]), grid[at], SpinEventDataN, false, reel, false, nullptr, -1);
        // The alpha is set after Intial, so that filling the cell again cannot leave a covered one
        // visible. When a symbol is missing from either list, the cell keeps its content and only
        // the cover is applied.
        cell.SetSymbolIconAlpha(alpha);
    } else if (Covered(reel, row)) {
        cell.SetSymbolIconAlpha(0.0f);
    }
}

bool SlotMachineController_DeraVozud::DrawnOnTop(const SymbolData& symbol) const {
    return symbol.Type == 1 || symbol.Type == SymbolData::kTypeScatter || symbol.Id == Rules::JackpotSymbol;
}

// ---------------------------------------------------------------- sticky blocks

bool SlotMachineController_DeraVozud::Covered(std::int32_t reel, std::int32_t row) const {
    // Decides from StickyIds and the spin's kind, not from the held cell objects. Row 3 from the
    // bottom is the top row and belongs to block 0, row 0 to block 1; other reels, rows outside
    // the window and ordinary spins give false.
    if (!IsCellReel(reel) || row < 0 || row >= Rules::Rows || !SpinEventDataN || !SpinEventDataN->IsFreeSpin) return false;
    const int cell = BlockCell(reel, row);
    return Rules::Holds(StickyIds, Rules::BlockOfRow(Rules::CellRow(cell)));
}

// Unlike Covered, this looks for the object itself whatever the spin's kind, and gives null where
// no held cell stands.
SymbolController* SlotMachineController_DeraVozud::StickyCellAt(std::int32_t reel, std::int32_t row) const {
    if (!IsCellReel(reel) || row < 0 || row >= Rules::Rows) return nullptr;
    return StickyCells[static_cast<std::size_t>(BlockCell(reel, row))].get();
}

SlotMachineController::EventResult SlotMachineController_DeraVozud::OnFreeSpinStartStartTip(EventArg data) {
    StartCoroutine(FreeSpinStartAfterPick(data));
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_DeraVozud::OnFreeSpinStartEndTip(EventArg data) {
    const auto& spin = SpinEventDataN;
    // Resumed free spins keep the blocks the room listed.
    if (spin && !stickyResumed_) {
        // New free spins hold each block whose cells show at most one symbol besides the wild.
        Rules::BlockIds shown{};
        for (int cell = 0; cell < Rules::BlockCells; ++cell) {
            const auto reel = Rules::CellReel(cell);
            // Cells count rows from the top and the result lists from the bottom, so cell row 0
            // reads row 3. A place without a landed cell or symbol counts as id 0.
            const auto row = Rules::Rows - 1 - Rules::CellRow(cell);
            const auto& cells = Grid().CurReelSymbolResultListDic[reel];
            const SymbolController* landed = static_cast<std::size_t>(row) < cells.size() ? cells[static_cast<std::size_t>(row)].get() : nullptr;
            shown[static_cast<std::size_t>(cell)] = landed && landed->CurSymbolData ? landed->CurSymbolData->Id : 0;
        }
        StickyIds = Rules::StickyBlocks(shown);
    }
    // The resumed blocks are spared once; the next free-spin start works out its own. The layer is
    // built before the base handler continues, so the held cells are in place when it runs.
    stickyResumed_ = false;
    BuildStickyLayer();
    return JackpotPickMachine::OnFreeSpinStartEndTip(data);
}

void SlotMachineController_DeraVozud::BuildStickyLayer() {
    // There is one layer at a time: while any held cell stands, nothing is built, and
    // ClearStickyLayer has to empty the array first.
    if (std::any_of(StickyCells.begin(), StickyCells.end(), [](const auto& cell) { return cell != nullptr; })) return;
    if (!Grid().CurSlotData || !Cells.Built()) return;
    engine::Transform* layer = Grid().CurSlotStickyReelsContainer ? Grid().CurSlotStickyReelsContainer->transform()
                               : Grid().CurSlotReels              ? Grid().CurSlotReels->transform()
                                                                  : transform();
    for (int block = 0; block < 2; ++block) {
        if (!Rules::Holds(StickyIds, block)) continue;
        for (std::int32_t reel = 0; reel < Rules::BlockReels; ++reel) {
            // Block 0 goes through rows 0 and 1 from the top, which are rows 3 and 2 of the result
            // lists; block 1 goes through rows 1 and 0.
            for (int rowFromTop = block * Rules::BlockRows; rowFromTop < (block + 1) * Rules::BlockRows; ++rowFromTop) {
                const std::int32_t row = Rules::Rows - 1 - rowFromTop;
                const int at = BlockCell(reel, row);
                const auto symbol = Grid().CurSlotData->SymbolDataGet_Id(StickyIds[static_cast<std::size_t>(at)]);
                const auto& results = Grid().CurReelSymbolResultListDic[reel];
                SymbolController* under = static_cast<std::size_t>(row) < results.size() ? results[static_cast<std::size_t>(row)].get() : nullptr;
                // A held cell needs both a known symbol and a landed cell to take its position
                // from. Without either, the place is left out and the running symbols there stay
                // visible.
                SymbolController* cell = symbol && under ? Grid().InstantiateCell(layer) : nullptr;
                if (cell == nullptr) continue;
                // Rows named as the block's cells count them over the two hidden rows below the window.
                cell->gameObject()->SetName("Symbol_Sticky_" + std::to_string(reel) + "_" +
                                            std::to_string(row + Rules::BlockRows));
                cell->transform()->SetPosition(under->transform()->position());
                cell->Intial(symbol, symbol, SpinEventDataN, false, reel, false, nullptr, -1);
                cell->IsStickyEx = true;
                cell->transform()->SetAsLastSibling();
                StickyCells[static_cast<std::size_t>(at)] = cell;
                // This hides the symbols already in the stack; those fed in later are hidden by
                // CellFed.
                for (const auto& running : Cells.CellReelSymbolController[static_cast<std::size_t>(reel)][static_cast<std::size_t>(row)])
                    if (running) running->SetSymbolIconAlpha(0.0f);
            }
        }
        engine::ScreenListener::Get().Shown(
            ShownSticky, std::string(block == 0 ? "the upper" : "the lower") + " block holds " +
                             IdsText(*Grid().CurSlotData, StickyIds, block) + " through the free spins");
    }
}

void SlotMachineController_DeraVozud::ClearStickyLayer() {
    bool had = false;
    for (std::size_t at = 0; at < StickyCells.size(); ++at) {
        auto& cell = StickyCells[at];
        if (!cell) continue;
        had = true;
        engine::Object::Destroy(cell->gameObject());
        // The entry is emptied at once, so BuildStickyLayer can build again and StickyCellAt finds
        // nothing here.
        cell = nullptr;
        const auto reel = Rules::CellReel(static_cast<int>(at));
        const auto row = Rules::Rows - 1 - Rules::CellRow(static_cast<int>(at));
        for (const auto& running : Cells.CellReelSymbolController[static_cast<std::size_t>(reel)][static_cast<std::size_t>(row)])
            if (running) running->SetSymbolIconAlpha(1.0f);
    }
    // Covered reads these ids, so leaving them would keep new symbols hidden in the next free
    // spins before their own blocks are set.
    StickyIds = {};
    if (had) engine::ScreenListener::Get().Shown(ShownSticky, "the held blocks let go");
}

SymbolController* SlotMachineController_DeraVozud::OwnGrid::ShownCell(std::int32_t reelIndex, std::int32_t row) {
    // The held cell comes first because it is the one on view; effects played on the hidden reel
    // cell below would be lost.
    if (SymbolController* held = Machine().StickyCellAt(reelIndex, row)) return held;
    return JackpotPickMachine::OwnGrid::ShownCell(reelIndex, row);
}

// The held cells are kept apart from the reels' result lists, so their reward effects are cleared
// here separately.
void SlotMachineController_DeraVozud::OwnGrid::ResultEffectClear(bool IsStickyIgnore) {
    JackpotPickMachine::OwnGrid::ResultEffectClear(IsStickyIgnore);
    Machine().ClearBigWilds();
    for (const auto& cell : Machine().StickyCells) {
        if (cell) cell->RewardEffectClear(IsStickyIgnore, false, false);
    }
}

void SlotMachineController_DeraVozud::OwnGrid::ResultLineGroupEffectStart() {
    JackpotPickMachine::OwnGrid::ResultLineGroupEffectStart();
    // Follows the base call because PlayBigWilds, when lit, reads IsLineRewardEffect from the
    // reel's cells.
    Machine().PlayBigWilds("animation2", true);
}

void SlotMachineController_DeraVozud::OwnGrid::ResultLineEffectIntial() {
    JackpotPickMachine::OwnGrid::ResultLineEffectIntial();
    Machine().PlayBigWilds("animation", false);
}

// Restarts the picture on reels that have a grown wild, marked by a form that is not null. When
// lit, a reel takes part only if one of its cells shows a line reward, and its win is reported
// once until SpinStopIntial resets the flag.
void SlotMachineController_DeraVozud::PlayBigWilds(const char* animation, bool lit) {
    for (std::size_t at = 0; at < BigWildForms.size(); ++at) {
        const char* form = BigWildForms[at];
        if (form == nullptr) continue;
        const auto reel = static_cast<std::int32_t>(at) + Rules::FirstBigWildReel;
        const auto& cells = Grid().CurReelSymbolResultListDic[reel];
        const auto shows = [](const auto& cell) { return cell && cell->IsLineRewardEffect; };
        if (lit && std::none_of(cells.begin(), cells.end(), shows)) continue;
        RestartChild(BigWilds[at].get(), "Effect", animation);
        if (lit && !bigWildWinShown_[at]) {
            bigWildWinShown_[at] = true;
            engine::ScreenListener::Get().Shown(ShownWilds, "the reel-high wild on reel " + std::to_string(reel + 1) +
                                                                " plays with the win");
        }
    }
}

// A single running effect on any reel is enough to hold the end. The copy and growth coroutines
// raise the flags, and EffectDone lowers them.
bool SlotMachineController_DeraVozud::HoldsSpinEnd() const {
    return std::any_of(ReelEffectFlags.begin(), ReelEffectFlags.end(), [](bool on) { return on; });
}

// Gives the ids from the bottom row up, at most one per visible row. A symbol that is missing
// counts as 0, and an unknown reel gives an empty list, which callers notice by its size.
std::vector<std::int32_t> SlotMachineController_DeraVozud::Ids(const SymbolDic& dic, std::int32_t reel) const {
    std::vector<std::int32_t> ids;
    const auto found = dic.find(reel);
    if (found == dic.end()) return ids;
    for (std::size_t row = 0; row < found->second.size() && row < static_cast<std::size_t>(Rules::Rows); ++row)
        ids.push_back(found->second[row] ? found->second[row]->Id : 0);
    return ids;
}

engine::Routine SlotMachineController_DeraVozud::OwnGrid::SpecialGet(std::int32_t reelIndex) {
    co_await JackpotPickMachine::OwnGrid::SpecialGet(reelIndex);
    if (!SpinEventDataN || CurReelDataCount != Rules::Reels) co_return;
    const auto landed = Machine().Ids(CurReelSymbolResultDataExtraDic, reelIndex);
    const auto shown = Machine().Ids(CurReelSymbolResultDataListDic, reelIndex);
    if (landed.size() != static_cast<std::size_t>(Rules::Rows) || shown.size() != landed.size()) co_return;
    // Jackpot symbols are announced while a third can still come: the reels after this one and those landed so far
    // make more than two.
    std::int32_t jackpots = 0;
    for (std::int32_t reel = 0; reel <= reelIndex; ++reel) {
        const auto ids = Machine().Ids(CurReelSymbolResultDataListDic, reel);
        jackpots += static_cast<std::int32_t>(std::count(ids.begin(), ids.end(), Rules::JackpotSymbol));
    }
    // With one jackpot symbol so far, reel 2 still has two reels to come: 2 + 1 is more than two,
    // so it is announced. On reel 3 the sum is only 1 + 1, so a second symbol is needed. The last
    // reel announces none.
    const std::int32_t after = Rules::Reels - 1 - reelIndex;
    if (after > 0 && after + jackpots > JackpotsAnnounced) {
        const auto& cells = CurReelSymbolResultListDic[reelIndex];
        for (std::int32_t row = 0; row < Rules::Rows; ++row) {
            if (shown[static_cast<std::size_t>(row)] != Rules::JackpotSymbol) continue;
            if (static_cast<std::size_t>(row) < cells.size())
                PlayOnce(Session().Effects(), cells[static_cast<std::size_t>(row)].get(), "JackpotDownEffect",
                         JackpotDownSeconds);
            engine::ScreenListener::Get().Shown(ShownJackpotSymbols, "one lands on " + CellText(reelIndex, row));
        }
    }
    const bool free = SpinEventDataN->IsFreeSpin;
    // In free spins the blocks copy only while one is held; a held cell landed on its held symbol.
    if ((!free || Machine().IsSticky_Up() || Machine().IsSticky_Down()) && reelIndex < Rules::BlockReels) {
        for (std::int32_t row = 0; row < Rules::Rows; ++row) {
            const auto at = static_cast<std::size_t>(row);
            const std::int32_t was = Machine().Covered(reelIndex, row)
                                         ? Machine().StickyIds[static_cast<std::size_t>(BlockCell(reelIndex, row))]
                                         : landed[at];
            // A copy is due where the strip showed something else and the reply has a wild. For a
            // covered place the held symbol is compared instead of the landed one, because that is
            // what the player sees.
            if (was == Rules::WildSymbol || shown[at] != Rules::WildSymbol) continue;
            // Rows from the bottom: 2 and 3 are the upper block.
            StartCoroutine(Machine().WildCopyEffect(reelIndex, row, row >= Rules::BlockRows));
        }
    }
    // Tall wilds belong to free spins only; in ordinary spins the landed cells stay as they are.
    if (free && reelIndex >= Rules::FirstBigWildReel && Machine().Grows(reelIndex))
        StartCoroutine(Machine().WildExpandEffect(reelIndex));
}

// True when the paying column is all wilds but the landed one is not. A reel that already landed
// full of wilds has nothing to grow, and missing ids on either side also give false.
bool SlotMachineController_DeraVozud::Grows(std::int32_t reel) const {
    const auto landed = Ids(Grid().CurReelSymbolResultDataExtraDic, reel);
    const auto shown = Ids(Grid().CurReelSymbolResultDataListDic, reel);
    const auto wild = [](std::int32_t id) { return id == Rules::WildSymbol; };
    return !shown.empty() && std::all_of(shown.begin(), shown.end(), wild) &&
           !std::all_of(landed.begin(), landed.end(), wild);
}

// Only the reels beside the middle one have joined forms, and only when the middle one grows. If
// it does not, or for the middle reel itself, the answer is the plain form, even when both
// neighbours grow.
const char* SlotMachineController_DeraVozud::BigWildForm(std::int32_t reel, bool middleGrows) {
    constexpr std::int32_t middle = Rules::FirstBigWildReel + 1;
    if (middleGrows && reel == middle - 1) return "EffectWild_Big_Left";
    if (middleGrows && reel == middle + 1) return "EffectWild_Big_Right";
    return "EffectWild_Big_Middle";
}

// The flag has to fall before the check, or the last effect would still count itself and the held
// end would not be released. If the end is not being held yet, nothing is dispatched here.
void SlotMachineController_DeraVozud::EffectDone(std::int32_t reel) {
    ReelEffectFlags[static_cast<std::size_t>(reel)] = false;
    if (!HoldsSpinEnd() && SpinEndHeld()) SpinEndDispatch();
}

engine::Routine SlotMachineController_DeraVozud::WildCopyEffect(std::int32_t reel, std::int32_t row, bool upwards) {
    // Copies on one reel share this flag. They start in the same step and wait equally long, so
    // they finish together; with different lengths the shorter one would release the reel too
    // early.
    ReelEffectFlags[static_cast<std::size_t>(reel)] = true;
    const auto& cells = Grid().CurReelSymbolResultListDic[reel];
    // The copy lands on the held cell over the place, else on the reel's cell.
    engine::Ref<SymbolController> cell = StickyCellAt(reel, row);
    if (!cell && static_cast<std::size_t>(row) < cells.size()) cell = cells[static_cast<std::size_t>(row)];
    PlayOnce(Session().Effects(), cell.get(), upwards ? "WildCopyEffect_Up" : "WildCopyEffect_Down", CopyEffectSeconds);
    engine::ScreenListener::Get().Shown(ShownWilds, "the wild copies " + std::string(upwards ? "up" : "down") +
                                                        " onto " + CellText(reel, row));
    co_await engine::WaitForSecondsRealtime(CopyTurnSeconds);
    // Checked again after the wait, because the cell may have been destroyed in the meantime.
    if (cell && Grid().WildSymbolData) {
        // The symbol shown until now becomes the sticky symbol under the wild. On a held cell that
        // is how SpinStartIntial finds what to put back for the next free spin.
        const auto former = cell->CurSymbolData;
        cell->Intial(Grid().WildSymbolData, former, SpinEventDataN, false, reel, false, nullptr, -1);
    }
    // The two waits add up to CopySeconds, so CopyTurnSeconds must not be the longer of the two.
    co_await engine::WaitForSecondsRealtime(CopySeconds - CopyTurnSeconds);
    EffectDone(reel);
}

// Looks at the bottom landed symbol only. If it is not a wild, the wilds landed higher up and the
// light runs down; with a wild at the bottom, or no ids at all, it runs up.
const char* SlotMachineController_DeraVozud::ColumnLightForm(std::int32_t reel) const {
    const auto landed = Ids(Grid().CurReelSymbolResultDataExtraDic, reel);
    return !landed.empty() && landed.front() != Rules::WildSymbol ? "EffectWild_Big_Light_Down" : "EffectWild_Big_Light_Up";
}

// Places a copy of the effect halfway between the reel's bottom and top cells, with the bottom
// cell's depth: heights of -150 and 150 give 0. The result can be null, so callers must check it
// before use.
engine::GameObject* SlotMachineController_DeraVozud::ColumnEffect(std::int32_t reel, const char* name, const char* child) {
    const engine::GameObject* effect =
        Session().Effects() != nullptr ? Session().Effects()->GetSymbolEffect(name) : nullptr;
    const auto& cells = Grid().CurReelSymbolResultListDic[reel];
    if (effect == nullptr || cells.empty() || !cells.front() || !cells.back()) {
        AppUtilities::Debugger::Warn("DeraVozud: no {0} over reel {1}: the bundle lacks it or the reel has no cells",
                                     std::string(name), static_cast<std::int64_t>(reel + 1));
        return nullptr;
    }
    engine::Transform* layer = Grid().CurSlotReels ? Grid().CurSlotReels->transform() : transform();
    engine::GameObject* made = engine::GameObject::Instantiate(effect, layer, false);
    if (made == nullptr) return nullptr;
    made->SetName(name);
    const auto bottom = cells.front()->transform()->position();
    const auto top = cells.back()->transform()->position();
    made->transform()->SetPosition(engine::Vector3((bottom.x + top.x) * 0.5f, (bottom.y + top.y) * 0.5f, bottom.z));
    made->transform()->SetAsLastSibling();
    RestartChild(made, child, "animation");
    return made;
}

// Can run at any time, also while nothing has grown: pictures are removed only where they exist,
// and cells are shown again only on reels that were marked.
void SlotMachineController_DeraVozud::ClearBigWilds() {
    for (std::size_t at = 0; at < BigWildReels; ++at) {
        for (auto* made : {&ColumnLights[at], &BigWilds[at]}) {
            if (!*made) continue;
            (*made)->SetActive(false);
            engine::Object::Destroy(made->get());
            *made = nullptr;
        }
        const bool covered = bigWildCovers_[at];
        bigWildCovers_[at] = false;
        // Either mark is enough to show the cells again. The form is noted before the picture is
        // made and the cover only after it, so a reel whose picture is missing is still restored
        // through its form.
        if (BigWildForms[at] == nullptr && !covered) continue;
        BigWildForms[at] = nullptr;
        for (const auto& cell :
             Grid().CurReelSymbolResultListDic[static_cast<std::int32_t>(at) + Rules::FirstBigWildReel])
            if (cell) cell->SetSymbolIconAlpha(1.0f);
    }
}

// Goes through fixed stages: the landed wilds light up, the column light runs, the tall wild
// appears, the cells under it turn wild, the light goes and the picture settles. The reel's flag
// is raised before the first wait, so the spin cannot end in between.
engine::Routine SlotMachineController_DeraVozud::WildExpandEffect(std::int32_t reel) {
    const auto at = static_cast<std::size_t>(reel - Rules::FirstBigWildReel);
    ReelEffectFlags[static_cast<std::size_t>(reel)] = true;
    co_await engine::NextFrame{};
    const auto landed = Ids(Grid().CurReelSymbolResultDataExtraDic, reel);
    const auto& cells = Grid().CurReelSymbolResultListDic[reel];
    // Only the wilds that really landed light up; the places the growth will fill stay dark.
    for (std::size_t row = 0; row < cells.size() && row < landed.size(); ++row) {
        if (landed[row] == Rules::WildSymbol)
            PlayOnce(Session().Effects(), cells[row].get(), "EffectWild_Light", BigWildLightSeconds);
    }
    co_await engine::WaitForSecondsRealtime(BigWildLightSeconds);
    co_await engine::NextFrame{};
    // The column light runs over the reel, then the reel-high wild takes its place.
    const char* light = ColumnLightForm(reel);
    ColumnLights[at] = ColumnEffect(reel, light, "Mask/Effect");
    engine::ScreenListener::Get().Shown(ShownWilds, std::string("a light runs ") +
                                                        (light == std::string_view("EffectWild_Big_Light_Down") ? "down" : "up") +
                                                        " reel " + std::to_string(reel + 1));
    co_await engine::WaitForSecondsRealtime(ColumnLightSeconds);
    // The middle reel's growth is read from the result data, not from its picture, so a neighbour
    // can take its joined form before the middle wild is drawn.
    const char* form = BigWildForm(reel, Grows(Rules::FirstBigWildReel + 1));
    BigWildForms[at] = form;
    BigWilds[at] = ColumnEffect(reel, form, "Effect");
    std::string joined;
    if (form != BigWildForm(reel, false))
        joined = reel < Rules::FirstBigWildReel + 1 ? ", joined on its right" : ", joined on its left";
    engine::ScreenListener::Get().Shown(ShownWilds, "the wild grows over reel " + std::to_string(reel + 1) + joined);
    co_await engine::NextFrame{};
    // Under it the reel's cells are wilds, unseen while it shows.
    for (const auto& cell : Grid().CurReelSymbolResultListDic[reel]) {
        if (!cell) continue;
        // A cell that is already wild is not filled again. The others keep their sticky symbol, or
        // take the symbol they were showing when they have none.
        if (Grid().WildSymbolData && (!cell->CurSymbolData || cell->CurSymbolData->Id != Rules::WildSymbol))
            cell->Intial(Grid().WildSymbolData,
                         cell->CurSymbolStickyData ? cell->CurSymbolStickyData : cell->CurSymbolData, SpinEventDataN,
                         false, reel, false, nullptr, -1);
        cell->SetSymbolIconAlpha(0.0f);
    }
    // Covering starts only when the picture was really made; from then on CoverUnderBigWilds keeps
    // the cells hidden each time it runs.
    if (BigWilds[at]) {
        BigWilds[at]->transform()->SetAsLastSibling();
        bigWildCovers_[at] = true;
    }
    co_await engine::WaitForSecondsRealtime(BigWildCoverSeconds);
    // ClearBigWilds may have removed the light during the wait, so it is looked up again before it
    // is destroyed.
    if (ColumnLights[at]) {
        ColumnLights[at]->SetActive(false);
        engine::Object::Destroy(ColumnLights[at].get());
        ColumnLights[at] = nullptr;
    }
    co_await engine::WaitForSecondsRealtime(BigWildSettleSeconds);
    co_await engine::NextFrame{};
    EffectDone(reel);
}

// Starts a child's animation from the beginning and plays it once, without looping. A null object,
// a missing child or a child without a skeleton only logs a warning, so callers may pass a picture
// that was not made.
void SlotMachineController_DeraVozud::RestartChild(engine::GameObject* object, const char* child,
                                                   const char* animation) {
    engine::Transform* found = object != nullptr ? object->transform()->Find(child) : nullptr;
    auto* skeleton = found != nullptr ? found->gameObject()->GetComponent<skeleton::SkeletonGraphic>() : nullptr;
    if (skeleton == nullptr) {
        AppUtilities::Debugger::Warn("DeraVozud: {0} has no skeleton at {1}",
                                     object != nullptr ? object->name() : std::string("an effect"), std::string(child));
        return;
    }
    skeleton->gameObject()->SetActive(true);
    // The pose and the tracks are reset before the new animation is set, so it does not begin from
    // the state the previous run left.
    skeleton->SetToSetupPose();
    skeleton->state().ClearTracks();
    skeleton->state().SetAnimation(0, animation, false);
}
