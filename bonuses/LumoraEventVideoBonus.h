#pragma once
// The video-bonus pop page of the events scene, built from its "Promote" bundle: one OK button that plays a
// rewarded video; when that video has been watched the page claims the bonus ("claimVideoBonus"), flies the coins
// to the top bar, shows the coin update once and closes the events scene.
//
// Place: the page writes "VideoBonusPopPage" into the shared video record's VideoViewedPlace before it plays, and
// acts only on videos of that place; a video answer of another place closes the page. A video that closes without
// being watched to its end (IsVideoViewed clear) claims nothing and leaves the page with OK disabled; the events
// scene's back key closes it. A video is claimed once, however often its close is reported.
//
// OK without a bonus left, without a video ready or without a playable ad logs why ("vedio_bonus_left_count {0} ",
// "IsVideoAvailable {0} ", "IsAdPlayable {0} ") and closes. The collect: one frame after the claim's answer
// "Svr_BonusVideoEnable" and "BonusVideoCollect" (the coin flight's start), 1.6 s later "Svr_ChipsUpdate" with the
// claim's coin update ("+" shown), 1 s later the close. A close in between shows the coin update itself, so the
// coins are shown exactly once. A refused claim (the server could not store it) shows why and closes the page
// RefusalNote::ShowSeconds later; no coins move. Main thread only; all waits are real time.

#include <memory>

#include "app/bus/Dispatcher.h"
#include "events/LumoraEventVideoBonusPage.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/time/Routine.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
}  // namespace engine
namespace skeleton {
class SkeletonGraphic;
}
class Button_Press;
class Button_Release;
class ParticlesCoinCollect;

class LumoraEventVideoBonus : public LumoraEventVideoBonusPage {
public:
    static constexpr const char* Place = "VideoBonusPopPage";
    static constexpr float PopSeconds = 0.45f;
    static constexpr float ChipsDelaySeconds = 1.6f;
    static constexpr float CloseDelaySeconds = 1.0f;

    engine::Ref<engine::RectTransform> LumoraEventVideoBonus_Rect, LumoraEventVideoBonus_BgRect;
    engine::Ref<skeleton::SkeletonGraphic> BonusVideoEffect;
    engine::Ref<engine::Button> OkBtn;
    engine::Ref<Button_Press> OkButton_Press;
    engine::Ref<Button_Release> OkButton_Release;
    bool IsBonusVideoCollect = false;
    engine::Ref<engine::GameObject> CoinGetEffectVideoStartPlaceHolder;
    engine::Ref<ParticlesCoinCollect> CoinCollectEffect_Video;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    std::shared_ptr<IEventData> OnLumoraEventNewSlotPage(const std::shared_ptr<IEventData>& eventData) override;
    void OnOk();
    void OnLumoraEventVideoBonusPageClose() override;

    using Result = Dispatcher::DispatchEventHandler::Result;
    Result OnSvr_BonusVideoEnable(std::shared_ptr<IEventData> data);
    Result OnSvr_BonusVideo(std::shared_ptr<IEventData> data);
    Result OnSvr_BonusVideoCollect(std::shared_ptr<IEventData> data);
    Result OnBonusVideoCollect(std::shared_ptr<IEventData> data);
    // A refused claim of this page's video: the page says why and closes RefusalNote::ShowSeconds later.
    Result OnCommandRefused(std::shared_ptr<IEventData> data);

    static constexpr const char* NoteShown = "LumoraEventVideoBonus/RefusalNote";

private:
    void OkButtonEnable(bool enable);
    static bool IsOwnPlace();
    // The claim's coin update shown with "+", when the stored claim has one.
    static void ShowClaimedChips();
    engine::Routine CollectProcess();
    engine::Routine RefusedProcess();
    void Listen(bool add);
    bool claimSent_ = false;
};
