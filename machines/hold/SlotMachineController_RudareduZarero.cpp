/*
 * Plays a hold-and-re-spin slot: held chips fall down their reels, full rows clear and pay chip by
 * chip, and symbol 12 comes in stacks three cells tall drawn as one picture. OwnGrid feeds, lands
 * and removes the cells and links a stack's hidden cells to its middle one. In the series board_
 * holds the chip ids by reel and row (0 is empty), and the sticky copies on screen follow it.
 * ReSpinBoard settles the opening board; afterwards SpinStopUpdate runs ReSpinSettle, then
 * ReSpinSettled, per re-spin. The routines signal each other through settling_ and
 * IsRemoveStickySymbolProcessing, and seriesTotal_ carries the coins counted so far.
 */
#include "machines/hold/SlotMachineController_RudareduZarero.h"

#include "machines/kit/replay/ReplayChips.h"
#include "slotdef/hold/Rules_RudareduZarero.h"
#include "slots/engine/data/ReelsData.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "app/text/NumberFormatter.h"
#include "machines/kit/registry/ChildParts.h"
#include "machines/kit/hold/HoldChipLanding.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/MachineFeatureReplies.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/ChipJackpotTypes.h"
#include "slots/engine/symbols/ABSlotEffectPrefab.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "slots/scene/BottomBar.h"
#include "slots/scene/tips/TipJackpotGot.h"
#include "ui/UiEvents.h"
#include "ui/effects/numbers/IconNumberAuto.h"
#include "ui/effects/numbers/NumberStepWin.h"

namespace {

using Cell = HoldCollection::Cell;
using Rules = slotdef::Rules_RudareduZarero;

constexpr float kFallSeconds = 0.3f;
constexpr float kNudgeSeconds = 0.35f;
// Serves both as the length of the look a fallen chip plays and as the time noted in oneShotEnds_,
// so ChipsRest starts the resting loop when that look has run out.
constexpr float kFallenLookSeconds = 1.0f;

// The ids PlainDrawn picks from, both ends included. An id in this range that turns out to be a
// wild or a scatter is still left out there.
constexpr std::int32_t kFirstPlain = 1;
constexpr std::int32_t kLastPlain = 9;

// A chip's one-shot effect of the bundle's template: the numbered chip's animation or the blank chip's.
void ChipEffect(const ABSlotEffectPrefab* effects, SymbolController* cell, const char* name, std::int32_t chipId,
                const char* numbered, const char* blank, float seconds) {
    // A missing cell, bundle or template just means no effect: the callers pay and move chips the
    // same way without it.
    if (cell == nullptr || effects == nullptr) return;
    const engine::GameObject* effect = effects->GetSymbolEffect(name);
    if (effect == nullptr) return;
    const bool isNumbered = chipId != Rules::BlankChip;
    // A one-shot look ends the chip's rest look.
    cell->EffectLoopClear(false, true, true);
    cell->EffectOnce(effect, isNumbered ? numbered : blank, -1, seconds, 0, 0.0f, 0.0f, -1.0f, true, true, nullptr, 0);
}

// The chip's looping rest look, `after` seconds from now (a later one-shot look cancels it); false when the bundle
// has none.
bool ChipRests(const ABSlotEffectPrefab* effects, SymbolController* cell, std::int32_t chipId, float after) {
    // The false result matters to ChipsRest, which counts the chips that really took up a resting
    // look.
    if (cell == nullptr || effects == nullptr) return false;
    const engine::GameObject* effect = effects->GetSymbolEffect("ChipIdleEffect");
    if (effect == nullptr) return false;
    cell->EffectLoop(effect, chipId != Rules::BlankChip ? "animation2" : "animation6", -1, 0, 0.0f, after, -1.0f,
                     nullptr, true);
    return true;
}

}  // namespace

// Called while the base class is still being constructed, so it reads nothing but the Rules
// constants. Keep it free of machine members.
HoldChipTable::Layout SlotMachineController_RudareduZarero::ChipBand() {
    HoldChipTable::Layout layout;
    layout.FirstChip = Rules::FirstChip;
    layout.LastChip = Rules::LastChip;
    layout.JackpotChips.assign(Rules::JackpotChips.begin(), Rules::JackpotChips.end());
    // Gives the table a second set of draw weights, the one SpinStartIntial switches to for
    // re-spins.
    layout.SecondWeight = true;
    layout.Decimals = true;
    layout.Coins = Rules::Coins;
    layout.Unlabelled = {Rules::BlankChip};
    return layout;
}

// Walks back from `p` to the first symbol that is not 12 and counts the steps. With 12s at 4, 5
// and 6 and `p` at 6 it passes 6, 5 and 4 and returns position 3 with Extra 3. A `p` that is not
// on a 12 comes back unchanged with Extra 0.
SlotMachineController_RudareduZarero::GroupStart SlotMachineController_RudareduZarero::StackStart(
    const SymbolList& strip, std::int32_t p) {
    GroupStart start{p, 0};
    const auto length = static_cast<std::int32_t>(strip.size());
    // An empty strip or a position outside it is handed back as it came, since the lookup below
    // would read past the strip.
    if (length <= 0 || p < 0 || p >= length) return start;
    const auto isStack = [&](std::int32_t at) {
        const auto& symbol = strip[static_cast<std::size_t>(at)];
        return symbol && symbol->Id == Rules::Stacked;
    };
    while (isStack(start.Position)) {
        // After as many steps as the strip has symbols the walk has been all the way round, so no
        // other symbol exists. Without this stop the loop would never end.
        if (start.Extra >= length) {
            AppUtilities::Debugger::Warn(
                "RudareduZarero: a strip of {0} symbols holds nothing but 12; its cells are fed as they come", length);
            return {p, 0};
        }
        // The strip is a ring: from position 0 the walk goes on at the last symbol, so a stack
        // that spans the strip's end is still found whole.
        start.Position = start.Position == 0 ? length - 1 : start.Position - 1;
        ++start.Extra;
    }
    return start;
}

// The rows a reel slides so that its partly shown stack fills the window, row 0 being the bottom:
// positive is up, negative is down. It is 0 when no 12 shows or the stack already fills the
// window.
std::int32_t SlotMachineController_RudareduZarero::NudgeRows(const std::array<bool, 3>& stacked) {
    const bool any = stacked[0] || stacked[1] || stacked[2];
    const bool all = stacked[0] && stacked[1] && stacked[2];
    if (!any || all) return 0;
    // The stack touches the bottom: it slides up by the rows it lacks; else down by those it lacks above.
    const std::int32_t shown = static_cast<std::int32_t>(stacked[0]) + stacked[1] + stacked[2];
    // With three rows, a 12 in the bottom row alone gives 3 - 1 = 2 rows up, while 12s in the
    // middle and top rows give -(3 - 2) = -1, one row down.
    if (stacked[0]) return Rows - shown;
    return -(Rows - shown);
}

SlotMachineController_RudareduZarero::SlotMachineController_RudareduZarero()
    : HoldAndSpinMachine({.Machine = "RudareduZarero",
                          .Chips = ChipBand(),
                          .GiftChip = Rules::ChipPlaceholder,
                          .PoolsEvent = slotdef::Rules_RudareduZarero::JackpotPools.Event,
                          .AskPools =
                              [this] {
                                  // Without a game-server client nothing is asked.
                                  if (ClientGameSlot* server = Session().Server())
                                      server->AskPools(slotdef::Rules_RudareduZarero::JackpotPools);
                              },
                          .CollectsFullGridAtOnce = false,
                          .CollectEffect = {},
                          .CollectEffectAnimation = {},
                          .JackpotTypeOfTier = slotdef::ChipJackpotTypes::TypeOfTier,
                          .FreeSpins = {.HandOver = 1.0f,
                                        .HandOverInFreeSpins = 1.0f,
                                        .StartTotal = FreeSpinPacing::Total::TriggerWin}},
                         std::make_unique<OwnGrid>(*this)) {
    // A cell that has no symbol yet takes the placeholder's picture, so the step can be called on
    // a cell that was never filled.
    Steps.ChipFace = [](const SymbolController& cell) {
        return ChipPicture(cell.CurSymbolData ? cell.CurSymbolData->Id : Rules::ChipPlaceholder);
    };
    // The opening board has to settle and clear before the first re-spin, so the series' start
    // runs ReSpinBoard, which itself sends the event that lets the series go on.
    Steps.ReSpinStart = [this] { return ReSpinBoard(); };
    // The board a re-spin settled on stays in view a moment before the next re-spin, or the series' end, goes on.
    ReSpinHolds.Add(BoardRestHold, [this] { return engine::Time::realtimeSinceStartupAsDouble() < restUntil_; });
}

// ---------------------------------------------------------------------------------------------------------------
// Reels

void SlotMachineController_RudareduZarero::OwnGrid::SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha,
                                                              bool isSlotMachineIntial) {
    if (!IsReel(reelIndex) || !CurSlotData || !CurSlotData->Config) return;
    CellList& active = CurReelSymbolListDic[reelIndex];
    // Unless forced, a reel that already has its full number of cells takes no more, so calling
    // this repeatedly does not make the reel grow.
    if (!force && static_cast<std::int32_t>(active.size()) >= CurSlotData->Config->ReelSymbolCount) return;
    const SymbolList* strip = StripInUse(reelIndex);
    if (strip == nullptr || strip->empty()) return;
    const auto length = static_cast<std::int32_t>(strip->size());
    // At the machine's set-up the reel starts from its last result when that has a place on the
    // strip; -1 stands for no such place and leads to the random start below.
    std::int32_t position = isSlotMachineIntial ? LastResultPosition(reelIndex, length) : -1;
    std::int32_t count = CurSlotData->Config->GroupSymbolCount;
    if (position < 0) {
        // A group starts below a stack of 12 and takes it whole.
        const auto start = StackStart(*strip, engine::Random::Range(0, length));
        position = start.Position;
        // The group grows by the steps walked back, so it still reaches as far up the strip as it
        // would have from the drawn position. A group of 5 that starts 3 symbols earlier feeds 8
        // cells.
        count += start.Extra;
    }
    const bool inReSpin = SpinEventDataN && SpinEventDataN->IsReSpinStart;
    const auto skipped = [](const std::shared_ptr<SymbolData>& symbol) {
        return symbol && IsShownPlainInSeries(*symbol);
    };
    const engine::Vector2 pos = CurSlotReelPosList[reelIndex];
    const CellCover cover = CoverOfCells();
    // `n` counts the cells still owed and `guard` the cells fed so far. They part at the end of
    // the group, where a stack may ask for more cells than were owed.
    for (std::int32_t n = count, guard = 0; n > 0; ++guard) {
        // During the re-spins no 12, wild or scatter comes onto the reels.
        for (std::int32_t step = 0; inReSpin && step < length && skipped((*strip)[static_cast<std::size_t>(position)]);
             ++step)
            position = position + 1 >= length ? 0 : position + 1;
        // With no free cell left the group ends early. The cells already fed stay on the reel.
        SymbolController* cell = SymbolGetFree(reelIndex);
        if (cell == nullptr) return;
        const auto& stripSymbol = (*strip)[static_cast<std::size_t>(position)];
        // A cell from the pool may last have been part of a stack, so its sprite names, its link
        // and its container's visibility and offset are set anew. A leftover link would make
        // ShownCell point to another cell's picture.
        cell->SymbolSpriteNameSet.clear();
        cell->Link_SymbolManager = nullptr;
        cell->Intial(DrawnSymbol(DealtSymbol(reelIndex, stripSymbol, isSlotMachineIntial)), nullptr, SpinEventDataN,
                     false, reelIndex, cover.Shown, cover.Ids, -1);
        cell->SymbolIcon_ClearChildren();
        cell->SetContainerActive(true);
        cell->SetContainerLocalPos(0.0f, 0.0f);
        cell->SetSymbolIconAlpha(intialAlpha);
        Machine().Label(*cell);
        SymbolController* top = active.empty() ? nullptr : active.back().get();
        // The first cell of an empty reel sits at the reel's position. Later ones go one symbol
        // height above the current top cell, wherever the spin has moved it by now, so no gap
        // opens.
        if (top == nullptr) {
            cell->transform()->SetLocalPosition(engine::Vector3(pos.x, pos.y, 0.0f));
        } else {
            const engine::Vector3 at = top->transform()->localPosition();
            cell->transform()->SetLocalPosition(engine::Vector3(at.x, at.y + SymbolHeight(), at.z));
        }
        CellList& pool = CurReelSymbolListDic_Free[reelIndex];
        // The cell moves from the free pool to the top of the active list. Erasing the front
        // counts on SymbolGetFree having handed out the pool's first cell.
        pool.erase(pool.begin());
        active.push_back(cell);
        cell->transform()->SetAsFirstSibling();
        // Three 12s on top show as one tall picture on the middle cell.
        const auto shows12 = [](const CellList::value_type& c) {
            return c && c->CurSymbolData && c->CurSymbolData->Id == Rules::Stacked;
        };
        // The test runs after every cell fed, so the picture forms as soon as the third 12 is on
        // top. Two 12s alone keep their own pictures.
        const std::size_t size = active.size();
        if (size > 2 && shows12(active[size - 1]) && shows12(active[size - 2]) && shows12(active[size - 3])) {
            SymbolController* middle = active[size - 2].get();
            for (SymbolController* hidden : {active[size - 3].get(), active[size - 1].get()}) {
                hidden->SetContainerActive(false);
                // The link tells ShownCell which picture stands for the hidden cell.
                // ResultEffectClear and the win lights reach the middle cell through it too.
                hidden->Link_SymbolManager = middle;
            }
            middle->SetContainerActive(true);
            middle->SetSymbolIcon(EID_S, true);
        }
        // A group may not end inside a stack: while the last owed cell is a 12 nothing is counted
        // off, so feeding goes on until another symbol closes the group. The guard ends this on a
        // strip that holds nothing but 12.
        const bool completesStack = n == 1 && shows12(active.back()) && guard < length;
        if (!completesStack) --n;
        position = position + 1 >= length ? 0 : position + 1;
    }
}

void SlotMachineController_RudareduZarero::OwnGrid::SymbolRemove(std::int32_t reelIndex) {
    if (!IsReel(reelIndex)) return;
    // A stack's hidden cell may hang a whole cell below its picture: the cells leave at three cell heights under the
    // reel, the shared bound of two taken from a reference one cell lower.
    const CellList before = CurReelSymbolListDic[reelIndex];
    engine::Vector2& reference = CurSlotReelPosList[reelIndex];
    const engine::Vector2 bottom = reference;
    // The move is temporary and goes by the difference of the two bounds: for three cells instead
    // of two the reference drops by one symbol height during the base call.
    reference.y -= SymbolHeight() * static_cast<float>(RemovedBelowCells - 2);
    HoldAndSpinMachine::OwnGrid::SymbolRemove(reelIndex);
    // This has to be put back at once: SymbolAdd places the first cell of an empty reel by the
    // same position, and a second removal would lower it further.
    reference = bottom;
    // The base's count is applied to the copy from its lowest cell up. The reset breaks the link
    // to the stack before the cells are used again.
    for (std::int32_t i = 0; i < symbolRemoveCount && static_cast<std::size_t>(i) < before.size(); ++i) {
        SymbolController* cell = before[static_cast<std::size_t>(i)].get();
        if (cell == nullptr) continue;
        cell->Link_SymbolManager = nullptr;
        cell->SetContainerLocalPos(0.0f, 0.0f);
    }
}

void SlotMachineController_RudareduZarero::PlainInSeries(std::int32_t reelIndex, float intialAlpha) {
    // The window's cells and the one above it; the result stays the server's.
    const CellList& cells = Grid().CurReelSymbolListDic[reelIndex];
    const CellList& rows = Grid().CurReelSymbolResultListDic[reelIndex];
    std::vector<SymbolController*> shown;
    for (const auto& cell : rows) shown.push_back(cell.get());
    if (!rows.empty() && rows.back()) {
        // The cell above the window is found through its neighbour: the place of the top result
        // cell in the reel's list, plus one. If the list ends there, only the window's cells are
        // treated.
        const auto top = std::find(cells.begin(), cells.end(), rows.back());
        if (top != cells.end() && top + 1 != cells.end()) shown.push_back((top + 1)->get());
    }
    for (SymbolController* cell : shown) {
        // Chips and plain pictures pass through untouched. Just the kinds named in
        // IsShownPlainInSeries are redrawn.
        if (cell == nullptr || !cell->CurSymbolData || !IsShownPlainInSeries(*cell->CurSymbolData)) continue;
        const auto plain = PlainDrawn();
        // No plain symbol can be drawn at all, which would be the same for the cells that follow,
        // so the reel stays as it landed.
        if (!plain) return;
        cell->SymbolSpriteNameSet.clear();
        cell->Link_SymbolManager = nullptr;
        cell->Intial(plain, nullptr, SpinEventDataN, false, reelIndex, false, nullptr, -1);
        cell->SymbolIcon_ClearChildren();
        cell->SetContainerActive(true);
        cell->SetContainerLocalPos(0.0f, 0.0f);
        cell->SetSymbolIconAlpha(intialAlpha);
    }
}

// Draws one of the plain symbols with equal chance, or returns null when the slot's data has none.
// If one of the ids 1 to 9 were a wild, the draw would be among the other eight.
std::shared_ptr<SymbolData> SlotMachineController_RudareduZarero::PlainDrawn() const {
    std::vector<std::shared_ptr<SymbolData>> plain;
    for (std::int32_t id = kFirstPlain; Grid().CurSlotData && id <= kLastPlain; ++id) {
        if (auto symbol = Grid().CurSlotData->SymbolDataGet_Id(id); symbol && !IsShownPlainInSeries(*symbol))
            plain.push_back(std::move(symbol));
    }
    if (plain.empty()) return nullptr;
    return plain[static_cast<std::size_t>(engine::Random::Range(0, static_cast<std::int32_t>(plain.size())))];
}

// Gives the name of the picture a re-spin drew in place of the server's symbol. An empty string
// means that the cell shows what the server sent, or that there is no cell to compare.
std::string SlotMachineController_RudareduZarero::ShownName(const SlotMachineController_RudareduZarero& machine,
                                                            std::int32_t reelIndex, std::int32_t row,
                                                            const SymbolData& symbol) {
    if (!IsShownPlainInSeries(symbol)) return {};
    const auto reel = machine.Grid().CurReelSymbolResultListDic.find(reelIndex);
    if (reel == machine.Grid().CurReelSymbolResultListDic.end() || row < 0 ||
        static_cast<std::size_t>(row) >= reel->second.size())
        return {};
    const SymbolController* cell = reel->second[static_cast<std::size_t>(row)].get();
    // The same id on both sides means that the cell was not redrawn, so there is no second name to
    // report.
    if (cell == nullptr || !cell->CurSymbolData || cell->CurSymbolData->Id == symbol.Id) return {};
    return cell->CurSymbolData->Name;
}

// The one test for what may not be seen during the re-spins. SymbolAdd skips by it on the strip,
// PlainInSeries redraws by it in the window and PlainDrawn filters by it, so a change here reaches
// the three together.
bool SlotMachineController_RudareduZarero::IsShownPlainInSeries(const SymbolData& symbol) {
    return symbol.Id == Rules::Stacked || symbol.Type == SymbolData::kTypeWild ||
           symbol.Type == SymbolData::kTypeScatter || symbol.Type == SymbolData::kTypeWildScatter;
}

void SlotMachineController_RudareduZarero::OwnGrid::SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) {
    // The base stop comes first, because the rest of the method works on the window's cells as the
    // stop has left them.
    HoldAndSpinMachine::OwnGrid::SpinStop(reelIndex, IsToDone, intialAlpha);
    if (!IsReel(reelIndex)) return;
    // In the re-spins no 12, wild or scatter shows: the server's are drawn as plain pictures.
    if (SpinEventDataN && SpinEventDataN->IsReSpinStart) {
        Machine().PlainInSeries(reelIndex, intialAlpha);
        return;
    }
    // A stack of 12 in the window is drawn whole: its cells beyond the window's edge show 12 too, and the stack's
    // middle cell carries the tall picture with the other two hidden and linked to it.
    CellList& cells = CurReelSymbolListDic[reelIndex];
    const CellList& rows = CurReelSymbolResultListDic[reelIndex];
    // The cases below name the rows one by one, so they need a full window with a bottom cell to
    // start from.
    if (rows.size() != static_cast<std::size_t>(Rows) || !rows.front()) return;
    const auto first = std::find(cells.begin(), cells.end(), rows.front());
    if (first == cells.end()) return;
    // The place of the window's bottom row in the reel's list, where a higher index lies higher on
    // the reel. A stack's cells outside the window are counted from here.
    const auto s0 = static_cast<std::int32_t>(first - cells.begin());
    const auto shows12 = [](const SymbolController* cell) {
        return cell != nullptr && cell->CurSymbolData && cell->CurSymbolData->Id == Rules::Stacked;
    };
    std::array<bool, 3> stacked{};
    for (std::size_t row = 0; row < stacked.size(); ++row) stacked[row] = shows12(rows[row].get());
    std::int32_t bottom = -1;  // the stack's lowest cell in the reel's list
    if (stacked[0] && stacked[1] && stacked[2]) {
        bottom = s0;
    } else if (stacked[0] && !stacked[2]) {
        // The stack's top is in the window and the rest below it. One 12 showing gives s0 - 2, so
        // the stack covers s0 - 2 to s0; two showing give s0 - 1.
        bottom = s0 + (stacked[1] ? 2 : 1) - 3;
    } else if (stacked[2] && !stacked[0]) {
        // The stack's bottom is in the window and the rest above it: with two 12s showing it
        // starts in the middle row, s0 + 1, and with one in the top row, s0 + 2.
        bottom = s0 + (stacked[1] ? 1 : 2);
    }
    // All three cells have to exist in the reel's list. Otherwise, and when no case above matched,
    // the 12s stay drawn one by one.
    if (bottom < 0 || bottom + 3 > static_cast<std::int32_t>(cells.size())) return;
    const auto twelve = CurSlotData ? CurSlotData->SymbolDataGet_Id(Rules::Stacked) : nullptr;
    for (std::int32_t at = bottom; at < bottom + 3; ++at) {
        SymbolController* cell = cells[static_cast<std::size_t>(at)].get();
        if (cell == nullptr) return;
        // A cell beyond the window's edge holds whatever the strip fed there, so it is turned into
        // a 12. Cells that show one already keep their state.
        if (!shows12(cell) && twelve) {
            cell->SymbolSpriteNameSet.clear();
            cell->Intial(twelve, twelve, SpinEventDataN, false, reelIndex, false, nullptr, -1);
            cell->SymbolIcon_ClearChildren();
            cell->SetSymbolIconAlpha(intialAlpha);
        }
    }
    SymbolController* middle = cells[static_cast<std::size_t>(bottom + 1)].get();
    for (const std::int32_t at : {bottom, bottom + 2}) {
        SymbolController* hidden = cells[static_cast<std::size_t>(at)].get();
        hidden->SetContainerActive(false);
        hidden->Link_SymbolManager = middle;
    }
    middle->SetContainerActive(true);
    middle->SetSymbolIcon(EID_S, true);
}

// ---------------------------------------------------------------------------------------------------------------
// The spin

void SlotMachineController_RudareduZarero::SpinStartIntial() {
    HoldAndSpinMachine::SpinStartIntial();
    // The re-spins draw their chips by the second weights.
    ChipDrawBySecondWeights = SpinEventDataN && SpinEventDataN->IsReSpin;
    // Both belong to a single spin: a nudge still due must not move the next result, and each reel
    // may report its lit stack once more.
    nudgeDue_ = false;
    stackLitShown_ = {};
}

SlotMachineController::EventResult SlotMachineController_RudareduZarero::OnSvr_SpinResult(EventArg data) {
    // A re-spin's win is its cleared chips', which the series' total takes as they are paid: the free spins' total
    // takes the series' whole when it ends.
    const bool inSeries = SpinEventDataN && SpinEventDataN->IsReSpinStart;
    // Read before the base handles the reply, because that call may add the reply's win to the
    // sum.
    const std::int64_t freeTotal = SpinEventDataN ? SpinEventDataN->FreeSpinAmountSum : 0;
    HoldAndSpinMachine::OnSvr_SpinResult(data);
    if (!SpinEventDataN) return nullptr;
    SpinEventData& spin = *SpinEventDataN;
    // Puts the free spins' sum back to its value from before the reply, so coins of a running
    // series are not counted in it twice.
    if (inSeries) spin.FreeSpinAmountSum = freeTotal;
    // A spin that opens a series keeps its big win until the series is over; the re-spins show none of their own.
    if (!inSeries && spin.IsReSpinData) heldBigWin_ = spin.IsBigWinData && !spin.IsFreeSpin ? spin.BigWinType : 0;
    if (inSeries || spin.IsReSpinData) spin.IsBigWinData = false;
    return nullptr;
}

void SlotMachineController_RudareduZarero::SpinStopUpdate() {
    const auto& spin = SpinEventDataN;
    // True once the last reel has finished its stop effect. The index counts from 0, so five reels
    // are done when it reaches 4.
    const bool settled = spin && spin->IsSpinning && Grid().CurReelDataCount > 0 &&
                         Grid().CurReelStopEffectCompleteIndex >= Grid().CurReelDataCount - 1;
    if (settled && spin->IsReSpinStart && ReSpinLoop.IsOpen()) {
        // This method is called again and again while the spin is settled. settleStarted_ makes
        // sure that the routine starts once per re-spin, and settling_ holds the later calls back
        // until the routine clears it.
        if (!settleStarted_) {
            settleStarted_ = settling_ = true;
            StartCoroutine(ReSpinSettle());
        }
        if (settling_) return;
        // Made ready for the next re-spin before ReSpinSettled ends this one. The base step is
        // left out on this path, so ReSpinSettled has to end the spin itself.
        settleStarted_ = false;
        ReSpinSettled();
        return;
    }
    // The nudge is just noted here, for free spins outside a re-spin series. It runs from
    // ResultEffectUpdate once the spin has ended.
    if (settled && spin->IsFreeSpin && !spin->IsReSpinStart) nudgeDue_ = true;
    HoldAndSpinMachine::SpinStopUpdate();
}

void SlotMachineController_RudareduZarero::ResultEffectUpdate() {
    // The slide goes before the base's presentation, because Nudge changes which cells count as
    // the window's and the win lights look cells up there. Clearing the flag first keeps it to one
    // slide per spin.
    if (nudgeDue_ && Grid().IsReelStopEffectComplete && SpinEventDataN && !SpinEventDataN->IsSpinning) {
        nudgeDue_ = false;
        Nudge();
    }
    HoldAndSpinMachine::ResultEffectUpdate();
}

void SlotMachineController_RudareduZarero::Nudge() {
    for (std::int32_t reel = 0; reel < Reels; ++reel) {
        std::array<bool, 3> stacked{};
        // Goes by the result's symbols, not by what the cells show, since SpinStop may have turned
        // cells outside the window into 12s.
        const auto found = Grid().CurReelSymbolResultDataListDic.find(reel);
        if (found == Grid().CurReelSymbolResultDataListDic.end()) continue;
        for (std::size_t row = 0; row < stacked.size() && row < found->second.size(); ++row)
            stacked[row] = found->second[row] && found->second[row]->Id == Rules::Stacked;
        const std::int32_t rows = NudgeRows(stacked);
        if (rows == 0) continue;
        CellList& cells = Grid().CurReelSymbolListDic[reel];
        const CellList& result = Grid().CurReelSymbolResultListDic[reel];
        if (result.empty() || !result.front()) continue;
        const auto bottom = std::find(cells.begin(), cells.end(), result.front());
        if (bottom == cells.end()) continue;
        const auto first = static_cast<std::int32_t>(bottom - cells.begin());
        const float shift = static_cast<float>(rows) * Grid().SymbolHeight();
        // The whole reel slides, cells outside the window included, so the spacing between
        // neighbours stays the same and the hidden part of the stack comes into view.
        for (const auto& cell : cells) {
            if (!cell) continue;
            const float y = cell->transform()->localPosition().y;
            tween::LocalMoveYTo(cell->transform(), y + shift, kNudgeSeconds)->SetUpdate(true);
        }
        // The window shows the cells that end up in it.
        CellList& shown = Grid().CurReelSymbolResultListDic[reel];
        for (std::int32_t row = 0; row < static_cast<std::int32_t>(shown.size()); ++row) {
            // Sliding up by `rows` brings cells from lower in the list into the window. With the
            // bottom row at index 4 and a slide of 2 up, rows 0, 1 and 2 take the cells 2, 3 and
            // 4; one row down would take 5, 6 and 7.
            const std::int32_t at = first + row - rows;
            // A place outside the reel's list has no cell to offer, so that row keeps the one it
            // had.
            if (at >= 0 && at < static_cast<std::int32_t>(cells.size())) shown[static_cast<std::size_t>(row)] = cells[static_cast<std::size_t>(at)];
        }
        engine::ScreenListener::Get().Shown(ShownStack, "reel " + std::to_string(reel + 1) + " slides its wild stack " +
                                                           (rows > 0 ? "up " : "down ") + std::to_string(std::abs(rows)) +
                                                           (std::abs(rows) == 1 ? " row" : " rows"));
    }
}

// Gives whoever lights or reads a cell the one the player really sees. For a hidden stack cell
// that is the middle cell, which may lie in another row or outside the window.
SymbolController* SlotMachineController_RudareduZarero::OwnGrid::ShownCell(std::int32_t reelIndex, std::int32_t row) {
    SymbolController* cell = HoldAndSpinMachine::OwnGrid::ShownCell(reelIndex, row);
    // A hidden cell of a stack of 12 shows through the stack's picture.
    if (cell != nullptr && cell->Link_SymbolManager && !cell->GetContainerActive())
        return cell->Link_SymbolManager.get();
    return cell;
}

void SlotMachineController_RudareduZarero::OwnGrid::ResultEffectClear(bool IsStickyIgnore) {
    // The base clears the window's own cells first. The loop then follows their links to pictures
    // it may not have reached.
    HoldAndSpinMachine::OwnGrid::ResultEffectClear(IsStickyIgnore);
    // A stack's picture may stand outside the window, where its hidden cells point.
    for (const auto& [reel, cells] : CurReelSymbolResultListDic) {
        for (const auto& cell : cells) {
            if (cell && cell->Link_SymbolManager)
                cell->Link_SymbolManager->RewardEffectClear(IsStickyIgnore, false, false);
        }
    }
}

// The id alone is not enough: a 12 drawn as a single cell has it too. The sprite name tells the
// cell that carries the tall picture from the others.
bool SlotMachineController_RudareduZarero::IsStackPicture(const SymbolController& cell) {
    return cell.SymbolSpriteName == EID_S && cell.CurSymbolData && cell.CurSymbolData->Id == Rules::Stacked;
}

void SlotMachineController_RudareduZarero::OwnGrid::ResultLineGroupEffectStart() {
    // Has to run before the base call, which would otherwise light the stack's cell with the
    // effect of a single symbol.
    Machine().StackPicturesLight();
    HoldAndSpinMachine::OwnGrid::ResultLineGroupEffectStart();
}

void SlotMachineController_RudareduZarero::StackPicturesLight() {
    if (Grid().CurLineGroupKeyList.empty() || Grid().CurReelSymbolResultListDic.empty()) return;
    // An index outside the list falls back to the first group instead of reading past the end.
    const std::size_t index = Grid().LineEffectIndex >= 0 && static_cast<std::size_t>(Grid().LineEffectIndex) <
                                                                 Grid().CurLineGroupKeyList.size()
                                  ? static_cast<std::size_t>(Grid().LineEffectIndex)
                                  : 0;
    const std::string& key = Grid().CurLineGroupKeyList[index];
    const auto* lines = Grid().CurLineRewardGroupKeyListDic.Find(key);
    if (lines == nullptr) return;
    std::int32_t symbolId = -1;
    try {
        // The group's key starts with its symbol id, up to the first underscore: "12_3" gives 12.
        // A key without a number there throws, and then no stack lights.
        symbolId = std::stoi(key.substr(0, key.find('_')));
    } catch (...) {
        return;
    }
    const ABSlotEffectPrefab* effects = Session().Effects();
    const engine::GameObject* tall = effects != nullptr ? effects->GetSymbolEffect(WildEffectEx) : nullptr;
    // The counted cells of the group's lines that a stack's picture stands for light that picture once, with the
    // tall picture's own win effect; the group's walk then finds it lit.
    for (const auto at : *lines) {
        const auto* found = Grid().CurLineRewardDataDic.Find(at);
        if (found == nullptr || !*found || !(*found)->IndexList) continue;
        const auto& rows = *(*found)->IndexList;
        // Follows one line from the left reel on, one row per reel, and never beyond the reels in
        // play.
        for (std::size_t r = 0; r < rows.size() && static_cast<std::int32_t>(r) < Grid().CurReelDataCount; ++r) {
            const auto reel = static_cast<std::int32_t>(r);
            const std::int32_t row = rows[r];
            const SymbolData* symbol = Grid().ResultSymbol(reel, row);
            // A line's win ends at the first cell that does not count for the group's symbol, so a
            // stack further right on the same line stays dark.
            if (!Grid().GroupCellCounts(symbol, symbolId)) break;
            SymbolController* cell = Grid().ShownCell(reel, row);
            // Several lines can cross one stack, and ShownCell then returns the same picture each
            // time. The flag set below makes the later ones pass over it.
            if (cell == nullptr || cell->IsLineRewardEffect || !IsStackPicture(*cell)) continue;
            cell->IsLineRewardEffect = true;
            cell->RewardLineEffectRefresh(1, false, false, tall, false, 0, 0);
            // Reports a reel's lit stack once per spin, however often the groups take turns.
            // SpinStartIntial clears the marks.
            if (!std::exchange(stackLitShown_[static_cast<std::size_t>(reel)], true))
                engine::ScreenListener::Get().Shown(ShownStack,
                                                    "the stack on reel " + std::to_string(reel + 1) + " lights whole");
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Re-spins: the board, its falls and its cleared rows

void SlotMachineController_RudareduZarero::ResultLineReSpinEffect() {
    // A re-spin's reply renews the count of a series that runs already.
    if (!SpinEventDataN || SpinEventDataN->IsReSpinStart) {
        HoldAndSpinMachine::ResultLineReSpinEffect();
        return;
    }
    // Just the spin that opens a series comes this far, so the flash and the event that starts the
    // re-spins happen once per series.
    StartCoroutine(ReSpinWon());
}

// Holds the start of the re-spins until the opening spin's own win has been shown: a lead, the
// line effect's delay if it won, the end of the win effect, and a further pause when free spins
// were won too. The event at the end hands control on.
engine::Routine SlotMachineController_RudareduZarero::ReSpinWon() {
    co_await engine::WaitForSecondsRealtime(ReSpinWonLeadSeconds);
    if (SpinEventDataN && SpinEventDataN->SpinResultWin >= 1)
        co_await engine::WaitForSecondsRealtime(LineEffectDelaySet);
    while (!ServiceSlot<ISlotMachineStage>::Get().IsWinEffectComplete())
        co_await engine::WaitForSecondsRealtime(PollSeconds);
    if (SpinEventDataN && SpinEventDataN->IsFreeSpinData)
        co_await engine::WaitForSecondsRealtime(FreeSpinWonHoldSeconds);
    // Every chip the spin landed flashes: the re-spins are won.
    Play(ReSpinGotAu);
    std::int32_t flashed = 0;
    // There is no wait inside the loops, so the chips flash together and the order of the visit
    // does not show.
    for (std::int32_t reel = Reels - 1; reel >= 0; --reel) {
        for (std::int32_t row = Rows - 1; row >= 0; --row) {
            SymbolController* cell = Grid().ResultCell(reel, row);
            if (cell == nullptr || !cell->CurSymbolData || !Rules::IsChip(cell->CurSymbolData->Id)) continue;
            ChipEffect(Session().Effects(), cell, "ChipEffect", cell->CurSymbolData->Id, "animation3", "animation7",
                       ChipFlashSeconds);
            ++flashed;
        }
    }
    engine::ScreenListener::Get().Shown(
        ShownChips,
        std::to_string(flashed) + (flashed == 1 ? " chip flashes" : " chips flash") + ": the re-spins are won");
    co_await engine::WaitForSecondsRealtime(ReSpinWonFlashSeconds);
    // Sent last, after the flash has had its time. Nothing before this point lets the series
    // begin.
    Dispatcher::Dispatch("SpinReStart", SpinEventDataN);
}

// Looks the effect up below the machine by name: row 0, the bottom one, is "Row0". The result is
// null when the scene lacks it, and the callers then clear the row without it.
skeleton::SkeletonGraphic* SlotMachineController_RudareduZarero::RowEffect(std::int32_t row) const {
    return ChildParts::Part<skeleton::SkeletonGraphic>(transform(),
                                                       std::string(RowEffects) + "/Row" + std::to_string(row));
}

void SlotMachineController_RudareduZarero::RowEffectsHide() const {
    for (std::int32_t row = 0; row < Rows; ++row) {
        if (skeleton::SkeletonGraphic* effect = RowEffect(row)) effect->gameObject()->SetActive(false);
    }
}

void SlotMachineController_RudareduZarero::ChipsRest() {
    std::int32_t resting = 0;
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    for (std::int32_t reel = 0; reel < Reels; ++reel) {
        for (std::int32_t row = 0; row < Rows; ++row) {
            const auto at = [&](auto& board) -> auto& {
                return board[static_cast<std::size_t>(reel)][static_cast<std::size_t>(row)];
            };
            // An empty place gives a null copy, which ChipRests answers with false, so it is not
            // counted.
            SymbolController* copy = at(board_) != 0 ? Grid().HeldCopy(reel, row) : nullptr;
            // A chip still in its one-shot look rests once that look is over.
            if (ChipRests(Session().Effects(), copy, at(board_),
                          static_cast<float>(std::max(0.0, at(oneShotEnds_) - now))))
                ++resting;
        }
    }
    // Reported when the number has changed since the last report, so a settled board that stays as
    // it was adds no line.
    if (resting == restingShown_) return;
    restingShown_ = resting;
    if (resting > 0)
        engine::ScreenListener::Get().Shown(
            ShownChips,
            std::to_string(resting) + (resting == 1 ? " held chip glows" : " held chips glow") + " at rest");
}

void SlotMachineController_RudareduZarero::BoardFromHeld() {
    // The board is rebuilt from nothing, so no chip of an earlier series can remain in a place the
    // held list does not name.
    board_ = {};
    for (const auto& cell : ReSpinLoop.Held()) {
        // A cell outside the grid is passed over, because the indexing below has no check of its
        // own.
        if (cell.Reel < 0 || cell.Reel >= Reels || cell.Row < 0 || cell.Row >= Rows) continue;
        board_[static_cast<std::size_t>(cell.Reel)][static_cast<std::size_t>(cell.Row)] = cell.SymbolId;
    }
}

// Works out in advance what the board's falls and clearings will pay. The board comes by value and
// the jackpot results are copied, so this trial run uses up nothing that RemoveStickySymbol needs
// later.
std::int64_t SlotMachineController_RudareduZarero::ClearingPays(Rules::Board board) const {
    auto results = SpinEventDataN && SpinEventDataN->JackpotResultList ? *SpinEventDataN->JackpotResultList
                                                                        : HoldCollection::Results{};
    std::int64_t coins = 0;
    for (const auto& chip : Rules::SettleAndClear(board)) {
        const auto entry = RedidiChipSymbolStatistics_N.ChipSymbolData_Id(chip.Chip);
        // A chip missing from the table adds nothing, the same as when it is really cleared. Both
        // places must agree on this or the opening count would not end at the series' total.
        if (!entry) continue;
        if (const int tier = Rules::TierOf(chip.Chip); tier >= 0) {
            // Taking the result out of the copied list keeps two jackpot chips of one tier from
            // being given the same amount.
            const auto result = HoldCollection::PopAt(results, JackpotTypeOfTier(tier), chip.Reel, chip.Row,
                                                      HoldCollection::KeyedCells{Reels, Rows});
            coins += result ? result->value : 0;
        } else if (SpinEventDataN) {
            coins += RedidiChipSymbolStatistics_N.Value(*entry, SpinEventDataN->Bet);
        }
    }
    return coins;
}

SlotMachineController::EventResult SlotMachineController_RudareduZarero::OnReSpinStartStartTip(EventArg data) {
    // A series resumed from the room shows its board a moment before it settles.
    boardWaits_ = SpinEventDataN && SpinEventDataN->IsReSpinContinue;
    return HoldAndSpinMachine::OnReSpinStartStartTip(data);
}

// Settles the board the series opens with. It loads the held chips, counts up to a total that is
// already paid, and sends the event that starts the first re-spin when the clearing is over.
engine::Routine SlotMachineController_RudareduZarero::ReSpinBoard() {
    BoardFromHeld();
    if (boardWaits_) {
        boardWaits_ = false;
        co_await engine::WaitForSecondsRealtime(ResumedBoardSeconds);
    }
    // The rows the opening board clears are paid with the opening spin, whose win the counter and the series'
    // total already hold: their chips show what they pay and leave.
    const std::int64_t total = SpinEventDataN ? SpinEventDataN->ReSpinAmountSum : 0;
    // Counting starts below the total by what the clearing will show. With a total of 5,000 and
    // 2,000 in chips about to clear, it starts at 3,000 and climbs back to 5,000.
    seriesTotal_ = total - ClearingPays(board_);
    // While this is set RemoveStickySymbol leaves ReSpinAmountSum and the win counter alone, since
    // both hold these coins already.
    openingBoard_ = true;
    IsRemoveStickySymbolProcessing = true;
    StartCoroutine(RemoveStickySymbolFullRow());
    // The least time the opening board stays in view, even when nothing falls or clears. The poll
    // after it covers a clearing that takes longer.
    co_await engine::WaitForSecondsRealtime(OpeningClearSeconds);
    while (IsRemoveStickySymbolProcessing) co_await engine::WaitForSecondsRealtime(PollSeconds);
    openingBoard_ = false;
    // Sets the exact total again, so a chip that paid differently from the forecast leaves no
    // error for the re-spins to build on.
    seriesTotal_ = total;
    Dispatcher::Dispatch(SlotEvents::SpinReStartEndTip);
}

engine::Routine SlotMachineController_RudareduZarero::ReSpinSettle() {
    SpinEventData& spin = *SpinEventDataN;
    const auto& stored = Session().StoredSpin();
    const auto reply = stored ? stored->SpinResp_N : nullptr;
    // A spin that got no answer of its own lands no chip.
    const bool answered = reply != nullptr && reply != settledReply_;
    settledReply_ = reply;
    std::vector<Cell> added;
    if (answered) {
        for (const auto& cell : HoldReSpinLoop::Chips(reply->element, RedidiChipSymbolStatistics_N, Reels, Rows)) {
            auto& slot = board_[static_cast<std::size_t>(cell.Reel)][static_cast<std::size_t>(cell.Row)];
            // A place that already holds a chip keeps it. The reply may list held chips along with
            // new ones, and just the new ones land, sound and count below.
            if (slot != 0) continue;
            slot = cell.SymbolId;
            added.push_back(cell);
            StickyLayer.Land(cell);
        }
    }
    if (!added.empty()) Play(ChipGetInRespinAu);
    // A new chip shows the full number of re-spins again; without one the spin's own count is
    // shown, never below 0.
    if (RespinCountTex) RespinCountTex->text = std::to_string(std::max(0, added.empty() ? spin.ReSpinCount : Rules::ReSpins));
    // The reply's win is paid chip by chip as the rows clear.
    spin.ReSpinAmountSum = seriesTotal_;
    co_await engine::WaitForSecondsRealtime(ReSpinClearSeconds);
    // Raised before the routine starts, so the poll below cannot find it down and run on before
    // the clearing has begun.
    IsRemoveStickySymbolProcessing = true;
    StartCoroutine(RemoveStickySymbolFullRow());
    while (IsRemoveStickySymbolProcessing) co_await engine::WaitForSecondsRealtime(PollSeconds);
    std::int32_t held = 0;
    for (const auto& column : board_)
        for (const auto id : column) held += id != 0 ? 1 : 0;
    // Counted after the clearing, so chips that have just been paid and removed are not in it.
    ChipDataCount = held;
    engine::ScreenListener::Get().Shown(
        ShownReSpins, std::to_string(held) + " chips held, " +
                          (added.empty() ? std::string("no new chip") : std::to_string(added.size()) + " new"));
    // The last step on purpose: the next SpinStopUpdate sees this and ends the re-spin, so the
    // board and the counts must be final by now.
    settling_ = false;
}

// Ends a re-spin in place of the base's stop step, which SpinStopUpdate skips during a series.
void SlotMachineController_RudareduZarero::ReSpinSettled() {
    SpinEventData& spin = *SpinEventDataN;
    // The loop holds what the board holds now, for the next re-spin's landing.
    std::vector<Cell> held;
    for (std::int32_t reel = 0; reel < Reels; ++reel) {
        for (std::int32_t row = 0; row < Rows; ++row) {
            const auto id = board_[static_cast<std::size_t>(reel)][static_cast<std::size_t>(row)];
            if (id != 0) held.push_back({reel, row, id});
        }
    }
    // Chips have fallen and rows have gone since the loop was last filled. Opening it with the
    // present board keeps the next re-spin from starting on places that are no longer held.
    ReSpinLoop.Open(held, spin.ReSpinCount);
    // The time the hold added in the constructor compares with: the series goes on when the clock
    // has passed it.
    restUntil_ = engine::Time::realtimeSinceStartupAsDouble() + BoardRestSeconds;
    spin.IsSpinning = false;
    Grid().IsReelStopEffectComplete = true;
    Dispatcher::Dispatch(UiEvents::SpinEnd, SpinEventDataN);
    if (spin.IsBigWinSmall && BigWinSmallAu) ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(BigWinSmallAu, 1.0f);
}

// Repeats two steps until no row is full: the chips fall, then the full rows clear and pay. The
// chips above a cleared row fall in the next pass and may fill a row again. The callers wait on
// IsRemoveStickySymbolProcessing, which goes down when the board is at rest.
engine::Routine SlotMachineController_RudareduZarero::RemoveStickySymbolFullRow() {
    IsRemoveStickySymbolProcessing = true;
    // Each pass clears at least one row, so the board is settled after at most one pass more than it has rows.
    for (std::int32_t pass = 0; pass <= Rows; ++pass) {
        bool lastReelFell = false;
        // Settle changes board_ itself and returns the moves that led there, which is why the
        // chip's id is read from its new place below.
        const auto moves = Rules::Settle(board_);
        for (const auto& move : moves) {
            const Cell from{move.Reel, move.From, board_[static_cast<std::size_t>(move.Reel)][static_cast<std::size_t>(move.To)]};
            const Cell to{move.Reel, move.To, from.SymbolId};
            auto& slots = (*Grid().CurReelSymbolResultStickyListDic)[move.Reel];
            // The copy moves with its chip. Within a reel the moves have to come from the bottom
            // up: with chips in rows 1 and 2 over an empty row 0, 1 to 0 has to free its slot
            // before 2 to 1 fills it.
            auto copy = slots[static_cast<std::size_t>(move.From)];
            slots[static_cast<std::size_t>(move.From)] = nullptr;
            slots[static_cast<std::size_t>(move.To)] = copy;
            StickyLayer.Move(from, to);
            if (copy) {
                // A chip that falls from row 2 to row 0 goes down by two symbol heights from where
                // its copy stands now.
                const float y = copy->transform()->localPosition().y -
                                static_cast<float>(move.From - move.To) * Grid().SymbolHeight();
                tween::LocalMoveYTo(copy->transform(), y, kFallSeconds)->SetUpdate(true);
                ChipEffect(Session().Effects(), copy.get(), "ChipGetEffect", to.SymbolId, "animation", "animation5",
                           kFallenLookSeconds);
                // Noted for the chip's new place, so ChipsRest can hold back the resting loop
                // until the landing look has ended.
                oneShotEnds_[static_cast<std::size_t>(move.Reel)][static_cast<std::size_t>(move.To)] =
                    engine::Time::realtimeSinceStartupAsDouble() + kFallenLookSeconds;
            }
            // The cell the chip left shows a plain symbol under the mask; the one it covers now is hidden.
            if (SymbolController* left = Grid().ResultCell(move.Reel, move.From)) {
                if (const auto plain = PlainDrawn()) {
                    left->SymbolSpriteNameSet.clear();
                    left->Intial(plain, plain, SpinEventDataN, false, move.Reel, false, nullptr, -1);
                    left->SymbolIcon_ClearChildren();
                }
                left->StickyReset();
            }
            if (SymbolController* covered = Grid().ResultCell(move.Reel, move.To)) covered->StickySet(0.0f);
            if (move.Reel == Reels - 1) lastReelFell = true;
        }
        if (!moves.empty())
            engine::ScreenListener::Get().Shown(ShownRows, std::to_string(moves.size()) +
                                                               (moves.size() == 1 ? " chip falls" : " chips fall"));
        if (lastReelFell) co_await engine::WaitForSecondsRealtime(LastReelFallSeconds);
        // A negative value means that no row is full, so the board is at rest and the passes end.
        const int highest = Rules::HighestFullRow(board_);
        if (highest < 0) break;
        co_await engine::WaitForSecondsRealtime(FullRowSeconds);
        // After the falls no chip hangs over a gap, so when a row is full the rows below it are
        // full as well. If the highest full row is 1, rows 0 and 1 both clear, from the bottom up.
        for (std::int32_t row = 0; row <= highest; ++row) {
            if (skeleton::SkeletonGraphic* effect = RowEffect(row)) {
                effect->gameObject()->SetActive(true);
                effect->transform()->SetAsLastSibling();
                // Removes what is left of the last run, so the row's animation starts from its
                // beginning when the same row clears again.
                effect->state().ClearTracks();
                effect->state().SetAnimation(0, RowClearAnimation, false);
            }
            Play(ReSpinCollectAu);
            for (std::int32_t reel = 0; reel < Reels; ++reel) {
                SymbolController* copy = Grid().HeldCopy(reel, row);
                if (copy == nullptr) continue;
                // The chip's own picture is made visible and brought to the front before its glow
                // starts, so the row's effect does not cover it.
                copy->SetSymbolIconAlpha(1.0f);
                copy->transform()->SetAsLastSibling();
                ChipEffect(Session().Effects(), copy, "ChipRemoveEffect",
                           board_[static_cast<std::size_t>(reel)][static_cast<std::size_t>(row)], "gold", "bule",
                           ChipGlowSeconds);
            }
            engine::ScreenListener::Get().Shown(ShownRows, "row " + std::to_string(row + 1) + " is full and clears");
            co_await engine::WaitForSecondsRealtime(ClearChipSeconds);
            for (std::int32_t reel = 0; reel < Reels; ++reel) {
                if (board_[static_cast<std::size_t>(reel)][static_cast<std::size_t>(row)] == 0) continue;
                // Started and not awaited, so the payouts of neighbouring chips may overlap. The
                // test on the next line counts on the routine having run up to its first wait,
                // since that is where it raises IsGotJackpotResult.
                StartCoroutine(RemoveStickySymbol(reel, row));
                if (SpinEventDataN && SpinEventDataN->IsGotJackpotResult) {
                    // A chip that opens the pop-up stops the row here until the flag goes down.
                    // Other chips follow one another after a fixed time.
                    while (SpinEventDataN && SpinEventDataN->IsGotJackpotResult)
                        co_await engine::WaitForSecondsRealtime(JackpotPollSeconds);
                } else {
                    co_await engine::WaitForSecondsRealtime(ClearChipSeconds);
                }
            }
            co_await engine::WaitForSecondsRealtime(RowClearedSeconds);
        }
        if (SpinEventDataN) SpinEventDataN->IsGotJackpotResult = false;
        co_await engine::WaitForSecondsRealtime(RowsClearedSeconds);
        // Hidden after the last row's pause, so the effects of the lower rows can play out while
        // the higher ones are still paying.
        RowEffectsHide();
    }
    // Every chip at rest loops its idle look.
    IsRemoveStickySymbolProcessing = false;
    ChipsRest();
}

// Pays and removes the chip on reel `i`, row `j`. The amount and the jackpot flag are settled
// before the first wait, and the coins are added once the chip's leaving look has had its time.
engine::Routine SlotMachineController_RudareduZarero::RemoveStickySymbol(std::int32_t i, std::int32_t j) {
    auto& spot = board_[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    // The id is kept on its own because the place is emptied next, while the effect, the messages
    // and the final removal still need it.
    const std::int32_t id = spot;
    // Whatever it pays, the chip leaves the board now, so a full row is never cleared twice.
    spot = 0;
    const auto chip = RedidiChipSymbolStatistics_N.ChipSymbolData_Id(id);
    std::int64_t amount = 0;
    const int tier = Rules::TierOf(id);
    if (!chip) {
        AppUtilities::Debugger::Warn("RudareduZarero: the held chip {0} on reel {1}, row {2} is not in the chip table; "
                                     "it pays nothing",
                                     id, i, j);
    } else if (tier >= 0) {
        auto& results = SpinEventDataN->JackpotResultList;
        // Takes the result out of the spin's list, matched by tier and place, so it cannot pay a
        // second chip.
        const auto result = results ? HoldCollection::PopAt(*results, JackpotTypeOfTier(tier), i, j,
                                                            HoldCollection::KeyedCells{Reels, Rows})
                                    : nullptr;
        if (!result) {
            AppUtilities::Debugger::Warn("RudareduZarero: no jackpot result for the chip {0} on reel {1}, row {2}; it "
                                         "pays nothing",
                                         id, i, j);
        } else {
            amount = result->value;
            // The major and the grand open the jackpot-won pop-up; the clearing waits until it has closed.
            if (tier >= 2) {
                // Raised before this routine's first wait, so the clearing loop sees it as soon as
                // it has started the routine.
                SpinEventDataN->IsGotJackpotResult = true;
                ShowJackpotPopup(tier, amount);
            }
        }
    } else {
        amount = RedidiChipSymbolStatistics_N.Value(*chip, SpinEventDataN->Bet);
    }
    SymbolController* copy = Grid().HeldCopy(i, j);
    if (copy != nullptr) {
        copy->transform()->SetAsLastSibling();
        if (auto* label = LabelOf(*copy)) {
            tween::ScaleTo(label->transform(), 0.0f, LabelShrinkSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
        }
        ChipEffect(Session().Effects(), copy, "ChipDisappearEffect", id, "animation4", "animation8", LeaveLookSeconds);
    }
    Play(ChipRewardAu);
    co_await engine::WaitForSecondsRealtime(ChipPaySeconds);
    // Added in the opening clearing too, where it brings the count back up to the total
    // ReSpinBoard started below.
    if (amount > 0) seriesTotal_ += amount;
    if (amount > 0 && SpinEventDataN && !openingBoard_) {
        SpinEventDataN->ReSpinAmountSum = seriesTotal_;
        if (BottomBar* bar = Session().Bar(); bar && bar->WinNumberStep) {
            auto& win = *bar->WinNumberStep;
            // The new target builds on the counter's present target and not on the number shown,
            // so a chip that pays while the counter still runs for the last one loses nothing.
            win.SetTar(win.TarNumber + amount, BetEventDataN.get(), SpinEventDataN.get());
        }
    }
    engine::ScreenListener::Get().Shown(ShownRows, "reel " + std::to_string(i + 1) + " pays " +
                                                       (amount > 0 ? NumberFormatter::Format(amount, "N0")
                                                                   : std::string("nothing")) +
                                                       ", " + NumberFormatter::Format(seriesTotal_, "N0") +
                                                       " so far");
    if (amount > 0) co_await engine::WaitForSecondsRealtime(PaidChipSeconds);
    // The sticky copy goes last, after its leaving look and the pause for a paid chip. Its board
    // place has been empty since the start of this routine.
    StickyLayer.Remove({i, j, id});
}

void SlotMachineController_RudareduZarero::ShowJackpotPopup(std::int32_t tier, std::int64_t value) {
    // The machine and the values are passed as arguments, not captured: a coroutine keeps its
    // parameters, but the lambda object with its captures is gone once this statement ends.
    StartCoroutine(
        [](SlotMachineController_RudareduZarero* self, std::int32_t tier, std::int64_t coins) -> engine::Routine {
            co_await engine::WaitForSecondsRealtime(JackpotPopupLeadSeconds);
            // Game time stands still when there is a pop-up to show. The waits of the clearing run
            // on real time, so they are not stopped by it.
            if (self->TipJackpotGot_N) engine::Time::SetTimeScale(0.0f);
            self->ShowJackpotTip(self->JackpotTypeOfTier(tier), coins);
        }(this, tier, value));
}

SlotMachineController::EventResult SlotMachineController_RudareduZarero::OnReSpinEndEndTip(EventArg data) {
    // The series' total is the spin's win: the opening spin's and every cleared chip's.
    if (SpinEventDataN && !SpinEventDataN->IsFreeSpin) SpinEventDataN->SpinResultWin = SpinEventDataN->ReSpinAmountSum;
    // Emptied for the next series: the board, the times of the landing looks and the last reported
    // number of resting chips.
    board_ = {};
    oneShotEnds_ = {};
    restingShown_ = 0;
    RowEffectsHide();
    // The opening spin's big win follows the series (outside free spins only), for the coins the server's last
    // coin update of the series moves: the amount that update pays.
    const std::int32_t bigWin = std::exchange(heldBigWin_, 0);
    const auto& stored = Session().StoredSpin();
    const auto update =
        stored && stored->Svr_ChipsUpdateEventData_N ? stored->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N : nullptr;
    // Read before the base call, which may move the stored spin on. Without an update or a zone it
    // is 0, and then no big win follows.
    const std::int64_t paid = update && Session().Zone() ? update->changeChips : 0;
    HoldAndSpinMachine::OnReSpinEndEndTip(data);
    // Comes after the base call so that its work on the spin cannot undo the flags. Clearing the
    // two effect flags lets the big win play as a new one.
    if (SpinEventDataN && !SpinEventDataN->IsFreeSpin && bigWin > 0 && paid > 0) {
        SpinEventData& spin = *SpinEventDataN;
        spin.IsBigWinData = true;
        spin.IsBigWinEffect = spin.IsBigWinEffectComplete = false;
        spin.BigWinType = bigWin;
        spin.BigWinAmount = paid;
    }
    return nullptr;
}
