/*
 * Runs a slot machine whose spins can bring gold wild overlays onto the reels, and holds back the
 * reel stop, and sometimes the spin's end, while they enter. The intrusion record for the next
 * spin comes with the room reply or a spin reply, becomes the current one when a spin starts, and
 * its first theme decides whether overlays are looked for. The stop chain waits for the result,
 * then for the overlays' entry, and then lets the base stop the reels. With the clover entry a
 * burst after the last reel sets the overlays on their cells and ends the spin itself. Flags reset
 * in SpinStopIntial link the stop chain, the coroutines and the grid.
 */
#include "machines/intrusion/SlotMachineController_Zavev.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "app/bus/BusHandlers.h"
#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "machines/kit/reels/StickyWilds.h"
#include "net/NetEvents.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/TransformTweens.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/intrusion/Rules_Zavev.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/engine/data/ReelsIntrude.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/data/SymbolsData.h"
#include "slots/engine/symbols/ISymbolSprites.h"
#include "slots/engine/symbols/SymbolController.h"
#include "ui/UiEvents.h"

namespace {

using Machine = SlotMachineController_Zavev;
using Rules = slotdef::Rules_Zavev;

// Where hidden clover elements and overlays not yet placed wait, and the height a falling overlay starts from.
const engine::Vector3 Parked(0.0f, 720.0f, 0.0f);
// Alpha of the black sheet behind the overlays while they enter.
constexpr float DimmedAlpha = 0.64f;
// Serves both as the length of the fade and as the wait before the sheet is switched off, so the
// two stay in step; a shorter wait would cut the fade off.
constexpr float FadeSeconds = 0.6f;
// The ids a gold wild over a gold wild on the strip shows beneath its overlay.
constexpr std::int32_t LowestShown = 1, HighestShown = 11;

// A wild scatter counts as a wild here; an empty cell does not.
bool IsWildType(const SymbolData* s) {
    return s != nullptr && (s->Type == SymbolData::kTypeWild || s->Type == SymbolData::kTypeWildScatter);
}

// Tests the id and not the type, so other wilds of the machine get no overlay.
bool IsOverlayTheme(const std::shared_ptr<SymbolData>& symbol) {
    return symbol && symbol->Id == Rules::WildOverlayTheme;
}

ReelIntrusion::Options IntrusionOptions() {
    ReelIntrusion::Options options;
    // Every reel's theme is its own; the machine asks for no intrusion (the room and the replies bring it).
    options.PerReelThemes = true;
    // A spent spin-time run goes on by the reel's SpinIntrudeExRate, one draw per batch of new cells.
    options.SpinContinues = true;
    return options;
}

}  // namespace

// The grid is built with a reference back to this machine, which is how its overrides reach the
// overlay flags and the second scatter.
Machine::SlotMachineController_Zavev() : ReelIntrusionMachine(IntrusionOptions(), std::make_unique<OwnGrid>(*this)) {
    // No background effects and no re-spins; the stop chain is the machine's.
    RemoveGameSteps({"BgEffect", "ReSpin"});
    // The step is replaced in place, so the chain keeps its order and the other steps are
    // untouched.
    for (auto& step : GameProcessSteps) {
        if (step.Name == "SpinStop") step.Run = [this] { ZavevSpinStopUpdate(); };
    }
    ResumeTable = FreeSpinsResumePlan;
    // A spin start consumes the next record, so with intrusion on a new spin is held until a reply
    // has brought another one.
    SpinHolds.Add("IntrusionAwaited", [this] { return Intrusion.IsReelIntrudeEnable && !RudevIntusionResultRespNext; });
    // Before the first spin after entering, the loops wait for a record.
    const auto awaited = [this] {
        return Intrusion.IsReelIntrudeEnable && !RudevIntusionResultRespCurrent && !RudevIntusionResultRespNext;
    };
    // Looser than the spin hold: a current record is enough, so after the first spin these loops
    // are no longer held between a spin's start and its reply, when the next record is empty.
    FreeSpinHolds.Add("IntrusionAwaited", awaited);
    AutoSpinHolds.Add("IntrusionAwaited", awaited);
}

void Machine::Intial() {
    // The base's end of the free-spin start pop-up.
    using Handler = EventResult (Machine::*)(EventArg);
    static constexpr BusHandler<Handler> Handlers[] = {{SpecialEndEvent, &Machine::OnFreeSpinStartEndTip}};
    TakeEvents(this, Handlers);
    SlotMachineController::Intial();
}

// Fills the references that are still empty, so what the scene data already set is kept and a
// second call changes nothing that was found. An object that is missing leaves its reference null,
// and the effects test for that before use.
void Machine::LinkScene() {
    const auto find = [this](const char* name) -> engine::GameObject* {
        engine::Transform* found = transform()->Find(name);
        return found != nullptr ? found->gameObject() : nullptr;
    };
    if (auto* bg = find("StickyReelsBg"); bg != nullptr && !StickyReelsBg)
        StickyReelsBg = bg->GetComponent<engine::Image>();
    if (auto* figure = find("ZavevEffect"); figure != nullptr && !ZavevEffect)
        ZavevEffect = figure->GetComponent<skeleton::SkeletonGraphic>();
    // The rect alone decides whether both references are taken; the first clover needs its
    // skeleton because it plays an animation on the chosen cell.
    if (auto* clover = find("ZavevCloverEffect_1"); clover != nullptr && !ZavevCloverEffectRect_1) {
        ZavevCloverEffectRect_1 = clover->GetComponent<engine::RectTransform>();
        ZavevCloverEffect_1 = clover->GetComponent<skeleton::SkeletonGraphic>();
    }
    // The second clover is just shown and moved from here, so its rect is enough.
    if (auto* clover = find("ZavevCloverEffect_2"); clover != nullptr && !ZavevCloverEffectRect_2)
        ZavevCloverEffectRect_2 = clover->GetComponent<engine::RectTransform>();
    Burst.Link(*transform());
    StickyWilds::LinkContainerTemplate(*this);
}

// Scene references are linked before the base sets up. Without slot data or spin data after that
// call the rest is skipped, so neither the overlay table nor the idle loop exists.
void Machine::SlotMachineIntial() {
    LinkScene();
    SlotMachineController::SlotMachineIntial();
    if (!Grid().CurSlotData || !SpinEventDataN) return;
    Grid().ScaterSymbolData = Grid().CurSlotData->SymbolDataGet_Id(Rules::Scatter);
    ScaterSymbolData_Ex = Grid().CurSlotData->SymbolDataGet_Id(Rules::SecondScatter);
    Intrusion.Intial();

    // The overlay layer and its table, whatever the definition's sticky flag.
    if (engine::Transform* layer = transform()->Find("ReelsSticky"))
        Grid().CurSlotStickyReels = layer->gameObject()->GetComponent<SlotReelsController>();
    StickyWilds::LayerGraphicsOff(*this);
    if (StickyReelsBg) StickyReelsBg->gameObject()->SetActive(false);
    // The table starts afresh with one empty slot per row of each reel. The lower bound of 0
    // matters: a row count of -1 cast to an unsigned size would ask for an enormous list.
    Grid().CurReelSymbolResultStickyListDic.emplace();
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r)
        (*Grid().CurReelSymbolResultStickyListDic)[r] =
            CellList(static_cast<std::size_t>(std::max(0, Grid().RowCount(r))));

    // The room's record serves the first spin; from then on the spin replies supply them.
    const auto& room = Session().Room();
    RudevIntusionResultRespNext = room ? room->rudev_intrusion_result : nullptr;
    if (Intrusion.IsReelIntrudeEnable && !RudevIntusionResultRespNext)
        AppUtilities::Debugger::Warn("Zavev: the room reply names no intrusion record; no spin can start");
    StartCoroutine(ZavevAutoProcess());
}

// Moves the next record into the current place and empties the next one, which raises the spin
// hold until the reply arrives. The current pointer keeps the record alive for the rest of the
// spin, as SpinStop_Ahead reads it again.
void Machine::TakeThemes() {
    if (!Intrusion.IsReelIntrudeEnable) return;
    RudevIntusionResultRespCurrent = RudevIntusionResultRespNext;
    RudevIntusionResultRespNext.reset();
    Intrusion.StartTwoThemes(RudevIntusionResultRespCurrent.get(), Rules::WildOverlayTheme);
}

// Ends the overlays of the last spin: the table forgets them, the cells beneath drop their sticky
// state, and the container holding the copies goes. Does nothing before the table has been set up.
void Machine::ClearOverlays() {
    if (!Grid().CurReelSymbolResultStickyListDic) return;
    for (auto& [reel, slots] : *Grid().CurReelSymbolResultStickyListDic) {
        for (std::size_t row = 0; row < slots.size(); ++row) {
            slots[row] = nullptr;
            // The result list can be shorter than the overlay's row list, so its own size is
            // checked too.
            auto& result = Grid().CurReelSymbolResultListDic[reel];
            if (row < result.size() && result[row]) Grid().CellStickyReset(*result[row]);
        }
    }
    // Hidden before being destroyed, so the overlays are gone from view at once even if the
    // destruction itself comes later.
    if (Grid().CurSlotStickyReelsContainer) {
        Grid().CurSlotStickyReelsContainer->gameObject()->SetActive(false);
        engine::Object::Destroy(Grid().CurSlotStickyReelsContainer->gameObject());
    }
    Grid().CurSlotStickyReelsContainer = nullptr;
}

// The record is taken and the old overlays are cleared before the base's start runs, so it begins
// with the new themes and without last spin's copies.
void Machine::SpinStartIntial() {
    TakeThemes();
    ClearOverlays();
    SlotMachineController::SpinStartIntial();
}

// Puts the overlay step back to its beginning. If IsSpinStop_Ahead stayed set, ZavevSpinStopUpdate
// would not call SpinStop_Ahead for the new spin and no overlay would enter.
void Machine::SpinStopIntial() {
    SlotMachineController::SpinStopIntial();
    IsSpinStop_Ahead = IsSpinStop_AheadEffect = IsSpinStop_AheadComplete = false;
    IsSpinStop_AfterClover = IsSpinStop_AfterCloverEffect = IsSpinStop_AfterCloverEffectComplete = false;
    AheadEntry = Entry::None;
    for (auto* clover : {ZavevCloverEffectRect_1.get(), ZavevCloverEffectRect_2.get()}) {
        if (clover == nullptr) continue;
        clover->gameObject()->SetActive(false);
        clover->transform()->SetLocalPosition(Parked);
    }
}

// Lets the base stop the reel, then redraws the cells that landed a gold wild so that the strip's
// symbol lies under the overlay. The result data itself keeps the gold wild; what changes is the
// cell's picture and the scatter watch.
void Machine::OwnGrid::SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) {
    // With overlays entering, every reel stops after the short delay and no scatter anticipation runs: the base
    // takes that path once too few scatters can land.
    if (Machine().IsSpinStop_AheadEffect) IsScaterNotEnough = true;
    ReelGrid::SpinStop(reelIndex, IsToDone, intialAlpha);
    if (!IsReel(reelIndex) || !CurSlotData) return;
    // A gold wild shows the strip's symbol under it (its overlay is the wild); the cell keeps the gold wild as its
    // sticky symbol.
    const SymbolList& symbols = CurReelSymbolResultDataListDic[reelIndex];
    // Symbols of the strip beneath the result, row by row; the list may be shorter or hold empty
    // entries, in which case the gold wild itself is shown.
    const SymbolList& under = CurReelSymbolResultDataExtraDic[reelIndex];
    CellList& result = CurReelSymbolResultListDic[reelIndex];
    for (std::size_t row = 0; row < result.size() && row < symbols.size(); ++row) {
        if (!IsOverlayTheme(symbols[row]) || !result[row]) continue;
        std::shared_ptr<SymbolData> shown = row < under.size() && under[row] ? under[row] : symbols[row];
        // With a gold wild on the strip too, a random symbol is drawn while overlays enter. The
        // upper bound of an integer range is exclusive, so Range(1, 12) gives ids 1 to 11.
        if (IsOverlayTheme(shown) && Machine().IsSpinStop_AheadEffect)
            shown = CurSlotData->SymbolDataGet_Id(engine::Random::Range(LowestShown, HighestShown + 1));
        result[row]->Intial(DrawnSymbol(shown), symbols[row], SpinEventDataN, false, reelIndex, false, nullptr, -1);
        // Applied after Intial, so that the redrawn cell gets the same alpha the reel was stopped
        // with.
        result[row]->SetSymbolIconAlpha(intialAlpha);
        // A scatter shown under its overlay counts as the scatter it shows.
        if (const std::int32_t weight = ScatterWatchWeight(shown.get()); weight > 0 && !IsScaterBreak) {
            // The cell goes into the reel's scatter list so that ResultLineFreeSpinEffect can
            // light it later. With one scatter counted so far and a second scatter of weight 1
            // under the overlay, ScaterCount becomes 2.
            auto& scatters = CurReelSymbolResultScaterListDic[reelIndex];
            if (row < scatters.size()) scatters[row] = result[row];
            ScaterCount += weight;
        }
    }
}

// The second scatter weighs 1 like a separate scatter of the watch; the base weighs everything
// else, an empty cell included.
std::int32_t Machine::OwnGrid::ScatterWatchWeight(const SymbolData* landed) const {
    if (landed != nullptr && Machine().ScaterSymbolData_Ex && landed->Id == Machine().ScaterSymbolData_Ex->Id) return 1;
    return ReelGrid::ScatterWatchWeight(landed);
}

// Starts the landing effects of a stopped reel's wilds and scatters. The last reel is left out,
// and the scatter sound plays once for the reel however many scatters landed on it.
engine::Routine Machine::OwnGrid::SpecialGet(std::int32_t reelIndex) {
    if (!IsReel(reelIndex) || reelIndex == CurReelDataCount - 1) co_return;
    bool scatterLanded = false;
    for (const auto& cell : CurReelSymbolResultListDic[reelIndex]) {
        const SymbolData* symbol = cell && cell->CurSymbolData ? cell->CurSymbolData.get() : nullptr;
        if (symbol == nullptr) continue;
        const bool scatter = symbol->Type == SymbolData::kTypeScatter || symbol->Type == SymbolData::kTypeWildScatter;
        if (!scatter && symbol->Type != SymbolData::kTypeWild) continue;
        // Once the scatter chain is broken, scatters from the breaking reel on stay quiet: with a
        // break at reel 2, reels 0 and 1 still show theirs. Plain wilds are not affected.
        if (scatter && IsScaterBreak && reelIndex >= ScaterBreakReelIndex) continue;
        CellLandingEffectStart(*cell, *symbol);
        scatterLanded = scatterLanded || scatter;
    }
    if (scatterLanded) PlayScatterLandingSound();
}

// Needs the base's decoding first, since it adds to the scatter count and symbols found there.
void Machine::OwnGrid::DecodeSpinReply(const ProtoMessage::SpinResp& reply, SpinResultDecoding::Decoded& decoded) {
    ReelGrid::DecodeSpinReply(reply, decoded);
    // The second scatter pass: a wild over a scatter of the strip counts as one more scatter, on every reel.
    for (std::size_t reel = 0; reel < decoded.Result.size() && reel < decoded.Extra.size(); ++reel) {
        const auto& cells = decoded.Result[reel];
        const auto& under = decoded.Extra[reel];
        for (std::size_t row = 0; row < cells.size() && row < under.size(); ++row) {
            // Just the plain wild type is taken; a result cell that is a wild scatter is not added
            // by this pass.
            if (!cells[row] || cells[row]->Type != SymbolData::kTypeWild || !under[row]) continue;
            if (under[row]->Type != SymbolData::kTypeScatter && under[row]->Type != SymbolData::kTypeWildScatter)
                continue;
            // If the base found 2 scatters and one wild covers a scatter of the strip, the count
            // becomes 3 and the covered symbol joins the list.
            ++decoded.Scatters.Count;
            decoded.Scatters.Symbols.push_back(under[row]);
        }
    }
    // Decided again because the count may have grown since the base's pass: the trigger holds when
    // the scatter has a reward entry for the final count. Without scatter data there is no
    // trigger.
    decoded.IsScatterTrigger =
        ScaterSymbolData && SlotData::SymbolRewardDataGet_Count(ScaterSymbolData.get(), decoded.Scatters.Count);
}

// The record in the reply belongs to the spin after this one, so it goes to the next place and
// leaves the current record alone. A reply without elements is ignored and leaves the spin hold as
// it was.
SlotMachineController::EventResult Machine::OnSvr_SpinResult(EventArg data) {
    SlotMachineController::OnSvr_SpinResult(data);
    const auto& stored = SpinReplyOf(data);
    const auto reply = stored ? stored->SpinResp_N : nullptr;
    if (!reply || reply->element.empty() || !Intrusion.IsReelIntrudeEnable) return nullptr;
    RudevIntusionResultRespNext = reply->rudev_intrusion_result;
    if (!RudevIntusionResultRespNext)
        AppUtilities::Debugger::Warn("Zavev: the spin reply names no next intrusion record; spins wait for one");
    return nullptr;
}

// The stop chain dispatches "SpinStopEnable" once the overlay check has begun.
void Machine::SpinResultReady() {}

// Null where no overlay covers the cell; the callers here test for it.
SymbolController* Machine::OverlayAt(std::int32_t reelIndex, std::int32_t row) const {
    return StickyWilds::CopyAt(*this, reelIndex, row);
}

// An overlay hides the cell beneath it, so win effects must play on the overlay where there is
// one.
SymbolController* Machine::OwnGrid::ShownCell(std::int32_t reelIndex, std::int32_t row) {
    if (SymbolController* overlay = Machine().OverlayAt(reelIndex, row)) return overlay;
    return ReelGrid::ShownCell(reelIndex, row);
}

// Sets the animation names before the base starts the group's effects, because a shower or burst
// overlay still carries the name of its entry, "animation2" or "animation3".
void Machine::OwnGrid::ResultLineGroupEffectStart() {
    // The wilds of the group's runs, overlays or cells, play their win animation, not the one they entered with.
    if (!CurLineGroupKeyList.empty()) {
        // An index outside the key list falls back to the first group: index 3 with three groups
        // gives 0.
        const auto at = LineEffectIndex >= 0 && static_cast<std::size_t>(LineEffectIndex) < CurLineGroupKeyList.size()
                            ? static_cast<std::size_t>(LineEffectIndex)
                            : 0;
        const auto* lines = CurLineRewardGroupKeyListDic.Find(CurLineGroupKeyList[at]);
        for (const auto index : lines != nullptr ? *lines : std::vector<SpinResultDecoding::WinPosition>{}) {
            const auto* line = CurLineRewardDataDic.Find(index);
            if (line == nullptr || !*line || !(*line)->IndexList) continue;
            const auto& rows = *(*line)->IndexList;
            // A run starts at reel 0 and covers RewardSymbolCount reels, so a win of 3 touches
            // reels 0, 1 and 2.
            for (std::int32_t r = 0; r < (*line)->RewardSymbolCount && r < static_cast<std::int32_t>(rows.size());
                 ++r) {
                const SymbolList& symbols = CurReelSymbolResultDataListDic[r];
                // A negative row turns into a very large unsigned number here, and the size check
                // below then skips it.
                const auto row = static_cast<std::size_t>(rows[static_cast<std::size_t>(r)]);
                if (row >= symbols.size() || !IsWildType(symbols[row].get())) continue;
                if (SymbolController* shown = ShownCell(r, static_cast<std::int32_t>(row)))
                    shown->SymbolEffectNameAnimationsSet = "animation";
            }
        }
    }
    ReelGrid::ResultLineGroupEffectStart();
}

// Lights the scatters that are not yet lit, shows the scatter pay if the count has one, then hands
// over to the free-spin trigger, which runs whether or not there was a pay.
void Machine::ResultLineFreeSpinEffect() {
    if (!SpinEventDataN) return;
    // The flag and the animation name must be in place before the refresh, which starts the effect
    // from them.
    const auto light = [](SymbolController& cell, const char* animation) {
        cell.IsLineRewardEffect = true;
        cell.SymbolEffectNameAnimationsSet = animation;
        cell.RewardLineEffectRefresh(1, false, false, nullptr, false, 0, 0);
    };
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
        auto& scatters = Grid().CurReelSymbolResultScaterListDic[r];
        // The signed index lets the countdown end at -1; an empty list begins there and is passed
        // over.
        for (auto row = static_cast<std::int32_t>(scatters.size()) - 1; row >= 0; --row) {
            SymbolController* scatter = scatters[static_cast<std::size_t>(row)].get();
            if (scatter == nullptr) continue;
            // The covering overlay is lit in place of the scatter beneath. One already lit by a
            // line win is left as it is, so its effect does not restart.
            if (SymbolController* overlay = OverlayAt(r, row)) {
                if (overlay->IsLineRewardEffect) continue;
                overlay->SpecialGetEffectReset();
                light(*overlay, "animation");
            } else if (!scatter->IsLineRewardEffect) {
                const bool second = scatter->CurSymbolData && ScaterSymbolData_Ex &&
                                    scatter->CurSymbolData->Id == ScaterSymbolData_Ex->Id;
                light(*scatter, second ? "animation2" : "animation");
            }
        }
    }
    if (Grid().ScaterSymbolData) {
        if (const auto pay =
                SlotData::SymbolRewardDataGet_Count(Grid().ScaterSymbolData, Grid().RewardScaterDataCount)) {
            const auto sprite = [](const std::shared_ptr<SymbolData>& symbol) {
                return symbol ? ServiceSlot<ISymbolSprites>::Get().GetSymbolSprite(std::to_string(symbol->Id))
                              : nullptr;
            };
            // The amount is widened to 64 bits before it is multiplied: a BonusAmount of 5 at a
            // bet of 2000 shows "10000", and large bets do not wrap at 32 bits.
            ServiceSlot<ISlotMachineStage>::Get().LineTipGroupLine(
                std::to_string(pay->Count), sprite(Grid().ScaterSymbolData), sprite(ScaterSymbolData_Ex), nullptr,
                std::to_string(static_cast<std::int64_t>(pay->BonusAmount) * SpinEventDataN->Bet));
        }
    }
    ResultLineFreeSpinTrigger();
}

float Machine::FreeSpinHandOverDelay() const { return LineEffectDelaySet; }

// Ignores the requested effect and just switches both backgrounds off, as this machine plays none.
void Machine::BgEffectSet(std::int32_t) {
    if (!BgEffectContainer) return;
    for (auto* effect : {NormalBgEffect.get(), FreeSpinBgEffect.get()}) {
        if (effect != nullptr && effect->activeSelf()) effect->SetActive(false);
    }
}

// The stop step, called again and again while the spin runs. Until the first reel stops it holds
// the base back; afterwards it passes through to the base, except that a clover spin must not end
// before its burst.
void Machine::ZavevSpinStopUpdate() {
    if (!SpinEventDataN || !SpinEventDataN->IsSpinning) return;
    SpinEventData& spin = *SpinEventDataN;
    const std::int32_t last = Grid().CurReelDataCount - 1;
    if (!Grid().IsReelStopStart) {
        // The minimum spin time counts only after the result and the overlay step.
        if (!spin.IsSpinResult) return;
        // Runs once per spin. Returning afterwards means that no reel stops in the same call, even
        // when no overlay enters and the step is complete at once.
        if (!IsSpinStop_Ahead) {
            SpinStop_Ahead();
            Dispatcher::Dispatch(SlotEvents::SpinStopEnable, SpinEventDataN);
            return;
        }
        if (!IsSpinStop_AheadComplete) return;
    }
    if (IsSpinStop_AfterClover) {
        // With five reels the last index is 4: when reel 4 has stopped, the burst starts, and its
        // flag keeps later calls from starting a second one.
        if (Grid().CurReelStopCompleteIndex >= last && !IsSpinStop_AfterCloverEffect) {
            IsSpinStop_AfterCloverEffect = true;
            StartCoroutine(SpinStop_After_Effect());
        }
        // The burst ends the spin.
        if (Grid().CurReelStopEffectCompleteIndex >= last) return;
    }
    SpinStopUpdate();
    // The base may have marked the spin as ended during its update; the mark is withdrawn while
    // the burst is still due.
    if (IsSpinStop_AfterClover && !IsSpinStop_AfterCloverEffectComplete) spin.IsSpinningEnd = false;
}

// Rows count upward from the reel's base position: base y -200, symbol height 180 and row 2 give y
// 160. A reel without a position counts from the origin.
engine::Vector3 Machine::CellPosition(std::int32_t reelIndex, std::int32_t row) const {
    const auto at = Grid().CurSlotReelPosList.find(reelIndex);
    const engine::Vector2 base = at == Grid().CurSlotReelPosList.end() ? engine::Vector2(0.0f, 0.0f) : at->second;
    return engine::Vector3(base.x, base.y + static_cast<float>(row) * Grid().SymbolHeight(), 0.0f);
}

// Prepares the overlays and chooses how they enter. Each path either marks the step complete or
// starts a coroutine that does so at its end; otherwise the reels would never stop.
void Machine::SpinStop_Ahead() {
    IsSpinStop_Ahead = true;
    if (!RudevIntusionResultRespCurrent || RudevIntusionResultRespCurrent->first_theme != Rules::WildOverlayTheme) {
        IsSpinStop_AheadComplete = true;
        return;
    }
    if (StickyReelsBg) {
        StickyReelsBg->gameObject()->SetActive(false);
        StickyReelsBg->color = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    }
    // Counts the gold wilds of the result and makes a copy for each, kept out of view until its
    // entry moves it. The count also fixes the range of the random choices made later.
    std::int32_t count = 0;
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
        const SymbolList& symbols = Grid().CurReelSymbolResultDataListDic[r];
        for (std::int32_t row = 0; row < Grid().RowCount(r) && static_cast<std::size_t>(row) < symbols.size(); ++row) {
            if (!IsOverlayTheme(symbols[static_cast<std::size_t>(row)])) continue;
            ++count;
            if (SymbolController* overlay = Grid().StickyCopyAt(r, row, CellPosition(r, row)))
                overlay->transform()->SetLocalPosition(Parked);
        }
    }
    // The entry depends on the number of overlays and one random roll; when none is chosen the
    // reels go on without a wait.
    AheadEntry = WildShower::EntryOf(count, engine::Random::Range(0.0f, 1.0f));
    if (AheadEntry == Entry::None) {
        IsSpinStop_AheadComplete = true;
        return;
    }
    engine::ScreenListener::Get().Shown(ShownOverlays,
                                        std::to_string(count) + " by the " + WildShower::EntryName(AheadEntry));
    // Read by OwnGrid::SpinStop, which then skips the scatter anticipation. It must be set before
    // the first reel stops and stays set until the next SpinStopIntial.
    IsSpinStop_AheadEffect = true;
    if (AheadEntry == Entry::Clover) {
        StartCoroutine(SpinStop_Ahead_Clover(count));
    } else {
        StartCoroutine(SpinStop_Ahead_Shower(count, AheadEntry == Entry::Shuffled));
    }
}

// Clears what is playing first, so the new animation replaces it at once; it plays a single time
// without looping.
void Machine::Animate(skeleton::SkeletonGraphic* skeleton, const char* name) const {
    if (skeleton == nullptr) return;
    skeleton->state().ClearTracks();
    skeleton->state().SetAnimation(0, name, false);
}

// Switches the sheet on before a fade in, but leaves it on after a fade out, so the caller has to
// wait for the fade and then switch it off. The tween runs in real time like the waits around it.
void Machine::FadeDimming(float alpha, float seconds) {
    if (!StickyReelsBg) return;
    if (alpha > 0.0f) StickyReelsBg->gameObject()->SetActive(true);
    tween::FadeTo(StickyReelsBg.get(), alpha, seconds)->SetUpdate(true);
}

// Flies the overlays straight to their cells while the figure's animation runs beside it, and
// releases the reels once the last has landed and the dimming is gone.
engine::Routine Machine::SpinStop_Ahead_Shower(std::int32_t count, bool shuffled) {
    StartCoroutine(LeprechaunProcess("animation2", ShowerLeprechaunSeconds, "animation", ShowerLeprechaunSeconds));
    co_await engine::NextFrame();
    FadeDimming(DimmedAlpha, FadeSeconds);
    co_await engine::WaitForSecondsRealtime(ShowerEntrySeconds);

    const std::vector<float> delays = WildShower::Delays(count, shuffled);
    const float h = Grid().SymbolHeight();
    // One symbol height beyond the outer reels: reel positions from -360 to 360 with height 180
    // give -540 to 540.
    const float left = CellPosition(0, 0).x - h, right = CellPosition(Grid().CurReelDataCount - 1, 0).x + h;
    float largest = 0.0f;
    std::size_t next = 0;
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
        for (std::int32_t row = 0; row < Grid().RowCount(r); ++row) {
            SymbolController* overlay = OverlayAt(r, row);
            if (overlay == nullptr) continue;
            // Delays are handed out reel by reel and upward by row; an overlay beyond the end of
            // the list flies without delay.
            const float delay = next < delays.size() ? delays[next++] : 0.0f;
            largest = std::max(largest, delay);
            WildShower::Fly(overlay->transform(), left, right, CellPosition(r, row), CellPosition(r, 0).y - 0.5f * h,
                            delay);
            overlay->IsLineRewardEffect = true;
            overlay->SymbolEffectNameAnimationsSet = "animation2";
            // A shuffled flight delays the animation as much as the flight, so the two begin
            // together.
            if (shuffled) {
                overlay->RewardLineEffectRefresh_Delay(1, false, false, delay);
            } else {
                overlay->RewardLineEffectRefresh(1, false, false, nullptr, false, 0, 0);
            }
        }
    }
    // Waits for the overlay that starts last: with delays of 0.2 and 0.9 the wait is 0.9 plus the
    // flight time.
    co_await engine::WaitForSecondsRealtime(largest + WildShower::FlightSeconds);
    FadeDimming(0.0f, FadeSeconds);
    co_await engine::WaitForSecondsRealtime(FadeSeconds);
    if (StickyReelsBg) StickyReelsBg->gameObject()->SetActive(false);
    IsSpinStop_AheadComplete = true;
}

// Marks one gold wild's cell with the clover and leaves the overlays waiting above the reels. The
// reels then stop beneath, and the burst puts the overlays in place.
engine::Routine Machine::SpinStop_Ahead_Clover(std::int32_t count) {
    StartCoroutine(LeprechaunProcess("animation3", CloverLeprechaunSeconds, "animation", CloverLeprechaunSeconds));
    co_await engine::NextFrame();
    FadeDimming(DimmedAlpha, FadeSeconds);
    co_await engine::WaitForSecondsRealtime(CloverEntrySeconds);

    // The upper bound is exclusive, so the choice is an index from 0 to count - 1.
    const std::int32_t chosen = engine::Random::Range(0, count);
    const float h = Grid().SymbolHeight();
    const float left = CellPosition(0, 0).x - h, right = CellPosition(Grid().CurReelDataCount - 1, 0).x + h;
    std::int32_t index = 0;
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
        const SymbolList& symbols = Grid().CurReelSymbolResultDataListDic[r];
        for (std::int32_t row = 0; row < Grid().RowCount(r) && static_cast<std::size_t>(row) < symbols.size(); ++row) {
            if (!IsOverlayTheme(symbols[static_cast<std::size_t>(row)])) continue;
            // The waiting place has nothing to do with the overlay's own cell;
            // SpinStop_After_Effect sets the final position.
            if (SymbolController* overlay = OverlayAt(r, row))
                overlay->transform()->SetLocalPosition(
                    engine::Vector3(engine::Random::Range(left, right), WildShower::StartY, 0.0f));
            // Gold wilds are numbered in the order SpinStop_Ahead counted them, so one matches:
            // with 2 chosen, the third is marked. The number advances even where no overlay
            // exists.
            if (index++ != chosen) continue;
            const engine::Vector3 cell = CellPosition(r, row);
            // Kept for the rest of the spin, because the second clover takes off from the same
            // cell after the reels have stopped.
            ZavevCloverEffectPos = engine::Vector2(cell.x, cell.y);
            if (ZavevCloverEffectRect_1) ZavevCloverEffectRect_1->gameObject()->SetActive(true);
            Animate(ZavevCloverEffect_1.get(), WildShower::CloverAnimation(r, row, engine::Random::Range(0.0f, 1.0f)));
        }
    }
    // Set before the step is complete, so the stop chain knows of the burst before the first reel
    // stops.
    IsSpinStop_AfterClover = true;
    IsSpinStop_AfterCloverEffect = IsSpinStop_AfterCloverEffectComplete = false;
    co_await engine::WaitForSecondsRealtime(CloverMarkSeconds);
    if (ZavevCloverEffectRect_1)
        ZavevCloverEffectRect_1->transform()->SetLocalPosition(
            engine::Vector3(ZavevCloverEffectPos.x, ZavevCloverEffectPos.y + 18.0f, 0.0f));
    co_await engine::WaitForSecondsRealtime(CloverHangSeconds);
    FadeDimming(0.0f, FadeSeconds);
    co_await engine::WaitForSecondsRealtime(FadeSeconds);
    if (StickyReelsBg) StickyReelsBg->gameObject()->SetActive(false);
    // The first clover stays on its cell while the reels stop; the burst hides it.
    IsSpinStop_AheadComplete = true;
}

// Plays the burst, places the overlays and then ends the spin in place of the base, which
// ZavevSpinStopUpdate no longer calls by now.
engine::Routine Machine::SpinStop_After_Effect() {
    if (ZavevCloverEffectRect_2) {
        engine::Transform* clover = ZavevCloverEffectRect_2->transform();
        ZavevCloverEffectRect_2->gameObject()->SetActive(true);
        clover->SetLocalPosition(engine::Vector3(ZavevCloverEffectPos.x, ZavevCloverEffectPos.y + 18.0f, 0.0f));
        // The flight ends in the middle at the overlay layer's height, or at 0 without a layer.
        const float layerY =
            Grid().CurSlotStickyReels ? Grid().CurSlotStickyReels->transform()->localPosition().y : 0.0f;
        tween::LocalMoveTo(clover, engine::Vector3(0.0f, layerY, 0.0f), CloverFlySeconds);
    }
    if (const CloverBurst::Played played = Burst.Play(Grid().CurReelDataCount); played.Any())
        engine::ScreenListener::Get().Shown(ShownOverlays, std::string("the clover bursts") +
                                                               (played.Centre ? " from the reels' centre" : "") +
                                                               " with " + played.Counts());
    co_await engine::WaitForSecondsRealtime(BurstSeconds);
    // Until now the overlays waited above the reels; here they jump to their cells and play the
    // burst's entry animation.
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
        for (std::int32_t row = 0; row < Grid().RowCount(r); ++row) {
            SymbolController* overlay = OverlayAt(r, row);
            if (overlay == nullptr) continue;
            overlay->transform()->SetLocalPosition(CellPosition(r, row));
            overlay->IsLineRewardEffect = true;
            overlay->SymbolEffectNameAnimationsSet = "animation3";
            overlay->RewardLineEffectRefresh(1, false, false, nullptr, false, 0, 0);
        }
    }
    if (ZavevCloverEffectRect_1) {
        ZavevCloverEffectRect_1->gameObject()->SetActive(false);
        ZavevCloverEffectRect_1->transform()->SetLocalPosition(Parked);
    }
    co_await engine::WaitForSecondsRealtime(BurstClearSeconds);
    if (ZavevCloverEffectRect_2) {
        ZavevCloverEffectRect_2->gameObject()->SetActive(false);
        ZavevCloverEffectRect_2->transform()->SetLocalPosition(Parked);
    }
    co_await engine::WaitForSecondsRealtime(BurstEndSeconds);

    // The end flags are set before the event goes out, so its listeners find the spin finished.
    // Clearing IsSpinning also makes ZavevSpinStopUpdate return at its first line.
    IsSpinStop_AfterCloverEffectComplete = true;
    if (!SpinEventDataN) co_return;
    SpinEventData& spin = *SpinEventDataN;
    spin.IsSpinningEnd = true;
    spin.IsSpinning = false;
    Grid().IsReelStopEffectComplete = true;
    Dispatcher::Dispatch(UiEvents::SpinEnd, SpinEventDataN);
    // The coin display is brought up to date here for a normal spin; a spin that belongs to free
    // spins or brings them leaves it alone.
    if (!spin.IsFreeSpinData && !spin.IsFreeSpin) {
        const auto& stored = Session().StoredSpin();
        if (stored) Session().ShowCoins(stored->Svr_ChipsUpdateEventData_N);
    }
    if (spin.IsBigWinSmall && BigWinSmallAu) ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(BigWinSmallAu, 1.0f);
}

// Idle loop of the figure: about four times in five the plain animation, else the special one. It
// never ends, and the wait in each round gives control back. While another animation holds the
// figure it polls, keeping the choice already drawn.
engine::Routine Machine::ZavevAutoProcess() {
    while (true) {
        const bool normal = engine::Random::Range(0.0f, 1.0f) < 0.8f;
        while (IsZavevEffectAutoStop) co_await engine::WaitForSecondsRealtime(IdlePollSeconds);
        Animate(ZavevEffect.get(), normal ? "animation" : "animation4");
        co_await engine::WaitForSecondsRealtime(normal ? IdleSeconds : SpecialIdleSeconds);
    }
}

// Takes the figure from the idle loop for one or two animations and gives it back at the end. The
// names are used after waits, so they must outlive the call; the callers pass literals. A null
// second name skips the second part.
engine::Routine Machine::LeprechaunProcess(const char* first, float firstWait, const char* then, float thenWait) {
    IsZavevEffectAutoStop = true;
    Animate(ZavevEffect.get(), first);
    co_await engine::WaitForSecondsRealtime(firstWait);
    if (then != nullptr) {
        Animate(ZavevEffect.get(), then);
        co_await engine::WaitForSecondsRealtime(thenWait);
    }
    IsZavevEffectAutoStop = false;
}

// A call during a running animation is ignored, so it can't cut off an entry's animation.
void Machine::OnZavev() {
    if (!IsZavevEffectAutoStop) StartCoroutine(LeprechaunProcess("animation4", SpecialIdleSeconds, nullptr, 0.0f));
}
