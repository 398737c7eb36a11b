/*
 * Shows the current bet level on the bar's pictures and runs the guide that opens over them. A
 * "Bet" repaints first and then, by the bar's rule, opens the guide at once or after some frames.
 * Opening moves the panel under the front layer, and GuideClose brings it back, called by the
 * timer or from outside.
 */
#include "machines/kit/jackpot/GoldPaysBar.h"

#include "app/bus/Dispatcher.h"
#include "app/payloads/BetEventData.h"
#include "platform/engine/core/Vector3.h"
#include "platform/engine/objects/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "ui/UiEvents.h"

void GoldPaysBar::Awake() {
    machine_.TakeRows(*this, {{UiEvents::Bet, Dispatcher::DispatchEventHandler(this, &GoldPaysBar::OnBet)}});
    Front = engine::GameObject::Find("Front");
}

void GoldPaysBar::OnDestroy() {
    machine_.DropRows(this);
    // Under FirstBetOnly the panel is the parent of the scaled transform, so the tweens of both
    // are stopped before the objects go.
    if (engine::Transform* panel = GuidePanel()) tween::TweenManager::Kill(panel);
    if (GuideRect != nullptr) tween::TweenManager::Kill(GuideRect->transform());
}

std::shared_ptr<IEventData> GoldPaysBar::OnBet(const std::shared_ptr<IEventData>& eventData) {
    const auto* bet = dynamic_cast<const BetEventData*>(eventData.get());
    if (bet == nullptr) return nullptr;
    // Read before ShowLevel overwrites the -1 that marks a bar with no level yet.
    const bool first = CurrentIndex == -1;
    ShowLevel(bet->BetIndex);
    if (rule_ == GuideRule::AfterFramesUnlessShown) {
        StartCoroutine(GuideAfterFrames());
    } else if (first && !IsNotShowGuide) {
        OpenGuide();
    }
    return nullptr;
}

void GoldPaysBar::ShowLevel(std::int32_t level) {
    CurrentIndex = level;
    for (const auto* row : {&LeftImgs, &RightImgs, &GuideImgs}) ApplyPictures(*row);
}

engine::Transform* GoldPaysBar::GuidePanel() const {
    if (GuideRect == nullptr) return nullptr;
    engine::Transform* scaled = GuideRect->transform();
    return rule_ == GuideRule::FirstBetOnly ? scaled->parent() : scaled;
}

bool GoldPaysBar::IsGuideShowing() const {
    const engine::Transform* panel = GuidePanel();
    return panel != nullptr && panel->gameObject()->activeSelf();
}

void GoldPaysBar::ApplyPictures(const std::vector<engine::Ref<engine::Image>>& row) const {
    for (std::size_t i = 0; i < row.size(); ++i) {
        engine::Image* image = row[i];
        if (image == nullptr) continue;
        // Compared as signed numbers, so a level of -1 leaves every picture normal. Level 2 turns
        // positions 0, 1 and 2 gold.
        const bool gold = static_cast<std::int64_t>(i) <= CurrentIndex;
        const auto& sprites = gold ? GoldSprites : NormalSprites;
        if (i >= sprites.size()) continue;
        image->sprite = sprites[i];
        image->SetNativeSize();
    }
}

engine::Routine GoldPaysBar::GuideAfterFrames() {
    for (int frame = 0; frame < frames_; ++frame) co_await engine::NextFrame();
    // Several quick bets each start a routine. The first to get here opens the guide and sets
    // IsShowEver, and the others end at this check.
    if (IsShowEver || IsNotShowGuide) co_return;
    OpenGuide();
}

void GoldPaysBar::OpenGuide() {
    // Set before the panel check, so a bar without a guide also counts as having shown it.
    IsShowEver = true;
    engine::Transform* panel = GuidePanel();
    if (panel == nullptr) return;
    panel->gameObject()->SetActive(true);
    if (Front != nullptr) panel->SetParent(Front->transform(), true);
    engine::Transform* scaled = GuideRect->transform();
    scaled->SetLocalScale(engine::Vector3::zero());
    tween::TweenManager::Kill(scaled);
    // Runs on unscaled time, so the guide still opens while the game clock is stopped.
    tween::ScaleTo(scaled, 1.0f, GuideOpenSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
    if (!GuideWaitsForPlayer) StartCoroutine(CloseGuide());
    if (GuideOpened) GuideOpened();
}

engine::Routine GoldPaysBar::CloseGuide() {
    co_await engine::WaitForSecondsRealtime(GuideShowSeconds);
    GuideClose();
}

// Does not cancel a running CloseGuide; when that timer ends it repeats these steps on the hidden
// panel.
void GoldPaysBar::GuideClose() {
    if (GuideRect == nullptr) return;
    tween::TweenManager::Kill(GuideRect->transform());
    engine::Transform* panel = GuidePanel();
    if (panel == nullptr) return;
    panel->gameObject()->SetActive(false);
    panel->SetParent(transform(), true);
}
