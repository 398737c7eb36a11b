/*
 * Runs a reel game with three rows, in which wilds join into pictures up to three cells tall and a
 * full reel of wilds is copied onto its mirror reel. A spin start rebuilds the strips and writes
 * the pending theme over their mystery symbols; the reply yields each reel's strip window, which
 * OwnGrid::SpinStop lays on the cells. While IsSpinStopReelNeed is set, SpinStopUpdate holds back
 * the next reel until SpecialGetProcess has marked the earlier ones complete. Cell lists run from
 * the bottom up, and Link_Type marks a tall wild's anchor ("1") and its covered cells ("0").
 */
#include "machines/intrusion/SlotMachineController_VezidaDirudu.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "app/player/SlotMachineData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "machines/kit/registry/ReelNames.h"
#include "machines/kit/registry/SymbolWords.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/symbols/ABSlotEffectPrefab.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/symbols/ISymbolSprites.h"
#include "slots/engine/data/ReelsData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/engine/SpinResultDecoding.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/symbols/SymbolEffectController.h"
#include "slots/engine/data/SymbolsData.h"

namespace {

using Machine = SlotMachineController_VezidaDirudu;
using Rules = slotdef::Rules_VezidaDirudu;

// The band around the window (in pixels past its rows) whose cells slide with a shifted stack; the rest jump.
constexpr float SlideBandMargin = 20.0f;
// The first window cell (from the bottom of a reel's cell list) that a theme change may rebind.
constexpr std::size_t FirstRethemedCell = 5;
// The cells a stopped reel keeps above its window for tall wilds and shifts.
constexpr std::size_t CellsAboveStop = 5;
// Real seconds each effect of a copy stays.
constexpr float SettleEffectSeconds = 2.0f;
constexpr float FlyEffectSeconds = 1.5f;
constexpr float ShowEffectSeconds = 2.0f;
// Rows below a reel's base position a cell may scroll before it leaves the reel.
constexpr float RemoveRowsBelow = 5.0f;

// Reels count from 0 in the code and from 1 in the texts for the screen listener, so reel 0 reads
// "reel 1".
std::string ReelName(std::int32_t reel) { return "reel " + std::to_string(reel + 1); }
std::string RowsName(std::int32_t rows) { return std::to_string(rows) + (rows == 1 ? " row" : " rows"); }

// The colour words carry their own trailing space, so that a reel without a colour adds nothing to
// the sentence, not even a double space.
std::string ColourName(std::int32_t reel) {
    switch (Rules::WildColour(reel)) {
        case 'r': return "red ";
        case 'b': return "blue ";
        default: return "";
    }
}

}  // namespace

// The deadline is fixed in real time at the call, not at the first check. The wait also ends as
// soon as IsSpinStop is set, so a forced stop runs through the remaining wild steps without their
// pauses.
engine::WaitUntil SlotMachineController_VezidaDirudu::WildStepWait(float seconds) {
    const double until = engine::Time::realtimeSinceStartupAsDouble() + seconds;
    return engine::WaitUntil(
        [this, until] { return Grid().IsSpinStop || engine::Time::realtimeSinceStartupAsDouble() >= until; });
}

// OwnGrid receives *this before the base class is built, so its constructor may keep the reference
// but must not use the machine yet.
SlotMachineController_VezidaDirudu::SlotMachineController_VezidaDirudu()
    : SlotMachineController(std::make_unique<OwnGrid>(*this)) {
    // No background effects and no re-spins.
    RemoveGameSteps({"BgEffect", "ReSpin"});
    ResumeTable = FreeSpinsResumePlan;
    // The scatter anticipation for the next reel waits until the reels up to this one have finished their wild step.
    Grid().FastEffectWaits = [this](std::int32_t reelIndex) {
        // The + 1 takes in the reel itself: for reel 2 the answer depends on reels 0, 1 and 2.
        // Spins without a wild step never wait here.
        return IsSpinStopReelNeed && !SpinStopReelComplete_Before(reelIndex + 1);
    };
}

// Null until the slot data is there, so callers test the result before they read it or fall back
// on a random plain symbol.
std::shared_ptr<SymbolData> SlotMachineController_VezidaDirudu::SymbolOf(std::int32_t id) const {
    return Grid().CurSlotData ? Grid().CurSlotData->SymbolDataGet_Id(id) : nullptr;
}

// The upper bound of Range is exclusive, so the + 1 keeps LastPlain among the symbols that can be
// drawn. The wild must stay outside this range, as the result is used to clear wilds away.
std::shared_ptr<SymbolData> SlotMachineController_VezidaDirudu::RandomPlain() const {
    return SymbolOf(engine::Random::Range(Rules::FirstPlain, Rules::LastPlain + 1));
}

// Goes by the symbol bound to the cell, not by what is drawn. A cell hidden under a tall wild
// still counts as a wild, which the full-reel test in SpecialGetProcess relies on.
bool SlotMachineController_VezidaDirudu::ShowsWild(const SymbolController* cell) const {
    return cell != nullptr && cell->CurSymbolData && cell->CurSymbolData->Id == Rules::WildSymbol;
}

// Gives 0 before a theme has been applied. The pending theme in IntusionResultRespNext doesn't
// count until SpinStartIntial_ReelIntrude has moved it over.
std::int32_t SlotMachineController_VezidaDirudu::CurrentTheme() const {
    return IntusionResultRespCurrent ? IntusionResultRespCurrent->first_theme : 0;
}

// The wild that covers a whole reel sits in one fixed slot, StickySlot, of the reel's sticky list.
// Null means that the reel is not covered, whether its list is absent, too short or has an empty
// slot.
SymbolController* SlotMachineController_VezidaDirudu::StickyWild(std::int32_t reelIndex) const {
    if (!Grid().CurReelSymbolResultStickyListDic) return nullptr;
    const auto found = Grid().CurReelSymbolResultStickyListDic->find(reelIndex);
    if (found == Grid().CurReelSymbolResultStickyListDic->end() || found->second.size() <= StickySlot) return nullptr;
    return found->second[StickySlot].get();
}

// Looks at the reels below reelIndex and leaves that reel out, so 0 is true at once. A reel is
// finished when its shift is back to 0 and its complete flag is set; SpecialGetProcess does both
// at its end.
bool SlotMachineController_VezidaDirudu::SpinStopReelComplete_Before(std::int32_t reelIndex) const {
    const auto reels = std::min<std::size_t>(SpinStopReelShiftCount.size(), SpinStopReelComplete.size());
    for (std::int32_t r = 0; r < reelIndex && r < Grid().CurReelDataCount; ++r) {
        // A reel without tracking entries can't be waited for; answering true keeps the spin from
        // being held for good.
        if (static_cast<std::size_t>(r) >= reels) return true;
        if (SpinStopReelShiftCount[static_cast<std::size_t>(r)] != 0 || !SpinStopReelComplete[static_cast<std::size_t>(r)])
            return false;
    }
    return true;
}

// Places the cell's picture from its sprite name alone. An empty name puts the container back to
// no offset and no turn, which a reused cell needs after a tall wild; a name of another form
// leaves the container as it is.
void SlotMachineController_VezidaDirudu::SymbolContainerRefresh(SymbolController* cell, std::int32_t reelIndex) const {
    if (cell == nullptr) return;
    const std::string& name = cell->SymbolSpriteNameSet;
    if (name.empty()) {
        cell->SetContainerAnchoredPos(0.0f, 0.0f);
        cell->SetContainerLocalEulerAngles(0.0f, 0.0f, 0.0f);
        return;
    }
    // "12_r_1" .. "12_b_3": a wild of that colour, that many cells tall, hanging down from this cell.
    const std::string head = std::to_string(Rules::WildSymbol) + "_";
    // "12_r_3" passes as the head "12_" plus three characters: the colour at index 3, the
    // underscore at 4 and the height at 5.
    if (name.size() != head.size() + 3 || name.compare(0, head.size(), head) != 0 || name[head.size() + 1] != '_')
        return;
    const char colour = name[head.size()];
    const int cells = name[head.size() + 2] - '0';
    if ((colour != 'r' && colour != 'b') || cells < 1 || cells > Rules::Rows) return;
    // The picture is centred on its container, so it moves down half a row for each cell beyond
    // the first. A wild three cells tall moves down one full row, to the middle of the window when
    // its anchor is the top cell; one of two cells moves half a row.
    cell->SetContainerAnchoredPos(0.0f, -0.5f * static_cast<float>(cells - 1) * Grid().SymbolHeight());
    // Only art in the reel's own colour is turned. Otherwise the angle is set back to 0, so that a
    // turn left from earlier use doesn't stay.
    const bool mirrored = Rules::IsMirroredArt(reelIndex) && Rules::WildColour(reelIndex) == colour;
    cell->SetContainerLocalEulerAngles(0.0f, mirrored ? 180.0f : 0.0f, 0.0f);
}

// Gives a cell a new symbol and makes it a single cell again: the sprite name, link mark, hidden
// container and offset of a former tall wild all go. Tall wilds therefore have to be linked after
// their cells are bound, never before.
void SlotMachineController_VezidaDirudu::Bind(SymbolController& cell, const std::shared_ptr<SymbolData>& symbol,
                                              std::int32_t reelIndex, float alpha) const {
    // Cleared for each symbol, so that a plain one leaves the name empty and the refresh at the
    // end resets offset and turn. Only the wild gets a name, that of its one-cell picture.
    cell.SymbolSpriteNameSet.clear();
    if (symbol && symbol->Id == Rules::WildSymbol) cell.SymbolSpriteNameSet = Rules::WildSprite(reelIndex, 1);
    cell.Intial(symbol, nullptr, SpinEventDataN, false, reelIndex, false, nullptr, -1);
    cell.Link_Type.clear();
    cell.SetContainerActive(true);
    cell.SetSymbolIconAlpha(alpha);
    SymbolContainerRefresh(&cell, reelIndex);
}

// Makes this cell the top of a wild `cells` tall and lets its picture hang over the cells below.
// The caller must cover those cells itself, or their own wilds would be drawn as well.
void SlotMachineController_VezidaDirudu::Anchor(SymbolController& cell, std::int32_t reelIndex,
                                                std::int32_t cells) const {
    cell.Link_Type = "1";
    cell.SetContainerActive(true);
    const std::string sprite = Rules::WildSprite(reelIndex, cells);
    // Without a sprite for this reel and height the cell keeps its present picture, and the
    // refresh places it by the old name.
    if (!sprite.empty()) {
        cell.SymbolSpriteNameSet = sprite;
        cell.SetSymbolIcon(sprite, true);
    }
    SymbolContainerRefresh(&cell, reelIndex);
}

// Hides the picture but leaves the wild bound, so that ShowsWild still sees it; the "0" lets
// ShownCell look for the anchor above.
void SlotMachineController_VezidaDirudu::Cover(SymbolController& cell) {
    cell.SetContainerActive(false);
    cell.Link_Type = "0";
}

// Joins neighbouring wilds in the reel's window into one picture, anchored at the highest of them.
// With wilds in rows 0 and 1, row 0 is covered and row 1 becomes the anchor of a picture two cells
// tall. A window with fewer than three cells is left alone.
void SlotMachineController_VezidaDirudu::LinkWindow(std::int32_t reelIndex) {
    CellList& result = Grid().CurReelSymbolResultListDic[reelIndex];
    if (result.size() < static_cast<std::size_t>(Rules::Rows)) return;
    SymbolController* cells[Rules::Rows] = {result[0].get(), result[1].get(), result[2].get()};
    if (cells[0] == nullptr || cells[1] == nullptr || cells[2] == nullptr) return;
    switch (Rules::PatternOf(ShowsWild(cells[0]), ShowsWild(cells[1]), ShowsWild(cells[2]))) {
        case Rules::Pattern::Three:
            Cover(*cells[0]);
            Cover(*cells[1]);
            Anchor(*cells[2], reelIndex, 3);
            break;
        case Rules::Pattern::TwoLow:
            Cover(*cells[0]);
            Anchor(*cells[1], reelIndex, 2);
            break;
        case Rules::Pattern::TwoHigh:
            Cover(*cells[1]);
            Anchor(*cells[2], reelIndex, 2);
            break;
        default:
            // Nothing to join: each cell shows its own picture, so a lone wild stays one cell
            // tall.
            for (auto* cell : cells) cell->SetContainerActive(true);
            break;
    }
}

// Removes a tall wild that would hang from above into cells already laid below `from`. With a
// window of cells 0 to 2 and `from` 3, a picture of three cells anchored at 4 reaches cell 2 and
// must go, while one anchored at 5 ends at cell 3 and may stay. The cells below `from` are the
// caller's to bind.
void SlotMachineController_VezidaDirudu::ClearHangingAbove(std::int32_t reelIndex, std::size_t from, float alpha) {
    CellList& active = Grid().CurReelSymbolListDic[reelIndex];
    const auto anchorAt = [&](std::size_t i) {
        return i < active.size() && ShowsWild(active[i].get()) && active[i]->Link_Type == "1";
    };
    const auto plain = [&](std::size_t i) {
        if (i < active.size() && active[i] != nullptr) Bind(*active[i], RandomPlain(), reelIndex, alpha);
    };
    if (anchorAt(from)) {
        plain(from);
    } else if (anchorAt(from + 1)) {
        // Both go, as the cell at `from` is a covered part of the same wild and would stay hidden
        // without its anchor.
        plain(from + 1);
        plain(from);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Set-up and the reels' cells

void SlotMachineController_VezidaDirudu::SlotMachineIntial() {
    // The base goes first, because the steps below work on the cells in CurReelSymbolListDic.
    SlotMachineController::SlotMachineIntial();
    if (const ABSlotEffectPrefab* effects = Session().Effects(); !ScatterEffectGo && effects)
        ScatterEffectGo = effects->GetSymbolEffect(ScatterEffectName);
    if (!Grid().CurSlotData || !SpinEventDataN) return;
    const auto& room = Session().Room();
    // A theme that came with the room waits as the pending one, so the first spin can already
    // apply it.
    if (room && room->rudev_intrusion_result) IntusionResultRespNext = room->rudev_intrusion_result;
    Grid().CurReelSymbolDataListDic_FreeSpin.clear();
    // The full-reel wilds' slots, whatever the definition says of sticky wilds.
    if (!Grid().CurReelSymbolResultStickyListDic) Grid().CurReelSymbolResultStickyListDic.emplace();
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
        auto& slots = (*Grid().CurReelSymbolResultStickyListDic)[r];
        // One empty slot for each row. StickyWild and MakeStickyReel both need the list to be
        // longer than StickySlot.
        slots.assign(static_cast<std::size_t>(std::max(0, Grid().RowCount(r))), nullptr);
    }
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
        CellList& result = Grid().CurReelSymbolResultListDic[r];
        result.clear();
        const CellList& active = Grid().CurReelSymbolListDic[r];
        // The lowest cells of the reel are its window at entry, so result index 0 is the bottom
        // row.
        for (std::int32_t row = 0; row < Grid().RowCount(r) && static_cast<std::size_t>(row) < active.size(); ++row)
            result.push_back(active[static_cast<std::size_t>(row)]);
    }
    // The last window the player saw, from the record of the last spin reply (the top row first).
    const auto& record = Session().Record();
    if (record && record->LastResult_ServerData) {
        const auto& ids = *record->LastResult_ServerData;
        for (std::size_t i = 0; i < ids.size() && i < static_cast<std::size_t>(Rules::Reels * Rules::Rows); ++i) {
            // The record runs row by row from the top, the cells from the bottom. Entry 0 goes to
            // reel 0, row 2, and the entry Rules::Reels places later to reel 0, row 1.
            const auto reel = static_cast<std::int32_t>(i) % Rules::Reels;
            const auto row = Rules::Rows - 1 - static_cast<std::int32_t>(i) / Rules::Reels;
            CellList& result = Grid().CurReelSymbolResultListDic[reel];
            if (static_cast<std::size_t>(row) >= result.size() || result[static_cast<std::size_t>(row)] == nullptr)
                continue;
            // The mystery symbol itself is never shown; a random plain one stands in for it here.
            // An id without a symbol leaves the cell as it was.
            auto symbol = ids[i] == Rules::MysterySymbol ? RandomPlain() : SymbolOf(ids[i]);
            if (!symbol) continue;
            SymbolController& cell = *result[static_cast<std::size_t>(row)];
            Bind(cell, symbol, reel, 1.0f);
            cell.SymbolIcon_ClearChildren();
        }
    }
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
        // Linking waits until all the cells are bound, since Bind would undo it. Only then are the
        // cells above the window freed of wilds that hang into it.
        LinkWindow(r);
        ClearHangingAbove(r, static_cast<std::size_t>(Grid().RowCount(r)), 1.0f);
    }
}

// Lays one group of strip symbols on top of the reel, taking free cells from the pool. It reads
// the base strip set in free spins as well, and joins three wilds into one picture as soon as they
// are complete.
void SlotMachineController_VezidaDirudu::OwnGrid::SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha,
                                                            bool isSlotMachineIntial) {
    if (!IsReel(reelIndex) || !CurSlotData || !CurSlotData->Config) return;
    CellList& active = CurReelSymbolListDic[reelIndex];
    // Without `force` the reel grows no further than ReelSymbolCount cells; SpinStop forces it, as
    // it needs a fixed number of cells above the window.
    if (!force && static_cast<std::int32_t>(active.size()) >= CurSlotData->Config->ReelSymbolCount) return;
    const auto found = CurReelSymbolDataListDic.find(reelIndex);
    if (found == CurReelSymbolDataListDic.end() || found->second.empty()) return;
    const SymbolList& strip = found->second;
    const auto length = static_cast<std::int32_t>(strip.size());
    // A strip place without a symbol counts as -1, the same mark the run check below uses for an
    // empty cell.
    const auto idAt = [&strip](std::int32_t at) {
        const auto& s = strip[static_cast<std::size_t>(at)];
        return s ? s->Id : -1;
    };

    // At set-up the group starts from the last result's place where there is one; a negative
    // answer falls through to a random place, like any later group.
    std::int32_t position = isSlotMachineIntial ? LastResultPosition(reelIndex, length) : -1;
    if (position < 0) position = Machine().runs_.StepBack(engine::Random::Range(0, length), length, idAt).Position;

    const engine::Vector2 base = CurSlotReelPosList[reelIndex];
    const std::int32_t group = std::max(1, CurSlotData->Config->GroupSymbolCount);
    // A group never ends on the wild: it goes on until a plain symbol closes the run (at most once round the
    // strip).
    for (std::int32_t laid = 0; laid < group + length; ++laid) {
        SymbolController* cell = SymbolGetFree(reelIndex);
        if (cell == nullptr) return;
        auto symbol = strip[static_cast<std::size_t>(position)];
        // A strip still holds mystery symbols when no theme was written over it, so each is drawn
        // as a random plain symbol.
        if (symbol && symbol->Id == Rules::MysterySymbol) symbol = Machine().RandomPlain();
        Machine().Bind(*cell, symbol, reelIndex, intialAlpha);
        SymbolController* top = active.empty() ? nullptr : active.back().get();
        if (top == nullptr) {
            cell->transform()->SetLocalPosition(engine::Vector3(base.x, base.y, 0.0f));
        } else {
            // The new cell goes one row above the present top cell, wherever that has scrolled to,
            // so the reel stays evenly spaced. Only an empty reel starts from its base position.
            const engine::Vector3 at = top->transform()->localPosition();
            cell->transform()->SetLocalPosition(engine::Vector3(at.x, at.y + SymbolHeight(), at.z));
        }
        CellList& pool = CurReelSymbolListDic_Free[reelIndex];
        // A cell must not be in the pool and on the reel at once, or it could be handed out again
        // while it shows. SymbolRemove brings it back.
        pool.erase(std::remove(pool.begin(), pool.end(), engine::Ref<SymbolController>(cell)), pool.end());
        active.push_back(cell);
        cell->transform()->SetAsFirstSibling();
        if (active.size() >= static_cast<std::size_t>(Rules::Rows)) {
            const std::size_t first = active.size() - static_cast<std::size_t>(Rules::Rows);
            // Only the three topmost cells are looked at, after each cell laid, so a run is joined
            // when its last cell arrives. First and Picture count from the lowest of the three.
            TallWildRuns::Ids top3;
            for (std::size_t i = first; i < active.size(); ++i)
                top3.push_back(active[i] && active[i]->CurSymbolData ? active[i]->CurSymbolData->Id : -1);
            if (const auto run = Machine().runs_.RunAtTop(top3)) {
                for (std::int32_t i = run->First; i < run->Picture; ++i) Cover(*active[first + static_cast<std::size_t>(i)]);
                Machine().Anchor(*active[first + static_cast<std::size_t>(run->Picture)], reelIndex, Rules::Rows);
            }
        }
        position = position + 1 >= length ? 0 : position + 1;
        // With a group of 4 whose fourth and fifth symbols are wilds, the loop goes on to the
        // sixth and stops there if it is plain: six cells laid, and the next group can't cut the
        // run in two.
        if (laid + 1 >= group && !Machine().ShowsWild(cell)) break;
    }
}

// Takes the cells that have scrolled far enough below the reel and puts them back into the pool
// for SymbolAdd.
void SlotMachineController_VezidaDirudu::OwnGrid::SymbolRemove(std::int32_t reelIndex) {
    if (!IsReel(reelIndex)) return;
    CellList& active = CurReelSymbolListDic[reelIndex];
    const engine::Vector2 pos = CurSlotReelPosList[reelIndex];
    symbolRemoveCount = 0;
    for (const auto& cell : active) {
        // The list is ordered by height, so the first cell still within reach ends the count. With
        // rows of 100 and a base of 0, a cell at -501 goes and one at -500 stays. An empty entry
        // ends the count too, so the loop below meets no null.
        if (cell == nullptr || CellY(cell.get()) >= pos.y - RemoveRowsBelow * SymbolHeight()) break;
        ++symbolRemoveCount;
    }
    CellList& pool = CurReelSymbolListDic_Free[reelIndex];
    for (std::int32_t i = 0; i < symbolRemoveCount; ++i) {
        engine::Ref<SymbolController> cell = active.front();
        active.erase(active.begin());
        // The name has to be empty before the refresh, which then takes away the offset and turn
        // of a tall wild.
        cell->SymbolSpriteNameSet.clear();
        Machine().SymbolContainerRefresh(cell.get(), reelIndex);
        cell->transform()->SetLocalPosition(engine::Vector3(pos.x, ReelSymbolMaxYSet, 0.0f));
        cell->SetContainerActive(false);
        pool.push_back(cell);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Spin start and the theme

void SlotMachineController_VezidaDirudu::RebuildStrips() {
    if (!Grid().CurSlotData) return;
    // The strips are filled afresh because a theme overwrites their mystery symbols; without this
    // the next theme would find none left to replace.
    SpinResultDecoding::StoreStrips(*Grid().CurSlotData, Grid().CurReelDataCount, Grid().CurReelSymbolDataListDic,
                                    Grid().CurReelSymbolDataListDic_FreeSpin);
    Grid().CurReelSymbolDataListDic_FreeSpin.clear();
    // Notes where the mystery symbols stand before the theme hides them. OnSvr_SpinResult uses
    // these marks to tell a themed place from one that holds the same symbol by itself.
    mysteryAt_.assign(static_cast<std::size_t>(std::max(0, Grid().CurReelDataCount)), {});
    for (const auto& [reel, strip] : Grid().CurReelSymbolDataListDic) {
        if (reel < 0 || reel >= Grid().CurReelDataCount) continue;
        auto& marks = mysteryAt_[static_cast<std::size_t>(reel)];
        for (const auto& symbol : strip) marks.push_back(symbol && symbol->Id == Rules::MysterySymbol);
    }
}

void SlotMachineController_VezidaDirudu::SpinStartIntial_ReelIntrude() {
    // A theme is applied only when each reel has a strip; until then it stays pending.
    if (static_cast<std::int32_t>(Grid().CurReelSymbolDataListDic.size()) != Grid().CurReelDataCount ||
        !IntusionResultRespNext)
        return;
    // Read before the pending theme takes over, as the cells to be changed are found by the old
    // id.
    const std::int32_t old = CurrentTheme();
    // The pending theme is used up here, so it can't be applied a second time, even when its id
    // turns out to be unknown.
    IntusionResultRespCurrent = std::move(IntusionResultRespNext);
    IntusionResultRespNext = nullptr;
    const auto theme = SymbolOf(IntusionResultRespCurrent->first_theme);
    if (!theme) {
        AppUtilities::Debugger::Warn("VezidaDirudu: theme {0} is no symbol of this machine; the mystery symbols stay",
                                     static_cast<std::int64_t>(IntusionResultRespCurrent->first_theme));
        return;
    }
    for (auto& [reel, strip] : Grid().CurReelSymbolDataListDic) {
        for (auto& symbol : strip)
            if (symbol && symbol->Id == Rules::MysterySymbol) symbol = theme;
    }
    // Without a plain old theme there is nothing to look for on the reels, and the strips alone
    // carry the new one.
    if (old < Rules::FirstPlain || old > Rules::LastPlain) return;
    // The cells still to come into the window show the new theme where they showed the old one.
    for (auto& [reel, cells] : Grid().CurReelSymbolListDic) {
        // The lower cells are left out, as they may be in view and would change before the
        // player's eyes. Above them each cell with the old theme's id changes, whether or not it
        // came from a mystery place.
        for (std::size_t i = FirstRethemedCell; i < cells.size(); ++i) {
            SymbolController* cell = cells[i].get();
            if (cell != nullptr && cell->CurSymbolData && cell->CurSymbolData->Id == old)
                Bind(*cell, theme, reel, 1.0f);
        }
    }
}

void SlotMachineController_VezidaDirudu::SpinStartIntial() {
    // The order matters: the rebuild marks and restores the mystery symbols, and the next call
    // writes the theme over them.
    RebuildStrips();
    SpinStartIntial_ReelIntrude();
    // The full-reel wilds go at every spin start, in free spins too.
    if (Grid().CurReelSymbolResultStickyListDic) {
        for (auto& [reel, slots] : *Grid().CurReelSymbolResultStickyListDic) {
            for (std::size_t row = 0; row < slots.size(); ++row) {
                slots[row] = nullptr;
                CellList& result = Grid().CurReelSymbolResultListDic[reel];
                // Undoes the StickySet that SpecialGetProcess used on the cell beneath the wild,
                // so the reel's own cell shows again.
                if (row < result.size() && result[row] != nullptr) result[row]->StickyReset();
            }
        }
    }
    if (Grid().CurSlotStickyReelsContainer) {
        // The full-reel wilds and their effects are children of this container and go with it.
        // With the pointer null, MakeStickyReel builds a new container when one is next needed.
        Grid().CurSlotStickyReelsContainer->gameObject()->SetActive(false);
        engine::Object::Destroy(Grid().CurSlotStickyReelsContainer->gameObject());
        Grid().CurSlotStickyReelsContainer = nullptr;
    }
    SlotMachineController::SpinStartIntial();
}

void SlotMachineController_VezidaDirudu::SpinStopIntial() {
    SlotMachineController::SpinStopIntial();
    // This has to come before OnSvr_SpinResult decides on the wild step. Run after it, it would
    // wipe the decision and the reels would stop without waiting.
    IsSpinStopReelNeed = false;
    ThemedReels.clear();
    const auto reels = static_cast<std::size_t>(std::max(0, Grid().CurReelDataCount));
    // No shift and not complete: a reel holds back those after it until its own wild step has run,
    // even when it has nothing to slide.
    SpinStopReelShiftCount.assign(reels, 0);
    SpinStopReelComplete.assign(reels, false);
}

// ---------------------------------------------------------------------------------------------------------------
// The reply and the reel stop

SlotMachineController::EventResult SlotMachineController_VezidaDirudu::OnSvr_SpinResult(EventArg data) {
    const auto& stored = SpinReplyOf(data);
    // Taken out before `data` is moved on to the base, since the reply is read again after that
    // call.
    const auto reply = stored ? stored->SpinResp_N : nullptr;
    if (!reply || reply->element.empty()) return SlotMachineController::OnSvr_SpinResult(std::move(data));
    // The window is kept in the record for SlotMachineIntial, which shows it when the machine is
    // next set up.
    if (Session().Record()) Session().Keep(&SlotMachineData::LastResult_ServerData, reply->element);
    auto answer = SlotMachineController::OnSvr_SpinResult(std::move(data));

    // Each reel's strip window from its stop: the window's rows and the two symbols above, bottom first.
    StripWindows.assign(static_cast<std::size_t>(std::max(0, Grid().CurReelDataCount)), {});
    StripWindowMystery.assign(StripWindows.size(), {});
    // Without one start for each reel the windows stay empty, and SpinStop uses the decoded result
    // instead.
    if (reply->strip_start_indexes.size() == static_cast<std::size_t>(Grid().CurReelDataCount)) {
        for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
            const auto found = Grid().CurReelSymbolDataListDic.find(r);
            if (found == Grid().CurReelSymbolDataListDic.end() || found->second.empty()) continue;
            const auto length = static_cast<std::int32_t>(found->second.size());
            const std::int32_t start = reply->strip_start_indexes[static_cast<std::size_t>(r)];
            if (start < 0 || start >= length) {
                AppUtilities::Debugger::Warn("VezidaDirudu: strip start {0} lies outside reel {1}'s strip",
                                             static_cast<std::int64_t>(start), static_cast<std::int64_t>(r));
                continue;
            }
            // The start is counted from the strip's far end to the window's top. With 40 symbols,
            // start 10 and 3 rows the bottom is place 27, and the five places are 27 to 31. Start
            // 39 gives -2, which C++ leaves negative after %, so 40 is added: places 38, 39, 0, 1
            // and 2.
            std::int32_t bottom = (length - start - Grid().RowCount(r)) % length;
            if (bottom < 0) bottom += length;
            auto& window = StripWindows[static_cast<std::size_t>(r)];
            auto& mystery = StripWindowMystery[static_cast<std::size_t>(r)];
            const auto* marks =
                static_cast<std::size_t>(r) < mysteryAt_.size() ? &mysteryAt_[static_cast<std::size_t>(r)] : nullptr;
            for (std::int32_t i = 0; i < Grid().RowCount(r) + 2; ++i) {
                const auto at = static_cast<std::size_t>((bottom + i) % length);
                window.push_back(found->second[at]);
                // The symbols come from the strip with the theme already on it, the marks from the
                // strip as it was before.
                mystery.push_back(marks != nullptr && at < marks->size() && (*marks)[at]);
            }
        }
    }
    // Wilds that need their step after each reel stop: any wild in free spins, a full reel otherwise.
    const bool free = SpinEventDataN && SpinEventDataN->IsFreeSpin;
    IsSpinStopReelNeed = false;
    for (std::int32_t r = 0; r < Grid().CurReelDataCount && !IsSpinStopReelNeed; ++r) {
        const SymbolList& symbols = Grid().CurReelSymbolResultDataListDic[r];
        const auto wilds = std::count_if(symbols.begin(), symbols.end(),
                                         [](const auto& s) { return s && s->Id == Rules::WildSymbol; });
        // In free spins one wild is enough, because a cut stack has to slide; in the base game
        // only a full reel has a step. One such reel makes the whole spin wait reel by reel.
        IsSpinStopReelNeed = free ? wilds > 0 : wilds >= Rules::Rows;
    }
    // Kept for the next spin start. The spin under way goes on with the theme it began with.
    IntusionResultRespNext = reply->rudev_intrusion_result;
    return answer;
}

// Writes the result onto cells that are still above the window, so the reel can roll it into view.
// It also records scatters, wilds and themed reels, and in free spins turns a cut stack into a
// whole one whose slide SpecialGetProcess plays.
void SlotMachineController_VezidaDirudu::OwnGrid::SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) {
    if (!IsReel(reelIndex) || !SpinEventDataN) return;
    const bool free = SpinEventDataN->IsFreeSpin;
    const std::int32_t rows = RowCount(reelIndex);
    const float windowTop = CurSlotReelPosList[reelIndex].y + SymbolHeight() * static_cast<float>(rows);
    CellList& active = CurReelSymbolListDic[reelIndex];

    // The result starts above the window and never inside a run of wilds.
    std::size_t k = 0;
    // With rows of 100 and a base of 0, the search begins at height 300. A wild with another wild
    // below it is passed over, as binding new symbols there would cut a tall picture apart.
    for (std::size_t i = 0; i < active.size(); ++i) {
        if (active[i] == nullptr || CellY(active[i].get()) < windowTop) continue;
        if (!Machine().ShowsWild(active[i].get()) || i == 0 || !Machine().ShowsWild(active[i - 1].get())) {
            k = i;
            break;
        }
    }
    // With k at 6 and three rows, the reel is filled up to at least 14 cells. The loop gives up
    // when SymbolAdd lays nothing, or it would never end.
    while (active.size() < k + static_cast<std::size_t>(rows) + CellsAboveStop) {
        const auto before = active.size();
        SymbolAdd(reelIndex, true, 1.0f, false);
        if (active.size() == before) break;
    }

    // The strip window, or the decoded result where the reply gave no strip start.
    SymbolList window;
    const auto r = static_cast<std::size_t>(reelIndex);
    if (r < Machine().StripWindows.size() && Machine().StripWindows[r].size() >= static_cast<std::size_t>(rows) + 2) {
        window = Machine().StripWindows[r];
    } else {
        window = CurReelSymbolResultDataListDic[reelIndex];
        // The decoded result has only the window's rows, so the two above become null, and the
        // cell above the window then gets a random plain symbol.
        window.resize(static_cast<std::size_t>(rows) + 2);
    }
    const auto isWild = [](const std::shared_ptr<SymbolData>& s) { return s && s->Id == Rules::WildSymbol; };
    const Rules::Pattern pattern =
        rows == Rules::Rows ? Rules::PatternOf(isWild(window[0]), isWild(window[1]), isWild(window[2]))
                            : Rules::Pattern::None;
    // Only free spins complete a stack. In the base game the wilds stay as they fell and are
    // joined by LinkWindow.
    const bool stack = free && Rules::IsStack(pattern);
    const std::int32_t shift = free ? Rules::FreeSpinShift(pattern) : 0;
    if (r < Machine().SpinStopReelShiftCount.size()) Machine().SpinStopReelShiftCount[r] = shift;
    // With a shift of 1 the result is laid at k + 1 to k + 3, one row high, and later slides down
    // one row. A negative shift leaves it at k, to slide up.
    const std::size_t a = static_cast<std::size_t>(std::max(0, shift));
    const auto theme = Machine().SymbolOf(Machine().CurrentTheme());

    CellList& result = CurReelSymbolResultListDic[reelIndex];
    result.clear();
    bool holdsScatter = false;
    for (std::int32_t idx = 0; idx < rows; ++idx) {
        const std::size_t at = k + a + static_cast<std::size_t>(idx);
        if (at >= active.size() || active[at] == nullptr) break;
        auto symbol = window[static_cast<std::size_t>(idx)];
        // Reached when no theme was written over the strip, or when the symbol comes from the
        // decoded result.
        if (symbol && symbol->Id == Rules::MysterySymbol) symbol = theme ? theme : Machine().RandomPlain();
        const bool mystery = r < Machine().StripWindowMystery.size() &&
                             static_cast<std::size_t>(idx) < Machine().StripWindowMystery[r].size() &&
                             Machine().StripWindowMystery[r][static_cast<std::size_t>(idx)];
        // A stack hides the theme, so its reel isn't listed. Comparing with the last entry is
        // enough to list a reel once, as its rows are handled in one go.
        if (mystery && theme && !stack && (Machine().ThemedReels.empty() || Machine().ThemedReels.back() != reelIndex))
            Machine().ThemedReels.push_back(reelIndex);
        // All three rows become wild, also one that held another symbol; this must come before the
        // scatter and wild counts below, which follow what is shown.
        if (stack) symbol = WildSymbolData;
        SymbolController* cell = active[at].get();
        Machine().Bind(*cell, symbol, reelIndex, intialAlpha);
        result.push_back(cell);
        if (symbol && (symbol->Type == SymbolData::kTypeScatter || symbol->Type == SymbolData::kTypeWildScatter)) {
            // After a scatter break the scatter is neither listed nor counted, yet AfterReelStop
            // still learns that the reel holds one.
            if (!IsScaterBreak) {
                auto& slots = CurReelSymbolResultScaterListDic[reelIndex];
                if (static_cast<std::size_t>(idx) < slots.size()) slots[static_cast<std::size_t>(idx)] = cell;
                ++ScaterCount;
            }
            holdsScatter = true;
        }
        if (isWild(symbol)) ++WildCount;
        if (idx == 0) {
            // The cells that fill the bottom of the window while the reel rests high show no wild.
            for (std::size_t below = k; below < k + a && below < active.size(); ++below) {
                if (Machine().ShowsWild(active[below].get()))
                    Machine().Bind(*active[below], Machine().RandomPlain(), reelIndex, intialAlpha);
            }
        }
        if (idx == rows - 1 && at + 1 < active.size() && active[at + 1] != nullptr) {
            auto aboveSymbol = window[static_cast<std::size_t>(rows)];
            // In the base game the strip's own next symbol shows above the window. Free spins put
            // a plain one there, so no further wild comes into view with a sliding stack.
            if (free || (aboveSymbol && aboveSymbol->Id == Rules::MysterySymbol) || !aboveSymbol)
                aboveSymbol = Machine().RandomPlain();
            Machine().Bind(*active[at + 1], aboveSymbol, reelIndex, intialAlpha);
            // The cell at `at + 1` was just bound, so the search for wilds hanging down starts one
            // higher.
            Machine().ClearHangingAbove(reelIndex, at + 2, intialAlpha);
        }
    }
    // In free spins only a completed stack is joined; the cells were bound singly above, so their
    // links are set here. Other free-spin wilds keep their one-cell pictures.
    if (stack && result.size() == static_cast<std::size_t>(Rules::Rows)) {
        Cover(*result[0]);
        Cover(*result[1]);
        Machine().Anchor(*result[2], reelIndex, Rules::Rows);
    } else if (!free) {
        Machine().LinkWindow(reelIndex);
    }
    // Lower rows cover upper ones; wilds and scatters cover everything.
    for (auto it = result.rbegin(); it != result.rend(); ++it) {
        if (*it != nullptr && (*it)->CurSymbolData) (*it)->transform()->SetAsLastSibling();
    }
    // This second pass must follow the first, which would otherwise put plain symbols back on top
    // of the wilds and scatters.
    for (auto it = result.rbegin(); it != result.rend(); ++it) {
        const SymbolData* s = *it != nullptr ? (*it)->CurSymbolData.get() : nullptr;
        if (s != nullptr && (s->Type == SymbolData::kTypeWild || s->Type == SymbolData::kTypeScatter ||
                             s->Type == SymbolData::kTypeWildScatter))
            (*it)->transform()->SetAsLastSibling();
    }
    // With IsToDone the cells are only laid: no sound, no AfterReelStop and no saved delay.
    if (IsToDone) return;
    // Every reel sounds its stop while the spin holds wilds that need their step, a forced stop included.
    if (Machine().IsSpinStopReelNeed) IsSpinStopSound = false;
    PlayReelStopSound();
    AfterReelStop(reelIndex, holdsScatter);
    // Saves the delay as AfterReelStop left it, for SpecialGetProcess to put back when the reel's
    // wild step is over.
    if (Machine().IsSpinStopReelNeed) Machine().ReelStopDelayCurrent = ReelStopDelay;
}

void SlotMachineController_VezidaDirudu::SpinStopUpdate() {
    if (SpinEventDataN && SpinEventDataN->IsSpinning && IsSpinStopReelNeed) {
        // A reel stops only once every reel before it has finished its wild step, and the spin ends once all have.
        if (!SpinStopReelComplete_Before(Grid().CurReelStopIndex)) return;
        // The second hold is for the end of the spin. With five reels it applies once the index
        // reaches 4 and lasts until the last reel's wild step is finished too.
        if (Grid().CurReelStopEffectCompleteIndex >= Grid().CurReelDataCount - 1 &&
            !SpinStopReelComplete_Before(Grid().CurReelDataCount))
            return;
    }
    SlotMachineController::SpinStopUpdate();
}

// ---------------------------------------------------------------------------------------------------------------
// Landing, full-reel wilds and their mirror copies

engine::Routine SlotMachineController_VezidaDirudu::OwnGrid::SpecialGet(std::int32_t reelIndex) {
    co_await engine::NextFrame{};
    if (!IsReel(reelIndex) || !CurSlotData || !SpinEventDataN) co_return;
    const bool free = SpinEventDataN->IsFreeSpin;
    // Scatters are counted from the result data of this reel and those before it, so the count
    // doesn't depend on which cells are covered.
    std::int32_t scattersSoFar = 0;
    for (std::int32_t r = 0; r <= reelIndex; ++r) {
        for (const auto& s : CurReelSymbolResultDataListDic[r]) scattersSoFar += s && (s->Type == SymbolData::kTypeScatter || s->Type == SymbolData::kTypeWildScatter);
    }
    const auto& scatters = CurSlotData->ScatersData;
    const std::int32_t minCount = scatters ? (free ? scatters->FreeSpinMinCount : scatters->MinCount) : 0;
    // A scatter plays its landing only while the minimum can still be reached with one more on
    // each reel to come. With five reels and a minimum of 3, one scatter by reel 1 gives 1 + 3 and
    // plays; one scatter by reel 3 gives 1 + 1 and doesn't. The last reel never plays it.
    const bool counts = scattersSoFar + (CurReelDataCount - 1 - reelIndex) >= minCount &&
                        !(IsScaterBreak && reelIndex >= ScaterBreakReelIndex) && reelIndex < CurReelDataCount - 1;
    bool scatterEffect = false;
    for (const auto& cell : CurReelSymbolResultListDic[reelIndex]) {
        if (!counts || cell == nullptr || !cell->CurSymbolData || cell->CurSymbolData->Type != SymbolData::kTypeScatter)
            continue;
        CellLandingEffectStart(*cell, *cell->CurSymbolData);
        scatterEffect = true;
    }
    if (scatterEffect) PlayScatterLandingSound();
    // Started on its own and not awaited. The spin learns of its end through the reel's shift and
    // complete flag.
    if (Machine().IsSpinStopReelNeed) StartCoroutine(Machine().SpecialGetProcess(reelIndex));
}

// Lays one wild, three cells tall, over the whole reel, on a layer apart from the reel's cells so
// that it doesn't scroll with them. It fills StickySlot whatever is there, so callers check
// StickyWild first.
SymbolController* SlotMachineController_VezidaDirudu::MakeStickyReel(std::int32_t reelIndex) {
    if (!Grid().IsReel(reelIndex) || !Grid().CurReelSymbolResultStickyListDic) return nullptr;
    auto& slots = (*Grid().CurReelSymbolResultStickyListDic)[reelIndex];
    if (slots.size() <= StickySlot) return nullptr;
    // The container is made when first needed in a spin, since SpinStartIntial destroys it.
    // Without its pattern the wild goes onto the sticky layer, or else straight under the machine.
    if (!Grid().CurSlotStickyReelsContainer && Grid().CurSlotStickyReelsContainerSet && Grid().CurSlotStickyReels) {
        engine::GameObject* made = engine::GameObject::Instantiate(Grid().CurSlotStickyReelsContainerSet->gameObject(),
                                                                   Grid().CurSlotStickyReels->transform());
        Grid().CurSlotStickyReelsContainer = made != nullptr ? made->GetComponent<engine::RectTransform>() : nullptr;
    }
    engine::Transform* layer = Grid().CurSlotStickyReelsContainer ? Grid().CurSlotStickyReelsContainer->transform()
                               : Grid().CurSlotStickyReels        ? Grid().CurSlotStickyReels->transform()
                                                                  : transform();
    SymbolController* cell = Grid().InstantiateCell(layer);
    if (cell == nullptr) return nullptr;
    const engine::Vector2 base = Grid().CurSlotReelPosList[reelIndex];
    // The cell stands on the top row because its picture hangs down from there. With rows of 100
    // it is at base + 200 and the picture's centre at base + 100, the middle row.
    cell->transform()->SetLocalPosition(
        engine::Vector3(base.x, base.y + static_cast<float>(Rules::Rows - 1) * Grid().SymbolHeight(), 0.0f));
    cell->transform()->SetAsLastSibling();
    // Bind must come before Anchor, because it resets the sprite name and the link mark.
    Bind(*cell, Grid().WildSymbolData, reelIndex, 1.0f);
    Anchor(*cell, reelIndex, Rules::Rows);
    cell->IsSticky = true;
    slots[StickySlot] = cell;
    return cell;
}

// Shows an effect on the reel's full wild for `seconds` of real time; without such a wild nothing
// plays. As a child of the wild's container it shares the picture's offset and turn. The effect is
// passed by value, since the routine outlives the caller's argument.
engine::Routine SlotMachineController_VezidaDirudu::PlayEffect(engine::Ref<engine::GameObject> effect,
                                                               std::int32_t reelIndex, float seconds) {
    SymbolController* sticky = StickyWild(reelIndex);
    if (!effect || sticky == nullptr || !sticky->Container) co_return;
    engine::GameObject* made = engine::GameObject::Instantiate(effect.get(), sticky->Container->transform());
    if (made == nullptr) co_return;
    engine::Ref<engine::GameObject> shown = made;
    made->transform()->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
    made->transform()->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    made->transform()->SetAsLastSibling();
    made->SetActive(true);
    co_await engine::WaitForSecondsRealtime(seconds);
    // The effect may have gone with the sticky container during the wait, so it is checked before
    // it is touched.
    if (shown) {
        shown->SetActive(false);
        engine::Object::Destroy(shown.get());
    }
}

// A stopped reel's wild step: slide a cut stack into the window, cover a full reel with one sticky
// wild, and copy that onto the mirror reel if it isn't covered yet. Whichever branch runs, the end
// marks the reel complete, which SpinStopUpdate is waiting for.
engine::Routine SlotMachineController_VezidaDirudu::SpecialGetProcess(std::int32_t reelIndex) {
    if (!Grid().IsReel(reelIndex) || !SpinEventDataN) co_return;
    const auto reel = static_cast<std::size_t>(reelIndex);
    const std::int32_t shift = reel < SpinStopReelShiftCount.size() ? SpinStopReelShiftCount[reel] : 0;
    const float h = Grid().SymbolHeight();
    const float baseY = Grid().CurSlotReelPosList[reelIndex].y;
    auto& screen = engine::ScreenListener::Get();

    // A stack cut by the window slides into it.
    if (SpinEventDataN->IsFreeSpin && shift != 0) {
        // Under a full-reel wild copied from the mirror reel the slide can't be seen, so the cells
        // jump and no time is spent on it.
        const bool covered = StickyWild(reelIndex) != nullptr;
        // With rows of 100, a base of 0 and a shift of 1, cells from -20 to 420 slide and the rest
        // jump. For a shift up the band goes from -220 to 220.
        const float low = shift < 0 ? baseY - 2.0f * h - SlideBandMargin : baseY - SlideBandMargin;
        const float high = shift < 0 ? baseY + 2.0f * h + SlideBandMargin : baseY + 4.0f * h + SlideBandMargin;
        for (const auto& cell : Grid().CurReelSymbolListDic[reelIndex]) {
            if (cell == nullptr) continue;
            engine::Transform* t = cell->transform();
            const float y = t->localPosition().y;
            // A positive shift moves the cells down. All cells of the reel move by the same
            // amount, so they stay one row apart for the next SymbolAdd.
            const float target = y - static_cast<float>(shift) * h;
            if (!covered && !Grid().IsSpinStop && y >= low && y <= high) {
                tween::TweenManager::Kill(t);
                tween::LocalMoveYTo(t, target, ShiftSeconds)->SetUpdate(true);
            } else {
                engine::Vector3 at = t->localPosition();
                at.y = target;
                t->SetLocalPosition(at);
            }
        }
        screen.Shown(ShownWilds, ReelName(reelIndex) + " shifts " + (shift < 0 ? "up " : "down ") +
                                     RowsName(std::abs(shift)) + " under its " + ColourName(reelIndex) + "wild stack");
        if (!covered) co_await WildStepWait(ShiftSeconds);
    }

    const CellList& result = Grid().CurReelSymbolResultListDic[reelIndex];
    // Covered cells count here, as their wilds are still bound; a completed stack is therefore
    // full in the same way as three wilds that fell.
    const bool full = result.size() == static_cast<std::size_t>(Rules::Rows) &&
                      std::all_of(result.begin(), result.end(), [this](const auto& c) { return ShowsWild(c.get()); });
    if (!full) {
        co_await engine::NextFrame{};
    } else if (StickyWild(reelIndex) != nullptr) {
        // Its mirror reel's copy already covers it.
        result.back()->StickySet(0.0f);
        co_await engine::NextFrame{};
    } else {
        MakeStickyReel(reelIndex);
        // The topmost result cell is the anchor with the tall picture, now replaced by the sticky
        // wild. SpinStartIntial resets it.
        if (!result.empty() && result.back() != nullptr) result.back()->StickySet(0.0f);
        const std::int32_t mirror = Rules::MirrorReel(reelIndex);
        stickyCopyReel = mirror;
        stickyCopyType = Rules::PairLabel(reelIndex);
        stickyCopyFlag = false;
        // The mirror reel already has its full wild, so nothing is copied and the step ends after
        // one frame.
        if (StickyWild(mirror) != nullptr) {
            screen.Shown(ShownWilds, ReelName(reelIndex) + " is a full " + ColourName(reelIndex) + "wild");
            co_await engine::NextFrame{};
        } else {
            stickyCopyFlag = true;
            screen.Shown(ShownWilds, ReelName(reelIndex) + " is a full " + ColourName(reelIndex) +
                                         "wild, copied onto " + ReelName(mirror));
            const bool red = Rules::WildColour(reelIndex) == 'r';
            // The effects run beside the step and keep their own length; the waits between them
            // set the pace of the copy.
            StartCoroutine(PlayEffect(red ? WildEffect_R_3_Sticky : WildEffect_B_3_Sticky, reelIndex,
                                      SettleEffectSeconds));
            co_await WildStepWait(SettleSeconds);
            StartCoroutine(PlayEffect(red ? WildEffect_R_3_Fly : WildEffect_B_3_Fly, reelIndex, FlyEffectSeconds));
            if (const auto clip = ServiceSlot<ISlotMachineBundle>::Get().Sound(FlySound))
                ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(clip, 1.0f);
            co_await WildStepWait(FlySeconds);
            // The copy is laid unseen and fades in after the show effect, but it counts as the
            // mirror reel's full wild from now on. When that reel stops later, it takes the
            // covered branch above and makes no copy back.
            SymbolController* copy = MakeStickyReel(mirror);
            if (copy != nullptr) copy->SetSymbolIconAlpha(0.0f);
            co_await engine::NextFrame{};
            StartCoroutine(PlayEffect(red ? WildEffect_R_3_Show : WildEffect_B_3_Show, mirror, ShowEffectSeconds));
            co_await WildStepWait(ShowSeconds);
            // Looked up again after the wait, as the wild may have been cleared meanwhile.
            copy = StickyWild(mirror);
            if (copy != nullptr && copy->SymbolIcon) {
                tween::TweenManager::Kill(copy->SymbolIcon.get());
                // After a forced stop the copy appears at once, with no fade left to run.
                if (Grid().IsSpinStop) {
                    copy->SetSymbolIconAlpha(1.0f);
                } else {
                    tween::FadeTo(copy->SymbolIcon.get(), 1.0f, FadeSeconds)->SetUpdate(true);
                }
            }
            co_await WildStepWait(FadeSeconds);
            co_await engine::NextFrame{};
        }
    }
    // The saved delay goes back before the flags below let the next reel stop.
    Grid().ReelStopDelay = ReelStopDelayCurrent;
    if (reel < SpinStopReelShiftCount.size()) SpinStopReelShiftCount[reel] = 0;
    if (reel < SpinStopReelComplete.size()) SpinStopReelComplete[reel] = true;
}

// ---------------------------------------------------------------------------------------------------------------
// Presentation

SymbolController* SlotMachineController_VezidaDirudu::OwnGrid::ShownCell(std::int32_t reelIndex, std::int32_t row) {
    // A full-reel wild stands for each row of its reel, whatever the cells beneath it hold.
    if (SymbolController* sticky = Machine().StickyWild(reelIndex)) return sticky;
    CellList& result = CurReelSymbolResultListDic[reelIndex];
    const auto at = [&](std::int32_t r) -> SymbolController* {
        return r >= 0 && static_cast<std::size_t>(r) < result.size() ? result[static_cast<std::size_t>(r)].get()
                                                                     : nullptr;
    };
    SymbolController* cell = at(row);
    // A covered cell of a tall wild shows through its anchor above it.
    if (cell != nullptr && cell->Link_Type == "0") {
        // In a wild three cells tall, row 0 finds row 1 covered as well and goes on to the anchor
        // in row 2. In one of two cells, the next row up is already the anchor.
        SymbolController* up = at(row + 1);
        if (up != nullptr && up->Link_Type == "0" && row == 0) up = at(row + 2);
        if (up != nullptr) cell = up;
    }
    return cell;
}

// The wild gets 0 here because ResultLineGroupEffectStart plays its win effect; other symbols
// follow the base.
std::int32_t SlotMachineController_VezidaDirudu::OwnGrid::GroupCellEffect(const SymbolData& cell,
                                                                          const LineRewardData& line,
                                                                          std::int32_t groupSymbolId) const {
    return cell.Id == Rules::WildSymbol ? 0 : ReelGrid::GroupCellEffect(cell, line, groupSymbolId);
}

// Picks the win effect by the picture the cell draws, so its colour and height match. A cell
// without one of these names gets null and plays none.
engine::GameObject* SlotMachineController_VezidaDirudu::WildWinEffect(const SymbolController& cell) const {
    const std::string& name = cell.SymbolSpriteNameSet;
    const std::pair<const char*, const engine::Ref<engine::GameObject>*> effects[] = {
        {"12_r_1", &WildEffect_R_1}, {"12_r_2", &WildEffect_R_2}, {"12_r_3", &WildEffect_R_3},
        {"12_b_1", &WildEffect_B_1}, {"12_b_2", &WildEffect_B_2}, {"12_b_3", &WildEffect_B_3}};
    for (const auto& [sprite, effect] : effects) {
        if (name == sprite) return effect->get();
    }
    return nullptr;
}

void SlotMachineController_VezidaDirudu::OwnGrid::ResultLineGroupEffectStart() {
    // The wilds on the group's lines, counted from reel 0 as the base counts the lines' cells: each cell that draws
    // one plays its win effect once and is drawn on top.
    if (!CurLineGroupKeyList.empty()) {
        // An index outside the group list falls back to the first group.
        const auto index = LineEffectIndex >= 0 && static_cast<std::size_t>(LineEffectIndex) < CurLineGroupKeyList.size()
                               ? static_cast<std::size_t>(LineEffectIndex)
                               : 0;
        const std::string& key = CurLineGroupKeyList[index];
        std::vector<SymbolController*> played;
        if (const auto* lines = CurLineRewardGroupKeyListDic.Find(key)) {
            for (const auto line : *lines) {
                const auto* found = CurLineRewardDataDic.Find(line);
                if (found == nullptr || !*found || !(*found)->IndexList) continue;
                const std::int32_t symbolId = (*found)->RewardSymbolId;
                const auto& rows = *(*found)->IndexList;
                for (std::size_t r = 0; r < rows.size() && static_cast<std::int32_t>(r) < CurReelDataCount; ++r) {
                    const SymbolList& data = CurReelSymbolResultDataListDic[static_cast<std::int32_t>(r)];
                    const SymbolData* symbol = rows[r] >= 0 && static_cast<std::size_t>(rows[r]) < data.size()
                                                   ? data[static_cast<std::size_t>(rows[r])].get()
                                                   : nullptr;
                    // A line's winning cells are an unbroken run from reel 0, so the first cell
                    // that doesn't count ends the line.
                    if (!GroupCellCounts(symbol, symbolId)) break;
                    SymbolController* cell = ShownCell(static_cast<std::int32_t>(r), rows[r]);
                    // Lines through different rows of a tall wild all lead to the same anchor. Two
                    // lines through rows 0 and 2 of a full reel therefore play its effect once,
                    // not twice.
                    if (symbol->Id != Rules::WildSymbol || cell == nullptr ||
                        std::find(played.begin(), played.end(), cell) != played.end())
                        continue;
                    played.push_back(cell);
                    if (engine::GameObject* effect = Machine().WildWinEffect(*cell))
                        cell->EffectOnce(effect, "", -1, WildWinEffectSeconds, 1, WildWinHideSeconds, 0.0f, -1.0f, true,
                                         true, nullptr, 0);
                    cell->transform()->SetAsLastSibling();
                }
            }
        }
    }
    ReelGrid::ResultLineGroupEffectStart();
}

void SlotMachineController_VezidaDirudu::ResultPresentationStep() {
    SlotMachineController::ResultPresentationStep();
    // Added on top of the delay the base step leaves, so it has to follow that call.
    Grid().LineEffectDelay += LineEffectExtraSeconds;
}

void SlotMachineController_VezidaDirudu::ResultLineFreeSpinEffect() {
    if (!SpinEventDataN) return;
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
        const auto& scatters = Grid().CurReelSymbolResultScaterListDic[r];
        for (auto row = static_cast<std::int32_t>(scatters.size()) - 1; row >= 0; --row) {
            SymbolController* scatter = scatters[static_cast<std::size_t>(row)].get();
            if (scatter == nullptr) continue;
            // A scatter beneath a full-reel wild can't be seen, so its effect is shown on the
            // sticky layer instead of on its own cell.
            if (StickyWild(r) != nullptr) {
                StartCoroutine(ResultLineFreeSpinEffect_Sticky(r, row));
            } else if (!scatter->IsLineRewardEffect) {
                // The flag keeps an effect that is already running from being started again.
                scatter->IsLineRewardEffect = true;
                scatter->RewardLineEffectRefresh(1, false, false, nullptr, false, 0, 0);
            }
        }
    }
    // The pay tip and the trigger have to be called here, because this method doesn't call the
    // base version.
    ResultLineScaterPayTip();
    ResultLineFreeSpinTrigger();
}

// Plays the scatter effect over the full-reel wild, at the place of the scatter it hides. `x` is
// the reel and `y` the row from the bottom; without an effect or a sticky layer nothing shows.
engine::Routine SlotMachineController_VezidaDirudu::ResultLineFreeSpinEffect_Sticky(std::int32_t x, std::int32_t y) {
    engine::Transform* layer = Grid().CurSlotStickyReelsContainer ? Grid().CurSlotStickyReelsContainer->transform()
                               : Grid().CurSlotStickyReels        ? Grid().CurSlotStickyReels->transform()
                                                                  : nullptr;
    if (!ScatterEffectGo || layer == nullptr || !Grid().IsReel(x)) co_return;
    engine::GameObject* made = engine::GameObject::Instantiate(ScatterEffectGo.get(), layer);
    if (made == nullptr) co_return;
    engine::Ref<engine::GameObject> shown = made;
    const engine::Vector2 base = Grid().CurSlotReelPosList[x];
    made->transform()->SetLocalPosition(
        engine::Vector3(base.x, base.y + static_cast<float>(y) * Grid().SymbolHeight(), 0.0f));
    made->transform()->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    made->transform()->SetAsLastSibling();
    made->SetActive(true);
    if (auto* effect = made->GetComponent<SymbolEffectController>()) effect->Play(0, "", false, true, true, nullptr, 0);
    // The text counts rows from the top: y = 2 reads as row 1 and y = 0 as row 3.
    engine::ScreenListener::Get().Shown(ShownWilds, "the scatter on " + ReelName(x) + ", row " +
                                                        std::to_string(Rules::Rows - y) +
                                                        " from the top, glows through its full-reel wild");
    co_await engine::WaitForSecondsRealtime(ScatterEffectSeconds);
    // A spin start during the wait destroys the sticky container and the effect with it, hence the
    // check.
    if (shown) {
        shown->SetActive(false);
        engine::Object::Destroy(shown.get());
    }
}

void SlotMachineController_VezidaDirudu::OwnGrid::ShowGroupLine(
    const std::vector<std::shared_ptr<LineRewardData>>& lines, const std::vector<std::int32_t>& indexes,
    std::int32_t symbolId, std::int64_t product) {
    // The machine has no line tip of its own: the base's goes to the shared one.
    if (symbolId != Rules::WildSymbol || lines.empty() || !lines.front()) {
        ReelGrid::ShowGroupLine(lines, indexes, symbolId, product);
        return;
    }
    const LineRewardData& first = *lines.front();
    const std::string text = GroupLineText(lines, indexes, product);
    const ISymbolSprites& sprites = ServiceSlot<ISymbolSprites>::Get();
    // A win of wilds shows both colours, as the wild has no single picture: its colour depends on
    // the reel. The count shown is that of the group's first line.
    ServiceSlot<ISlotMachineStage>::Get().LineTipGroupLine(std::to_string(first.RewardSymbolCount),
                                                           sprites.GetSymbolSprite(RedWildSprite),
                                                           sprites.GetSymbolSprite(BlueWildSprite), nullptr, text);
    engine::ScreenListener::Get().Shown(ShownWilds, "the win tip shows the red and the blue wild");
}

void SlotMachineController_VezidaDirudu::OwnGrid::ReelLanded(std::int32_t reelIndex) {
    ReelGrid::ReelLanded(reelIndex);
    const auto theme = Machine().SymbolOf(Machine().CurrentTheme());
    // The theme is reported once a spin, when the last reel lands, since ThemedReels is complete
    // only then. Nothing is reported when no reel shows a themed symbol.
    if (reelIndex != CurReelDataCount - 1 || Machine().ThemedReels.empty() || !theme) return;
    engine::ScreenListener::Get().Shown(ShownTheme,
                                        SymbolWords::Of(theme->Name) + " on " + ReelNames::Of(Machine().ThemedReels));
}

// Free spins follow each other after a tenth of the usual delay: a LineEffectDelaySet of 2 gives
// 0.2.
float SlotMachineController_VezidaDirudu::FreeSpinHandOverDelay() const {
    const bool free = SpinEventDataN && SpinEventDataN->IsFreeSpin;
    return LineEffectDelaySet * (free ? 0.1f : 1.0f);
}
