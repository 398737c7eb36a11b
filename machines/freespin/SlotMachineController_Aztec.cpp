/*
 * Runs a slot machine whose reels switch between a base layout and a free-spin layout that can
 * grow by two rows. The controller holds the layout and counter state; its nested grid reads that
 * state back through a reference whenever cells are added, a reel stops or a reply is decoded. A
 * spin starts by re-arming the scatter count, its reply is decoded onto the rows in force, and its
 * presentation lowers the counters, which may raise the row stage for the next spin. Geometry has
 * to be chosen before the row stage, because the stage step copies the anchors into the grid.
 */
#include "machines/freespin/SlotMachineController_Aztec.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "machines/kit/registry/ChildParts.h"
#include "machines/kit/reels/OwnReelRecords.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Routine.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/Definition.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/symbols/ISymbolSprites.h"
#include "slots/engine/data/ReelsData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"

using slotdef::Rules_Aztec;

namespace {

// The reply's counter list holds the fourth row's counter, then the fifth row's.
constexpr std::size_t kCounterValues = 2;
// The sprite of the cells lit when a free spin's scatters count.
constexpr const char* kCountedSprite = "12";
// Landing effect flags of a scatter in the machine's free spins, and elsewhere.
constexpr const char* kFreeSpinScatterFlags = "100";
// Wilds use this value in free spins as well; only scatters switch to the other one.
constexpr const char* kLandingFlags = "111";

// Scene parts are optional: a reference that was never linked is skipped, so callers can pass any
// widget or badge without checking it.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void Write(const engine::Ref<engine::Text>& text, std::int32_t value) {
    if (text) text->text = std::to_string(value);
}

}  // namespace

// The grid is built while this object is still under construction. It only stores the reference at
// that point, so its constructor must not read the machine's members.
SlotMachineController_Aztec::SlotMachineController_Aztec() : SlotMachineController(std::make_unique<OwnGrid>(*this)) {
    // The machine has no background effects of its own and no re-spins.
    RemoveGameSteps({"BgEffect", "ReSpin"});
}

// ---------------------------------------------------------------------------------------------------------------
// Layout

void SlotMachineController_Aztec::ChangeReelsFeature(bool is5mul5) {
    // With no reel data the call changes nothing, and the previous anchors, scale and geometry
    // flag stay in force.
    if (!Grid().CurSlotData || !Grid().CurSlotData->ReelsData) return;
    freeGeometry_ = is5mul5;
    const auto reels = static_cast<std::size_t>(Grid().CurReelDataCount);
    Xs.assign(reels, 0.0f);
    Ys.assign(reels, 0.0f);
    // Anchors missing for a reel stay at zero, so a definition with more reels than the five
    // free-spin anchors does not read past the lists.
    for (std::size_t r = 0; r < reels; ++r) {
        const auto& xs = is5mul5 ? X1 : defXs_;
        const auto& ys = is5mul5 ? Y1 : defYs_;
        if (r < xs.size()) Xs[r] = xs[r];
        if (r < ys.size()) Ys[r] = ys[r];
    }
    Grid().CurSlotData->ReelsData->SymbolHeight = is5mul5 ? SymbolHeight1 : defPitch_;
    // Cells shrink or grow by the ratio of the two pitches: a base pitch of 202 against the
    // free-spin pitch of 101 would give 0.5. A base pitch of zero leaves the scale at 1 and avoids
    // the division.
    const float scale = is5mul5 && defPitch_ > 0.0f ? SymbolHeight1 / defPitch_ : 1.0f;
    SymbolScale = engine::Vector3(scale, scale, scale);
}

// Pushes a row stage into everything the grid reads: row counts, strips, reel positions and the
// scatter result lists. It uses Xs and Ys as ChangeReelsFeature left them, so a change of geometry
// reaches the grid's positions only when this call follows it.
void SlotMachineController_Aztec::ChangeReelsValue(std::int32_t type) {
    rowStage_ = type;
    const auto reels = static_cast<std::size_t>(Grid().CurReelDataCount);
    Counts.assign(reels, 0);
    for (std::size_t r = 0; r < reels; ++r) {
        // The numbering runs crosswise: stage 2 takes Count1 (five rows) and stage 1 takes Count2
        // (four rows). Any other value means the definition's rows.
        const auto& counts = type == 2 ? Count1 : type == 1 ? Count2 : defCounts_;
        Counts[r] = r < counts.size() ? counts[r] : 0;
        // The reel records are the machine's own: every step that reads a reel's rows reads the stage.
        if (r < Grid().CurReelDataList.size() && Grid().CurReelDataList[r])
            Grid().CurReelDataList[r]->Count = Counts[r];
    }
    // Only the five-row stage has strips of its own; stages 0 and 1 share the first set.
    Grid().CurReelSymbolDataListDic_FreeSpin =
        type == 2 ? CurReelSymbolDataListDic_FreeSpin_2 : CurReelSymbolDataListDic_FreeSpin_1;
    // Both maps are rebuilt from empty, so no entry survives from the earlier layout, and scatter
    // cells held in the result lists are dropped with it.
    Grid().CurSlotReelPosList.clear();
    Grid().CurReelSymbolResultScaterListDic.clear();
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
        const auto at = static_cast<std::size_t>(r);
        Grid().CurSlotReelPosList[r] = engine::Vector2(at < Xs.size() ? Xs[at] : 0.0f, at < Ys.size() ? Ys[at] : 0.0f);
        // As many slots as reels: room for the five-row stage.
        Grid().CurReelSymbolResultScaterListDic[r] = CellList(reels);
    }
}

// Order matters here. The definition's geometry is saved before anything alters the records, the
// room's counters are read before the base set-up, and the base layout is applied last, once the
// strips it selects from are stored.
void SlotMachineController_Aztec::SlotMachineIntial() {
    if (!Grid().CurSlotData || !Grid().CurSlotData->ReelsData || !Grid().CurSlotData->ReelsData->ReelData) {
        SlotMachineController::SlotMachineIntial();
        return;
    }
    // The machine's own copy of the reel records, which the layout changes; the definition stays as it came.
    OwnReelRecords::Geometry geometry;
    // The geometry handed back is the only source for returning to the base layout later, since
    // the records themselves are overwritten at each stage change.
    OwnReelRecords::Take(Grid(), geometry);
    defXs_ = std::move(geometry.Xs);
    defYs_ = std::move(geometry.Ys);
    defCounts_ = std::move(geometry.Counts);
    defPitch_ = geometry.Pitch;
    IsFreeSpining = false;
    freeGeometry_ = false;
    rowStage_ = 0;

    LinkScene();
    if (engine::GameObject* panel = CountersPanel()) panel->SetActive(false);

    // The counters of a run the player left, before the resume below opens its start pop-up.
    const auto& room = Session().Room();
    // The first value belongs to the fourth row and the second to the fifth. With an empty list or
    // no room, the counters keep their current values and nothing is logged.
    if (room && room->aztec_scatter.size() == kCounterValues) {
        Line3_Value = room->aztec_scatter[0];
        Line4_Value = room->aztec_scatter[1];
    } else if (room && !room->aztec_scatter.empty()) {
        AppUtilities::Debugger::Warn("Aztec: the room's scatter counters hold {0} values, not two; they are ignored",
                                     static_cast<std::int64_t>(room->aztec_scatter.size()));
    }

    SlotMachineController::SlotMachineIntial();

    // Saved before the first ChangeReelsValue call, which replaces the grid's free-spin strips
    // with one of these two sets.
    CurReelSymbolDataListDic_FreeSpin_1 = Grid().CurReelSymbolDataListDic_FreeSpin;
    CurReelSymbolDataListDic_FreeSpin_2 = OwnReelRecords::ThirdStrips(Grid(), "Aztec");
    // An incomplete second set is replaced as a whole by the first, so that the five-row stage has
    // the same reels covered as the other stages.
    if (CurReelSymbolDataListDic_FreeSpin_2.size() != static_cast<std::size_t>(Grid().CurReelDataCount))
        CurReelSymbolDataListDic_FreeSpin_2 = CurReelSymbolDataListDic_FreeSpin_1;
    ChangeReelsFeature(false);
    ChangeReelsValue(0);
}

// Fills only the references that are still empty, so one assigned beforehand is kept. A path that
// isn't found leaves its reference null, which the display helpers accept.
void SlotMachineController_Aztec::LinkScene() {
    const engine::Transform* root = transform();
    const auto object = [root](const char* path) -> engine::GameObject* {
        const engine::Transform* found = root->Find(path);
        return found != nullptr ? found->gameObject() : nullptr;
    };
    if (!Line4) Line4 = object("LinePanel/Line4");
    if (!Line3) Line3 = object("LinePanel/Line3");
    if (!Line4_Cpld) Line4_Cpld = object("LinePanel/Line4_Cpld");
    if (!Line3_Cpld) Line3_Cpld = object("LinePanel/Line3_Cpld");
    if (!Line4_Count) Line4_Count = ChildParts::Part<engine::Text>(root, "LinePanel/Line4/Count");
    if (!Line3_Count) Line3_Count = ChildParts::Part<engine::Text>(root, "LinePanel/Line3/Count");
}

// Returns null when Line4 was not linked or has no parent, so callers test the result before using
// it.
engine::GameObject* SlotMachineController_Aztec::CountersPanel() const {
    if (!Line4) return nullptr;
    engine::Transform* parent = Line4->transform()->parent();
    return parent != nullptr ? parent->gameObject() : nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Reels

void SlotMachineController_Aztec::OwnGrid::SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha,
                                                     bool isSlotMachineIntial) {
    // The base step adds the cells, then the whole reel is scaled again, because new cells would
    // otherwise not match the free-spin pitch.
    ReelGrid::SymbolAdd(reelIndex, force, intialAlpha, isSlotMachineIntial);
    if (!IsReel(reelIndex)) return;
    for (const auto& cell : CurReelSymbolListDic[reelIndex]) {
        if (cell != nullptr) cell->transform()->SetLocalScale(Machine().SymbolScale);
    }
}

// Wraps the base stop so that a reel has symbols up to the five-row height whatever the stage. It
// first makes sure enough cells exist, lets the base place the result, then writes the cells above
// the rows and scales the range.
void SlotMachineController_Aztec::OwnGrid::SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) {
    if (!IsReel(reelIndex) || !SpinEventDataN) return;
    const auto reel = static_cast<std::size_t>(reelIndex);
    const std::int32_t rows = RowCount(reelIndex);
    // The height comes from the five-row counts and not from the current stage; the current row
    // count is used only if the reel has no entry there.
    const std::int32_t top = reel < Machine().Count1.size() ? Machine().Count1[reel] : rows;
    CellList& active = CurReelSymbolListDic[reelIndex];
    // The first cell at or above the window's top, as the base stop finds it; every stage needs six cells from it.
    const float reelY = CurSlotReelPosList[reelIndex].y;
    std::size_t first = 0;
    for (std::size_t i = 0; i < active.size(); ++i) {
        // The threshold is the anchor plus one pitch per row. In the free-spin geometry with four
        // rows it is -205 + 4 * 101 = 199. If no cell is that high, the search leaves index 0.
        if (active[i] != nullptr &&
            active[i]->transform()->localPosition().y >= reelY + SymbolHeight() * static_cast<float>(rows)) {
            first = i;
            break;
        }
    }
    // Five rows need indexes first to first + 5, hence the extra one. The loop ends if a call adds
    // no cell, which would otherwise repeat forever. These cells skip this class's scaling and get
    // it in the loop after the stop.
    while (active.size() < first + static_cast<std::size_t>(top) + 1) {
        const auto before = active.size();
        ReelGrid::SymbolAdd(reelIndex, true, 1.0f, false);
        if (active.size() == before) break;
    }
    // No scatter tracking, stop delays or anticipation in the machine's free spins.
    ReelGrid::SpinStop(reelIndex, IsToDone || Machine().IsFreeSpining, intialAlpha);
    const SymbolList& extra = CurReelSymbolResultDataExtraDic[reelIndex];
    for (std::int32_t row = 0; row <= top; ++row) {
        const std::size_t index = first + static_cast<std::size_t>(row);
        if (index >= active.size() || active[index] == nullptr) break;
        SymbolController& cell = *active[index];
        // Only cells past the index equal to the row count are rewritten from the decoded window;
        // the lower ones are left as the base stop set them. With four rows that is index 5 alone,
        // and with five rows none.
        if (row > rows && static_cast<std::size_t>(row) < extra.size()) {
            cell.Intial(extra[static_cast<std::size_t>(row)], nullptr, SpinEventDataN, false, reelIndex, false,
                        nullptr, -1);
            cell.SetSymbolIconAlpha(intialAlpha);
        }
        cell.transform()->SetLocalScale(Machine().SymbolScale);
    }
    // The base stop was told the reel is done although the caller had not asked for that, so the
    // stop sound for this case is played here.
    if (Machine().IsFreeSpining && !IsToDone) PlayReelStopSound();
}

// Starts landing effects for one stopped reel and finishes without waiting for them. The last reel
// gets none.
engine::Routine SlotMachineController_Aztec::OwnGrid::SpecialGet(std::int32_t reelIndex) {
    if (!IsReel(reelIndex) || !CurSlotData) co_return;
    const std::int32_t last = CurReelDataCount - 1;
    if (reelIndex >= last) co_return;
    // After a scatter break, scatters light only on reels before the break: with the break at reel
    // 2, reels 0 and 1 still qualify. Wilds are not affected by it.
    const bool scatterCounts = !IsScaterBreak || reelIndex < ScaterBreakReelIndex;
    bool scatterEffect = false;
    for (const auto& held : CurReelSymbolResultListDic[reelIndex]) {
        SymbolController* cell = held.get();
        if (cell == nullptr || !cell->CurSymbolData) continue;
        const SymbolData& symbol = *cell->CurSymbolData;
        if (symbol.Type == SymbolData::kTypeWild || symbol.Type == SymbolData::kTypeWildScatter) {
            cell->SpecialGetEffectStart(symbol.EffectGetKeep, false, LandingEffectSeconds, kLandingFlags, -1);
        } else if (symbol.Type == SymbolData::kTypeScatter && scatterCounts) {
            cell->SpecialGetEffectStart(symbol.EffectGetKeep, false, LandingEffectSeconds,
                                        Machine().IsFreeSpining ? kFreeSpinScatterFlags : kLandingFlags, -1);
            scatterEffect = true;
        }
    }
    // Played once per reel, however many scatters landed on it.
    if (scatterEffect) PlayScatterLandingSound();
}

// Decodes the reply against the rows and strips in force, then replaces each reel's extra window
// with one long enough for the tallest stage. SpinStop later reads that window by the same row
// index.
void SlotMachineController_Aztec::OwnGrid::DecodeSpinReply(const ProtoMessage::SpinResp& reply,
                                                           SpinResultDecoding::Decoded& decoded) {
    SpinResultDecoding::Decode(*CurSlotData, reply, RowCounts(), StripsInUse(), decoded,
                               SpinResultDecoding::MatchesPaidSymbol, SpinResultDecoding::Deal::ToRoom);
    // The window above the rows reaches the five-row stage's top: the cells there show the strip on every stage.
    if (reply.strip_start_indexes.size() != static_cast<std::size_t>(CurReelDataCount)) return;
    const auto strips = StripsInUse();
    for (std::int32_t r = 0; r < CurReelDataCount; ++r) {
        const auto reel = static_cast<std::size_t>(r);
        const SymbolList* strip = strips[reel];
        const std::int32_t start = reply.strip_start_indexes[reel];
        // A reel with no strip or with a start outside it keeps the window the shared decoding
        // gave it.
        if (strip == nullptr || strip->empty() || start < 0 || start >= static_cast<std::int32_t>(strip->size()))
            continue;
        const auto length = static_cast<std::int32_t>(strip->size());
        // The start counts from the strip's far end, and the double modulo keeps the index in
        // range when the difference is negative. With 30 symbols, three rows and start 4 it is 23;
        // with start 29 it is -2, which becomes 28, and the window then runs 28, 29, 0, 1, 2, 3.
        std::int32_t at = ((length - start - RowCount(r)) % length + length) % length;
        const std::int32_t top = reel < Machine().Count1.size() ? Machine().Count1[reel] : RowCount(r);
        SymbolList& window = decoded.Extra[reel];
        window.clear();
        for (std::int32_t k = 0; k <= top; ++k, at = at + 1 == length ? 0 : at + 1)
            window.push_back((*strip)[static_cast<std::size_t>(at)]);
    }
}

// The flags are only ever raised here, after the base has decided, so a spin whose scatters matter
// just to the counters still goes through the free-spin step.
void SlotMachineController_Aztec::ApplySpinFeatures(const ProtoMessage::SpinResp& reply) {
    SlotMachineController::ApplySpinFeatures(reply);
    // A free spin's scatters fall on the counters in the free-spin step.
    if (IsFreeSpining && Grid().RewardScaterDataCount > 0 && AnyCounterOpen())
        IsLineEffectFreeSpinNeed = IsLineEffectFreeSpin = true;
}

// ---------------------------------------------------------------------------------------------------------------
// Free spins

void SlotMachineController_Aztec::SpinStartIntial() {
    SlotMachineController::SpinStartIntial();
    if (IsFreeSpining) {
        // Free-spin mode ends here, at the first spin that is not a free one, and not when the end
        // pop-up closes.
        if (SpinEventDataN && !SpinEventDataN->IsFreeSpinning) IsFreeSpining = false;
        Show(Line3_Cpld, false);
        Show(Line4_Cpld, false);
    }
    // Re-arms the count for the new spin; without it ResultLineFreeSpinEffect would skip this
    // spin's scatters.
    ischeckScatter = false;
}

// Each open counter is given the full scatter count, not a share of it. If both run out in one
// spin, stage 1 is applied and then stage 2, so the five-row stage is the one that remains.
bool SlotMachineController_Aztec::CountScatters(std::int32_t scatters) {
    bool opened = false;
    for (const Counter& counter : CountersInOrder()) {
        // A counter already at zero or below has opened its row and must not open it again.
        if (counter.Value <= 0) continue;
        counter.Value = Rules_Aztec::Fall(counter.Value, scatters);
        if (Rules_Aztec::RunOut(counter.Value)) {
            Show(counter.Widget, false);
            Show(counter.Badge, true);
            ChangeReelsValue(counter.Stage);
            opened = true;
        } else {
            Write(counter.Count, counter.Value);
        }
    }
    return opened;
}

// The entries hold references to the members, so writing through a const Counter changes the
// machine's own values. The fourth row must come first, because the later stage has to win when
// both apply.
std::array<SlotMachineController_Aztec::Counter, 2> SlotMachineController_Aztec::CountersInOrder() {
    return {Counter{Line3_Value, Line3, Line3_Cpld, Line3_Count, 1},
            Counter{Line4_Value, Line4, Line4_Cpld, Line4_Count, 2}};
}

// Outside free spins this highlights the scatters; within them it lights the counted cells and
// lowers the counters. Both paths then show the scatter pay, if there is one, and go on to the
// trigger.
void SlotMachineController_Aztec::ResultLineFreeSpinEffect() {
    if (!SpinEventDataN) return;
    if (!IsFreeSpining) {
        Grid().ResultLineScaterHighlight();
    } else if (!ischeckScatter) {
        if (AnyCounterOpen() && Grid().RewardScaterDataCount > 0) {
            FreeSpinDelay = CounterFallDelaySet;
            for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
                for (const auto& held : Grid().CurReelSymbolResultListDic[r]) {
                    SymbolController* cell = held.get();
                    // Cells already showing a win effect are left alone, so their effect is not
                    // restarted.
                    if (cell == nullptr || cell->SymbolSpriteName != kCountedSprite || cell->IsLineRewardEffect)
                        continue;
                    cell->IsLineRewardEffect = true;
                    cell->RewardLineEffectRefresh(1, false, false, nullptr, false, 0, 0);
                }
            }
        }
        // Taken before the counters fall: when the last one runs out, AnyCounterOpen turns false
        // and the final row change would go unreported.
        const bool counted = AnyCounterOpen() && Grid().RewardScaterDataCount > 0;
        // An opened row replaces the shorter delay set above, so the pause is 4 seconds instead of
        // 2.5.
        if (CountScatters(Grid().RewardScaterDataCount)) FreeSpinDelay = RowUnlockDelaySet;
        if (counted) engine::ScreenListener::Get().Shown(ShownCounters, CountersText());
        // A spin's scatters count once however often its presentation comes back to this step.
        ischeckScatter = true;
    }
    if (Grid().ScaterSymbolData) {
        if (const auto pay =
                SlotData::SymbolRewardDataGet_Count(Grid().ScaterSymbolData, Grid().RewardScaterDataCount)) {
            // The amount is widened to 64 bits before it is multiplied by the bet, so a large
            // product is not cut to 32 bits.
            ServiceSlot<ISlotMachineStage>::Get().LineTipGroupLine(
                Grid().LineRewardTip_N.get(), std::to_string(pay->Count),
                ServiceSlot<ISymbolSprites>::Get().GetSymbolSprite(std::to_string(Grid().ScaterSymbolData->Id)),
                std::to_string(static_cast<std::int64_t>(pay->BonusAmount) * Bet), ReelGrid::SymbolIconScaleSet);
        }
    }
    ResultLineFreeSpinTrigger();
}

engine::Routine SlotMachineController_Aztec::ResultLineFreeSpin() {
    co_await engine::WaitForSecondsRealtime(FreeSpinStartSeconds);
    // The spin data is tested on every round, so the wait also ends if it goes away while a
    // jackpot result is showing.
    while (SpinEventDataN && SpinEventDataN->IsGotJackpotResult)
        co_await engine::WaitForSecondsRealtime(PoolWaitSeconds);
    Dispatcher::Dispatch(SlotEvents::SpinFreeStart, SpinEventDataN);
}

// A win during running free spins adds to them and plays the added-spins effect; any other win
// begins a run and leads to the start pop-up. The counts are updated at once, only the display is
// delayed.
SlotMachineController_Aztec::EventResult SlotMachineController_Aztec::OnFreeSpinStart(EventArg) {
    if (!SpinEventDataN) return nullptr;
    if (SpinEventDataN->IsFreeSpin) {
        FreeSpinsAdd();
        StartCoroutine(DelayShowAddEffect());
    } else {
        FreeSpinsBegin();
        StartCoroutine(DelayShowStartStartTips());
    }
    return nullptr;
}

engine::Routine SlotMachineController_Aztec::DelayShowAddEffect() {
    co_await engine::WaitForSecondsRealtime(AddEffectSeconds);
    Dispatcher::Dispatch(SlotEvents::SpinFreeAddEffect, SpinEventDataN);
    // Without a bottom bar the end of the effect is announced here, straight after its start, so
    // that the sequence can continue.
    if (!ServiceSlot<ISlotMachineStage>::Get().HasBottomBar()) Dispatcher::Dispatch(SlotEvents::SpinFreeAddEffectEnd);
}

engine::Routine SlotMachineController_Aztec::DelayShowStartStartTips() {
    co_await engine::WaitForSecondsRealtime(StartTipSeconds);
    Dispatcher::Dispatch(SlotEvents::SpinFreeStartStartTip, SpinEventDataN);
}

SlotMachineController_Aztec::EventResult SlotMachineController_Aztec::OnFreeSpinStartStartTip(EventArg data) {
    // The panel appears together with the start pop-up, while the free-spin layout waits until
    // that pop-up closes.
    if (engine::GameObject* panel = CountersPanel()) panel->SetActive(true);
    return SlotMachineController::OnFreeSpinStartStartTip(std::move(data));
}

std::string SlotMachineController_Aztec::CountersText() const {
    // The first reel's row count stands for the whole stage, and zero is reported before any
    // layout has been applied.
    std::string text = std::to_string(Counts.empty() ? 0 : Counts.front()) + " rows";
    const auto needs = [](std::int32_t value) {
        return std::to_string(value) + (value == 1 ? " scatter" : " scatters");
    };
    if (Line3_Value > 0 && Line4_Value > 0)
        return text + "; the fourth row in " + needs(Line3_Value) + ", the fifth in " + needs(Line4_Value);
    if (Line4_Value > 0) return text + "; the fifth row in " + needs(Line4_Value);
    return text;
}

// Expects stage 0 to be in force, since it only raises the stage. If the fourth row's counter has
// run out and the fifth's is still open, it ends at stage 1 with just the fifth row's widget
// showing.
void SlotMachineController_Aztec::ShowCounters() {
    for (const Counter& counter : CountersInOrder()) {
        Show(counter.Badge, false);
        const bool runOut = Rules_Aztec::RunOut(counter.Value);
        Show(counter.Widget, !runOut);
        if (runOut) {
            ChangeReelsValue(counter.Stage);
        } else {
            Write(counter.Count, counter.Value);
        }
    }
}

SlotMachineController_Aztec::EventResult SlotMachineController_Aztec::OnFreeSpinStartEndTip(EventArg data) {
    if (SpinEventDataN) {
        // The scatters of the spin that won the free spins never count.
        ischeckScatter = true;
        IsFreeSpining = true;
        ChangeReelsFeature(true);
        // Only a new run resets the counters; a resumed one keeps the values read from the room at
        // set-up.
        if (SpinEventDataN->IsFreeSpinNew) {
            Line4_Value = LINE4_VALUE;
            Line3_Value = LINE3_VALUE;
        }
        // Applies the free-spin anchors with the base row count first, so ShowCounters can build
        // on it and no stage from an earlier run lingers.
        ChangeReelsValue(0);
        ShowCounters();
        engine::ScreenListener::Get().Shown(ShownCounters, CountersText());
    }
    return SlotMachineController::OnFreeSpinStartEndTip(std::move(data));
}

SlotMachineController_Aztec::EventResult SlotMachineController_Aztec::OnFreeSpinEndEndTip(EventArg data) {
    // The base handler runs while the free-spin layout is still in place; the base layout returns
    // afterwards, geometry first and then rows.
    SlotMachineController::OnFreeSpinEndEndTip(std::move(data));
    ChangeReelsFeature(false);
    ChangeReelsValue(0);
    if (engine::GameObject* panel = CountersPanel()) panel->SetActive(false);
    // Walks pointers to the references so that none is copied. Badges are hidden along with the
    // widgets, so the next run's panel does not open with old ones.
    for (const auto* object : {&Line4, &Line3, &Line4_Cpld, &Line3_Cpld}) Show(*object, false);
    return nullptr;
}
