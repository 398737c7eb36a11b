#pragma once
// The winner challenge page: a ladder of steps, each with progress, a target and a coin reward, under one time
// limit. The events scene opens it once with ShowPanel(index): 0 the first-show guide, 1 the progress and prize
// panel, 2 the reward panel offering the first step not yet collected. The progress comes from the client's
// stored ClientBase::WinnerChallengeProgressEventData_N, whose time left the client counts down.
//
// Panels pop in from scale 0.000001 to 1 (1.4 while the machine runs in portrait) in PopSeconds with an out-back
// ease on real time; the progress panel waits ProgressPopDelay first. Per frame the time text shows the hours in
// total (at least two digits), minutes and seconds while time is left, and the shown panel's background blinks
// between process_bg_1 and process_bg_2 every bgToggleTime (0.1 s on the reward panel, else 0.5 s; the two panels
// share one accumulator, counted in real time).
//
// Collect claims the offered step: "winnerChallengeReward" with the 0-based step (stepIndex - 1), then
// "WinnerChallengeCollectCoin" (the scene's coin burst), and CollectCloseSeconds later "WinnerChallengeReward" and
// the scene's close. Closing while the reward panel offers a step collects instead. Without an offered step
// (stepIndex -1) Collect does nothing and closing closes the scene.
//
// The page object of the bundle names the panels and texts as fields; the per-step arrays are read when the page
// wakes from the children of `stepsRoot`, in order: each child's CanvasGroup (steps), its "Process" rectangle
// (process, its width as process_width), its "Reward" and "Info" texts. The buttons "btn_goon", "btn_ok",
// "btn_collect", "info_btn" and "prizes_btn" anywhere under the page act through OnClick by their names. Steps
// beyond the arrays are not shown. When the page is destroyed it takes its panel out of the top bar's
// ShowNewEventIndex (all of it after the reward panel) and clears TopBarWinnerChallenge::WinnerChallenge_IsShow. Main
// thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

class WinnerChallengeNewEvent : public engine::Component {
public:
    static constexpr float PopSeconds = 0.4f;
    static constexpr float ProgressPopDelay = 0.4f;
    static constexpr float PortraitScale = 1.4f;
    static constexpr float CollectCloseSeconds = 3.0f;
    static constexpr float DimmedAlpha = 0.5f;

    engine::Ref<engine::GameObject> guide_bg;
    std::shared_ptr<engine::Sprite> process_bg_1;
    std::shared_ptr<engine::Sprite> process_bg_2;
    engine::Ref<engine::Image> process_bg;
    engine::Ref<engine::Text> process_time;
    engine::Ref<engine::GameObject> info_bg;
    engine::Ref<engine::GameObject> prizes_bg;
    engine::Ref<engine::Button> btn_info;
    engine::Ref<engine::Button> btn_prizes;
    // The container whose children are the steps (read when the page wakes).
    engine::Ref<engine::GameObject> stepsRoot;
    std::vector<engine::Ref<engine::CanvasGroup>> steps;
    std::vector<engine::Ref<engine::RectTransform>> process;
    std::vector<engine::Ref<engine::Text>> rewards;
    std::vector<engine::Ref<engine::Text>> info;
    std::vector<float> process_width;
    std::vector<float> process_prt;
    engine::Ref<engine::Image> reward_bg;
    engine::Ref<engine::Text> step;
    engine::Ref<engine::Text> reward;
    engine::Ref<engine::GameObject> tg_fbshare;
    std::shared_ptr<audio::AudioClip> RewardAu;
    std::int32_t stepIndex = -1;
    std::int32_t OpenIndex = 0;
    float delayBgToggleTime = 0.0f;
    float bgToggleTime = 0.5f;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void ShowPanel(std::int32_t index);
    // Acts on the name of the selected control (EventSystem); nothing when none is selected.
    void OnClick();
    // The action of the control of that name.
    void OnClickNamed(const std::string& name);
    void Collect();
    void OnWinnerChallengeNewEventPageClose();
    // The share toggle: the player record's IsNoShare is the opposite of the toggle.
    void FacebookShareCheck(bool isOn);
    void ReflashPrizes();
    void TokenUpdate();
    engine::Routine DelayCloseWhenCollectCoin();

    // The time text of a time left: total hours (at least two digits), minutes and seconds.
    static std::string TimeText(std::int64_t totalSeconds);

private:
    void CollectSteps();
    void BindButtons(engine::Transform& under);
    void PopIn(engine::GameObject* panel, float delay = 0.0f);
    void Blink(engine::Image* background);
};
