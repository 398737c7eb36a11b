#pragma once
// The winner-challenge bar: the current step of the ladder as a fill of tokens against the step's target, the
// percent and the time left taking turns on one line, the next reward, and a drop-down detail panel (step
// number, tokens of the step). It opens the winner page by itself: the introduction once a run (lobby only), the
// reward view when a step fills. It shows itself without hiding the other bars.
//
// Progress ("WinnerChallengeProgress"): with time left and a step list the first uncollected step is current;
// the challenge is over without time, without an uncollected step, or when the current step has top and temp 0;
// without a step list it keeps its previous values (over only when it already was). Running: the small level
// display and the bar; over: every bar hidden and the big level display shown, the panel closed.
// Tokens ("WinnerChallengeGetToken"): a payload adds to the tokens shown, asks the server for the progress and
// clears the client's token record; a full step fills to 1 and asks for the reward view once per step. Each
// frame the fill runs (within 0.01 counts as settled); a record that runs out ends the challenge on the next
// frame. The percent never exceeds "100%". Each landed token of the flight plays the arrival particles at the
// token icon.
//
// The routines are the top bar's; waits and tweens run in real time. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "app/bus/IEventData.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "ui/topbar/challenges/ChallengeFill.h"
#include "ui/topbar/challenges/ChallengeShown.h"

class IBundleLoad;
class TopBar;
class WinnerChallengeConfig;
class WinnerChallengeData_NewEvent;
namespace audio {
class AudioSource;
}
namespace particles {
class ParticleSystem;
}

class WinnerChallengeBar {
public:
    using Result = std::shared_ptr<IEventData>;

    static constexpr const char* TypeName = "WinnerChallengeNewEvent";
    static constexpr std::int32_t ViewIntroduction = 0;
    static constexpr std::int32_t ViewPrizes = 1;
    static constexpr std::int32_t ViewReward = 2;
    static constexpr float PanelCloseSeconds = 4.0f;
    static constexpr float JumpSeconds = 4.0f;

    explicit WinnerChallengeBar(TopBar& owner) : owner_(owner) {}
    ~WinnerChallengeBar();
    WinnerChallengeBar(const WinnerChallengeBar&) = delete;
    WinnerChallengeBar& operator=(const WinnerChallengeBar&) = delete;

    // ---- widgets (scene values; all optional)
    engine::Ref<engine::GameObject> TokenBar;
    engine::Ref<engine::Image> TokenIma;
    engine::Ref<engine::RectTransform> TokenImaRect;
    engine::Ref<engine::RectTransform> TokenEffectRectPlaceHolder;
    engine::Ref<particles::ParticleSystem> TokenParticleSystem;
    engine::Ref<particles::ParticleSystem> TokenParticleSystemHead;
    engine::Ref<engine::RectTransform> TokenIcoRrans;
    engine::Ref<engine::Text> TokenTex;
    engine::Ref<engine::Text> TokenLeftTimeTex;
    engine::Ref<engine::RectTransform> TokenRect;
    engine::Ref<engine::Text> TokenNextTex;
    engine::Ref<engine::Text> TokenCollectedTex;
    engine::Ref<engine::Text> TokenCurStepTex;
    engine::Ref<audio::AudioSource> PanelAu;

    // ---- state
    ChallengeFill Token;  // CurToken, TarToken, TotalToken, ProcessToken, ...
    std::int32_t StepToken = 0;
    bool IsWinnerChallengeCompleted = false;
    float DelayClosePanel = 0.0f;
    float DelayJumpIcoToken = 0.0f;
    std::shared_ptr<WinnerChallengeConfig> WinnerChallengeConfig_NewEvent;
    std::shared_ptr<::WinnerChallengeData_NewEvent> WinnerChallengeData_NewEvent;
    std::shared_ptr<IBundleLoad> promote_DownloadRequest_WinnerChallengeNewEvent;

    // The tokens the server credited, in the client's token record (filled by "winnerChallengeGetToken"), sent to
    // the bar: "WinnerChallengeCollectToken" for the flight, then "WinnerChallengeGetToken" with the record. A record
    // without a token sends nothing. Called where a won spin's count ends.
    static void CollectStoredTokens();

    void Listen();
    void Unlisten();

    // "WinnerChallengeGetTokenEffect" (a token of the flight landed): the top bar's arrival particles at the
    // token icon. The payload is not read.
    Result OnWinnerChallengeGetTokenEffect(const Result& data);
    Result OnWinnerChallengeCollectToken(const Result& data);
    Result OnWinnerChallengeProgress(const Result& data);
    Result OnWinnerChallengeGetToken(const Result& data);
    Result OnWinnerChallengeRewardEvent(const Result& data);
    void OnWinnerChallengeReward();
    void OnEventPanelClose();
    void OnEventPanelOpen();
    void OnEventInfoOpen(std::int32_t view);
    void TokenUpdate();
    void TokenRefresh();
    void ShowLumoraEvent(std::int32_t showArgs, float waittime);
    engine::Routine OnWinnerChallengeIntial(std::int32_t showArgs, float waittime);
    engine::Routine Promote_WinnerChallengeNewEvent_PreDownload();

private:
    engine::Routine TokenParticleSystemHeadHide();
    engine::Routine WinnerChallengeRewardWhenLoggedIn();
    engine::Routine ShowProcess();
    void Run(engine::Routine routine);
    template <class T>
    void ListenTo(const char* eventName, Result (T::*handler)(const Result&)) {
        Dispatcher::DispatchEventHandler bound(this, handler);
        Dispatcher::Register(eventName, bound);
        registered_.emplace_back(eventName, bound);
    }

    // "TopBar/WinnerChallenge": the step, the tokens, the percent and the next reward once the fill has settled.
    void Report();

    TopBar& owner_;
    ChallengeShown shown_;
    std::vector<std::pair<std::string, Dispatcher::DispatchEventHandler>> registered_;
};
