/*
 * Runs the reels of a slot machine whose wilds are drawn as one tall picture, and turns reels into
 * sticky wilds. Control follows the spin: start and reset, the reply that lists reels due to slide
 * in wildMoveData, each reel's landing in OwnGrid::SpinStop, its slide from OwnGrid::SpecialGet,
 * then the delayed end. OwnGrid holds the per-reel steps and calls back into the machine, which
 * keeps the shared state: runs_, IsRdmEID and the slide and end flags. SlotMachineIntial must have
 * created the sticky lists before a reply is handled.
 */
#include "machines/wilds/SlotMachineController_Ruzedev.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "app/player/SlotMachineData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "machines/kit/reels/MiddleScale.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"

namespace {

using Machine = SlotMachineController_Ruzedev;

// Tests the symbol the cell draws, which on a landed reel can differ from the server's result kept
// as its sticky data. An empty cell or one without symbol data counts as not showing the id.
bool Shows(const SymbolController* cell, std::int32_t id) {
    return cell != nullptr && cell->CurSymbolData && cell->CurSymbolData->Id == id;
}

// Reels and rows as the player counts them.
std::string ReelName(std::int32_t reel) { return "reel " + std::to_string(reel + 1); }

std::string RowsName(std::int32_t rows) { return std::to_string(rows) + (rows == 1 ? " row" : " rows"); }

}  // namespace

// The grid gets a reference to a machine that is still being constructed, so OwnGrid's constructor
// may store it but must not use it.
SlotMachineController_Ruzedev::SlotMachineController_Ruzedev()
    : SlotMachineController(std::make_unique<OwnGrid>(*this)) {
    // Only free spins resume on entry.
    ResumeTable = FreeSpinsResumePlan;
}

// Null without a slot definition, so callers can ask before the machine is built.
std::shared_ptr<SymbolData> SlotMachineController_Ruzedev::SymbolOf(std::int32_t id) const {
    return Grid().CurSlotData ? Grid().CurSlotData->SymbolDataGet_Id(id) : nullptr;
}

// Made anew on each call around the grid and runs_; what has to last between calls belongs in
// those two or in IsRdmEID.
TallWildFeed SlotMachineController_Ruzedev::Feed() {
    return TallWildFeed(Grid(), runs_, TallWildFeed::Sprite::PerReel);
}

// Looks up with find rather than operator[], so asking about a reel never adds an entry for it. An
// absent dictionary, an unknown reel, a list too short for StickySlot and an empty slot all give
// null.
SymbolController* SlotMachineController_Ruzedev::StickyWild(std::int32_t reelIndex) const {
    if (!Grid().CurReelSymbolResultStickyListDic) return nullptr;
    const auto found = Grid().CurReelSymbolResultStickyListDic->find(reelIndex);
    if (found == Grid().CurReelSymbolResultStickyListDic->end() || found->second.size() <= StickySlot) return nullptr;
    return found->second[StickySlot].get();
}

// Puts a symbol on a cell that may have been part of a tall run. `symbol` is what the cell draws,
// `sticky` the server's result for it, null for cells outside the window. Because binding clears
// the cell's run state, it has to come before ShowRun puts a picture on that cell.
void SlotMachineController_Ruzedev::Bind(SymbolController& cell, const std::shared_ptr<SymbolData>& symbol,
                                         const std::shared_ptr<SymbolData>& sticky, std::int32_t reelIndex,
                                         float alpha) {
    TallWildFeed::Clear(cell);
    cell.Intial(symbol, sticky, SpinEventDataN, false, reelIndex, false, nullptr, -1);
    cell.SetSymbolIconAlpha(alpha);
}

// Supplies the plain symbol that replaces a stray wild, or a wild or missing symbol directly above
// the window, when a reel lands.
std::shared_ptr<SymbolData> SlotMachineController_Ruzedev::GetRandNormalSymbol() const {
    return SymbolOf(engine::Random::Range(1, 11));
}

// ---------------------------------------------------------------------------------------------------------------
// Build

void SlotMachineController_Ruzedev::SlotMachineIntial() {
    // Without a definition nothing is built, the base's part included.
    if (!Grid().CurSlotData) return;
    // The middle scaled to the screen, the background at full size.
    MiddleScale::Fit(*this, MiddleScaleCap, true);
    // A record that holds no last stops gets an empty list before the base's build runs.
    if (const auto& record = Session().Record(); record && !record->LastResultindex)
        Session().StoreLastStops(std::vector<std::int32_t>{});
    WildExpandAu = ServiceSlot<ISlotMachineBundle>::Get().Sound("WildExpandAu");
    // Emptied before the base builds the reels: Self_SymbolAdd treats a reel beyond the end of
    // this list as assembling, so feeds made during the build already form whole runs.
    IsRdmEID.clear();
    SlotMachineController::SlotMachineIntial();
    // The wild and scatter are set after the base's build, so these values stand over whatever it
    // put there.
    Grid().WildSymbolData = SymbolOf(EID);
    Grid().ScaterSymbolData = SymbolOf(SID);
    Grid().WildScaterSymbolData = nullptr;
    Grid().BigEffectSymbolData = nullptr;
    // From here on each reel has its own flag, true until SpinStop has placed its result.
    IsRdmEID.assign(static_cast<std::size_t>(std::max(0, Grid().CurReelDataCount)), true);
    // Every reel has its slots, whatever the definition's flags say.
    if (!Grid().CurReelSymbolResultStickyListDic) Grid().CurReelSymbolResultStickyListDic.emplace();
    if (!Grid().CurReelSymbolResultGiftSymbolListDic) Grid().CurReelSymbolResultGiftSymbolListDic.emplace();
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
        const auto rows = static_cast<std::size_t>(std::max(0, Grid().RowCount(r)));
        auto& sticky = (*Grid().CurReelSymbolResultStickyListDic)[r];
        // The sticky list is replaced just when its length is wrong, so sticky wilds already in it
        // survive. The gift slots on the next line are emptied every time.
        if (sticky.size() != rows) sticky.assign(rows, nullptr);
        (*Grid().CurReelSymbolResultGiftSymbolListDic)[r].assign(rows, nullptr);
        // The result cells exist before the first spin.
        const CellList& cells = Grid().CurReelSymbolListDic[r];
        // Takes the lowest cells of the reel as its window and copes with a short reel: with 5
        // rows and 8 cells the first 5 are taken, with 3 cells all 3.
        Grid().CurReelSymbolResultListDic[r].assign(
            cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(std::min(rows, cells.size())));
    }
    // Sticky wilds that the room reports are laid at once, without a slide. A missing room leaves
    // the reels as built.
    const auto& room = Session().Room();
    if (!room) return;
    for (const auto reel : room->sticky_list) {
        if (!Grid().IsReel(reel)) {
            AppUtilities::Debugger::Warn("The room's sticky reel {0} is not a reel; skipped", static_cast<std::int64_t>(reel));
            continue;
        }
        // Also covers a reel named twice: the second time its sticky wild is already there.
        if (StickyWild(reel) != nullptr) continue;
        // Two symbol heights above the bottom row is the third row, the middle of a five-row
        // window, where the tall picture has its centre.
        InitialSymbolSticky(reel, Grid().CurSlotReelPosList[reel].y + 2.0f * Grid().SymbolHeight());
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Reels

void SlotMachineController_Ruzedev::OwnGrid::SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha,
                                                       bool isSlotMachineIntial) {
    // Passes -1 as the amount, where SpinStop passes the exact number of cells it lacks.
    Machine().Self_SymbolAdd(reelIndex, force, intialAlpha, isSlotMachineIntial, -1);
}

// The single way into the feed for both the scrolling reels and SpinStop. It reads the reel's flag
// on each call, so the moment at which SpinStop clears that flag decides whether a feed still
// assembles runs.
void SlotMachineController_Ruzedev::Self_SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha,
                                                   bool isSlotMachineIntial, std::int32_t forceAmount) {
    // A reel not yet flagged (the build's first feed) assembles.
    const bool assembling = static_cast<std::size_t>(reelIndex) >= IsRdmEID.size() ||
                            IsRdmEID[static_cast<std::size_t>(reelIndex)];
    // A stopped reel never starts a feed on a wild.
    Feed().Add(reelIndex, {force, intialAlpha, isSlotMachineIntial, forceAmount, assembling, false},
               TallWildFeed::NextOffWild(EID));
}

// Takes cells that have scrolled far enough below the window back to the reel's pool. The active
// list runs from bottom to top, so counting can stop at the first cell still within reach or at an
// empty entry.
void SlotMachineController_Ruzedev::OwnGrid::SymbolRemove(std::int32_t reelIndex) {
    if (!IsReel(reelIndex)) return;
    CellList& active = CurReelSymbolListDic[reelIndex];
    const engine::Vector2 pos = CurSlotReelPosList[reelIndex];
    symbolRemoveCount = 0;
    for (const auto& cell : active) {
        // The margin of C rows keeps a run's middle cell, which carries the picture, on the reel
        // while a part of that run is still in the window. With C at 5, a height of 100 and a reel
        // base of -200, cells go once they are below -700.
        if (cell == nullptr || cell->transform()->localPosition().y >= pos.y - static_cast<float>(C) * SymbolHeight())
            break;
        ++symbolRemoveCount;
    }
    CellList& pool = CurReelSymbolListDic_Free[reelIndex];
    // Removal waits until the count is complete, since erasing from the list while walking over it
    // would invalidate the loop above.
    for (std::int32_t i = 0; i < symbolRemoveCount; ++i) {
        engine::Ref<SymbolController> cell = active.front();
        active.erase(active.begin());
        cell->transform()->SetLocalPosition(engine::Vector3(pos.x, ReelSymbolMaxYSet, 0.0f));
        cell->gameObject()->SetName("Symbol");
        TallWildFeed::Clear(*cell);
        cell->SetContainerActive(false);
        pool.push_back(cell);
    }
}

// Lands a reel by writing the result onto cells above the visible window, then completing the runs
// that the window cuts. Index `first` is the lowest cell above the window and `start` the cell
// that becomes the bottom row. The window list holds what to draw, including one symbol above the
// top row at index `rows`; the result list holds the server's symbols.
void SlotMachineController_Ruzedev::OwnGrid::SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) {
    if (!IsReel(reelIndex) || !SpinEventDataN) return;
    const std::int32_t rows = RowCount(reelIndex);
    const float reelY = CurSlotReelPosList[reelIndex].y;
    CellList& active = CurReelSymbolListDic[reelIndex];
    const SymbolList& window = CurReelSymbolResultDataExtraDic[reelIndex];
    const SymbolList& result = CurReelSymbolResultDataListDic[reelIndex];
    const bool tall = Machine().runs_.IsTallReel(reelIndex);

    // Stays 0 when no cell stands above the window, so the result then goes on the reel's lowest
    // cells.
    std::int32_t first = 0;
    for (std::size_t i = 0; i < active.size(); ++i) {
        if (active[i] != nullptr &&
            active[i]->transform()->localPosition().y >= reelY + SymbolHeight() * static_cast<float>(rows)) {
            first = static_cast<std::int32_t>(i);
            break;
        }
    }
    std::int32_t start = first;
    std::int32_t needed = 0;
    // On a tall reel the result starts after any wilds found at `first`, so that a run already
    // scrolling in is not overwritten halfway.
    if (tall) {
        while (static_cast<std::size_t>(start) < active.size() && Shows(active[static_cast<std::size_t>(start)].get(), EID))
            ++start;
        const bool windowWild = std::any_of(window.begin(), window.begin() + std::min<std::ptrdiff_t>(rows, static_cast<std::ptrdiff_t>(window.size())),
                                            [](const auto& s) { return s && s->Id == EID; });
        // The list must reach one cell past the window's top, plus another `rows` cells when the
        // window shows a wild, as room to complete its run. With 5 rows, start 6 and 10 cells, 6 +
        // 1 + 5 - 10 gives 2 more cells, or 7 with a wild.
        needed = start + 1 + rows - static_cast<std::int32_t>(active.size()) + (windowWild ? rows : 0);
    } else {
        needed = start + 1 + rows - static_cast<std::int32_t>(active.size());
    }
    // Feeds before the flag is cleared, so these extra cells are still assembled into runs; feeds
    // after it are not.
    if (needed > 0) Machine().Self_SymbolAdd(reelIndex, true, 1.0f, false, needed);
    if (static_cast<std::size_t>(reelIndex) < Machine().IsRdmEID.size())
        Machine().IsRdmEID[static_cast<std::size_t>(reelIndex)] = false;

    CellList& cells = CurReelSymbolResultListDic[reelIndex];
    cells.clear();
    bool holdsScatter = false;
    for (std::int32_t row = 0; row < rows; ++row) {
        const auto index = static_cast<std::size_t>(start + row);
        if (index >= active.size() || active[index] == nullptr) break;
        SymbolController* cell = active[index].get();
        const auto shown = static_cast<std::size_t>(row) < window.size() ? window[static_cast<std::size_t>(row)] : nullptr;
        const auto server = static_cast<std::size_t>(row) < result.size() ? result[static_cast<std::size_t>(row)] : nullptr;
        // A row the window list does not cover draws the server's symbol instead.
        Machine().Bind(*cell, shown ? shown : server, server, reelIndex, intialAlpha);
        cells.push_back(cell);
        // The scatter's slot and count are left alone once IsScaterBreak is set, but holdsScatter
        // is still raised for AfterReelStop.
        if (const std::int32_t weight = ScatterWatchWeight(server.get()); weight > 0) {
            if (!IsScaterBreak) {
                auto& slots = CurReelSymbolResultScaterListDic[reelIndex];
                if (static_cast<std::size_t>(row) < slots.size()) slots[static_cast<std::size_t>(row)] = cell;
                ScaterCount += weight;
            }
            holdsScatter = true;
        }
        // Counts the server's wilds, not the drawn ones, so completing a picture never changes
        // WildCount.
        if (server && server->Id == EID) ++WildCount;
    }
    const auto above = static_cast<std::size_t>(start + rows);
    if (above < active.size() && active[above] != nullptr) {
        // The cell above the window must not be a wild here; if a run has to continue upwards, the
        // completion below turns the cell back into one.
        auto symbol = static_cast<std::size_t>(rows) < window.size() ? window[static_cast<std::size_t>(rows)] : nullptr;
        if (!symbol || symbol->Id == EID) symbol = Machine().GetRandNormalSymbol();
        Machine().Bind(*active[above], symbol, nullptr, reelIndex, intialAlpha);
    }

    if (tall) {
        // Works on the ids as just bound, so it must follow the placing of the window. The order
        // of its results matters too: cells become wild first, then the runs get their pictures,
        // then leftover wilds become plain symbols.
        const auto done = Machine().runs_.Complete(Machine().Feed().CellIds(reelIndex), first, start, rows);
        for (const auto i : done.ToWild)
            Machine().Bind(*active[static_cast<std::size_t>(i)], WildSymbolData, nullptr, reelIndex, intialAlpha);
        for (const auto& run : done.Runs) Machine().Feed().ShowRun(reelIndex, run, true);
        for (const auto i : done.Strays) {
            SymbolController* cell = active[static_cast<std::size_t>(i)].get();
            const bool upper = i >= start + rows;
            cell->gameObject()->SetName(std::string(upper ? "Symbol_Top_" : "Symbol_Bottom_") + std::to_string(reelIndex) +
                                        "_" + std::to_string(i));
            Machine().Bind(*cell, Machine().GetRandNormalSymbol(), nullptr, reelIndex, intialAlpha);
        }
    }

    // Lower rows cover upper ones; wilds and scatters cover everything.
    for (auto it = cells.rbegin(); it != cells.rend(); ++it) {
        if (*it != nullptr && (*it)->CurSymbolData) (*it)->transform()->SetAsLastSibling();
    }
    // A second pass is needed because moving a cell to the front undoes part of the earlier order;
    // wilds and scatters come last and keep lower over upper among themselves.
    for (auto it = cells.rbegin(); it != cells.rend(); ++it) {
        if (Shows(it->get(), EID) || Shows(it->get(), SID)) (*it)->transform()->SetAsLastSibling();
    }
    // With IsToDone the cells are placed without the stop sound and the steps that follow a
    // landing.
    if (IsToDone) return;
    PlayReelStopSound();
    AfterReelStop(reelIndex, holdsScatter);
}

// ---------------------------------------------------------------------------------------------------------------
// Spin start, reply and end

void SlotMachineController_Ruzedev::SpinStartIntial() {
    // Set before the base's start, so that what it feeds is already assembled into whole runs.
    std::fill(IsRdmEID.begin(), IsRdmEID.end(), true);
    SlotMachineController::SpinStartIntial();
    // Slots are emptied but keep their length, which SpinStop checks before storing a scatter.
    if (Grid().CurReelSymbolResultGiftSymbolListDic) {
        for (auto& [reel, slots] : *Grid().CurReelSymbolResultGiftSymbolListDic)
            std::fill(slots.begin(), slots.end(), nullptr);
    }
    for (auto& [reel, slots] : Grid().CurReelSymbolResultScaterListDic) std::fill(slots.begin(), slots.end(), nullptr);
}

// Drops the previous spin's slide state. Without it, isWildMoveData would stay true and OnSpinStop
// would go on ignoring the player, and a raised IsSpinStopEnd_PreProcess would keep SpinStopEnd
// from ever starting again.
void SlotMachineController_Ruzedev::SpinStopIntial() {
    wildMoveData.clear();
    isWildMoveData = false;
    IsSpinStopEnd_PreProcess = false;
    endReady_ = false;
    SlotMachineController::SpinStopIntial();
}

// Adds the slides to the base's handling, whose answer is returned in every case. A reply without
// spin data or elements queues no slide.
SlotMachineController::EventResult SlotMachineController_Ruzedev::OnSvr_SpinResult(EventArg data) {
    auto answer = SlotMachineController::OnSvr_SpinResult(data);
    const auto& stored = SpinReplyOf(data);
    if (!SpinEventDataN || !stored || !stored->SpinResp_N || stored->SpinResp_N->element.empty()) return answer;
    const ProtoMessage::SpinResp& reply = *stored->SpinResp_N;
    if (Session().Record()) Session().Keep(&SlotMachineData::LastResult_ServerData, reply.element);
    for (const auto reel : reply.sticky_list) {
        if (!Grid().IsReel(reel)) {
            AppUtilities::Debugger::Warn("The reply's sticky reel {0} is not a reel; skipped", static_cast<std::int64_t>(reel));
            continue;
        }
        const auto& slots = (*Grid().CurReelSymbolResultStickyListDic)[reel];
        // Queues a reel once, and just when it has a full set of slots and no sticky wild yet. If
        // the reply names reels 1, 1 and 3 and reel 3 already holds one, wildMoveData becomes {1}.
        if (static_cast<std::int32_t>(slots.size()) == C && StickyWild(reel) == nullptr &&
            std::find(wildMoveData.begin(), wildMoveData.end(), reel) == wildMoveData.end())
            wildMoveData.push_back(reel);
    }
    if (!wildMoveData.empty()) {
        isWildMoveData = true;
        // Gives the slide time to finish before the first win step.
        Grid().LineEffectDelay = SlideLineEffectDelay;
    }
    return answer;
}

SlotMachineController::EventResult SlotMachineController_Ruzedev::OnSpinStop(EventArg data) {
    // Returning before the base keeps an early stop from cutting into a slide; the block lasts
    // until SpinStopIntial lowers the flag.
    if (isWildMoveData) return nullptr;
    return SlotMachineController::OnSpinStop(std::move(data));
}

// Holds back the base's end of the spin. Once the last reel's stop effect is complete (index 4
// with 5 reels), calls go to SpinStopEnd until endReady_ is set; before and after that they reach
// the base.
void SlotMachineController_Ruzedev::SpinStopUpdate() {
    if (SpinEventDataN && SpinEventDataN->IsSpinning &&
        Grid().CurReelStopEffectCompleteIndex >= Grid().CurReelDataCount - 1 && !endReady_) {
        SpinStopEnd();
        return;
    }
    SlotMachineController::SpinStopUpdate();
}

void SlotMachineController_Ruzedev::SpinStopEnd() {
    // SpinStopUpdate may come here many times while the end routine waits; this flag keeps it to
    // one routine per spin.
    if (IsSpinStopEnd_PreProcess) return;
    IsSpinStopEnd_PreProcess = true;
    StartCoroutine(SpinStopEndProcess());
}

engine::Routine SlotMachineController_Ruzedev::SpinStopEndProcess() {
    // The wait of 1.0 second outlasts the two rests of a slide, 0.94 seconds together. Without a
    // slide the spin ends with no delay.
    if (isWildMoveData) co_await engine::WaitForSecondsRealtime(SlideEndSeconds);
    SpinStopEndComplete();
}

void SlotMachineController_Ruzedev::SpinStopEndComplete() {
    // Raised first, so later updates pass straight to the base. The base is then called by name,
    // because the override would be a detour back through the same test.
    endReady_ = true;
    // The base's end of the spin: "SpinEnd", the coin update outside series, the small-win sound.
    SlotMachineController::SpinStopUpdate();
}

// ---------------------------------------------------------------------------------------------------------------
// Slides and sticky wilds

engine::Routine SlotMachineController_Ruzedev::OwnGrid::SpecialGet(std::int32_t reelIndex) {
    // The slide is started before the checks below, which may leave the routine early when the
    // scatters no longer matter.
    Machine().SpinStopWildMove(reelIndex);
    if (!IsReel(reelIndex) || !CurSlotData || !SpinEventDataN) co_return;
    // Scatters land with their effect while the run can still reach the needed count, on every reel; the wild's
    // show is its slide.
    std::int32_t scattersSoFar = 0;
    for (std::int32_t r = 0; r <= reelIndex; ++r) {
        for (const auto& s : CurReelSymbolResultDataListDic[r]) scattersSoFar += s && s->Id == SID ? 1 : 0;
    }
    const std::int32_t minCount = CurSlotData->ScatersData ? CurSlotData->ScatersData->MinCount : 0;
    // Counts one possible scatter for each reel still to land. With 5 reels and a minimum of 3,
    // reel index 2 plays the effect if one scatter has landed (1 + 2 = 3) but not if none has (0 +
    // 2). Without scatter data the minimum is 0 and the effect is always allowed.
    if (scattersSoFar + (CurReelDataCount - 1 - reelIndex) < minCount) co_return;
    bool scatterEffect = false;
    for (const auto& cell : CurReelSymbolResultListDic[reelIndex]) {
        if (cell == nullptr || !cell->CurSymbolStickyData || cell->CurSymbolStickyData->Id != SID) continue;
        CellLandingEffectStart(*cell, *cell->CurSymbolStickyData);
        scatterEffect = true;
    }
    if (scatterEffect) PlayScatterLandingSound();
}

// wildMoveData holds no duplicates, so a landing reel starts at most one slide.
void SlotMachineController_Ruzedev::SpinStopWildMove(std::int32_t reelIndex) {
    if (!isWildMoveData) return;
    for (const auto reel : wildMoveData) {
        if (reel == reelIndex) StartCoroutine(SpinStopWildMoveProcess(reelIndex));
    }
}

// Rounds the picture's height above the reel's base to whole rows: with a height of 100, a cell
// 290 above the base is in row 3. The result can be negative or beyond the top row, since the
// middle of a cut run may stand outside the window.
std::optional<std::int32_t> SlotMachineController_Ruzedev::PictureRow(std::int32_t reelIndex) const {
    const auto found = Grid().CurReelSymbolResultListDic.find(reelIndex);
    if (found == Grid().CurReelSymbolResultListDic.end() || !Grid().IsReel(reelIndex)) return std::nullopt;
    const float baseY = Grid().CurSlotReelPosList.at(reelIndex).y;
    const auto rowOf = [&](const SymbolController& cell) {
        return static_cast<std::int32_t>(
            std::lround((cell.transform()->localPosition().y - baseY) / Grid().SymbolHeight()));
    };
    // The picture's middle inside the window, else the middle that a hidden cell of the window points at.
    for (const auto& cell : found->second) {
        if (Shows(cell.get(), EID) && cell->GetContainerActive()) return rowOf(*cell);
    }
    for (const auto& cell : found->second) {
        if (!Shows(cell.get(), EID) || cell->GetContainerActive()) continue;
        const SymbolController* middle = cell->Link_SymbolManager.get();
        if (middle != nullptr && middle->GetContainerActive()) return rowOf(*middle);
    }
    return std::nullopt;
}

// Slides the landed reel under its picture and then lays the sticky wild. The checks are made
// after a frame's wait, and the sticky wild is looked for again after the rests, because one may
// have been laid meanwhile and a second would overwrite its slot.
engine::Routine SlotMachineController_Ruzedev::SpinStopWildMoveProcess(std::int32_t reelIndex) {
    co_await engine::NextFrame{};
    if (!Grid().IsReel(reelIndex) || StickyWild(reelIndex) != nullptr) co_return;
    const float mid = Grid().CurSlotReelPosList[reelIndex].y + 2.0f * Grid().SymbolHeight();
    const auto row = PictureRow(reelIndex);
    // Positive is up, negative down. Without a picture, or with one already in place, the shift is
    // 0 and the sticky wild is laid at once.
    const std::int32_t shift = row ? runs_.CoverShift(*row, Grid().RowCount(reelIndex)) : 0;
    if (shift != 0) {
        // Every active cell moves, those outside the window too, so the reel shifts as one piece.
        // A shift of 2 at a height of 100 moves each cell up by 200.
        for (const auto& cell : Grid().CurReelSymbolListDic[reelIndex]) {
            if (cell == nullptr) continue;
            engine::Transform* t = cell->transform();
            tween::LocalMoveYTo(t, t->localPosition().y + static_cast<float>(shift) * Grid().SymbolHeight(),
                                SlideSeconds)
                ->SetUpdate(true);
        }
        if (WildExpandAu) ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(WildExpandAu, 1.0f);
        engine::ScreenListener::Get().Shown(ShownWilds, ReelName(reelIndex) + " slides " +
                                                            (shift > 0 ? "up " : "down ") +
                                                            RowsName(std::abs(shift)) + " under its tall wild");
        // The tween is not awaited, so these waits run alongside it: of their 0.94 seconds the
        // first 0.45 are movement and the rest is stillness.
        co_await engine::WaitForSecondsRealtime(SlideRestSeconds);
        co_await engine::WaitForSecondsRealtime(SlideRestSeconds);
    }
    if (StickyWild(reelIndex) != nullptr) co_return;
    InitialSymbolSticky(reelIndex, mid);
}

// Returns null, after logging, when the grid can make no cell. Scale and rotation are reset here;
// the caller has to set the position and symbol.
SymbolController* SlotMachineController_Ruzedev::InitialSymbolObject(engine::Transform* parentTransform,
                                                                     bool worldPositionStays) {
    SymbolController* cell = Grid().InstantiateCell(parentTransform);
    if (cell == nullptr) {
        AppUtilities::Debugger::Error("Machine {0} has no symbol cell template for its sticky wilds", name());
        return nullptr;
    }
    engine::GameObject* object = cell->gameObject();
    object->SetName("Symbol");
    if (object->transform()->parent() != parentTransform) object->transform()->SetParent(parentTransform, worldPositionStays);
    object->transform()->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    object->transform()->SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, 0.0f));
    return cell;
}

// Lays a tall wild over the whole reel at the given height and records it in StickySlot. It does
// not look for an earlier one, so callers check StickyWild first.
void SlotMachineController_Ruzedev::InitialSymbolSticky(std::int32_t reelIndex, float srcEndPosY) {
    if (!Grid().IsReel(reelIndex) || !Grid().CurReelSymbolResultStickyListDic) return;
    auto& slots = (*Grid().CurReelSymbolResultStickyListDic)[reelIndex];
    if (slots.size() <= StickySlot) return;
    // Without a sticky layer the cell hangs on the machine's own transform.
    engine::Transform* layer = Grid().CurSlotStickyReels ? Grid().CurSlotStickyReels->transform() : transform();
    SymbolController* cell = InitialSymbolObject(layer, false);
    if (cell == nullptr) return;
    cell->transform()->SetLocalPosition(engine::Vector3(Grid().CurSlotReelPosList[reelIndex].x, srcEndPosY, 0.0f));
    TallWildFeed::Clear(*cell);
    cell->SymbolSpriteNameSet = runs_.SpriteName(reelIndex);
    cell->Intial(Grid().WildSymbolData, nullptr, SpinEventDataN, false, reelIndex, false, nullptr, -1);
    cell->SetContainerActive(true);
    cell->IsSticky = true;
    // From now on StickyWild finds the cell: the reel is not queued for another slide, and
    // ShownCell answers with it for every row.
    slots[StickySlot] = cell;
    engine::ScreenListener::Get().Shown(ShownWilds, ReelName(reelIndex) + " is wild" +
                                                        (SpinEventDataN && SpinEventDataN->IsFreeSpin
                                                             ? " for the rest of the free spins"
                                                             : ""));
}

// Clears win effects on the result cells and on the middle cells they point at, which may lie
// outside the window. It also decides whether sticky wilds survive, so calling it outside free
// spins removes them.
void SlotMachineController_Ruzedev::OwnGrid::ResultEffectClear(bool IsStickyIgnore) {
    if (CurReelSymbolResultListDic.empty()) return;
    for (std::int32_t r = 0; r < CurReelDataCount; ++r) {
        for (const auto& cell : CurReelSymbolResultListDic[r]) {
            if (cell == nullptr) continue;
            cell->RewardEffectClear(IsStickyIgnore, false, false);
            if (cell->Link_SymbolManager) cell->Link_SymbolManager->RewardEffectClear(IsStickyIgnore, false, false);
        }
        if (!CurReelSymbolResultStickyListDic) continue;
        // Free spins keep their sticky wilds; a base spin lets them go.
        const bool keep = SpinEventDataN && SpinEventDataN->IsFreeSpin;
        for (auto& slot : (*CurReelSymbolResultStickyListDic)[r]) {
            if (slot == nullptr) continue;
            if (keep) {
                slot->RewardEffectClear(IsStickyIgnore, false, false);
                slot->SetContainerActive(true);
                continue;
            }
            engine::Object::Destroy(slot->gameObject());
            // The slot is emptied but not erased, since OnSvr_SpinResult needs the list at its
            // full length to queue the reel again.
            slot = nullptr;
        }
    }
}

// With a sticky wild the row is not even checked; otherwise a row outside the result gives null.
SymbolController* SlotMachineController_Ruzedev::OwnGrid::ShownCell(std::int32_t reelIndex, std::int32_t row) {
    // A sticky wild stands for its whole reel; a hidden cell of a tall wild for its picture.
    if (SymbolController* sticky = Machine().StickyWild(reelIndex)) return sticky;
    auto& result = CurReelSymbolResultListDic[reelIndex];
    if (row < 0 || static_cast<std::size_t>(row) >= result.size()) return nullptr;
    SymbolController* cell = result[static_cast<std::size_t>(row)].get();
    if (Shows(cell, EID) && !cell->GetContainerActive() && cell->Link_SymbolManager) return cell->Link_SymbolManager.get();
    return cell;
}

// With a LineEffectDelaySet of 2 seconds this gives 2.2 outside free spins and 0.2 within them;
// without spin data the longer delay applies.
float SlotMachineController_Ruzedev::FreeSpinHandOverDelay() const {
    const bool free = SpinEventDataN && SpinEventDataN->IsFreeSpin;
    return LineEffectDelaySet * (free ? FreeSpinHandOverInFree : FreeSpinHandOver);
}
