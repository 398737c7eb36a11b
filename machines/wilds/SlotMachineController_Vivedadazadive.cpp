/*
 * Plays a slot whose wilds stay on a separate sticky layer through a series of re-spins, while
 * free spins won on the way wait for their turn. The nested grid decodes a reply into scatters and
 * pay groups, ApplySpinFeatures books its awards, SpinStop and SpecialGet place the landed cells
 * and request sticky copies, and the ResultLine methods light the wins. Most state is shared
 * through SpinEventDataN and the grid's optional CurReelSymbolResultStickyListDic, where an empty
 * optional means that there is no sticky layer. SpinStartIntial and the grid's SpinStop take that
 * layer out of the grid around their base call and put it back afterwards, so the base runs as if
 * there were none.
 */
#include "machines/wilds/SlotMachineController_Vivedadazadive.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "machines/kit/reels/StickyWilds.h"
#include "machines/kit/reels/WinGroup.h"
#include "net/NetEvents.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/time/Time.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/data/BetData.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/data/SaturatingSum.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"

namespace {

using Rules = slotdef::Rules_Vivedadazadive;

// A wild-scatter passes both this test and IsScatter, so the two are not exclusive. Null counts as
// no wild, which lets callers pass an unbound cell's symbol.
bool IsWild(const SymbolData* s) {
    return s != nullptr && (s->Type == SymbolData::kTypeWild || s->Type == SymbolData::kTypeWildScatter);
}
// A plain wild fails here; DecodeSpinReply relies on that when it adds wilds to the scatter count
// in a separate pass, so that no symbol is counted twice.
bool IsScatter(const SymbolData* s) {
    return s != nullptr && (s->Type == SymbolData::kTypeScatter || s->Type == SymbolData::kTypeWildScatter);
}

// A cell pays in a win of `paid`: the same id, a wild, or the other member of its pair.
bool PairMatch(const SymbolData* cell, std::int32_t paid) {
    if (cell == nullptr) return false;
    // A plain scatter matches by its own id alone, because the pair rule is skipped for that type.
    // A wild-scatter has already matched at the first test.
    return IsWild(cell) || cell->Id == paid || (cell->Type != SymbolData::kTypeScatter && Rules::PayAlike(cell->Id, paid));
}

}  // namespace

SlotMachineController_Vivedadazadive::SlotMachineController_Vivedadazadive()
    : SlotMachineController(std::make_unique<OwnGrid>(*this)) {
    RemoveGameSteps({"BgEffect"});
    // The spin record carries an award on through the re-spins: the spin's own is the reply's.
    Recorded.FreeSpinsWon = RoundRecord::KeptFreeSpins{};
}

void SlotMachineController_Vivedadazadive::Awake() {
    // The holds below capture this and read its state when they are asked, not when they are added
    // here.
    SlotMachineController::Awake();
    // The free-spin loop sends no spin while won free spins wait for "SpinFreeStart".
    FreeSpinHolds.Add("WaitingFreeSpin", [this] { return isWaitingFreeSpin; });
    // Once its delay has run out, the next re-spin goes out only when every cell has played its effect out.
    ReSpinHolds.Add("CellEffects", [this] { return CellEffectsRunning(); });
}

// Answers whether the next re-spin must still wait, and keeps its own clock between calls in
// cellEffectsSince_, where a negative value means that no wait is being timed.
bool SlotMachineController_Vivedadazadive::CellEffectsRunning() {
    const SpinEventData* spin = SpinEventDataN.get();
    // The check becomes due when the rest of the delay fits into the current frame: at a frame
    // time of 0.016 s a delay of 0.01 s is due and one of 0.5 s is not. Before that the effects
    // are not looked at.
    const bool due = spin != nullptr && spin->IsReSpin && spin->IsReSpinning && spin->ReSpinCount > 0 &&
                     ReSpinDelay <= engine::Time::unscaledDeltaTime();
    bool running = false;
    if (due) {
        for (const auto& [reel, cells] : Grid().CurReelSymbolResultListDic) {
            for (const auto& cell : cells) running = running || (cell != nullptr && !cell->IsEffectCompleted());
        }
        // Sticky copies play effects of their own, so they are scanned as well as the result cells
        // beneath them.
        if (Grid().CurReelSymbolResultStickyListDic) {
            for (const auto& [reel, slots] : *Grid().CurReelSymbolResultStickyListDic) {
                for (const auto& copy : slots) running = running || (copy != nullptr && !copy->IsEffectCompleted());
            }
        }
    }
    if (!running) {
        // This is also the way out when the check is not due, so each new wait is timed from its
        // own start.
        cellEffectsSince_ = -1.0f;
        return false;
    }
    // An effect that never reports its end does not stop the series.
    const float now = engine::Time::unscaledTime();
    // The first call that finds an effect running stamps the start; later calls keep that stamp,
    // or the limit would never be reached.
    if (cellEffectsSince_ < 0.0f) cellEffectsSince_ = now;
    if (now - cellEffectsSince_ < CellEffectsWaitMost) return true;
    AppUtilities::Debugger::Warn("A cell's effect has not ended after {0} s; the next re-spin goes out",
                                 std::to_string(CellEffectsWaitMost));
    // The hold is lifted for this one answer. If it is asked again while the effect still runs and
    // the re-spin is still due, a new wait begins.
    cellEffectsSince_ = -1.0f;
    return false;
}

void SlotMachineController_Vivedadazadive::SlotMachineIntial() {
    // The base runs first, since the lines below read the grid's slot data and sticky reels.
    SlotMachineController::SlotMachineIntial();
    // The wild is also this machine's wild-scatter: the reel stop lists landed wilds with the scatters.
    if (Grid().CurSlotData) Grid().WildScaterSymbolData = Grid().CurSlotData->SymbolDataGet_Type(SymbolData::kTypeWild);
    StickyWilds::LinkContainerTemplate(*this);
    // Hidden by default. This has to come before InstantiateStickySymbols, which turns the same
    // object on again when the room is in the middle of a series.
    if (Grid().CurSlotStickyReels) Grid().CurSlotStickyReels->gameObject()->SetActive(false);
    if (engine::Transform* extra = transform()->Find("EffectExtra")) extra->gameObject()->SetActive(false);
    const auto& room = Session().Room();
    // A player who comes back with re-spins left gets the held wilds rebuilt from the room's list;
    // with none left the layer stays hidden.
    if (room && room->respin_left_count > 0) InstantiateStickySymbols(room->sticky_list);
}

void SlotMachineController_Vivedadazadive::BgEffectIntial() {
    SlotMachineController::BgEffectIntial();
    BgEffectSet(0);
    HideFrameEffects();
}

// The argument is ignored: whatever background is asked for, both are switched off.
void SlotMachineController_Vivedadazadive::BgEffectSet(std::int32_t) {
    for (engine::GameObject* effect : {NormalBgEffect.get(), FreeSpinBgEffect.get()}) {
        if (effect && effect->activeSelf()) effect->SetActive(false);
    }
}

void SlotMachineController_Vivedadazadive::HideFrameEffects() {
    for (engine::GameObject* frame : {FreeSpinFrameEffectContainer.get(), FrameEffectContainer.get()}) {
        if (frame) frame->SetActive(false);
    }
}

// Refills the sticky layer from a list of zero-based reel indices. The layer must already exist in
// the grid, otherwise nothing is built or shown.
void SlotMachineController_Vivedadazadive::InstantiateStickySymbols(const std::vector<std::int32_t>& stickyList) {
    if (!Grid().CurReelSymbolResultStickyListDic) return;
    for (const auto reel : stickyList) {
        // The indices come from the room's data, so an index that is not a reel is skipped before
        // it is used for a lookup.
        if (!Grid().IsReel(reel)) continue;
        const auto slots = static_cast<std::int32_t>((*Grid().CurReelSymbolResultStickyListDic)[reel].size());
        const engine::Vector2 at = Grid().CurSlotReelPosList[reel];
        // Rows are built from index 2 down to 0, and a reel with fewer slots skips the rows it
        // lacks. With a symbol height of 100, rows 0, 1 and 2 sit at 0, 100 and 200 above the
        // reel's own position.
        for (std::int32_t row = 2; row >= 0; --row) {
            if (row >= slots) continue;
            const engine::Vector3 position(at.x, at.y + Grid().SymbolHeight() * static_cast<float>(row), 0.0f);
            // A null copy is tolerated. The position is written again as a local one, so it counts
            // from the copy's parent.
            if (SymbolController* copy = Grid().StickyCopyAt(reel, row, position))
                copy->transform()->SetLocalPosition(position);
        }
    }
    if (Grid().CurSlotStickyReelsContainer && Grid().CurSlotStickyReels)
        Grid().CurSlotStickyReels->gameObject()->SetActive(true);
    ShowHeld("rebuilt from the room");
}

// Gives the zero-based reels on which every slot has a copy showing the wild's sprite. One empty
// slot is enough to leave a reel out, and a reel without slots is not held.
std::vector<std::int32_t> SlotMachineController_Vivedadazadive::HeldReels() const {
    std::vector<std::int32_t> held;
    if (!Grid().CurReelSymbolResultStickyListDic) return held;
    for (const auto& [reel, slots] : *Grid().CurReelSymbolResultStickyListDic) {
        bool full = !slots.empty();
        for (const auto& slot : slots) full = full && slot && slot->SymbolSpriteName == Rules::WildSprite;
        if (full) held.push_back(reel);
    }
    return held;
}

void SlotMachineController_Vivedadazadive::ShowHeld(const char* when) {
    const auto held = HeldReels();
    if (held.empty()) return;
    std::string reels;
    // Reels are reported counting from 1: held reels 0 and 2 give "1, 3".
    for (const auto reel : held) reels += (reels.empty() ? "" : ", ") + std::to_string(reel + 1);
    engine::ScreenListener::Get().Shown(ShownSticky, reels + " (" + when + ")");
}

// Works through the layer reel by reel and frees those held in part, so that a re-spin starts with
// reels that are either fully held or fully free.
void SlotMachineController_Vivedadazadive::ReleasePartlyHeld() {
    if (!Grid().CurReelSymbolResultStickyListDic) return;
    for (auto& [reel, slots] : *Grid().CurReelSymbolResultStickyListDic) {
        std::size_t held = 0;
        for (const auto& slot : slots) held += slot && slot->SymbolSpriteName == Rules::WildSprite ? 1 : 0;
        // On a reel of three rows, counts of 0 and 3 are left alone, while 1 or 2 releases the
        // reel.
        if (held == 0 || held == slots.size()) continue;
        engine::ScreenListener::Get().Shown(ShownSticky, "reel " + std::to_string(reel + 1) + " released, " +
                                                             std::to_string(held) + " of its " +
                                                             std::to_string(slots.size()) + " rows held");
        // The slots are set to null but not removed: their number stands for the reel's rows, and
        // SpinStop reads a null slot as a free row.
        for (auto& slot : slots) {
            if (slot) engine::Object::Destroy(slot->gameObject());
            slot = nullptr;
        }
        // SpecialGet marks cells lying under a copy with CellStickySet; with the copies gone, the
        // reel's cells are reset.
        for (auto& cell : Grid().CurReelSymbolResultListDic[reel])
            if (cell) Grid().CellStickyReset(*cell);
    }
}

// Drops the whole layer. Unlike ReleasePartlyHeld it does not destroy copies one by one: it lets
// go of them and destroys their container. The reel entries stay, with empty slots.
void SlotMachineController_Vivedadazadive::ClearSticky() {
    if (Grid().CurReelSymbolResultStickyListDic) {
        for (auto& [reel, slots] : *Grid().CurReelSymbolResultStickyListDic) {
            for (auto& slot : slots) slot = nullptr;
            for (auto& cell : Grid().CurReelSymbolResultListDic[reel])
                if (cell) Grid().CellStickyReset(*cell);
        }
    }
    if (Grid().CurSlotStickyReelsContainer) {
        Grid().CurSlotStickyReelsContainer->gameObject()->SetActive(false);
        engine::Object::Destroy(Grid().CurSlotStickyReelsContainer->gameObject());
    }
    // The pointer is cleared so that later checks see no container instead of a destroyed one.
    Grid().CurSlotStickyReelsContainer = nullptr;
}

// Settles the sticky layer, sets aside what the base would reset, runs the base, then puts it
// back. The order matters: anything saved after the base call would already be lost.
void SlotMachineController_Vivedadazadive::SpinStartIntial() {
    if (!SpinEventDataN) return SlotMachineController::SpinStartIntial();
    SpinEventData& spin = *SpinEventDataN;
    const bool reSpin = spin.IsReSpin;
    // The mode is noted as the spin starts, because ApplySpinFeatures needs it later, when the
    // spin's own flag may have changed.
    PlayedAsReSpin = reSpin;
    Recorded.PlayedAsReSpin = reSpin;
    if (!(spin.IsReSpin && spin.IsFreeSpin)) spin.ReSpinAmountSum = 0;
    // The sticky layer is this machine's own: held reels stay through re-spins, partly held ones are released.
    if (reSpin) {
        ReleasePartlyHeld();
        ShowHeld("kept for this re-spin");
    } else {
        // Cells drawn on the sticky layer go back to the reels first, since ClearSticky destroys
        // that layer's container.
        StickyWilds::CellsBackToReels(*this);
        ClearSticky();
        if (Grid().CurSlotStickyReels) Grid().CurSlotStickyReels->gameObject()->SetActive(false);
    }
    // A free-spin award survives the re-spins, and the jackpot result is not cleared.
    const auto jackpots = spin.JackpotResultList;
    // These are copies by value, so the base can overwrite the spin's fields without touching
    // them.
    const bool freeData = spin.IsFreeSpinData, freeEffect = spin.IsFreeSpinEffect,
               freeComplete = spin.IsFreeSpinEffectComplete;
    const auto freeType = spin.InFreeSpinType;
    const auto freeAdd = spin.FreeSpinCountAdd;
    // The base clears the sticky layer outside free spins; here it was settled above.
    auto sticky = std::move(Grid().CurReelSymbolResultStickyListDic);
    // A moved-from optional still reports a value, so it has to be emptied explicitly for the base
    // to see no layer.
    Grid().CurReelSymbolResultStickyListDic.reset();
    const auto container = Grid().CurSlotStickyReelsContainer;
    // The container is hidden from the base in the same way; the pointer kept above is put back
    // after the call.
    Grid().CurSlotStickyReelsContainer = nullptr;
    SlotMachineController::SpinStartIntial();
    Grid().CurReelSymbolResultStickyListDic = std::move(sticky);
    Grid().CurSlotStickyReelsContainer = container;
    spin.JackpotResultList = jackpots;
    // The free-spin fields are restored for a re-spin alone; an ordinary spin starts with what the
    // base set. An award of 10 won earlier in the series is thus still in FreeSpinCountAdd when
    // ApplySpinFeatures reads it as pending.
    if (reSpin) {
        spin.IsFreeSpinData = freeData;
        spin.IsFreeSpinEffect = freeEffect;
        spin.IsFreeSpinEffectComplete = freeComplete;
        spin.InFreeSpinType = freeType;
        spin.FreeSpinCountAdd = freeAdd;
    }
}

void SlotMachineController_Vivedadazadive::OwnGrid::DecodeSpinReply(const ProtoMessage::SpinResp& reply,
                                                                    SpinResultDecoding::Decoded& decoded) {
    // The shared decoder fills everything first, with PairMatch deciding which cells pay. The code
    // below then replaces its scatters, its trigger flag and its groups.
    SpinResultDecoding::Decode(*CurSlotData, reply, RowCounts(), StripsInUse(), decoded, PairMatch,
                               SpinResultDecoding::Deal::ToRoom);
    // Scatters anywhere, then one more for the first wild of every reel once a scatter shows.
    decoded.Scatters = {};
    // Stays true unless a plain wild shows anywhere; a wild-scatter does not clear it.
    // ResultLineFreeSpinEffect reads it to decide whether the scatters get their extra effect.
    Machine().isAllScatterEffect = true;
    for (const auto& reel : decoded.Result) {
        for (const auto& symbol : reel) {
            if (IsScatter(symbol.get())) {
                ++decoded.Scatters.Count;
                decoded.Scatters.Symbols.push_back(symbol);
            }
            if (symbol && symbol->Type == SymbolData::kTypeWild) Machine().isAllScatterEffect = false;
        }
    }
    const bool leftToRight = CurSlotData->ScatersData && CurSlotData->ScatersData->IsLeftToRight;
    if (leftToRight) {
        // With scatters that pay from left to right, the count made above is thrown away and no
        // wilds are added.
        decoded.Scatters = {};
    } else if (decoded.Scatters.Count > 0) {
        // Two scatters, one wild on the second reel and two on the fourth give 2 + 1 + 1 = 4.
        // Without a scatter this pass is skipped, so wilds alone count 0.
        for (const auto& reel : decoded.Result) {
            for (const auto& symbol : reel) {
                if (!symbol || symbol->Type != SymbolData::kTypeWild) continue;
                ++decoded.Scatters.Count;
                decoded.Scatters.Symbols.push_back(symbol);
                // Leaves the reel after its first wild, which keeps the addition at one per reel.
                break;
            }
        }
    }
    // The trigger depends on the count after the wilds were added, so it has to be set after both
    // passes.
    decoded.IsScatterTrigger =
        ScaterSymbolData && SlotData::SymbolRewardDataGet_Count(ScaterSymbolData, decoded.Scatters.Count) != nullptr;
    // One group per pay symbol, whatever the rows.
    SpinResultDecoding::GroupKeyDic groups;
    // Records are keyed by the id of the symbol they pay: two wins of symbol 5 and one of symbol 7
    // become group "5" with two indices and group "7" with one.
    for (const auto& [index, win] : decoded.Records) {
        if (win) groups[std::to_string(win->RewardSymbolId)].push_back(index);
    }
    decoded.Groups = std::move(groups);
}

// Expects SpinEventDataN to be set, as it is dereferenced without a check.
void SlotMachineController_Vivedadazadive::ApplySpinFeatures(const ProtoMessage::SpinResp& reply) {
    SpinEventData& spin = *SpinEventDataN;
    // An award kept from earlier in the re-spins: a later award adds to it, so no won spin is lost.
    const std::int32_t pending = spin.FreeSpinCountAdd;
    // The base gets a copy with the bonus at zero, while the lines below go on reading the
    // unchanged reply.
    ProtoMessage::SpinResp counted = reply;
    counted.bonus = 0;
    SlotMachineController::ApplySpinFeatures(counted);
    // The constructor gave FreeSpinsWon a value, which this access depends on. Negative counts are
    // recorded as 0.
    Recorded.FreeSpinsWon->Spins = reply.free_spin_num > 0 ? reply.free_spin_num : 0;
    Recorded.ReSpinsWon = reply.re_spin_num > 0 ? reply.re_spin_num : 0;
    // A re-spin that awards re-spins is still a re-spin: its win is the series' own, which the decoding leaves
    // out of the total for an award.
    if (PlayedAsReSpin && reply.re_spin_num > 0 && !spin.IsFreeSpin)
        spin.ReSpinAmountSum = SaturatingSum::Add(spin.ReSpinAmountSum, std::max<std::int64_t>(0, reply.win_sum),
                                                  "re-spin total");
    if (reply.free_spin_num > 0) {
        lastFreeSpinCount += reply.free_spin_num;
        // Replaces whatever the base stored: with 8 spins pending and 5 newly won the award
        // becomes 13.
        spin.FreeSpinCountAdd = pending + reply.free_spin_num;
    } else if (reply.re_spin_num <= 0) {
        // The reply awards neither free spins nor re-spins. An award still kept from before now
        // raises the flag that holds the free-spin loop, until OnFreeSpinStart lowers it.
        if (spin.FreeSpinCountAdd > 0) isWaitingFreeSpin = true;
        lastFreeSpinCount = 0;
    }
}

// Ends at once, so whoever awaits it goes on without a fast-spin effect.
engine::Routine SlotMachineController_Vivedadazadive::OwnGrid::SpinFastEffect(std::int32_t) { co_return; }

// True means that the optional layer has a value, so callers may dereference it without testing
// again.
bool SlotMachineController_Vivedadazadive::WildsOnLayer() const {
    return SpinEventDataN && SpinEventDataN->IsReSpin && Grid().CurReelSymbolResultStickyListDic.has_value();
}

void SlotMachineController_Vivedadazadive::OwnGrid::SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha,
                                                              bool isSlotMachineIntial) {
    // The size before the base call marks where the new cells begin: with 4 cells before and 5
    // after, index 4 alone is placed below. This relies on the base adding at the end of the list.
    const std::size_t before = IsReel(reelIndex) ? CurReelSymbolListDic[reelIndex].size() : 0;
    ReelGrid::SymbolAdd(reelIndex, force, intialAlpha, isSlotMachineIntial);
    if (!IsReel(reelIndex)) return;
    // A spinning wild draws on the sticky layer in re-spins; every other new cell under the reels.
    const bool reSpin = Machine().WildsOnLayer();
    const CellList& cells = CurReelSymbolListDic[reelIndex];
    for (std::size_t i = before; i < cells.size(); ++i) {
        if (cells[i] != nullptr)
            StickyWilds::PlaceCell(Machine(), *cells[i], reSpin && IsWild(cells[i]->CurSymbolData.get()), false);
    }
}

void SlotMachineController_Vivedadazadive::OwnGrid::SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) {
    // Every cell is bound to its result symbol, under a sticky copy too (the base shows the strip's symbol there).
    auto sticky = std::move(CurReelSymbolResultStickyListDic);
    // Emptied by hand for the same reason as in SpinStartIntial: moving out of an optional does
    // not clear it.
    CurReelSymbolResultStickyListDic.reset();
    ReelGrid::SpinStop(reelIndex, IsToDone, intialAlpha);
    CurReelSymbolResultStickyListDic = std::move(sticky);
    if (!IsReel(reelIndex)) return;
    // In a re-spin a wild landing on a row no copy holds draws on the sticky layer, under the copies; the cell
    // above the window follows the window's top row. Every other cell draws under the reels.
    const bool reSpin = Machine().WildsOnLayer();
    const CellList& result = CurReelSymbolResultListDic[reelIndex];
    // Tells whether a row may show its wild on the layer. The test of reSpin has to come first, as
    // it guards the dereference below; a row beyond the slots counts as not free.
    const auto freeRow = [&](std::size_t row) {
        if (!reSpin) return false;
        const auto& slots = (*CurReelSymbolResultStickyListDic)[reelIndex];
        return row < slots.size() && slots[row] == nullptr;
    };
    for (std::size_t row = 0; row < result.size(); ++row) {
        SymbolController* cell = result[row].get();
        if (cell == nullptr) continue;
        const bool onLayer = freeRow(row) && IsWild(cell->CurSymbolData.get());
        // Landings are reported with rows counted from the top: in a window of three, index 2 is
        // row 1 and index 0 is row 3. With IsToDone set, the cell is placed but not reported.
        if (StickyWilds::PlaceCell(Machine(), *cell, onLayer, true) && !IsToDone)
            engine::ScreenListener::Get().Shown(ShownLanding, "reel " + std::to_string(reelIndex + 1) + " row " +
                                                                  std::to_string(result.size() - row));
    }
    if (result.empty() || result.back() == nullptr) return;
    const CellList& cells = CurReelSymbolListDic[reelIndex];
    // The reel's own list also holds cells outside the window, so the top result cell is looked up
    // there and the next entry is the cell above it.
    const auto top = std::find(cells.begin(), cells.end(), result.back());
    if (top == cells.end() || top + 1 == cells.end() || *(top + 1) == nullptr) return;
    SymbolController& above = **(top + 1);
    // Two things must hold: the window's top row is free, and the cell above is itself a wild.
    // Otherwise it is drawn under the reels.
    StickyWilds::PlaceCell(Machine(), above, freeRow(result.size() - 1) && IsWild(above.CurSymbolData.get()), true);
}

// Turns landed wilds into sticky copies in a re-spin, or plays their landing effect in other
// spins. It has no waits, so the whole reel is handled in one go.
engine::Routine SlotMachineController_Vivedadazadive::OwnGrid::SpecialGet(std::int32_t reelIndex) {
    if (!IsReel(reelIndex) || !SpinEventDataN || !CurSlotData) co_return;
    // Without a sticky layer (a bundle lacking "ReelsSticky") re-spin wilds land as any other.
    const bool reSpin = SpinEventDataN->IsReSpin && CurReelSymbolResultStickyListDic.has_value();
    const std::int32_t last = CurReelDataCount - 1;
    CellList& result = CurReelSymbolResultListDic[reelIndex];
    for (std::size_t row = 0; row < result.size(); ++row) {
        SymbolController* cell = result[row].get();
        if (cell == nullptr || !cell->CurSymbolData) continue;
        const SymbolData* symbol = cell->CurSymbolData.get();
        if (!reSpin) {
            // Landed wilds play their landing effect on every reel but the last; scatters play none.
            if (reelIndex < last && IsWild(symbol)) CellLandingEffectStart(*cell, *symbol);
            continue;
        }
        auto& slots = (*CurReelSymbolResultStickyListDic)[reelIndex];
        // The size test comes before the slot is read, since a result row may lie beyond the
        // slots.
        const bool heldRow = row < slots.size() && slots[row];
        // StickyCopyAt comes last in the condition, so no copy is requested unless the row is
        // free, in range and has a container. If it gives null, the cell stays where SpinStop drew
        // it. A wild on a row already held needs nothing.
        if (IsWild(symbol)) {
            // Its copy holds the row from now on, and the landed cell goes back under the reels.
            if (!heldRow && row < slots.size() && StickyWilds::Container(Machine()) != nullptr &&
                StickyCopyAt(reelIndex, static_cast<std::int64_t>(row), cell->transform()->position()) != nullptr)
                StickyWilds::PlaceCell(Machine(), *cell, false, false);
        } else if (heldRow) {
            // Another symbol landed beneath a copy that still holds the row, so the cell is marked
            // as covered.
            CellStickySet(*cell);
        }
    }
    co_return;
}

void SlotMachineController_Vivedadazadive::SpinStopUpdate() {
    // Read before the base call, so that the step from spinning to stopped can be told apart from
    // calls made while the reels still turn or already stand.
    const bool wasSpinning = SpinEventDataN && SpinEventDataN->IsSpinning;
    SlotMachineController::SpinStopUpdate();
    // Goes on for the one call in which IsSpinning fell from true to false. The pointer is tested
    // again because the base ran in between.
    if (!wasSpinning || !SpinEventDataN || SpinEventDataN->IsSpinning) return;
    const SpinEventData& spin = *SpinEventDataN;
    // The base holds the coin update of free spins and re-spins; here only free spins hold it.
    if (spin.IsFreeSpin || !spin.IsSpinResult || !SeriesHoldsCoins()) return;
    const auto& stored = Session().StoredSpin();
    if (stored) Session().ShowCoins(stored->Svr_ChipsUpdateEventData_N);
    if (spin.IsBigWinSmall && spin.IsFreeSpinData && BigWinSmallAu)
        ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(BigWinSmallAu, 1.0f);
}

// The caller's flag is ignored: cells and sticky copies are both cleared with true, so their
// effects end together.
void SlotMachineController_Vivedadazadive::OwnGrid::ResultEffectClear(bool) {
    ReelGrid::ResultEffectClear(true);
    StickyWilds::ClearCopyEffects(Machine(), true);
}

void SlotMachineController_Vivedadazadive::ResultLineFreeSpinEffect() {
    if (!SpinEventDataN || !Grid().CurSlotData) return;
    std::int64_t multiplier = 1;
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
        std::int64_t n = 0;
        for (const auto& cell : Grid().CurReelSymbolResultScaterListDic[r]) n += cell ? 1 : 0;
        // Reels multiply with each other: 2 scatter cells on one reel, 3 on another and 1 on a
        // third give 2 x 3 = 6. A single cell leaves the product unchanged.
        if (n >= 2) multiplier *= n;
    }
    if (Grid().RewardScaterDataCount >= 3) Grid().ResultLineScaterHighlight();
    // Needs three scatters as well, but also that no plain wild showed in the result.
    if (Grid().RewardScaterDataCount > 2 && isAllScatterEffect) StartCoroutine(CheckScatterEffect());

    // A gold member on both the first and the last reel: lit, with its line worth twice the bet.
    const auto goldCells = [&](std::int32_t reel) {
        std::vector<SymbolController*> cells;
        for (const auto& cell : Grid().CurReelSymbolResultListDic[reel])
            if (cell && cell->CurSymbolData && Rules::IsSecondMember(cell->CurSymbolData->Id)) cells.push_back(cell.get());
        return cells;
    };
    // On a machine with one reel the first and last reel would be the same, so both lists stay
    // empty there.
    const auto first = Grid().CurReelDataCount > 1 ? goldCells(0) : std::vector<SymbolController*>{};
    const auto lastReel =
        Grid().CurReelDataCount > 1 ? goldCells(Grid().CurReelDataCount - 1) : std::vector<SymbolController*>{};
    const bool endLine = !first.empty() && !lastReel.empty();
    if (endLine) {
        for (const auto& cells : {first, lastReel}) {
            for (SymbolController* cell : cells) {
                // A cell already lit by another win keeps that effect and is not started a second
                // time.
                if (cell->IsLineRewardEffect) continue;
                cell->IsLineRewardEffect = true;
                cell->RewardLineEffectRefresh(1, false, false, nullptr, false, 0, 0);
            }
        }
        ServiceSlot<ISlotMachineStage>::Get().LineTipGroupLine(
            Grid().LineRewardTip_N.get(), "2", WinGroup::Sprite(Rules::EndReelsLineSymbol),
            std::to_string(Rules::EndReelsLineBets * Bet), ReelGrid::SymbolIconScaleSet);
    }

    const auto row = Grid().ScaterSymbolData
                         ? SlotData::SymbolRewardDataGet_Count(Grid().ScaterSymbolData, Grid().RewardScaterDataCount)
                         : nullptr;
    if (row) {
        const std::int64_t bet = SpinEventDataN->Bet;
        const std::int64_t base = Grid().CurSlotData->BetData ? Grid().CurSlotData->BetData->BaseBet : 0;
        // Multiplying before dividing keeps the fraction as long as possible: an amount of 5 at
        // bet 150 and base bet 100 gives 750 / 100 = 7, where dividing first would give 5. A base
        // bet of 0 shows 0 and avoids the division.
        const std::int64_t pay = base > 0 ? static_cast<std::int64_t>(row->BonusAmount) * bet / base : 0;
        std::string text = std::to_string(pay);
        if (multiplier != 1) {
            // Worked out afresh and not from the rounded pay: with the numbers above and a
            // multiplier of 2 it is 1500 / 100 = 15, not 14, and the text reads "7 (x2) = 15".
            const std::int64_t total = base > 0 ? static_cast<std::int64_t>(row->BonusAmount) * multiplier * bet / base : 0;
            text += " (x" + std::to_string(multiplier) + ") = " + std::to_string(total);
        }
        ServiceSlot<ISlotMachineStage>::Get().LineTipGroupLine(Grid().LineRewardTip_N.get(), std::to_string(row->Count),
                                                               WinGroup::Sprite(Grid().ScaterSymbolData->Id), text,
                                                               ReelGrid::SymbolIconScaleSet);
    } else if (Grid().RewardScaterDataCount <= 2 && !endLine && Grid().CurLineRewardGroupKeyListDic.Empty()) {
        // Nothing is lit here: no scatter row, no gold line and no paying group, so there is no
        // display to wait for.
        Grid().LineEffectDelay = 0.0f;
    }
    ResultLineFreeSpinTrigger();
}

engine::Routine SlotMachineController_Vivedadazadive::CheckScatterEffect() {
    // The flag is looked at after the wait, so a need that has passed in the meantime is not acted
    // on.
    co_await engine::WaitForSecondsRealtime(ScatterAgainDelay);
    if (IsLineEffectFreeSpinNeed) IsLineEffectFreeSpin = true;
}

// Opens the free spins once the jackpot result and then the re-spin series are over. Both loops
// poll, reading SpinEventDataN afresh on each pass, so a spin record that goes away ends the wait
// too.
engine::Routine SlotMachineController_Vivedadazadive::ResultLineFreeSpin() {
    while (SpinEventDataN && SpinEventDataN->IsGotJackpotResult) co_await engine::WaitForSecondsRealtime(LookAgain);
    while (SpinEventDataN && SpinEventDataN->IsReSpin) co_await engine::WaitForSecondsRealtime(LookAgain);
    co_await engine::WaitForSecondsRealtime(FreeSpinOpenDelay);
    Dispatcher::Dispatch(SlotEvents::SpinFreeStart, SpinEventDataN);
}

void SlotMachineController_Vivedadazadive::ResultLineReSpinEffect() {
    // Removes the line delay, so the restart goes out without waiting for a line display.
    Grid().LineEffectDelay = 0.0f;
    Dispatcher::Dispatch("SpinReStart", SpinEventDataN);
}

bool SlotMachineController_Vivedadazadive::OwnGrid::GroupCellCounts(const SymbolData* cell,
                                                                    std::int32_t groupSymbolId) const {
    // The same test as in the decoding, so the cells counted for a group agree with those that
    // were paid.
    return PairMatch(cell, groupSymbolId);
}

SymbolController* SlotMachineController_Vivedadazadive::OwnGrid::ShownCell(std::int32_t reelIndex, std::int32_t row) {
    SymbolController* cell = ReelGrid::ShownCell(reelIndex, row);
    // Looking a cell up here also clears its sticky mark, so this is not a pure read.
    if (cell != nullptr) cell->IsSticky = false;
    return cell;
}

SlotMachineController::EventResult SlotMachineController_Vivedadazadive::OnReSpinStartStartTip(EventArg data) {
    // Undoes the hiding done by SpinStartIntial for the opening spin, so that copies made during
    // the series can be seen.
    if (Grid().CurSlotStickyReels) Grid().CurSlotStickyReels->gameObject()->SetActive(true);
    return SlotMachineController::OnReSpinStartStartTip(std::move(data));
}

SlotMachineController::EventResult SlotMachineController_Vivedadazadive::OnReSpinStartEndTip(EventArg data) {
    // The big line and big win of the opening spin show once the re-spins run.
    const bool lineBig = SpinEventDataN && SpinEventDataN->IsLineBigData;
    // Both flags are saved before the base handler runs and written back after it, if the spin
    // record still exists.
    const bool bigWin = SpinEventDataN && SpinEventDataN->IsBigWinData;
    auto result = SlotMachineController::OnReSpinStartEndTip(std::move(data));
    if (SpinEventDataN) {
        SpinEventDataN->IsLineBigData = lineBig;
        SpinEventDataN->IsBigWinData = bigWin;
    }
    IsReSpinEndStartTip = false;
    // Set after the base call so that this value stands; it is the delay that CellEffectsRunning
    // compares with the frame time.
    ReSpinDelay = LineEffectDelaySet;
    return result;
}

SlotMachineController::EventResult SlotMachineController_Vivedadazadive::OnFreeSpinStart(EventArg data) {
    // Lowered before the base handler runs, so the "WaitingFreeSpin" hold no longer blocks once
    // the free spins begin.
    isWaitingFreeSpin = false;
    lastFreeSpinCount = 0;
    return SlotMachineController::OnFreeSpinStart(std::move(data));
}

SlotMachineController::EventResult SlotMachineController_Vivedadazadive::OnFreeSpinStartEndTip(EventArg data) {
    auto result = SlotMachineController::OnFreeSpinStartEndTip(std::move(data));
    // Comes after the base call, so frames that it may have switched on are hidden again.
    HideFrameEffects();
    return result;
}

SlotMachineController::EventResult SlotMachineController_Vivedadazadive::OnFreeSpinEndEndTip(EventArg data) {
    auto result = SlotMachineController::OnFreeSpinEndEndTip(std::move(data));
    // As at the start of the free spins, the hiding has to follow the base handler to have the
    // last word.
    HideFrameEffects();
    return result;
}
