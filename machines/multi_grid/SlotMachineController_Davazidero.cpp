/*
 * Runs a slot machine whose free spins play on one or more grids, with the number of grids and the
 * sticky reels looked up from the count of peppers collected. Each free-spin result raises the
 * count; the next OnSpin compares the table's row with what is laid out and, when they differ,
 * starts LayOut in place of the spin. At the end of the series FoldBack returns to the first grid.
 * While either coroutine runs, layingOut_ or folding_ holds spins back; laid_ and stickyFrom_
 * record the layout the scene has.
 */
#include "machines/multi_grid/SlotMachineController_Davazidero.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/services/ServiceSlot.h"
#include "machines/kit/registry/ReelNames.h"
#include "machines/multi_grid/SlotMachineController_Davazidero_S.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Text.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/data/ScatersData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotReelsController.h"

namespace {
void Report(const char* where, const std::string& text) { engine::ScreenListener::Get().Shown(where, text); }

// Plays the bundle's sound of that name, when it has one.
void Play(const char* sound) {
    if (const auto clip = ServiceSlot<ISlotMachineBundle>::Get().Sound(sound))
        ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(clip, 1.0f);
}

// Indexes start at 0 and the names shown at 1, so index 0 reads "grid 1".
std::string GridName(std::int32_t index) { return "grid " + std::to_string(index + 1); }

void Show(engine::GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

void PlaceAt(engine::GameObject* object, engine::Vector2 at) {
    if (object != nullptr) object->transform()->SetLocalPosition(engine::Vector3(at.x, at.y, 0.0f));
}

// A panel's decoration played once from its first pose.
void Restart(skeleton::SkeletonGraphic* effect, const char* animation) {
    if (effect == nullptr) return;
    // PlayIntro leaves its effect frozen, so the freeze has to be lifted before the animation can
    // run again.
    effect->freeze = false;
    effect->SetToSetupPose();
    effect->state().ClearTracks();
    effect->state().SetAnimation(0, animation, false);
}

skeleton::SkeletonGraphic* AddEffect(engine::GameObject* parent, const char* name, const char* animations) {
    auto* effect = engine::GameObject::Create(name, parent)->AddComponent<skeleton::SkeletonGraphic>();
    effect->animations = animations;
    // The decorations keep to unscaled time like the waits and tweens around them, so they stay in
    // step when the game's time scale changes.
    effect->unscaledTime = true;
    return effect;
}
}  // namespace

SlotMachineController_Davazidero::SlotMachineController_Davazidero() {
    // Reads laid_ at each call, so the answer follows the layout: with 3 grids laid out it gives
    // 0, 1 and 2.
    PlayingGrids = [this] {
        std::vector<std::int32_t> playing;
        for (std::int32_t i = 0; i < laid_; ++i) playing.push_back(i);
        return playing;
    };
    // The hold reads both flags live and needs no release of its own: it ends when LayOut or
    // FoldBack clears its flag.
    SpinHolds.Add("PepperGridsLayout", [this] { return layingOut_ || folding_; });
}

SlotMachineController_Davazidero_S* SlotMachineController_Davazidero::DavazideroGrid(std::int32_t index) const {
    return pepperGrids_.At(index);
}

void SlotMachineController_Davazidero::BuildGrids() {
    // The grids and panels are made once, so a second run of SlotMachineIntial reuses them. The
    // other methods use one index for both pepperGrids_ and Grids, so the two lists must keep the
    // same order.
    if (!Grids.empty()) return;
    for (std::int32_t i = 0; i < GridCount; ++i) pepperGrids_.Add(AddGrid<SlotMachineController_Davazidero_S>());
    engine::GameObject* root = gameObject();
    panels_.Tip = engine::GameObject::Create("FreeSpinTipRect", root);
    panels_.Collected = engine::GameObject::Create("FreeSpinTipCollectedRect", root);
    panels_.CollectedEffect = AddEffect(panels_.Collected, "FreeSpinTipCollectedEffect_N", "animation2:1");
    counter_ =
        engine::GameObject::Create("FreeSpinTipCollectedCountTex", panels_.Collected)->AddComponent<engine::Text>();
    panels_.Middle = engine::GameObject::Create("FreeSpinTipMiddleRect", root);
    panels_.MiddleRight = engine::GameObject::Create("FreeSpinTipMiddleRightRect", root);
    panels_.Intro = engine::GameObject::Create("FreeSpinTipMiddleEffectRect", root);
    panels_.IntroEffect = AddEffect(panels_.Intro, "FreeSpinTipMiddleEffect", "animation:2.5");
}

// Gives the panel's waiting place, the height it drops to and the seconds the drop takes. Below
// TallRatio a wider screen moves the panel left: a ratio of 1.5 gives x = 570 - 30 * 1.5 = 525,
// while 1 or less gives 570.
SlotMachineController_Davazidero::PanelDrop SlotMachineController_Davazidero::CollectedPanelDrop(double ratio) {
    if (ratio >= TallRatio) return {{-5.0f, 617.0f}, -283.0f, 0.8f};
    const float x = ratio > 1.0 ? 570.0f - 30.0f * static_cast<float>(ratio) : 570.0f;
    return {{x, 444.0f}, 244.0f, 0.4f};
}

// Tweens are killed before the panels are placed, since a drop still running would pull a panel
// out of its waiting place. Hiding the collected panel also matters to LayOut, which drops it in
// again only when it finds it inactive.
void SlotMachineController_Davazidero::ResetPanels() {
    Show(panels_.Tip, false);
    Show(panels_.Collected, false);
    if (panels_.Collected != nullptr) tween::TweenManager::Kill(panels_.Collected->transform());
    PlaceAt(panels_.Collected, CollectedPanelDrop(ConfigSceneModel::RatioScreen()).Start);
    if (counter_ != nullptr) counter_->text = "0";
    Show(panels_.Middle, false);
    if (panels_.Middle != nullptr) tween::TweenManager::Kill(panels_.Middle->transform());
    PlaceAt(panels_.Middle, MiddleStart);
    Show(panels_.MiddleRight, false);
    Show(panels_.Intro, false);
}

void SlotMachineController_Davazidero::SlotMachineIntial() {
    BuildGrids();
    MultiGridHost::SlotMachineIntial();
    // Emptied first, so that a repeated start doesn't append the same rows twice.
    table_.clear();
    if (Grid().CurSlotData && Grid().CurSlotData->ScatersData && Grid().CurSlotData->ScatersData->ScaterSpecialData) {
        for (const auto& special : *Grid().CurSlotData->ScatersData->ScaterSpecialData) {
            if (special) table_.push_back(Rules::RowOf(special->Param1, special->Param2, special->Param3));
        }
    }
    // The scene always starts from the first grid in full view with no sticky reels, also when a
    // series is resumed.
    laid_ = 1;
    stickyFrom_ = Rules::NoSticky;
    ResetPanels();
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(Grids.size()); ++i) {
        if (i == 0) {
            engine::Transform* at = Grids.front()->transform();
            tween::TweenManager::Kill(at);
            at->SetLocalPosition(engine::Vector3(ViewPositionSet.x, ViewPositionSet.y, 0.0f));
            at->SetLocalScale(engine::Vector3::one());
            Grids.front()->gameObject()->SetActive(true);
        } else {
            Put(i);
        }
    }
    peppers_ = landed_ = 0;
    // A resumed series brings back just its pepper count here. If the row for that count differs
    // from the single plain grid, the next free spin's OnSpin lays it out.
    if (const auto& room = Session().Room(); room && room->left_free_spin_number > 0) {
        if (room->pepper_count < 0) {
            AppUtilities::Debugger::Error("Machine {0}'s room names {1} peppers; the free spins go on from none",
                                          name(), room->pepper_count);
        }
        peppers_ = std::max(0, room->pepper_count);
    }
}

// Looks up the row for the current count. OnSpin may ask with the same count many times, so
// warnedCount_ keeps the log short: if 12 peppers have no row of their own, the first call logs it
// and later calls with 12 stay quiet until another count is logged or FoldBack clears the mark.
SlotMachineController_Davazidero::Rules::Row SlotMachineController_Davazidero::RowNow() {
    const Rules::Lookup found = Rules::RowFor(table_, peppers_);
    if (found.How != Rules::Found::Covering && warnedCount_ != peppers_) {
        warnedCount_ = peppers_;
        if (found.How == Rules::Found::NoTable) {
            AppUtilities::Debugger::Error("Machine {0} has no pepper table; its free spins play one grid", name());
        } else {
            AppUtilities::Debugger::Warn("Machine {0}'s pepper table has no row for {1} peppers; its last row plays",
                                         name(), peppers_);
        }
    }
    return found.Chosen;
}

SlotMachineController::EventResult SlotMachineController_Davazidero::OnSpin(EventArg data) {
    // A spin asked for during a layout or a fold is dropped here and not passed to the base.
    if (layingOut_ || folding_ || !SpinEventDataN) return nullptr;
    const SpinEventData& spin = *SpinEventDataN;
    // The layout may change only between two free spins and while nothing else holds the spin; in
    // other cases the request goes to the base as it is.
    if (spin.IsFreeSpinning && spin.IsFreeSpin && !spin.IsSpinning && !SpinHolds.Holds()) {
        const Rules::Row row = RowNow();
        bool differs = row.Grids != laid_ || row.StickyFrom != stickyFrom_;
        for (std::int32_t i = 0; i < row.Grids; ++i) {
            // Each grid is asked as well, because a grid can lack the sticky reels even when the
            // machine's own stickyFrom_ matches the row.
            if (auto* grid = DavazideroGrid(i)) differs = differs || grid->StickyFrom() != row.StickyFrom;
        }
        if (differs) {
            // The free-spin loop waits for the layout, which lets it spin again at its end.
            layingOut_ = true;
            FreeSpinDelay = LayoutHoldSeconds;
            StartCoroutine(LayOut(row));
            return nullptr;
        }
    }
    return MultiGridHost::OnSpin(std::move(data));
}

engine::Routine SlotMachineController_Davazidero::PlayIntro() {
    Show(panels_.Tip, true);
    Play("FreeSpinStartStartInAu");
    co_await engine::WaitForSecondsRealtime(IntroLeadSeconds);
    Show(panels_.Intro, true);
    co_await engine::NextFrame();
    Restart(panels_.IntroEffect, "animation");
    Play("FreeSpinStartStartInEffectAu");
    Report(ShownPanels, "the intro plays");
    co_await engine::WaitForSecondsRealtime(IntroSeconds);
    // Frozen before it is hidden, so the effect keeps its last pose; Restart lifts this at the
    // next intro.
    if (panels_.IntroEffect != nullptr) panels_.IntroEffect->freeze = true;
    Show(panels_.Intro, false);
    co_await engine::WaitForSecondsRealtime(IntroTailSeconds);
}

// Brings the scene to the given row in a fixed order: intro, grids, sticky reels, tip panels,
// release of the spin. Parts that already match are left alone, so a row that changes just the
// sticky reels moves no grid. The row comes by value, which keeps it valid over the waits.
engine::Routine SlotMachineController_Davazidero::LayOut(Rules::Row row) {
    co_await engine::WaitForSecondsRealtime(LayoutLeadSeconds);
    // The intro belongs to the step from one grid to several; going from 2 grids to 3 plays none.
    if (laid_ == 1 && row.Grids != 1) co_await PlayIntro();
    bool middle = false;
    if (row.Grids != laid_) {
        // Two grids have the middle panel between them (it drops in once the grids are placed), three the side
        // panel beside them, four neither.
        middle = row.Grids == 2;
        Show(panels_.Middle, false);
        Show(panels_.MiddleRight, row.Grids == 3);
        if (row.Grids == 3) Report(ShownPanels, "the side panel shows beside 3 grids");
        // One second is the least wait for the grids; the drops below can raise it.
        LayoutSeconds = 1.0f;
        engine::Transform* first = Grids.front()->transform();
        // Grid 1 moves only when the layout leaves or returns to a single grid. Between 2, 3 and 4
        // grids it already stands in its quarter.
        if (laid_ == 1) {
            const engine::Vector2 quarter = GridPositions.front();
            tween::TweenManager::Kill(first);
            tween::ScaleTo(first, GridScale, DropSeconds)->SetEase(tween::Ease::OutExpo).SetUpdate(true);
            tween::LocalMoveTo(first, engine::Vector3(quarter.x, quarter.y, 0.0f), DropSeconds)
                ->SetEase(tween::Ease::OutExpo)
                .SetUpdate(true);
            Report(ShownGrids, "grid 1 shrinks to its quarter");
        } else if (row.Grids == 1) {
            tween::ScaleTo(first, 1.0f, DropSeconds)->SetEase(tween::Ease::OutExpo).SetUpdate(true);
            tween::LocalMoveTo(first, engine::Vector3(ViewPositionSet.x, ViewPositionSet.y, 0.0f), DropSeconds)
                ->SetEase(tween::Ease::OutExpo)
                .SetUpdate(true);
        }
        std::vector<std::int32_t> putAway;
        for (std::int32_t i = 1; i < static_cast<std::int32_t>(Grids.size()); ++i) {
            if (i >= row.Grids) {
                // Grids from laid_ on are already waiting out of view, so only those that were
                // playing are put away and reported.
                if (i < laid_) {
                    Put(i);
                    putAway.push_back(i);
                }
                continue;
            }
            // A grid that already plays keeps its place and its symbols.
            if (i < laid_) continue;
            // The grid shows from its waiting place above its quarter with a fresh window, and drops in.
            Put(i);
            Grids[static_cast<std::size_t>(i)]->gameObject()->SetActive(true);
            if (auto* grid = DavazideroGrid(i)) grid->ShowFreshWindow();
            engine::Transform* at = Grids[static_cast<std::size_t>(i)]->transform();
            const engine::Vector2 quarter = GridPositions[static_cast<std::size_t>(i)];
            // The delay grows with the index, so the grids land one after another: index 3 starts
            // after 3 drops' time and lands after 4, and LayoutSeconds is raised to cover the last
            // landing.
            const float delay = static_cast<float>(i) * DropSeconds;
            tween::LocalMoveTo(at, engine::Vector3(quarter.x, quarter.y, 0.0f), DropSeconds)
                ->SetEase(tween::Ease::OutBounce)
                .SetDelay(delay)
                .SetUpdate(true);
            Report(ShownGrids, GridName(i) + " drops in");
            LayoutSeconds = std::max(LayoutSeconds, delay + DropSeconds);
        }
        if (!putAway.empty())
            Report(ShownGrids, ReelNames::Numbered("grid", "grids", putAway) + (putAway.size() == 1 ? " is" : " are") +
                                   " put away");
        // Set before the sticky reels are laid, as the loop below uses it to tell playing grids
        // from waiting ones.
        laid_ = row.Grids;
    }
    co_await engine::WaitForSecondsRealtime(LayoutSeconds);
    // Every playing grid shows the row's sticky reels, one that has just dropped in as well; the others none.
    bool laidSticky = false;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(Grids.size()); ++i) {
        auto* grid = DavazideroGrid(i);
        if (grid == nullptr) continue;
        if (i >= laid_) {
            grid->ClearStickyWilds();
        } else if (grid->StickyFrom() != row.StickyFrom) {
            grid->LayStickyWilds(row.StickyFrom);
            // Counts only wilds laid just now, so a row without sticky reels causes neither the
            // report nor the pause below.
            laidSticky = laidSticky || grid->StickyWildCount() > 0;
        }
    }
    stickyFrom_ = row.StickyFrom;
    if (laidSticky) {
        // Sticky reels run from StickyFrom to the last reel, counted from 1: with 5 reels, 5 reads
        // "reel 5" and 4 reads "reels 4 to 5".
        Report(ShownSticky,
               (row.StickyFrom == Grid().CurReelDataCount
                    ? "reel " + std::to_string(row.StickyFrom)
                    : "reels " + std::to_string(row.StickyFrom) + " to " + std::to_string(Grid().CurReelDataCount)) +
                   " on " + std::to_string(laid_) + (laid_ == 1 ? " grid" : " grids"));
        co_await engine::WaitForSecondsRealtime(SlotMachineController_Davazidero_S::StickySeconds);
    }
    Show(panels_.Tip, true);
    // The panel drops in once a series. Later layouts find it active and leave it, and ShowCount
    // keeps its number up to date.
    if (panels_.Collected != nullptr && !panels_.Collected->activeSelf()) {
        // The pepper panel drops from its waiting place as far as the screen's ratio gives it.
        Show(panels_.Collected, true);
        if (counter_ != nullptr) counter_->text = std::to_string(peppers_);
        co_await engine::WaitForSecondsRealtime(PanelLeadSeconds);
        // Worked out anew, since the screen's ratio may have changed after ResetPanels placed the
        // panel.
        const PanelDrop drop = CollectedPanelDrop(ConfigSceneModel::RatioScreen());
        engine::Transform* at = panels_.Collected->transform();
        tween::TweenManager::Kill(at);
        PlaceAt(panels_.Collected, drop.Start);
        tween::LocalMoveYTo(at, drop.EndY, drop.Seconds)->SetEase(tween::Ease::OutBounce).SetUpdate(true);
        Report(ShownPanels, "the pepper panel drops in, " + std::to_string(peppers_) + " collected");
        co_await engine::WaitForSecondsRealtime(drop.Seconds);
        Restart(panels_.CollectedEffect, "animation2");
    }
    // The middle panel comes after the grids and sticky reels have settled, and only when this
    // layout has just changed to 2 grids.
    if (middle && panels_.Middle != nullptr) {
        Show(panels_.Middle, true);
        engine::Transform* at = panels_.Middle->transform();
        tween::TweenManager::Kill(at);
        PlaceAt(panels_.Middle, MiddleStart);
        tween::LocalMoveYTo(at, MiddleEndY, MiddleDropSeconds)->SetEase(tween::Ease::OutBounce).SetUpdate(true);
        Report(ShownPanels, "the middle panel drops in between 2 grids");
        co_await engine::WaitForSecondsRealtime(MiddleStandSeconds);
    }
    co_await engine::WaitForSecondsRealtime(LayoutTailSeconds);
    // Released as the last step: until here OnSpin drops each request and the hold stays on, so no
    // spin can start among moving grids.
    layingOut_ = false;
    FreeSpinDelay = 0.0f;
}

// Puts a grid in its waiting state at once: above its quarter, at quarter scale and inactive. The
// tween goes first, or a running drop would carry the grid back down. It is called for the grids
// after the first, which stays in view.
void SlotMachineController_Davazidero::Put(std::int32_t index) {
    MultiGridGrid* grid = Grids[static_cast<std::size_t>(index)].get();
    engine::Transform* at = grid->transform();
    const engine::Vector2 quarter = GridPositions[static_cast<std::size_t>(index)];
    tween::TweenManager::Kill(at);
    at->SetLocalPosition(engine::Vector3(quarter.x, quarter.y + ParkRise, 0.0f));
    at->SetLocalScale(engine::Vector3(GridScale, GridScale, 1.0f));
    grid->gameObject()->SetActive(false);
}

// Starts the motion only. The grid stays active while it rises, and FoldBack calls Put on it once
// the time has passed.
void SlotMachineController_Davazidero::RiseAway(std::int32_t index) {
    engine::Transform* at = Grids[static_cast<std::size_t>(index)]->transform();
    const engine::Vector2 quarter = GridPositions[static_cast<std::size_t>(index)];
    tween::TweenManager::Kill(at);
    tween::LocalMoveTo(at, engine::Vector3(quarter.x, quarter.y + ParkRise, 0.0f), FoldSeconds)
        ->SetEase(tween::Ease::OutExpo)
        .SetUpdate(true);
}

SlotMachineController::EventResult SlotMachineController_Davazidero::OnSvr_SpinResult(EventArg data) {
    MultiGridHost::OnSvr_SpinResult(std::move(data));
    // Cleared for each result, in the base game too, so SpinStopUpdate can't show peppers of an
    // earlier spin.
    landed_ = 0;
    if (!SpinEventDataN || !SpinEventDataN->IsFreeSpinning) return nullptr;
    for (const std::int32_t index : Round->Playing) {
        if (const auto* own = pepperGrids_.At(index)) landed_ += own->PeppersLanded();
    }
    // The total rises as soon as the result is in, while the display waits for the reels to stop.
    // With 6 collected and two grids landing 1 and 2, landed_ is 3 and the total 9, and the next
    // OnSpin looks up the row for 9.
    peppers_ += landed_;
    return nullptr;
}

void SlotMachineController_Davazidero::ApplySpinFeatures(const ProtoMessage::SpinResp& reply) {
    if (!Round->Several() || reply.free_spin_num <= 0) {
        MultiGridHost::ApplySpinFeatures(reply);
        return;
    }
    AppUtilities::Debugger::Error("Machine {0}'s reply awards {1} free spins while {2} grids play; they are left out",
                                  name(), reply.free_spin_num, static_cast<std::int64_t>(Round->Playing.size()));
    // The reply is const, so the award is removed from a copy; its other features still reach the
    // base.
    ProtoMessage::SpinResp without = reply;
    without.free_spin_num = 0;
    MultiGridHost::ApplySpinFeatures(without);
}

void SlotMachineController_Davazidero::SpinStopUpdate() {
    // Read before the base's update, so that the two readings show the one call in which the spin
    // ends. The count is shown in that call and not on the frames after it.
    const bool spinning = SpinEventDataN && SpinEventDataN->IsSpinning;
    MultiGridHost::SpinStopUpdate();
    if (!spinning || SpinEventDataN->IsSpinning || landed_ == 0) return;
    Report(ShownPeppers, "+" + std::to_string(landed_) + ", " + std::to_string(peppers_) + " collected");
    // Cleared once reported, so the same peppers aren't shown twice.
    landed_ = 0;
    ShowCount();
}

// Shows the total in peppers_, not the number just landed, so it can be called at any time without
// adding anything.
void SlotMachineController_Davazidero::ShowCount() {
    Restart(panels_.CollectedEffect, "animation2");
    if (counter_ == nullptr) return;
    counter_->text = std::to_string(peppers_);
    engine::Transform* at = counter_->transform();
    tween::TweenManager::Kill(at);
    tween::ShakeRotation(at, CounterShakeSeconds, engine::Vector3(0.0f, 0.0f, 20.0f), 10, 90.0f, true)->SetUpdate(true);
    Play("ScaterSpecialDataCountAddAu");
}

SlotMachineController::EventResult SlotMachineController_Davazidero::OnFreeSpinStart(EventArg data) {
    // A new series collects from none; a series won again keeps its peppers.
    if (SpinEventDataN && !SpinEventDataN->IsFreeSpin) peppers_ = 0;
    return MultiGridHost::OnFreeSpinStart(std::move(data));
}

SlotMachineController::EventResult SlotMachineController_Davazidero::OnFreeSpinEndEndTip(EventArg data) {
    MultiGridHost::OnFreeSpinEndEndTip(std::move(data));
    // Set before the coroutine is started, so spins are held from this call on, including the lead
    // wait of the fold.
    folding_ = true;
    StartCoroutine(FoldBack());
    return nullptr;
}

engine::Routine SlotMachineController_Davazidero::FoldBack() {
    // The grids that fold away take no more part: their last spin's wins are shown no more (grid 0's go on, as
    // after any spin of the base game).
    for (std::int32_t i = 1; i < static_cast<std::int32_t>(Grids.size()); ++i) {
        if (Round->PlaceOf(i) >= 0 && Grids[static_cast<std::size_t>(i)])
            Grids[static_cast<std::size_t>(i)]->ClearResult();
    }
    // Changed after the loop above, which needs the old list to find the grids that took part in
    // the last round.
    Round->Playing = {0};
    ResetPanels();
    co_await engine::WaitForSecondsRealtime(FoldLeadSeconds);
    // Remembered before laid_ is reset, since the moves below are needed only when more than one
    // grid was laid out.
    const bool several = laid_ > 1;
    laid_ = 1;
    if (several) {
        engine::Transform* first = Grids.front()->transform();
        tween::TweenManager::Kill(first);
        // Grid 1 starts to grow after FoldGrowDelay, which gives the other grids a head start out
        // of its way.
        tween::ScaleTo(first, 1.0f, FoldSeconds)->SetEase(tween::Ease::OutExpo).SetDelay(FoldGrowDelay).SetUpdate(true);
        tween::LocalMoveTo(first, engine::Vector3(ViewPositionSet.x, ViewPositionSet.y, 0.0f), FoldSeconds)
            ->SetEase(tween::Ease::OutExpo)
            .SetDelay(FoldGrowDelay)
            .SetUpdate(true);
        // A grid in its quarter (below half the rise) rises away; one already out of its place goes at once.
        std::vector<std::int32_t> rising;
        for (std::int32_t i = 1; i < static_cast<std::int32_t>(Grids.size()); ++i) {
            const engine::GameObject* grid = Grids[static_cast<std::size_t>(i)]->gameObject();
            const engine::Vector2 quarter = GridPositions[static_cast<std::size_t>(i)];
            if (grid->activeSelf() && grid->transform()->localPosition().y < quarter.y + 0.5f * ParkRise) {
                RiseAway(i);
                rising.push_back(i);
            } else {
                Put(i);
            }
        }
        Report(ShownGrids, "the grids fold back to grid 1");
        if (!rising.empty())
            Report(ShownGrids,
                   ReelNames::Numbered("grid", "grids", rising) + (rising.size() == 1 ? " rises away" : " rise away"));
        // The grids that rose are put away once above their quarters; the next spin waits until grid 0 stands in
        // full view again.
        co_await engine::WaitForSecondsRealtime(FoldSeconds + FoldPutAwaySeconds);
        for (const std::int32_t i : rising) Put(i);
        // Grid 1 has finished growing after FoldGrowDelay + FoldSeconds. This wait and the one
        // before it add up to that time plus FoldPutAwaySeconds, so the fold ends after the
        // growth.
        co_await engine::WaitForSecondsRealtime(FoldGrowDelay);
    }
    // Runs for a series that stayed on one grid as well, because the first grid can carry sticky
    // wilds too.
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(Grids.size()); ++i) {
        if (i > 0) Put(i);
        if (auto* grid = DavazideroGrid(i)) grid->ClearStickyWilds();
    }
    stickyFrom_ = Rules::NoSticky;
    peppers_ = landed_ = 0;
    // Forgets the last count logged, so a missing row is reported again in the next series.
    warnedCount_ = -1;
    // Cleared last, when the grids, counts and sticky reels are all back at their starting state
    // and a spin may use them.
    folding_ = false;
}
