/*
 * Runs the winner challenge page from its opening to its close. Awake reads the step widgets and
 * wires the buttons, ShowPanel picks one of three panels, and Update keeps the clock and the
 * blinking background going. Button presses arrive by name in OnClickNamed, which swaps the info
 * and prize views, collects or closes. stepIndex ties the reward flow together: ShowPanel sets it
 * to the offered step, Collect spends it, and the close handler reads it to decide between
 * collecting and leaving. The delayed close after a collect goes through that same handler.
 */
#include "events/WinnerChallengeNewEvent.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>

#include "app/bus/Dispatcher.h"
#include "app/payloads/WinnerChallengeProgressEventData.h"
#include "app/player/UserModel.h"
#include "app/text/UIExtension.h"
#include "events/LumoraEventsControllers.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slots/scene/GamePlayControllers.h"
#include "ui/UiEvents.h"
#include "ui/audio/AudioManager.h"
#include "ui/topbar/TopBar.h"
#include "ui/topbar/TopBarWinnerChallenge.h"

namespace {

constexpr std::array<const char*, 5> kButtons = {"btn_goon", "btn_ok", "btn_collect", "info_btn", "prizes_btn"};

void Show(engine::GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

engine::GameObject* ObjectOf(engine::Component* component) {
    return component != nullptr ? component->gameObject() : nullptr;
}

template <class T>
T* ChildComponent(engine::Transform& parent, std::string_view name) {
    engine::Transform* child = parent.Find(name);
    return child != nullptr ? child->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

void WinnerChallengeNewEvent::Awake() {
    CollectSteps();
    BindButtons(*transform());
}

void WinnerChallengeNewEvent::CollectSteps() {
    if (stepsRoot == nullptr) return;
    engine::Transform* root = stepsRoot->transform();
    // Every child adds one element to each array, null or 0 where a part is missing, so index i
    // means the same step in all of them. ReflashPrizes relies on this when it pairs ladder entry
    // i with the widgets.
    for (int i = 0; i < root->childCount(); ++i) {
        engine::Transform* child = root->GetChild(i);
        steps.emplace_back(child->gameObject()->GetComponent<engine::CanvasGroup>());
        auto* bar = ChildComponent<engine::RectTransform>(*child, "Process");
        process.emplace_back(bar);
        // The full width has to be taken now, because ReflashPrizes overwrites sizeDelta.x with
        // the partial width; scaling the current width instead would shrink the bar further at
        // each refresh.
        process_width.push_back(bar != nullptr ? bar->sizeDelta.x : 0.0f);
        rewards.emplace_back(ChildComponent<engine::Text>(*child, "Reward"));
        info.emplace_back(ChildComponent<engine::Text>(*child, "Info"));
    }
}

void WinnerChallengeNewEvent::BindButtons(engine::Transform& under) {
    for (int i = 0; i < under.childCount(); ++i) {
        engine::Transform* child = under.GetChild(i);
        const std::string& name = child->gameObject()->name();
        auto* button = child->gameObject()->GetComponent<engine::Button>();
        if (button != nullptr && std::find(kButtons.begin(), kButtons.end(), name) != kButtons.end()) {
            // The lambda holds its own copy of the name, so the action does not depend on which
            // control the event system has selected.
            button->onClick.AddListener([this, name] { OnClickNamed(name); });
        }
        // The search goes on below every child, matched or not, so a button may sit at any depth.
        BindButtons(*child);
    }
}

void WinnerChallengeNewEvent::PopIn(engine::GameObject* panel, float delay) {
    if (panel == nullptr) return;
    engine::Transform* transform = panel->transform();
    // Ends a pop still running on this panel, which would otherwise go on changing the scale
    // alongside the new one.
    tween::TweenManager::Kill(transform);
    // Set at once rather than when the tween starts, so the panel stays practically invisible
    // during a delay.
    transform->SetLocalScale(engine::Vector3::one() * 0.000001f);
    const float to = GamePlayControllers::IsGameVertical ? PortraitScale : 1.0f;
    auto pop = tween::ScaleTo(transform, to, PopSeconds);
    pop->SetEase(tween::Ease::OutBack).SetUpdate(true);
    if (delay > 0.0f) pop->SetDelay(delay);
}

void WinnerChallengeNewEvent::ShowPanel(std::int32_t index) {
    gameObject()->SetActive(true);
    if (index == 2) {
        Show(guide_bg, false);
        Show(ObjectOf(process_bg), false);
        Show(ObjectOf(reward_bg), true);
        PopIn(ObjectOf(reward_bg));
        // Cleared before the search, so a ladder that is missing or fully collected leaves nothing
        // to claim.
        stepIndex = -1;
        bgToggleTime = 0.1f;
        const auto& progress = ClientBase::WinnerChallengeProgressEventData_N;
        if (progress && progress->WinnerChallengeStep) {
            const auto& ladder = *progress->WinnerChallengeStep;
            for (std::size_t i = 0; i < ladder.size(); ++i) {
                if (!ladder[i] || ladder[i]->is_collected) continue;
                // stepIndex is 1-based, as shown to the player: with the first two steps
                // collected, the loop stops at i = 2, shows "3" and offers that step's reward.
                stepIndex = static_cast<std::int32_t>(i) + 1;
                if (step != nullptr) step->text = std::to_string(stepIndex);
                if (reward != nullptr) reward->text = UIExtension::CoinNumberString(ladder[i]->reward);
                break;
            }
        }
        Show(tg_fbshare, false);
        if (RewardAu) AudioManager::PlayOnShoot(RewardAu);
    } else if (index == 1) {
        Show(guide_bg, false);
        Show(ObjectOf(process_bg), true);
        Show(ObjectOf(reward_bg), false);
        PopIn(ObjectOf(process_bg), ProgressPopDelay);
        Show(info_bg, false);
        Show(prizes_bg, true);
        bgToggleTime = 0.5f;
        // The step texts and bars are filled on opening; Update refreshes only the time, so
        // progress that arrives later needs another call to ReflashPrizes.
        ReflashPrizes();
    } else if (index == 0) {
        Show(guide_bg, true);
        PopIn(guide_bg);
        Show(ObjectOf(process_bg), false);
        Show(ObjectOf(reward_bg), false);
        bgToggleTime = 0.5f;
    }
    // Kept for OnDestroy, which uses it to take this panel out of the top bar's list.
    OpenIndex = index;
}

void WinnerChallengeNewEvent::ReflashPrizes() {
    const auto& progress = ClientBase::WinnerChallengeProgressEventData_N;
    if (!progress || !progress->WinnerChallengeStep) return;
    const auto& ladder = *progress->WinnerChallengeStep;
    process_prt.assign(ladder.size(), 0.0f);
    for (std::size_t i = 0; i < ladder.size(); ++i) {
        if (!ladder[i]) continue;
        const auto& s = *ladder[i];
        // Capping keeps an overshoot within the target: temp 7 of top 5 reads "5/5" with a full
        // bar, while temp 3 of top 12 gives 0.25, or 50 units of a bar 200 wide.
        const std::int32_t shown = std::min(s.temp, s.top);
        // A target of 0 or less has no progress to show.
        const float fraction = s.top > 0 ? std::min(1.0f, static_cast<float>(shown) / static_cast<float>(s.top)) : 0.0f;
        process_prt[i] = fraction;
        if (i < rewards.size() && rewards[i] != nullptr)
            rewards[i]->text = "$" + UIExtension::CoinNumberString(s.reward);
        if (i < info.size() && info[i] != nullptr) info[i]->text = std::to_string(shown) + "/" + std::to_string(s.top);
        if (i < process.size() && process[i] != nullptr) {
            const float full = i < process_width.size() ? process_width[i] : 0.0f;
            process[i]->sizeDelta.x = fraction * full;
        }
        // A step without progress is dimmed, except the first, which stays fully opaque as the
        // place to begin.
        if (i < steps.size() && steps[i] != nullptr) steps[i]->SetAlpha(shown == 0 && i != 0 ? DimmedAlpha : 1.0f);
    }
}

std::string WinnerChallengeNewEvent::TimeText(std::int64_t totalSeconds) {
    char text[32];
    // Hours are not wrapped into days: 93784 seconds become "26:03:04".
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(totalSeconds / 3600),
                  static_cast<long long>(totalSeconds / 60 % 60), static_cast<long long>(totalSeconds % 60));
    return text;
}

void WinnerChallengeNewEvent::TokenUpdate() {
    const auto& progress = ClientBase::WinnerChallengeProgressEventData_N;
    // With no time left the text is not touched, so it keeps whatever it showed last.
    if (!progress || progress->TimeLeft.count() <= 0 || process_time == nullptr) return;
    process_time->text = TimeText(std::chrono::duration_cast<std::chrono::seconds>(progress->TimeLeft).count());
}

void WinnerChallengeNewEvent::Blink(engine::Image* background) {
    // ShowPanel leaves at most one of the two backgrounds active, so although Update calls this
    // for both, the shared accumulator advances at most once a frame.
    if (background == nullptr || !background->gameObject()->activeSelf()) return;
    delayBgToggleTime += engine::Time::unscaledDeltaTime();
    if (delayBgToggleTime <= bgToggleTime) return;
    delayBgToggleTime = 0.0f;
    // Any sprite other than process_bg_1, including one set in the page's own layout, switches to
    // process_bg_1 first.
    background->sprite = background->sprite == process_bg_1 ? process_bg_2 : process_bg_1;
}

void WinnerChallengeNewEvent::Update() {
    TokenUpdate();
    Blink(reward_bg);
    Blink(process_bg);
}

void WinnerChallengeNewEvent::OnClick() {
    engine::GameObject* selected = engine::EventSystem::currentSelectedGameObject();
    if (selected == nullptr) return;
    OnClickNamed(selected->name());
}

void WinnerChallengeNewEvent::OnClickNamed(const std::string& name) {
    if (name == "btn_goon" || name == "btn_ok") {
        OnWinnerChallengeNewEventPageClose();
    } else if (name == "btn_collect") {
        Collect();
    } else if (name == "info_btn") {
        Show(info_bg, true);
        Show(prizes_bg, false);
    } else if (name == "prizes_btn") {
        Show(info_bg, false);
        Show(prizes_bg, true);
    }
}

void WinnerChallengeNewEvent::OnWinnerChallengeNewEventPageClose() {
    // Leaving with an unclaimed reward turns into a collect, and the return keeps the page open
    // until the delayed close calls this method again. By then stepIndex is -1, so that call falls
    // through to OnClose.
    if (stepIndex >= 0 && reward_bg != nullptr && reward_bg->gameObject()->activeSelf()) {
        Collect();
        return;
    }
    if (LumoraEventsControllers::Instance != nullptr) LumoraEventsControllers::Instance->OnClose();
}

void WinnerChallengeNewEvent::Collect() {
    if (stepIndex == -1) return;
    // The request counts steps from 0, so the offered step 3 is sent as 2.
    if (ClientGameSlot::Instance != nullptr) ClientGameSlot::Instance->WinnerChallenge_RewardResult(stepIndex - 1);
    // Spent before the dispatch and the wait, so a second press during those seconds claims
    // nothing and starts no second delayed close.
    stepIndex = -1;
    Dispatcher::Dispatch("WinnerChallengeCollectCoin");
    StartCoroutine(DelayCloseWhenCollectCoin());
}

engine::Routine WinnerChallengeNewEvent::DelayCloseWhenCollectCoin() {
    // Waits in real time, so a changed or paused time scale does not hold the page open.
    co_await engine::WaitForSecondsRealtime(CollectCloseSeconds);
    Dispatcher::Dispatch(UiEvents::WinnerChallengeReward);
    OnWinnerChallengeNewEventPageClose();
}

void WinnerChallengeNewEvent::FacebookShareCheck(bool isOn) {
    if (const auto user = UserModel::Instance()) user->IsNoShare = !isOn;
}

void WinnerChallengeNewEvent::OnDestroy() {
    auto& shown = TopBar::ShowNewEventIndex;
    // The list belongs to the top bar and outlives this page; an index that is not in it is simply
    // ignored.
    if (const auto at = std::find(shown.begin(), shown.end(), OpenIndex); at != shown.end()) shown.erase(at);
    if (OpenIndex == 2) shown.clear();
    TopBarWinnerChallenge::WinnerChallenge_IsShow = false;
}
