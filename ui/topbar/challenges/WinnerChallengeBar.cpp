/*
 * Drives the winner challenge in the top bar: token progress, countdown, drop-down panel and the
 * challenge's page. Bus events ask the server for progress, and the reply is copied from the
 * shared ClientBase record into Token and StepToken. TokenUpdate, called once a frame, then moves
 * the fill from Process to ProcessEnd and redraws through TokenRefresh. Page requests go through
 * OnEventInfoOpen, which starts a routine that downloads the bundle, waits for a quiet moment and
 * opens the page. IsWinnerChallengeCompleted gates most steps, so it has to be set before the
 * calls that test it.
 */
#include "ui/topbar/challenges/WinnerChallengeBar.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>

#include "app/config/ConfigSettingModel.h"
#include "app/configrecords/WinnerChallengeConfig.h"
#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "app/payloads/WinnerChallengeGetTokenEventData.h"
#include "app/payloads/WinnerChallengeProgressEventData.h"
#include "app/player/UserModel.h"
#include "app/player/WinnerChallengeData_NewEvent.h"
#include "app/scenes/BaseSceneController.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/scenes/MainController.h"
#include "app/services/IBundleService.h"
#include "app/services/ServiceSlot.h"
#include "app/text/LowerCase.h"
#include "app/text/NumberFormatter.h"
#include "app/text/UIExtension.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/NetEvents.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/bundles/BundleFormat.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/RectTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "ui/UiEvents.h"
#include "ui/topbar/ITopBarChallengePages.h"
#include "ui/topbar/ITopBarEvents.h"
#include "ui/topbar/ITopBarLobby.h"
#include "ui/topbar/ITopBarMachine.h"
#include "ui/topbar/TopBar.h"
#include "ui/topbar/TopBarWinnerChallenge.h"

using AppUtilities::Debugger;

namespace {

// The live client counts as logged in (its commands go out).
bool LoggedIn() {
    // A missing client counts as logged out, so callers may use the client after a true result
    // without a null test of their own.
    const ClientGameSlot* client = ClientGameSlot::Instance;
    return client != nullptr && client->IsConnectedLogined;
}

constexpr const char* Place = "TopBar/WinnerChallenge";
// Tolerance on the fill, which runs from 0 to 1: within one percent of its end the bar counts as
// arrived.
constexpr float kSettled = 0.01f;
// Fill speed used when the distance to the new end is zero or negative, for example when a new
// step starts lower than the old fill.
constexpr float kMinSpeed = 0.1f;
constexpr float kHeadHideDelay = 0.2f;
constexpr float kPanelSlide = 0.5f;
constexpr float kPanelShownY = -18.0f;
constexpr float kPanelHiddenY = 460.0f;
constexpr float kPanelX = 100.0f;
constexpr float kPanelXPortrait = 60.0f;
constexpr float kIntroductionDelay = 4.0f;
constexpr float kCacheRetry = 0.6f;
constexpr float kRetry = 0.2f;
constexpr float kEventsRetry = 2.0f;
constexpr float kBeforeOpen = 1.0f;
constexpr float kSwapSlide = 0.4f;
constexpr float kSwapHold = 4.0f;
// The percent text and the time text share one line. A text stands at kLineY while visible, leaves
// upwards to kAboveY, and is then parked at kBelowY so that its next entry comes from below.
constexpr float kLineY = 8.5f;
constexpr float kAboveY = 40.0f;
constexpr float kBelowY = -25.5f;

std::string TwoDigits(long long value) { return (value < 10 ? "0" : "") + std::to_string(value); }

bool CurrentIsPopup() {
    // No controller or no current scene reads as "no pop-up", so the waiting loops below go on
    // instead of hanging on a missing scene.
    const MainController* root = MainController::Instance;
    return root != nullptr && root->CurrentScene != nullptr && root->CurrentScene->IsPopup;
}

bool Running(const std::shared_ptr<WinnerChallengeProgressEventData>& record) {
    // An absent record and one whose time has run out are treated alike: the challenge is not
    // running.
    return record != nullptr && record->TimeLeft.count() > 0;
}

void Step(particles::ParticleSystem* system, float delta) {
    // The caller passes unscaled frame time, so the particles keep moving when the game's time
    // scale is changed or zero. Systems that are inactive in the hierarchy are left where they
    // stand.
    if (system != nullptr && system->gameObject()->activeInHierarchy()) system->Simulate(delta, true, false);
}

}  // namespace

// The bus handlers are bound to this object, so they must be gone before it is.
WinnerChallengeBar::~WinnerChallengeBar() { Unlisten(); }

void WinnerChallengeBar::Listen() {
    ListenTo(UiEvents::WinnerChallengeGetTokenEffect, &WinnerChallengeBar::OnWinnerChallengeGetTokenEffect);
    ListenTo(NetEvents::WinnerChallengeProgress, &WinnerChallengeBar::OnWinnerChallengeProgress);
    ListenTo(UiEvents::WinnerChallengeGetToken, &WinnerChallengeBar::OnWinnerChallengeGetToken);
    ListenTo(UiEvents::WinnerChallengeReward, &WinnerChallengeBar::OnWinnerChallengeRewardEvent);
    ListenTo(UiEvents::WinnerChallengeCollectToken, &WinnerChallengeBar::OnWinnerChallengeCollectToken);
}

void WinnerChallengeBar::Unlisten() {
    // Name and handler have to be the registered pair. Clearing the list afterwards makes a second
    // call, such as the destructor's after an explicit Unlisten, do nothing.
    for (const auto& [name, handler] : registered_) Dispatcher::Unregister(name, handler);
    registered_.clear();
}

void WinnerChallengeBar::Run(engine::Routine routine) { owner_.StartCoroutine(std::move(routine)); }

// ---------------------------------------------------------------- progress and tokens

WinnerChallengeBar::Result WinnerChallengeBar::OnWinnerChallengeGetTokenEffect(const Result&) {
    if (TokenIcoRrans != nullptr) owner_.ArrivalEffect(*TokenIcoRrans->transform());
    return nullptr;
}

WinnerChallengeBar::Result WinnerChallengeBar::OnWinnerChallengeRewardEvent(const Result&) {
    OnWinnerChallengeReward();
    return nullptr;
}

// Asks the server for the current progress. While logged out it hands over to
// WinnerChallengeRewardWhenLoggedIn, which polls and then calls back here, so the login test is
// repeated right before sending.
void WinnerChallengeBar::OnWinnerChallengeReward() {
    if (!LoggedIn()) {
        Run(WinnerChallengeRewardWhenLoggedIn());
        return;
    }
    if (ClientGameSlot* client = ClientGameSlot::Instance) client->WinnerChallenge_Progress();
}

engine::Routine WinnerChallengeBar::WinnerChallengeRewardWhenLoggedIn() {
    // The zone reply can be in before the client counts as logged in, and a request sent then is dropped.
    while (!LoggedIn()) co_await engine::WaitForSecondsRealtime(kRetry);
    OnWinnerChallengeReward();
}

WinnerChallengeBar::Result WinnerChallengeBar::OnWinnerChallengeProgress(const Result&) {
    const auto record = ClientBase::WinnerChallengeProgressEventData_N;
    // Starts from "over" and has to be disproved. A missing record, expired time or a list in
    // which no step is left uncollected therefore ends the challenge.
    bool over = true;
    if (Running(record)) {
        if (record->WinnerChallengeStep) {
            const auto& steps = *record->WinnerChallengeStep;
            // The current step is the first one not yet collected; null entries are skipped but
            // still count in the index. With index 1 of 5 steps, StepToken is 1 and the label
            // reads "2/5".
            const auto current = std::find_if(steps.begin(), steps.end(),
                                              [](const auto& step) { return step != nullptr && !step->is_collected; });
            if (current != steps.end()) {
                const ProtoMessage::WinnerChallengeStep& step = **current;
                Token.Total = step.top;
                Token.Cur = step.temp;
                StepToken = static_cast<std::int32_t>(current - steps.begin());
                if (TokenNextTex != nullptr) TokenNextTex->text = "$" + UIExtension::CoinNumberString(step.reward);
                if (TokenCollectedTex != nullptr)
                    TokenCollectedTex->text = std::to_string(step.temp) + "/" + std::to_string(step.top);
                if (TokenCurStepTex != nullptr)
                    TokenCurStepTex->text = std::to_string(StepToken + 1) + "/" + std::to_string(steps.size());
                // A step with neither a target nor tokens carries no progress to show and counts
                // as over.
                over = step.top == 0 && step.temp == 0;
            }
        } else {
            // A reply without a step list says nothing about completion, so the earlier state is
            // kept.
            over = IsWinnerChallengeCompleted;
        }
    }
    if (!over) {
        // Must be cleared before OnWinnerChallengeGetToken, which returns at once while the flag
        // is set. The null payload passed there means "no new tokens": below the target, the fill
        // jumps to its value without growing.
        IsWinnerChallengeCompleted = false;
        owner_.ShowLevelSmall(true);
        if (TokenBar != nullptr) TokenBar->SetActive(true);
        OnWinnerChallengeGetToken(nullptr);
        if (!TopBarWinnerChallenge::WinnerChallenge_IsOpened) OnEventInfoOpen(ViewIntroduction);
    } else {
        // Also stops TokenUpdate from calling this handler again on the next frame, since it does
        // so only while the flag is unset and the record is not running.
        IsWinnerChallengeCompleted = true;
        owner_.ChallengeBarIntial();
        OnEventPanelClose();
        shown_.Show(Place, "hidden");
    }
    owner_.LevelExpRefresh();
    return nullptr;
}

// Replays tokens kept in ClientBase, for instance ones that no bar has consumed yet. The first
// event swaps the time for the percent text, the second adds the tokens. The local pointer keeps
// the payload alive while the second handler clears the shared one.
void WinnerChallengeBar::CollectStoredTokens() {
    const auto tokens = ClientBase::WinnerChallengeGetTokenEventData_N;
    if (tokens == nullptr || tokens->Token < 1) return;
    Dispatcher::Dispatch(UiEvents::WinnerChallengeCollectToken);
    Dispatcher::Dispatch(UiEvents::WinnerChallengeGetToken, tokens);
}

WinnerChallengeBar::Result WinnerChallengeBar::OnWinnerChallengeGetToken(const Result& data) {
    if (IsWinnerChallengeCompleted) return nullptr;
    const auto payload = std::dynamic_pointer_cast<WinnerChallengeGetTokenEventData>(data);
    std::int64_t n = Token.Cur;
    if (payload != nullptr) {
        // Token.Cur itself stays at the old count; the sum goes into Token.Tar and the bar grows
        // towards it. The server is asked for fresh progress, and the stored payload is cleared so
        // that it is not added twice.
        n += payload->Token;
        OnWinnerChallengeReward();
        ClientBase::WinnerChallengeGetTokenEventData_N = nullptr;
    }
    // With Cur 30, 20 new tokens and Total 100, Tar becomes 50 and ProcessEnd 0.5; from a fill of
    // 0.3 the speed is 0.2. A Total of 0 with a count of 0 or more takes the other branch, which
    // keeps the division away from zero.
    if (n < Token.Total) {
        Token.Tar = n;
        Token.ProcessEnd = static_cast<float>(n) / static_cast<float>(Token.Total);
        Token.ProcessSpeed = Token.ProcessEnd - Token.Process;
        if (!(Token.ProcessSpeed > 0.0f)) Token.ProcessSpeed = kMinSpeed;
        // Without new tokens there is nothing to animate, so count and fill are put at their end
        // directly.
        if (payload == nullptr) {
            Token.Cur = n;
            Token.Process = Token.ProcessEnd;
        }
    } else {
        // Tokens beyond the step's target are cut off: the count shows Total and the fill ends at
        // 1.
        Token.Tar = Token.Total;
        Token.ProcessEnd = 1.0f;
        Token.ProcessSpeed = 1.0f - Token.Process;
        if (!(Token.ProcessSpeed > 0.0f)) Token.ProcessSpeed = kMinSpeed;
        const auto record = ClientBase::WinnerChallengeProgressEventData_N;
        // Opens the reward view for the finished step. StepToken then becomes -1, which blocks
        // another opening for that step until a progress reply sets the index again.
        if (StepToken != -1 && record != nullptr && record->WinnerChallengeStep &&
            StepToken < static_cast<std::int32_t>(record->WinnerChallengeStep->size())) {
            const auto& step = (*record->WinnerChallengeStep)[static_cast<std::size_t>(StepToken)];
            if (step != nullptr && !step->is_collected) {
                OnEventInfoOpen(ViewReward);
                StepToken = -1;
            }
        }
    }
    TokenRefresh();
    return nullptr;
}

void WinnerChallengeBar::TokenRefresh() {
    // Shows the target count at once, while fill and percent catch up over the following frames.
    if (TokenCollectedTex != nullptr)
        TokenCollectedTex->text = std::to_string(Token.Tar) + "/" + std::to_string(Token.Total);
    float fill = Token.Process;
    if (TokenIma != nullptr) {
        TokenIma->SetFillAmount(Token.Process);
        // Reads the fill back from the image so that the marker sits at the edge actually drawn.
        // With a width of 200 and a fill of 0.25 it stands at x 50.
        fill = TokenIma->fillAmount();
    }
    if (TokenEffectRectPlaceHolder != nullptr) {
        TokenEffectRectPlaceHolder->gameObject()->SetActive(false);
        const float width = TokenImaRect != nullptr ? TokenImaRect->sizeDelta.x : 0.0f;
        TokenEffectRectPlaceHolder->anchoredPosition = {width * fill, 0.0f};
    }
    Token.Process = std::min(Token.Process, 1.0f);
    if (TokenTex != nullptr)
        TokenTex->text = NumberFormatter::Format(static_cast<double>(Token.Process * 100.0f), "N0") + "%";
    // Reports only once count and fill have both arrived, so values in the middle of growth are
    // not reported. The labels must be written before this, because Report reads its text from
    // them.
    if (Token.Cur == Token.Tar && std::fabs(Token.Process - Token.ProcessEnd) <= kSettled) Report();
}

void WinnerChallengeBar::Report() {
    if (IsWinnerChallengeCompleted) return;
    const auto text = [](const engine::Ref<engine::Text>& label) {
        return label != nullptr ? label->text : std::string();
    };
    shown_.Show(Place, "step " + text(TokenCurStepTex) + ", tokens " + text(TokenCollectedTex) + " (" + text(TokenTex) +
                           "), next " + text(TokenNextTex));
}

// Expects one call per frame, since the frame's real time is added to the timers. The order
// matters: icon jump and panel closing run even without a running record, while particles,
// countdown and growth need one.
void WinnerChallengeBar::TokenUpdate() {
    const float delta = engine::Time::unscaledDeltaTime();
    if (!IsWinnerChallengeCompleted) {
        DelayJumpIcoToken += delta;
        if (DelayJumpIcoToken > JumpSeconds && TokenIcoRrans != nullptr) {
            DelayJumpIcoToken = 0.0f;
            engine::Transform* icon = TokenIcoRrans->transform();
            // Puts the icon back on its base height before the jump, so a hop cut off halfway does
            // not become the new resting place.
            icon->SetLocalPosition({icon->localPosition().x, 0.0f, 0.0f});
            tween::LocalJumpTo(icon, icon->localPosition(), 8.0f, 3, 1.0f)
                ->SetEase(tween::Ease::Linear)
                .SetUpdate(true);
        }
    }
    if (TokenRect != nullptr && TokenRect->gameObject()->activeSelf()) {
        // The panel closes by itself after PanelCloseSeconds. Opening and closing both set the
        // timer to zero, so a reopened panel gets its full time.
        DelayClosePanel += delta;
        if (DelayClosePanel >= PanelCloseSeconds) OnEventPanelClose();
    }
    const auto record = ClientBase::WinnerChallengeProgressEventData_N;
    // The time ran out or the record vanished. The handler is run once without an event; it finds
    // the challenge over and sets the flag that keeps this from repeating.
    if (!Running(record)) {
        if (!IsWinnerChallengeCompleted) OnWinnerChallengeProgress(nullptr);
        return;
    }
    Step(TokenParticleSystem, delta);
    Step(TokenParticleSystemHead, delta);
    if (TokenLeftTimeTex != nullptr) {
        // Fractions of a second are cut off and hours do not wrap into days: 3725 s gives
        // "01:02:05" and 90000 s gives "25:00:00".
        const long long seconds = std::chrono::duration_cast<std::chrono::seconds>(record->TimeLeft).count();
        TokenLeftTimeTex->text =
            TwoDigits(seconds / 3600) + ":" + TwoDigits(seconds / 60 % 60) + ":" + TwoDigits(seconds % 60);
    }
    // Nothing to grow, so labels and head particles are left alone. Land must leave the values
    // passing this same test, otherwise the head would be switched on again in the next frame.
    if (Token.Cur == Token.Tar && std::fabs(Token.Process - Token.ProcessEnd) <= kSettled) return;
    if (TokenParticleSystemHead != nullptr) TokenParticleSystemHead->gameObject()->SetActive(true);
    if (Token.Grow(delta)) {
        Token.Land();
        Run(TokenParticleSystemHeadHide());
    }
    TokenRefresh();
}

engine::Routine WinnerChallengeBar::TokenParticleSystemHeadHide() {
    co_await engine::WaitForSecondsRealtime(kHeadHideDelay);
    // The reference is tested after the wait because the object may have been destroyed meanwhile.
    if (TokenParticleSystemHead != nullptr) TokenParticleSystemHead->gameObject()->SetActive(false);
}

// ---------------------------------------------------------------- panel and token flight

void WinnerChallengeBar::OnEventPanelOpen() {
    if (TokenRect == nullptr) return;
    // A second call acts as a toggle. The panel stays active until its closing slide ends, so a
    // call during that slide also closes rather than reopens.
    if (TokenRect->gameObject()->activeSelf()) {
        OnEventPanelClose();
        return;
    }
    const auto spin = ServiceSlot<ITopBarMachine>::Get().MachineSpinEventData();
    // The panel stays shut during a free spin; no spin data, as outside a machine, does not
    // prevent opening.
    if (spin != nullptr && spin->IsFreeSpin) return;
    if (PanelAu != nullptr) PanelAu->Play();
    TokenRect->gameObject()->SetActive(true);
    const bool portrait =
        owner_.Type == TopBar::TypeGamePlayVertical && ConfigSceneModel::RatioScreenOriginal() >= 1.0f;
    // Placed at the hidden height first, so that the slide always starts from above. The x offset
    // is smaller only for the vertical game layout on a screen whose ratio is at least 1.
    TokenRect->anchoredPosition = {portrait ? kPanelXPortrait : kPanelX, kPanelHiddenY};
    tween::TweenManager::Kill(TokenRect.get());
    tween::AnchorPosYTo(TokenRect.get(), kPanelShownY, kPanelSlide)->SetEase(tween::Ease::OutQuad).SetUpdate(true);
    DelayClosePanel = 0.0f;
}

void WinnerChallengeBar::OnEventPanelClose() {
    DelayClosePanel = 0.0f;
    if (TokenRect == nullptr || !TokenRect->gameObject()->activeSelf()) return;
    // The callback holds its own reference to the panel and not this object, so it still works if
    // the bar is gone. Deactivation waits for the end of the slide to keep the movement visible.
    engine::Ref<engine::RectTransform> panel = TokenRect;
    tween::TweenManager::Kill(TokenRect.get());
    tween::AnchorPosYTo(TokenRect.get(), kPanelHiddenY, kPanelSlide)
        ->SetEase(tween::Ease::OutQuad)
        .SetUpdate(true)
        .OnComplete([panel] {
            if (panel != nullptr) panel->gameObject()->SetActive(false);
        });
}

WinnerChallengeBar::Result WinnerChallengeBar::OnWinnerChallengeCollectToken(const Result&) {
    if (IsWinnerChallengeCompleted) return nullptr;
    if (owner_.gameObject()->activeInHierarchy()) Run(ShowProcess());
    return nullptr;
}

// Shows the percent in place of the remaining time for a few seconds, then swaps back. The hold of
// 4 s is counted from the start of the 0.4 s slide, so the percent rests for about 3.6 s.
engine::Routine WinnerChallengeBar::ShowProcess() {
    engine::RectTransform* percent =
        TokenTex != nullptr ? TokenTex->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    engine::RectTransform* time =
        TokenLeftTimeTex != nullptr ? TokenLeftTimeTex->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    if (percent != nullptr)
        tween::AnchorPosYTo(percent, kLineY, kSwapSlide)->SetEase(tween::Ease::Linear).SetUpdate(true);
    if (time != nullptr) {
        engine::Ref<engine::RectTransform> timeRef = time;
        tween::AnchorPosYTo(time, kAboveY, kSwapSlide)
            ->SetEase(tween::Ease::Linear)
            .SetUpdate(true)
            .OnComplete([timeRef] {
                if (timeRef != nullptr) timeRef->anchoredPosition.y = kBelowY;
            });
    }
    co_await engine::WaitForSecondsRealtime(kSwapHold);
    // Looked up again because the raw pointers from before the wait may point to destroyed
    // objects.
    percent = TokenTex != nullptr ? TokenTex->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    time =
        TokenLeftTimeTex != nullptr ? TokenLeftTimeTex->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    if (percent != nullptr) {
        engine::Ref<engine::RectTransform> percentRef = percent;
        tween::AnchorPosYTo(percent, kAboveY, kSwapSlide)
            ->SetEase(tween::Ease::Linear)
            .SetUpdate(true)
            .OnComplete([percentRef] {
                if (percentRef != nullptr) percentRef->anchoredPosition.y = kBelowY;
            });
    }
    if (time != nullptr) tween::AnchorPosYTo(time, kLineY, kSwapSlide)->SetEase(tween::Ease::Linear).SetUpdate(true);
}

// ---------------------------------------------------------------- the winner page

void WinnerChallengeBar::OnEventInfoOpen(std::int32_t view) {
    OnEventPanelClose();
    // The list is shared by the top bar as a whole: a view already in it is not asked for again.
    // The view is added before its routine starts, so routines already waiting can see that a
    // reward was requested.
    auto& asked = TopBar::ShowNewEventIndex;
    if (std::find(asked.begin(), asked.end(), view) != asked.end()) return;
    asked.push_back(view);
    ShowLumoraEvent(view, 0.0f);
}

void WinnerChallengeBar::ShowLumoraEvent(std::int32_t showArgs, float waittime) {
    Run(OnWinnerChallengeIntial(showArgs, waittime));
}

// Waits until the page can be shown without covering anything, then opens it. Conditions are
// tested again after waits because scene, record and flags can change in between. The introduction
// needs the lobby, a running challenge and a page not opened before; other views skip these tests.
engine::Routine WinnerChallengeBar::OnWinnerChallengeIntial(std::int32_t showArgs, float waittime) {
    if (showArgs == ViewIntroduction) {
        if (!ServiceSlot<ITopBarLobby>::Get().HomeExists()) co_return;
        co_await engine::WaitForSecondsRealtime(kIntroductionDelay);
    }
    if (TopBarWinnerChallenge::WinnerChallenge_IsShow) co_return;
    WinnerChallengeConfig_NewEvent = ConfigSettingModel::WinnerChallengeConfigGet(std::string(TypeName));
    if (const auto user = UserModel::Instance())
        WinnerChallengeData_NewEvent = user->WinnerChallengeData_NewEvent_GetRefresh();
    if (showArgs == ViewIntroduction &&
        !(Running(ClientBase::WinnerChallengeProgressEventData_N) && !TopBarWinnerChallenge::WinnerChallenge_IsOpened))
        co_return;
    if (waittime > 0.0f) co_await engine::WaitForSecondsRealtime(waittime);
    const auto config = WinnerChallengeConfig_NewEvent;
    if (config == nullptr || !config->Name) co_return;
    // The download runs beside this routine, and the loop that follows watches the cache for the
    // same lower-case name and version. An already cached bundle passes both at once.
    Run(Promote_WinnerChallengeNewEvent_PreDownload());
    while (!ServiceSlot<IBundleService>::Get().IsVersionCached("Promote", LowerCase(*config->Name),
                                                               config->DownloadVersion))
        co_await engine::WaitForSecondsRealtime(kCacheRetry);
    while (CurrentIsPopup()) co_await engine::WaitForSecondsRealtime(kRetry);
    while (ServiceSlot<ITopBarLobby>::Get().FrontCount() > 0) co_await engine::WaitForSecondsRealtime(kRetry);
    // Only a lobby has an after-login process to wait for.
    while (ServiceSlot<ITopBarLobby>::Get().HomeExists() &&
           !ServiceSlot<ITopBarLobby>::Get().IsOnLoginEndProcessComplete())
        co_await engine::WaitForSecondsRealtime(kRetry);
    if (const auto spin = ServiceSlot<ITopBarMachine>::Get().MachineSpinEventData()) {
        // The held spin keeps this record alive across the waits. The page waits for the end of
        // the big-win effect and of the free spins as told by this record.
        const SpinEventData* record = spin.get();
        while (record->IsBigWinData && !record->IsBigWinEffectComplete) co_await engine::WaitForSecondsRealtime(kRetry);
        while (record->IsFreeSpinData || record->IsFreeSpin) co_await engine::WaitForSecondsRealtime(kRetry);
    }
    // Both are members that can change during the waits. The player data is also still null when
    // no user existed at the start.
    if (WinnerChallengeConfig_NewEvent == nullptr || WinnerChallengeData_NewEvent == nullptr) co_return;
    const auto& asked = TopBar::ShowNewEventIndex;
    // The reward view has priority: an introduction or prizes page still waiting gives up once a
    // reward has been asked for.
    if ((showArgs == ViewIntroduction || showArgs == ViewPrizes) &&
        std::find(asked.begin(), asked.end(), ViewReward) != asked.end())
        co_return;
    while (ServiceSlot<ITopBarEvents>::Get().IsLumoraEventsOpen())
        co_await engine::WaitForSecondsRealtime(kEventsRetry);
    // A pause before opening; a pop-up may appear during it, hence the second pop-up test.
    co_await engine::WaitForSecondsRealtime(kBeforeOpen);
    while (CurrentIsPopup()) co_await engine::WaitForSecondsRealtime(kEventsRetry);
    ITopBarChallengePages::Opening opening;
    opening.Type = TypeName;
    opening.Args = showArgs;
    opening.WinnerConfig = WinnerChallengeConfig_NewEvent;
    opening.WinnerData = WinnerChallengeData_NewEvent;
    shown_.Forget(ChallengeShown::Page);
    shown_.Show(ChallengeShown::Page, std::string(TypeName) + " view " + std::to_string(showArgs));
    ServiceSlot<ITopBarChallengePages>::Get().OpenPage(opening);
    // While this flag stays set, later runs end at their check near the top.
    TopBarWinnerChallenge::WinnerChallenge_IsShow = true;
}

// Brings the page's bundle into the cache without placing anything in the scene. It ends early
// when the version is already there, and it starts its own download only while fewer than two are
// in flight.
engine::Routine WinnerChallengeBar::Promote_WinnerChallengeNewEvent_PreDownload() {
    const auto config = WinnerChallengeConfig_NewEvent;
    if (config == nullptr || !config->Name) co_return;
    const std::string name = *config->Name;
    const std::string bundle = LowerCase(name);
    const std::int32_t version = config->DownloadVersion;
    IBundleService& bundles = ServiceSlot<IBundleService>::Get();
    if (bundles.IsVersionCached("Promote", bundle, version)) co_return;
    while (!ClientBase::IsConfigSettingSetFromNet) co_await engine::NextFrame();
    while (bundles.DownloadingCount() >= 2) co_await engine::WaitForSecondsRealtime(kRetry);
    // The name comes from the configuration and is used for bundle and asset, so anything but a
    // plain name is logged and not loaded.
    if (!engine::BundleFormat::IsPlainName(name)) {
        Debugger::Error("{0}: refused bundle name from the configuration: {1}", std::string(TypeName), name);
        co_return;
    }
    promote_DownloadRequest_WinnerChallengeNewEvent =
        bundles.LoadAssetAsync("Promote", bundle, version, name, engine::BundleAssetKind::Template);
    Debugger::Warn("Download {0}-{1}", name, version);
    if (promote_DownloadRequest_WinnerChallengeNewEvent == nullptr) co_return;
    {
        engine::WaitUntil done([this] {
            // A request reset to null elsewhere also ends the wait; the test after it then leaves
            // without touching the request.
            return promote_DownloadRequest_WinnerChallengeNewEvent == nullptr ||
                   promote_DownloadRequest_WinnerChallengeNewEvent->IsDone();
        });
        co_await done;
    }
    if (promote_DownloadRequest_WinnerChallengeNewEvent == nullptr) co_return;
    // The result must be read before the request is released on the next line.
    const bool loaded = promote_DownloadRequest_WinnerChallengeNewEvent->Asset() != nullptr;
    promote_DownloadRequest_WinnerChallengeNewEvent = nullptr;
    if (!loaded) co_return;
    // Written only after a successful load, so a failed download does not mark this version as
    // present in the player data.
    if (WinnerChallengeData_NewEvent != nullptr) WinnerChallengeData_NewEvent->DownloadVersion = version;
    // The loaded asset is not used here; the bundle was needed only to fill the cache, so it is
    // released again.
    bundles.UnloadAssetBundle(bundle, false);
    Debugger::Warn("UnloadAssetBundle " + bundle);
}
