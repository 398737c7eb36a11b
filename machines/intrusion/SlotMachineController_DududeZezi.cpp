/*
 * Runs a slot machine whose free spins collect wilds as jars and turn them wild before the series'
 * last spin. Each usable spin reply stores an intrusion result for a later spin, which swaps its
 * theme symbol in for the strips' mystery symbols. A series is counted in two parts, FreeSpinCount
 * for the ordinary spins and FreeSpinCountEx for the last one, and strip choice, jar turning and
 * overlay lighting read both. OnSpin sends free spins through Spin_Pre, which lays jars before
 * handing over to the base spin. Overlays stay in the grid's sticky slots until a base game spin
 * releases them.
 */
#include "machines/intrusion/SlotMachineController_DududeZezi.h"

#include <algorithm>
#include <utility>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "machines/kit/reels/OwnReelRecords.h"
#include "machines/kit/reels/StickyWilds.h"
#include "machines/kit/registry/SymbolWords.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Routine.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/intrusion/Rules_DududeZezi.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"

namespace {

using Machine = SlotMachineController_DududeZezi;
using Rules = slotdef::Rules_DududeZezi;

// A wild scatter counts as a wild, so it gets a jar or an overlay like a plain one. Null is
// accepted and is not wild, which lets Spin_Pre pass a cell's data unchecked.
bool IsWildType(const SymbolData* s) {
    return s != nullptr && (s->Type == SymbolData::kTypeWild || s->Type == SymbolData::kTypeWildScatter);
}

// Needs an entry for every reel from 0 to reels - 1, though an entry may hold an empty strip. With
// no reels the loop finds nothing missing, so the final test makes the answer false.
bool Covers(const SlotMachineController::SymbolDic& set, std::int32_t reels) {
    for (std::int32_t r = 0; r < reels; ++r)
        if (set.count(r) == 0) return false;
    return reels > 0;
}

// A sound the bundle does not return is skipped, so the jar routines go on without it.
void PlaySound(const char* name) {
    if (const auto clip = ServiceSlot<ISlotMachineBundle>::Get().Sound(name))
        ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(clip, 1.0f);
}

}  // namespace

SlotMachineController_DududeZezi::SlotMachineController_DududeZezi(std::unique_ptr<ReelGrid> grid)
    : SlotMachineController(HandedOr<OwnGrid>(std::move(grid), *this)) {
    // The background effects keep their place; nothing steps them.
    RemoveGameSteps({"BgEffect"});
    // Resumed free spins are opened by the build once their counters and jars are set.
    ResumeTable = [](const ProtoMessage::JoinRoomResp& room) {
        // The resume plan loses its Continue step because SlotMachineIntial resumes the series
        // itself, through ResumeJars. Keeping both would give the series two places that carry it
        // on.
        ResumePlan plan = FreeSpinsResumePlan(room);
        plan.Continue = nullptr;
        return plan;
    };
    // Both holds are read live from the flags: the first lasts as long as Spin_Pre runs, the
    // second from the start of the jar turning until its routine reports completion.
    FreeSpinHolds.Add("SpinPre", [this] { return IsSpin_Pre; });
    FreeSpinHolds.Add("JarToWild", [this] { return IsJarToWild_EffectStart && !IsJarToWild_EffectComplete; });
}

// ---------------------------------------------------------------------------------------------------------------
// Build

void SlotMachineController_DududeZezi::LinkScene() {
    // Each link is looked up only while it is unset, so a reference that is already there is kept.
    // An object that is not found leaves its field null, and the jar routines test for that before
    // using it.
    if (!JarToWildEffect) {
        if (engine::Transform* found = transform()->Find("JarToWildEffect")) JarToWildEffect = found->gameObject();
    }
    if (!TipFeatureRect) {
        if (engine::Transform* found = transform()->Find(TipFeatureName))
            TipFeatureRect = found->gameObject()->GetComponent<engine::RectTransform>();
    }
    if (!TipFeatureBgRect) {
        if (engine::Transform* found = transform()->Find(TipFeatureBgName))
            TipFeatureBgRect = found->gameObject()->GetComponent<engine::RectTransform>();
    }
    if (!Grid().CurSlotStickyReels) {
        if (engine::Transform* layer = transform()->Find("ReelsSticky"))
            Grid().CurSlotStickyReels = layer->gameObject()->GetComponent<SlotReelsController>();
    }
    if (TipFeatureRect) TipFeatureRect->gameObject()->SetActive(false);
}

// The order matters here: scene links and flags first, then the base build, then strips, overlay
// tables and result cells, and the jars last because they need all of these. Without slot data or
// spin data the build stops after the base part and resumes nothing.
void SlotMachineController_DududeZezi::SlotMachineIntial() {
    LinkScene();
    IsSpin_Pre = IsSticky_Skip = false;
    IsJarToWild_EffectStart = IsJarToWild_Effect = IsJarToWild_EffectComplete = false;
    DududeZeziIntusionResultRespCurrent = nullptr;
    const auto& room = Session().Room();
    // The room's result is kept as the next one, so the first spin after joining already has a
    // theme to put on the strips.
    if (room && room->rudev_intrusion_result) DududeZeziIntusionResultRespNext = room->rudev_intrusion_result;
    SlotMachineController::SlotMachineIntial();
    // The series' free spins are counted with its last spin apart (FreeSpinCountSumEx): none before a series.
    Recorded.FreeSpinsAwarded = 0;
    if (!Grid().CurSlotData || !SpinEventDataN) return;
    StripsRebuild();
    // The overlays' slots serve this machine whatever its definition says.
    StickyWilds::PrepareTables(*this);
    // The result cells exist before the first spin: the jars of a resumed series lie over them.
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
        const CellList& cells = Grid().CurReelSymbolListDic[r];
        // The row count is raised to at least 0 before the cast, since -1 would turn into a huge
        // size_t, and it is capped by the cells that exist so that the copy stays inside the list.
        const auto rows = std::min(static_cast<std::size_t>(std::max(0, Grid().RowCount(r))), cells.size());
        Grid().CurReelSymbolResultListDic[r].assign(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(rows));
    }
    if (room && room->left_free_spin_number > 0) ResumeJars();
}

// Rebuilds the split counters and the jars of an interrupted series; the caller has checked that
// the room exists and that at least one spin is left. With 3 spins left and 5 played,
// FreeSpinCount becomes 2, FreeSpinCountEx 1, FreeSpinCountSum 7 and FreeSpinCountSumEx 8.
void SlotMachineController_DududeZezi::ResumeJars() {
    const auto& room = *Session().Room();
    SpinEventData& spin = *SpinEventDataN;
    const std::int32_t left = room.left_free_spin_number, done = std::max(0, room.already_free_spin_number);
    spin.FreeSpinCount = left - 1;
    spin.FreeSpinCountEx = 1;
    spin.FreeSpinCountSum = left + done - 1;
    spin.FreeSpinCountSumEx = left + done;
    Recorded.FreeSpinsAwarded = spin.FreeSpinCountSumEx;
    for (const auto cell : room.sticky_list) {
        // The list numbers cells reel by reel along a row, with its rows running opposite to the
        // grid's. Cell 0 lands on reel 0 in row Rows - 1, and cell Reels * Rows - 1 on the last
        // reel in row 0. Numbers outside that range are dropped.
        if (cell < 0 || cell >= Rules::Reels * Rules::Rows) continue;
        LayOverlay(cell % Rules::Reels, Rules::Rows - 1 - cell / Rules::Reels, false);
    }
    // No skip: the first resumed spin runs the pre-spin routine (and turns the jars before a last spin).
    Dispatcher::Dispatch(SlotEvents::SpinFreeStartStartTip, SpinEventDataN);
}

// ---------------------------------------------------------------------------------------------------------------
// Strips and the theme

void SlotMachineController_DududeZezi::StripsRebuild() {
    if (!Grid().CurSlotData) return;
    SpinResultDecoding::StoreStrips(*Grid().CurSlotData, Grid().CurReelDataCount, Grid().CurReelSymbolDataListDic,
                                    Grid().CurReelSymbolDataListDic_FreeSpin);
    CurReelSymbolDataListDic_FreeSpinLast = OwnReelRecords::ThirdStrips(Grid(), "DududeZezi");
}

// True once CountSeriesSpin has taken off the last spin. In a series of 10 the counters start at 9
// and 1, stand at 0 and 1 after nine spins, and reach 0 and 0 with the tenth.
bool SlotMachineController_DududeZezi::IsLastFreeSpin() const {
    return SpinEventDataN && SpinEventDataN->IsFreeSpin && SpinEventDataN->FreeSpinCount == 0 &&
           SpinEventDataN->FreeSpinCountEx == 0;
}

// Picks one complete set for the whole grid: the last spin's strips, else the free spin strips,
// else the base ones. A set that lacks a reel is passed over entirely, so reels from different
// sets are not mixed within a spin.
const SlotMachineController::SymbolDic& SlotMachineController_DududeZezi::SpinStripSet() const {
    if (!SpinEventDataN || !SpinEventDataN->IsFreeSpin) return Grid().CurReelSymbolDataListDic;
    if (IsLastFreeSpin() && Covers(CurReelSymbolDataListDic_FreeSpinLast, Grid().CurReelDataCount))
        return CurReelSymbolDataListDic_FreeSpinLast;
    if (Covers(Grid().CurReelSymbolDataListDic_FreeSpin, Grid().CurReelDataCount))
        return Grid().CurReelSymbolDataListDic_FreeSpin;
    return Grid().CurReelSymbolDataListDic;
}

// Returns null for a reel without a strip. The pointer leads into the machine's own set, so it
// must not be held across a rebuild of the strips.
const SlotMachineController::SymbolList* SlotMachineController_DududeZezi::OwnGrid::StripInUse(
    std::int32_t reelIndex) const {
    const SymbolDic& set = Machine().SpinStripSet();
    const auto found = set.find(reelIndex);
    return found == set.end() ? nullptr : &found->second;
}

// Chooses the symbol a cell shows for a strip entry and leaves the strip itself unchanged. A
// mystery symbol that no theme has replaced becomes a random one from ShownLow to ShownHigh; the +
// 1 is there because Range excludes its upper end.
std::shared_ptr<SymbolData> SlotMachineController_DududeZezi::OwnGrid::DealtSymbol(
    std::int32_t, const std::shared_ptr<SymbolData>& strip, bool isSlotMachineIntial) {
    if (!strip || !CurSlotData) return strip;
    std::int32_t id = strip->Id;
    if (id == Rules::MysteryId) id = engine::Random::Range(Rules::ShownLow, Rules::ShownHigh + 1);
    // This tests the id after the mystery draw, so at the build a drawn wild is replaced as well
    // as one from the strip.
    if (isSlotMachineIntial && id == Rules::WildId) id = engine::Random::Range(Rules::ShownLow, Rules::BuildHigh + 1);
    if (id == strip->Id) return strip;
    // An id the slot data does not know falls back to the strip's own symbol, so the cell still
    // has something to show.
    const auto shown = CurSlotData->SymbolDataGet_Id(id);
    return shown ? shown : strip;
}

// Uses up the stored intrusion result and writes its theme over the mystery symbols of all three
// strip sets. If the base or free spin strips are incomplete it returns before taking the result,
// which then stays stored for a later spin.
void SlotMachineController_DududeZezi::SpinStartIntial_ReelIntrude() {
    if (!Grid().CurSlotData || !DududeZeziIntusionResultRespNext ||
        !Covers(Grid().CurReelSymbolDataListDic, Grid().CurReelDataCount) ||
        !Covers(Grid().CurReelSymbolDataListDic_FreeSpin, Grid().CurReelDataCount))
        return;
    DududeZeziIntusionResultRespCurrent = std::move(DududeZeziIntusionResultRespNext);
    DududeZeziIntusionResultRespNext = nullptr;
    const auto theme = Grid().CurSlotData->SymbolDataGet_Id(DududeZeziIntusionResultRespCurrent->first_theme);
    // By now the result has been taken, so an unknown theme is not tried again on the next spin.
    // The mystery symbols stay on the strips and DealtSymbol draws for them.
    if (!theme) {
        AppUtilities::Debugger::Warn("DududeZezi: the theme symbol {0} is not one of the machine's; the mystery "
                                     "symbols show at random",
                                     static_cast<std::int64_t>(DududeZeziIntusionResultRespCurrent->first_theme));
        return;
    }
    for (SymbolDic* set : {&Grid().CurReelSymbolDataListDic, &Grid().CurReelSymbolDataListDic_FreeSpin,
                           &CurReelSymbolDataListDic_FreeSpinLast}) {
        for (auto& [reel, strip] : *set) {
            for (auto& symbol : strip)
                if (symbol && symbol->Id == Rules::MysteryId) symbol = theme;
        }
    }
    engine::ScreenListener::Get().Shown(ShownTheme, SymbolWords::Of(theme->Name));
    // The cells above the window spin in showing the theme.
    constexpr std::size_t FirstUpperCell = 5;
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
        const SymbolList* strip = Grid().StripInUse(r);
        if (strip == nullptr || strip->empty()) continue;
        const auto length = static_cast<std::int32_t>(strip->size());
        // Each reel starts at a random strip position and fills its upper cells with consecutive
        // symbols, wrapping at the end. On a strip of 30 that starts at 29, the cells take 29, 0,
        // 1 and so on.
        std::int32_t position = engine::Random::Range(0, length);
        CellList& cells = Grid().CurReelSymbolListDic[r];
        for (std::size_t i = FirstUpperCell; i < cells.size(); ++i) {
            if (!cells[i]) continue;
            cells[i]->Intial((*strip)[static_cast<std::size_t>(position)], nullptr, SpinEventDataN, false, r, false,
                             nullptr, -1);
            cells[i]->SetSymbolIconAlpha(1.0f);
            position = position + 1 >= length ? 0 : position + 1;
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Spin

SlotMachineController::EventResult SlotMachineController_DududeZezi::OnSpin(EventArg data) {
    if (SpinHolds.Holds() || !SpinEventDataN || SpinEventDataN->IsSpinning || IsSpin_Pre) return nullptr;
    if (SpinEventDataN->IsFreeSpin && !IsSticky_Skip) {
        StartCoroutine(Spin_Pre());
        return nullptr;
    }
    // The skip covers a single spin. The next free spin goes through Spin_Pre again.
    IsSticky_Skip = false;
    return SlotMachineController::OnSpin(std::move(data));
}

void SlotMachineController_DududeZezi::SpinStartIntial() {
    StripsRebuild();
    SlotMachineController::SpinStartIntial();
    // Overlays are cleared at the first base game spin and not when the series ends, so the last
    // free spin's wilds stay in view until the player spins again.
    if (SpinEventDataN && !SpinEventDataN->IsFreeSpin) ReleaseOverlays();
}

// Takes a free spin off the ordinary count first and touches the last spin's count only when that
// is 0. Respins and base game spins are left to the base class.
void SlotMachineController_DududeZezi::CountSeriesSpin(SpinEventData& spin) {
    if (spin.IsFreeSpin && !spin.IsReSpin) {
        if (spin.FreeSpinCount > 0) {
            --spin.FreeSpinCount;
        } else if (spin.FreeSpinCountEx > 0) {
            --spin.FreeSpinCountEx;
        }
    } else {
        SlotMachineController::CountSeriesSpin(spin);
    }
    // The theme step must follow the counting, because it fills the upper cells from the strip in
    // use, and IsLastFreeSpin reads the reduced counters to choose that strip.
    SpinStartIntial_ReelIntrude();
}

// The argument is copied into the base call because it is read again afterwards. A reply without
// elements leaves the stored intrusion result alone; any other replaces it, even with null, in
// which case the next spin sets no theme.
SlotMachineController::EventResult SlotMachineController_DududeZezi::OnSvr_SpinResult(EventArg data) {
    SlotMachineController::OnSvr_SpinResult(data);
    const auto& stored = SpinReplyOf(data);
    const auto reply = stored ? stored->SpinResp_N : nullptr;
    if (!reply || reply->element.empty()) return nullptr;
    DududeZeziIntusionResultRespNext = reply->rudev_intrusion_result;
    return nullptr;
}

void SlotMachineController_DududeZezi::OwnGrid::SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) {
    // The flag is read before the base call, which may itself set the break on this reel. Only a
    // break that was already in force leads to the extra scatter pass below.
    const bool brokenBefore = IsScaterBreak;
    ReelGrid::SpinStop(reelIndex, IsToDone, intialAlpha);
    if (!IsReel(reelIndex) || !SpinEventDataN) return;
    // Scatters count and are collected after a break too.
    if (brokenBefore) {
        const CellList& result = CurReelSymbolResultListDic[reelIndex];
        CellList& scatters = CurReelSymbolResultScaterListDic[reelIndex];
        for (std::size_t row = 0; row < result.size() && row < scatters.size(); ++row) {
            const std::int32_t weight = result[row] ? ScatterWatchWeight(result[row]->CurSymbolData.get()) : 0;
            // A row that already holds a collected scatter is skipped, so its weight is not added
            // to ScaterCount twice.
            if (weight <= 0 || scatters[row]) continue;
            scatters[row] = result[row];
            ScaterCount += weight;
        }
    }
    // A long series shows no anticipation: the break holds from the first reel on.
    const SpinEventData& spin = *SpinEventDataN;
    if (!IsToDone && !IsScaterBreak && spin.IsFreeSpin && spin.FreeSpinCountSumEx > ScatterShownSeries) {
        // With the break placed at reel 0, no reel index lies before it, so SpecialGet plays no
        // scatter landing from here on. The delay is scaled by a thousandth: a setting of 200
        // gives 0.2.
        IsScaterBreak = true;
        ScaterBreakReelIndex = 0;
        ReelStopDelay = ReelStopFastDelaySet * 0.001f;
    }
}

// Starts the landing effects of one stopped reel, a frame after the stop, and in the last free
// spin lays wild overlays. The scatter sound plays once per reel however many scatters landed on
// it.
engine::Routine SlotMachineController_DududeZezi::OwnGrid::SpecialGet(std::int32_t reelIndex) {
    co_await engine::NextFrame();
    if (!IsReel(reelIndex) || !SpinEventDataN) co_return;
    const SpinEventData& spin = *SpinEventDataN;
    const bool lastSpin = Machine().IsLastFreeSpin();
    const bool beforeBreak = !IsScaterBreak || reelIndex < ScaterBreakReelIndex;
    bool scatterEffect = false;
    CellList& result = CurReelSymbolResultListDic[reelIndex];
    for (std::size_t row = 0; row < result.size(); ++row) {
        SymbolController* cell = result[row].get();
        if (cell == nullptr || !cell->CurSymbolData) continue;
        const SymbolData& symbol = *cell->CurSymbolData;
        const bool scatter = symbol.Type == SymbolData::kTypeScatter;
        if (!spin.IsFreeSpin) {
            // In the base game the last reel gets no landing effect: with 5 reels, only indexes 0
            // to 3 pass this test.
            if (reelIndex >= CurReelDataCount - 1) continue;
            if (IsWildType(&symbol)) {
                CellLandingEffectStart(*cell, symbol);
            } else if (scatter && beforeBreak) {
                CellLandingEffectStart(*cell, symbol);
                scatterEffect = true;
            }
        } else if (IsWildType(&symbol)) {
            // Wilds are held at landing in the last free spin only; the ordinary ones get their jar before the
            // next spin.
            if (!lastSpin) continue;
            // If a turned jar already covers the cell, LayOverlay lays nothing and that jar stays.
            // The cell is hidden either way, so a single wild shows there.
            Machine().LayOverlay(reelIndex, static_cast<std::int32_t>(row), true);
            cell->StickySet(0.0f);
        } else if (scatter && spin.FreeSpinCountSumEx <= ScatterShownSeries && beforeBreak) {
            CellLandingEffectStart(*cell, symbol);
            scatterEffect = true;
        }
    }
    if (scatterEffect) PlayScatterLandingSound();
}

// ---------------------------------------------------------------------------------------------------------------
// Overlays

SymbolController* SlotMachineController_DududeZezi::OverlayAt(std::int32_t reelIndex, std::int32_t row) const {
    return StickyWilds::SlotAt(Grid().CurReelSymbolResultStickyListDic, reelIndex, row);
}

// Lays one sticky copy over a result cell and returns it, or null when the slot is taken, the cell
// does not exist or no copy is available. Spin_Pre relies on the null for a taken slot to count
// new jars only. Jars and wild overlays both carry the wild's symbol data and differ in their
// sprite name.
SymbolController* SlotMachineController_DududeZezi::LayOverlay(std::int32_t reelIndex, std::int32_t row, bool wild) {
    if (OverlayAt(reelIndex, row) != nullptr || !Grid().IsReel(reelIndex)) return nullptr;
    const CellList& result = Grid().CurReelSymbolResultListDic[reelIndex];
    if (row < 0 || static_cast<std::size_t>(row) >= result.size() || !result[static_cast<std::size_t>(row)])
        return nullptr;
    SymbolController* overlay =
        Grid().StickyCopyAt(reelIndex, row, result[static_cast<std::size_t>(row)]->transform()->position());
    if (overlay == nullptr) return nullptr;
    overlay->gameObject()->SetName("Symbol_Sticky");
    overlay->SymbolSpriteNameSet = wild ? "" : JarSpriteName;
    overlay->Intial(Grid().WildSymbolData, Grid().WildSymbolData, SpinEventDataN, false, reelIndex, false, nullptr, -1);
    overlay->IsSticky = true;
    return overlay;
}

// Counts every filled sticky slot, so overlays laid as wilds would be included too; its callers
// run before the last spin lays any.
std::int32_t SlotMachineController_DududeZezi::Jars() const {
    std::int32_t jars = 0;
    if (!Grid().CurReelSymbolResultStickyListDic) return 0;
    for (const auto& [reel, slots] : *Grid().CurReelSymbolResultStickyListDic)
        for (const auto& overlay : slots) jars += overlay ? 1 : 0;
    return jars;
}

// Empties the slots and resets the cells beneath them, then drops the container. The container is
// switched off before Destroy so that it is out of view whenever the destruction takes effect, and
// the pointer is cleared because ShownCell tests it.
void SlotMachineController_DududeZezi::ReleaseOverlays() {
    if (Grid().CurReelSymbolResultStickyListDic) {
        for (auto& [reel, slots] : *Grid().CurReelSymbolResultStickyListDic) {
            for (std::size_t row = 0; row < slots.size(); ++row) {
                slots[row] = nullptr;
                const CellList& result = Grid().CurReelSymbolResultListDic[reel];
                if (row < result.size() && result[row]) Grid().CellStickyReset(*result[row]);
            }
        }
    }
    if (Grid().CurSlotStickyReelsContainer) {
        Grid().CurSlotStickyReelsContainer->gameObject()->SetActive(false);
        engine::Object::Destroy(Grid().CurSlotStickyReelsContainer->gameObject());
    }
    Grid().CurSlotStickyReelsContainer = nullptr;
}

// Lays a jar on each wild of the previous result that has none yet, turns the jars if the last
// spin is next, then spins. The result cells must still hold the previous spin, so this has to
// come before the base OnSpin.
engine::Routine SlotMachineController_DududeZezi::Spin_Pre() {
    IsSpin_Pre = true;
    std::int32_t laid = 0;
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
        const CellList& result = Grid().CurReelSymbolResultListDic[r];
        for (std::size_t row = 0; row < result.size(); ++row) {
            if (result[row] && IsWildType(result[row]->CurSymbolData.get()) &&
                LayOverlay(r, static_cast<std::int32_t>(row), false) != nullptr)
                ++laid;
        }
    }
    if (laid > 0) {
        engine::ScreenListener::Get().Shown(ShownJars, std::to_string(laid) + (laid == 1 ? " jar" : " jars") +
                                                           " laid, " + std::to_string(Jars()) + " in all");
        PlaySound("JarSticky_Au");
        co_await engine::WaitForSecondsRealtime(JarLaidPause);
    }
    // Ordinary spins at 0 with the last one still uncounted means that the coming spin is the
    // last.
    if (SpinEventDataN && SpinEventDataN->IsFreeSpin && SpinEventDataN->FreeSpinCount < 1 &&
        SpinEventDataN->FreeSpinCountEx > 0)
        JarToWild_BeforeStart();
    // Polls until the turning routine reports completion, so every path out of that routine has to
    // set IsJarToWild_EffectComplete or the spin would never start.
    while (IsJarToWild_EffectStart && !IsJarToWild_EffectComplete)
        co_await engine::WaitForSecondsRealtime(JarWaitStep);
    // The base version is called directly, since this class's OnSpin would return at once while
    // IsSpin_Pre is set.
    SlotMachineController::OnSpin(nullptr);
    IsSpin_Pre = false;
}

// The start flag stays set after the turning is done, so the jars turn once until a free spin
// pop-up handler resets it.
void SlotMachineController_DududeZezi::JarToWild_BeforeStart() {
    if (IsJarToWild_EffectStart) return;
    IsJarToWild_EffectStart = true;
    StartCoroutine(JarToWild_BeforeEndProcess());
}

// Shows the feature tip, plays the turning effect on each jar, then swaps the jar icons for wilds.
// The waits run in real time, so a changed game speed does not shift them.
engine::Routine SlotMachineController_DududeZezi::JarToWild_BeforeEndProcess() {
    if (TipFeatureRect) {
        TipFeatureRect->transform()->SetParent(FrontContainer ? FrontContainer->transform() : transform(), false);
        TipFeatureRect->transform()->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
        TipFeatureRect->transform()->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
        TipFeatureRect->gameObject()->SetActive(true);
    }
    if (TipFeatureBgRect) {
        // The background opens from (almost) nothing, whatever the game clock does.
        constexpr float Closed = 0.0000001f;
        engine::Transform* bg = TipFeatureBgRect->transform();
        bg->SetLocalScale(engine::Vector3(Closed, Closed, Closed));
        // A tween still running on the background is ended first, so that it cannot compete with
        // the new one over the scale.
        tween::TweenManager::Kill(bg);
        tween::ScaleTo(bg, 1.0f, TipOpenTime)->SetEase(tween::Ease::OutBack).SetUpdate(true);
    }
    const std::int32_t jars = Jars();
    engine::ScreenListener::Get().Shown(ShownJars, std::to_string(jars) + (jars == 1 ? " jar turns" : " jars turn") +
                                                       " wild before the last free spin");
    co_await engine::WaitForSecondsRealtime(TipOpenTime);
    co_await engine::WaitForSecondsRealtime(TipShownTime);
    if (TipFeatureRect) {
        TipFeatureRect->transform()->SetParent(TipContainer ? TipContainer->transform() : transform(), false);
        TipFeatureRect->gameObject()->SetActive(false);
    }
    IsJarToWild_Effect = false;
    if (Grid().CurReelSymbolResultStickyListDic) {
        for (auto& [reel, slots] : *Grid().CurReelSymbolResultStickyListDic) {
            for (std::size_t row = 0; row < slots.size(); ++row) {
                if (!slots[row]) continue;
                if (JarToWildEffect)
                    slots[row]->EffectOnce(JarToWildEffect.get(), "animation2", -1, JarToWildSeconds, 1,
                                           JarToWildHideSeconds, 0.0f, -1.0f, true, true, nullptr, 0);
                // Set as soon as one jar exists. ResultLineEffectIntial reads it later to keep the
                // cells beneath hidden.
                IsJarToWild_Effect = true;
                const CellList& result = Grid().CurReelSymbolResultListDic[reel];
                if (row < result.size() && result[row]) result[row]->StickySet(0.0f);
            }
        }
    }
    // Without jars the tip has still been shown, but the sound and the waits are left out.
    // Completion must be reported here as well, or Spin_Pre would keep waiting.
    if (jars == 0) {
        IsJarToWild_EffectComplete = true;
        co_return;
    }
    PlaySound("JarToWild_Au");
    co_await engine::WaitForSecondsRealtime(JarEffectTime);
    if (Grid().CurReelSymbolResultStickyListDic) {
        for (auto& [reel, slots] : *Grid().CurReelSymbolResultStickyListDic) {
            for (auto& overlay : slots) {
                if (!overlay) continue;
                // The jar's sprite name is cleared together with the icon change, so that it no
                // longer overrides the wild's own picture.
                overlay->SymbolSpriteNameSet.clear();
                overlay->SetSymbolIcon(std::to_string(Rules::WildId), true);
            }
        }
    }
    co_await engine::WaitForSecondsRealtime(JarTurnedTime);
    IsJarToWild_EffectComplete = true;
}

// ---------------------------------------------------------------------------------------------------------------
// Presentation

SymbolController* SlotMachineController_DududeZezi::OwnGrid::ShownCell(std::int32_t reelIndex, std::int32_t row) {
    // The overlays light for their cells in the last free spin and in the base game while they remain; the jars of
    // the ordinary free spins never do.
    const bool overlaysShown =
        SpinEventDataN && SpinEventDataN->FreeSpinCount < 1 && SpinEventDataN->FreeSpinCountEx < 1;
    if (overlaysShown && CurSlotStickyReelsContainer) {
        if (SymbolController* overlay = Machine().OverlayAt(reelIndex, row)) return overlay;
    }
    const CellList& result = CurReelSymbolResultListDic[reelIndex];
    if (row < 0 || static_cast<std::size_t>(row) >= result.size()) return nullptr;
    return result[static_cast<std::size_t>(row)].get();
}

// The base class prepares the result cells first; the overlays are then reset and refreshed in the
// same pass, so they are ready when ShownCell hands them out.
void SlotMachineController_DududeZezi::OwnGrid::ResultLineEffectIntial() {
    ReelGrid::ResultLineEffectIntial();
    for (std::int32_t r = 0; r < CurReelDataCount; ++r) {
        const CellList& result = CurReelSymbolResultListDic[r];
        for (auto row = static_cast<std::int32_t>(result.size()) - 1; row >= 0; --row) {
            SymbolController* overlay = Machine().OverlayAt(r, row);
            if (overlay == nullptr) continue;
            // A cell under a turned jar stays hidden.
            if (Machine().IsJarToWild_Effect && result[static_cast<std::size_t>(row)])
                result[static_cast<std::size_t>(row)]->StickySet(0.0f);
            overlay->SpecialGetEffectReset();
            overlay->RewardLineEffectRefresh(1, false, false, nullptr, false, 0, 0);
        }
    }
}

void SlotMachineController_DududeZezi::OwnGrid::ResultEffectClear(bool IsStickyIgnore) {
    ReelGrid::ResultEffectClear(IsStickyIgnore);
    StickyWilds::ClearCopyEffects(Machine(), IsStickyIgnore);
}

// ---------------------------------------------------------------------------------------------------------------
// Free spins

SlotMachineController::EventResult SlotMachineController_DududeZezi::OnFreeSpinStart(EventArg) {
    if (!SpinEventDataN) return nullptr;
    SpinEventData& spin = *SpinEventDataN;
    if (spin.IsFreeSpin) {
        // A retrigger adds ordinary free spins; the last spin stays as it is.
        const std::int32_t added = spin.FreeSpinCountAdd;
        FreeSpinsAdd();
        spin.FreeSpinCountSumEx += added;
        Recorded.FreeSpinsAwarded = spin.FreeSpinCountSumEx;
        Dispatcher::Dispatch(SlotEvents::SpinFreeAddEffect, SpinEventDataN);
        // Without a bottom bar the end event is sent from here, directly after the effect event.
        if (!ServiceSlot<ISlotMachineStage>::Get().HasBottomBar()) Dispatcher::Dispatch(SlotEvents::SpinFreeAddEffectEnd);
        return nullptr;
    }
    // The award is read before FreeSpinsBegin, so the split does not depend on what that call does
    // to it. An award of 10 gives 9 ordinary spins and 1 last one, with totals of 9 and 10; an
    // award of 0 gives no last spin.
    const std::int32_t won = spin.FreeSpinCountAdd;
    FreeSpinsBegin();
    spin.FreeSpinCount = spin.FreeSpinCountSum = std::max(0, won - 1);
    spin.FreeSpinCountEx = won > 0 ? 1 : 0;
    spin.FreeSpinCountSumEx = won;
    Recorded.FreeSpinsAwarded = won;
    // Lets the first spin bypass Spin_Pre, so the wilds of the result that won the series do not
    // become jars.
    IsSticky_Skip = true;
    Dispatcher::Dispatch(SlotEvents::SpinFreeStartStartTip, SpinEventDataN);
    return nullptr;
}

// Clears the jar flags for the new series; a start flag left over from before would keep its jars
// from turning.
SlotMachineController::EventResult SlotMachineController_DududeZezi::OnFreeSpinStartEndTip(EventArg data) {
    SlotMachineController::OnFreeSpinStartEndTip(std::move(data));
    IsJarToWild_EffectStart = IsJarToWild_Effect = IsJarToWild_EffectComplete = false;
    return nullptr;
}

engine::Routine SlotMachineController_DududeZezi::OnFreeSpinEndStartTipProcess() {
    if (SpinEventDataN && SpinEventDataN->SpinResultWin >= 1) co_await engine::WaitForSecondsRealtime(WonExtraWait);
    // The end pop-up counts every free spin played, the last one with the ordinary ones.
    if (SpinEventDataN) SpinEventDataN->FreeSpinCountSum = SpinEventDataN->FreeSpinCountSumEx;
    co_await StartCoroutine(SlotMachineController::OnFreeSpinEndStartTipProcess());
}

// The split counters return to 0 after the base handling. IsJarToWild_Effect is left as it is, so
// cells under turned jars stay hidden while the overlays remain.
SlotMachineController::EventResult SlotMachineController_DududeZezi::OnFreeSpinEndEndTip(EventArg data) {
    SlotMachineController::OnFreeSpinEndEndTip(std::move(data));
    if (SpinEventDataN) SpinEventDataN->FreeSpinCountEx = SpinEventDataN->FreeSpinCountSumEx = 0;
    Recorded.FreeSpinsAwarded = 0;
    IsJarToWild_EffectStart = IsJarToWild_EffectComplete = false;
    return nullptr;
}
