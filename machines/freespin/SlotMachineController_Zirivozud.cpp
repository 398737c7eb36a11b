/*
 * Runs a machine whose free spins turn linked reels inside a flame frame. For each spin the grid
 * decodes the reply and counts the scatters from the left, and the controller then regroups the
 * wins by whether a wild took part. Landing effects and their sound come from the grid reel by
 * reel, while the controller watches for the moment all reels have landed. Closing the start
 * pop-up aligns the linked reels before the base handler runs and the frame appears; closing the
 * end pop-up prepares the followers' symbols first, then lets the base handler finish and hides
 * the frame.
 */
#include "machines/freespin/SlotMachineController_Zirivozud.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/payloads/SpinEventData.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/services/ServiceSlot.h"
#include "machines/kit/reels/LinkedReels.h"
#include "machines/kit/reels/WildMultiplierGroups.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Routine.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/data/ReelsData.h"
#include "slots/engine/data/ScatersData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"

namespace {

constexpr const char* kLandingFlags = "111";

// Accepts null, which counts as no wild. A wild-scatter does count as a wild here, so in
// SpecialGet it takes the wild branch and plays its effect even after scatters have stopped
// counting.
bool IsWildType(const SymbolData* s) {
    return s != nullptr && (s->Type == SymbolData::kTypeWild || s->Type == SymbolData::kTypeWildScatter);
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// The grid receives a reference to a controller that is still being constructed, so the grid's
// constructor may store it but must not use the controller's members yet.
SlotMachineController_Zirivozud::SlotMachineController_Zirivozud()
    : LinkedReelMachine(slotdef::Rules_Zirivozud::FreeSpinReels(), std::make_unique<OwnGrid>(*this)) {
    // No background effects and no re-spins.
    RemoveGameSteps({"BgEffect", "ReSpin"});
}

float SlotMachineController_Zirivozud::FlameWidthScale(float authored, float ratio) {
    if (ratio > 1.1f) ratio *= 0.9f;
    return authored / std::max(ratio, 1.0f);
}

// ---------------------------------------------------------------------------------------------------------------
// Set-up and background

void SlotMachineController_Zirivozud::SlotMachineIntial() {
    // A frame already set is kept; the child is looked up by name only when there is none. If that
    // finds nothing the reference stays empty, which Show and FitFlames both tolerate.
    if (!FreeSpinFrameEffectContainer) {
        if (const engine::Transform* frame = transform()->Find(FrameObjectName))
            FreeSpinFrameEffectContainer = frame->gameObject();
    }
    Show(FreeSpinFrameEffectContainer, false);
    SlotMachineController::SlotMachineIntial();
}

void SlotMachineController_Zirivozud::BgEffectIntial() {
    // Without a container the frame is not touched here either; SlotMachineIntial hides it
    // separately.
    if (!BgEffectContainer) return;
    BgEffectContainer->transform()->SetParent(BgContainer ? BgContainer->transform() : nullptr, false);
    BgEffectSet(0);
    Show(FreeSpinFrameEffectContainer, false);
}

// The type is ignored, so switching to free spins and back changes nothing on screen.
void SlotMachineController_Zirivozud::BgEffectSet(std::int32_t) {
    // The machine's only decoration is the free spins' flame frame: both background effects stay hidden.
    if (NormalBgEffect && NormalBgEffect->activeSelf()) NormalBgEffect->SetActive(false);
    if (FreeSpinBgEffect && FreeSpinBgEffect->activeSelf()) FreeSpinBgEffect->SetActive(false);
}

// ---------------------------------------------------------------------------------------------------------------
// Result

void SlotMachineController_Zirivozud::OwnGrid::DecodeSpinReply(const ProtoMessage::SpinResp& reply,
                                                               SpinResultDecoding::Decoded& decoded) {
    // Must come first: the scatter count below is rebuilt from the Result this call fills,
    // replacing whatever scatters it found itself.
    SpinResultDecoding::Decode(*CurSlotData, reply, RowCounts(), StripsInUse(), decoded,
                               SpinResultDecoding::MatchesPaidSymbol, SpinResultDecoding::Deal::ToRoom);
    // Scatters count from the first reel, on the reels that each show one; a wild-scatter is no scatter here.
    decoded.Scatters = {};
    for (const auto& reel : decoded.Result) {
        bool any = false;
        for (const auto& symbol : reel) {
            if (!symbol || symbol->Type != SymbolData::kTypeScatter) continue;
            ++decoded.Scatters.Count;
            decoded.Scatters.Symbols.push_back(symbol);
            any = true;
        }
        // The first reel without a scatter ends the count. Scatters on the first, second and
        // fourth reels therefore count as 2, and a first reel without one gives 0.
        if (!any) break;
    }
    // The trigger depends on the scatter's reward data having an entry for this count; with no
    // scatter symbol defined there is no trigger.
    decoded.IsScatterTrigger =
        ScaterSymbolData && SlotData::SymbolRewardDataGet_Count(ScaterSymbolData, decoded.Scatters.Count) != nullptr;
}

SlotMachineController_Zirivozud::EventResult SlotMachineController_Zirivozud::OnSvr_SpinResult(EventArg data) {
    // The base handler takes the reply before the wins are regrouped. The argument is moved into
    // it and must not be read afterwards.
    SlotMachineController::OnSvr_SpinResult(std::move(data));
    // The ways of one symbol form two groups: those with a wild anywhere on the way and those without.
    WildMultiplierGroups::KeyWaysWins(*this, true);
    return nullptr;
}

// Any multiplier other than 3 or 5, including 0 and 1, falls back to group 1.
std::int32_t SlotMachineController_Zirivozud::OwnGrid::MultiplierEffectGroup(std::int32_t multiplier) const {
    if (multiplier == 5) return 3;
    return multiplier == 3 ? 2 : 1;
}

engine::Routine SlotMachineController_Zirivozud::OwnGrid::SpecialGet(std::int32_t reelIndex) {
    if (!IsReel(reelIndex) || !CurSlotData) co_return;
    // The last reel plays no landing effect: with five reels, index 4 returns here.
    if (reelIndex >= CurReelDataCount - 1) co_return;
    // Once the scatter run is broken, only reels before the break index still play scatter
    // effects. With a break index of 2, reels 0 and 1 do and later ones don't. Wilds are not
    // affected.
    const bool scatterCounts = !IsScaterBreak || reelIndex < ScaterBreakReelIndex;
    bool scatterLanded = false;
    for (const auto& held : CurReelSymbolResultListDic[reelIndex]) {
        SymbolController* cell = held.get();
        if (cell == nullptr || !cell->CurSymbolData) continue;
        const SymbolData& symbol = *cell->CurSymbolData;
        if (IsWildType(&symbol)) {
            cell->SpecialGetEffectStart(symbol.EffectGetKeep, false, LandingEffectSeconds, kLandingFlags, -1);
        } else if (symbol.Type == SymbolData::kTypeScatter && scatterCounts) {
            cell->SpecialGetEffectStart(symbol.EffectGetKeep, false, LandingEffectSeconds, kLandingFlags, -1);
            // Only remembered here, so a reel with several scatters plays the sound once; wilds
            // never set it.
            scatterLanded = true;
        }
    }
    // A follower lands with its lead, whose clip has played.
    if (scatterLanded && !(Machine().ReelsLinked() && Machine().Linked.IsFollower(reelIndex)))
        PlayScatterLandingSound();
}

// ---------------------------------------------------------------------------------------------------------------
// Reels

void SlotMachineController_Zirivozud::SpinStopUpdate() {
    // Read before the base update, which may set the flag. Comparing the two values finds the one
    // update in which the landing completes; testing the flag alone would start the clip again on
    // every later update.
    const bool landedBefore = Grid().IsReelStopEffectComplete;
    SlotMachineController::SpinStopUpdate();
    // The small-win clip plays also when the spin has just won free spins, which the base leaves silent.
    const auto& spin = SpinEventDataN;
    if (!landedBefore && Grid().IsReelStopEffectComplete && spin && spin->IsFreeSpinData && spin->IsBigWinSmall &&
        BigWinSmallAu)
        ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(BigWinSmallAu, 1.0f);
}

// ---------------------------------------------------------------------------------------------------------------
// Free spins

SlotMachineController_Zirivozud::EventResult SlotMachineController_Zirivozud::OnFreeSpinStartEndTip(EventArg) {
    // Only starts the routine and returns, so the free spins are not yet set up when the caller
    // continues. The event's argument is dropped, and the base handler later gets null instead.
    StartCoroutine(OnFreeSpinStartEndTipProcess());
    return nullptr;
}

engine::Routine SlotMachineController_Zirivozud::OnFreeSpinStartEndTipProcess() {
    // The reels are aligned a frame before the base handler runs; keep this step ahead of the
    // wait.
    OnFreeSpinStartEndTip_Pre();
    co_await engine::NextFrame();
    // The clock, the pop-up, the free-spin type and flags, and the free-spin background, frame and music.
    SlotMachineController::OnFreeSpinStartEndTip(nullptr);
    // Fitted while the frame is still hidden, so the flames are not seen changing width.
    FitFlames();
    Show(FreeSpinFrameEffectContainer, true);
    engine::ScreenListener::Get().Shown(ShownLinkedReels,
                                        "reels 1 and 2 run as one, reel 3 alone, reels 4 and 5 as one");
}

void SlotMachineController_Zirivozud::OnFreeSpinStartEndTip_Pre() {
    // Alignment indexes the reels by the linked layout, so it is skipped when the grid's reel
    // count differs from it.
    if (Grid().CurReelDataCount != Linked.Reels()) return;
    LinkedReelSteps::Align(*this, Linked, AboveWindowRows);
}

void SlotMachineController_Zirivozud::FitFlames() {
    if (!FreeSpinFrameEffectContainer) return;
    const engine::Transform* frame = FreeSpinFrameEffectContainer->transform();
    // The authored scales are read on the first call only, since later calls would find pieces
    // already narrowed. At a ratio of 1.5, reading them again would shrink a scale of 1 to 0.74
    // and then to about 0.55.
    const bool first = authoredFlames_.empty();
    const float ratio = ConfigSceneModel::RatioScreenOriginal();
    for (std::size_t i = 0; i < std::size(FlamePieces); ++i) {
        engine::Transform* piece = frame->Find(FlamePieces[i]);
        // A missing piece still adds an entry, which keeps each index in step with FlamePieces.
        if (first) authoredFlames_.push_back(piece != nullptr ? piece->localScale() : engine::Vector3::one());
        if (piece == nullptr || i >= authoredFlames_.size()) continue;
        // Only the authored x is used; y and z are set to 1 whatever they were.
        piece->SetLocalScale(engine::Vector3(FlameWidthScale(authoredFlames_[i].x, ratio), 1.0f, 1.0f));
    }
}

SlotMachineController_Zirivozud::EventResult SlotMachineController_Zirivozud::OnFreeSpinEndEndTip(EventArg data) {
    // Must precede the base handler, because it relies on the free-spin strips still being in use.
    OnFreeSpinEndEndTip_Pre();
    SlotMachineController::OnFreeSpinEndEndTip(std::move(data));
    Show(FreeSpinFrameEffectContainer, false);
    engine::ScreenListener::Get().Shown(ShownLinkedReels, "the five reels run alone");
    return nullptr;
}

void SlotMachineController_Zirivozud::OnFreeSpinEndEndTip_Pre() {
    // While the free-spin strips are still in use: each reel that showed another reel's strip gets one symbol of
    // its own strip on every cell above the window, which scroll in before its own symbols.
    FollowersOwnSymbols(AboveWindowRows);
}
