#pragma once
// The daily bonus page, a panel of the lobby: a strip of seven days with their multipliers, today's marker, the
// fifteen-slot wheel (BonusWheelPage, at least 2 s at full speed) and the collect panel (slot amount, today's
// multiplier, their product rounded half to even). The lobby's bonus chain opens it (OnBonusDailyStart) when the
// zone reply offers the bonus; it does not open without a game-server client, a zone reply, exactly 7 multipliers
// and 15 amounts, or when the bonus is not offered.
//
// Flow: the opening slides the strip (0.4 s, back-out) and the wheel in and sends "dailyBonus" on the first frame;
// the marker pops on today's day (continue_days limited to 0..6) once the strip is in and the answer is there; the
// player spins; CollectDelaySet after the stop the collect panel comes in, the build-up shows the amount, the
// multiplier and the Collect button (usable from its fourth step); Collect sends "dailyBonusCollect" once; when the
// build-up is over and the server has confirmed, "BonusDailyCollect" (the coin flight's start), 1.4 s later
// "Svr_ChipsUpdate" with the credited coins, 1 s later the page hides. Multiplier texts: "N1" without ".0".
// A refused "dailyBonus" or "dailyBonusCollect" (the server could not store the bonus) ends the page as
// BonusWheelPage::Refused does: the wheel stops, the line says why, the page hides, and no coins move.
// A failure inside a frame's steps is logged and dropped for that frame. Main thread only; real time throughout.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "bonuses/BonusWheelPage.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/time/Routine.h"

class BreathScale;
namespace engine {
class RectTransform;
}
namespace skeleton {
class SkeletonGraphic;
}

class BonusDaily : public BonusWheelPage {
public:
    static constexpr int Days = 7;
    static constexpr float SlideSeconds = 0.4f;
    static constexpr float ChipsDelaySeconds = 1.4f;
    static constexpr float HideDelaySeconds = 1.0f;
    static constexpr float StopStartDelayDefault = 2.0f;

    static inline BonusDaily* Instance = nullptr;

    engine::Ref<engine::RectTransform> DayRect;
    engine::Vector2 DayTopPos{0.0f, 460.0f};
    engine::Vector2 DayEndPos{0.0f, 180.0f};
    bool IsDayRectInComplete = false;
    std::vector<engine::Ref<engine::Text>> DayTexList, MutiTexList;
    int ContinueDayIndex = 0;
    engine::Ref<engine::RectTransform> DayNowRect;
    engine::Ref<engine::Text> DayNowTex, MutiNowTex;
    std::shared_ptr<audio::AudioClip> DayNowAu;
    bool IsDayNowEffect = false;
    engine::Ref<engine::RectTransform> WheelRect;
    engine::Vector2 WheelBottomPos{0.0f, -720.0f};
    engine::Vector2 WheelSpinPos{0.0f, -330.0f};
    engine::Vector2 WheelEndPos{0.0f, -460.0f};
    float CollectDelaySet = 0.5f;
    float CollectDelay = 0.0f;
    bool IsCollectIn = false, IsCollectInComplete = false;
    bool IsCollectPreEffect = false, IsCollectPreEffectComplete = false;
    bool IsCollect = false, IsCollectServer = false;
    bool IsCollectEffect = false, IsCollectEffectComplete = false;
    float CollectStartScale = 0.0f;
    float CollectEndScale = 1.0f;
    engine::Ref<engine::RectTransform> CollectRect;
    engine::Ref<engine::Text> BonusCollectTex, MutiCollectTex, AmountCollectTex;
    engine::Ref<engine::Button> CollectBtn;
    engine::Ref<BreathScale> CollectBreathScale;
    engine::Ref<engine::GameObject> CollectEffect0, CollectEffect;
    engine::Ref<particles::ParticleSystem> Collect0ParticleSystem, Collect00ParticleSystem, CollectParticleSystem;
    std::shared_ptr<audio::AudioClip> CollectInAu, Collect1Au, Collect2Au;
    engine::Ref<engine::GameObject> FacebookShareRect, FacebookShareIconBg, FacebookShareIcon;
    engine::Ref<engine::GameObject> CoinGetEffectStartPlaceHolder;
    engine::Ref<skeleton::SkeletonGraphic> StopEffectAnimation;

    BonusDaily() : BonusWheelPage(StopStartDelayDefault) {}

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnBonusDailyStart();
    void OnSpin() override;
    void OnCollect();
    void FacebookShareCheck();
    void ProcessUpdate();
    void DayNowEffectUpdate();
    void CollectUpdate();

    using Result = Dispatcher::DispatchEventHandler::Result;
    Result OnBonusDailyData(std::shared_ptr<IEventData> data);
    Result OnDailyCollect(std::shared_ptr<IEventData> data);
    Result OnCommandRefused(std::shared_ptr<IEventData> data);

    static constexpr const char* NoteShown = "BonusDaily/RefusalNote";

    // A multiplier as the page shows it: "N1" with every ".0" removed (2, 1.5, 1,000).
    static std::string MultiplierText(double multiplier);
    // amount x multiplier to the nearest whole number, halves to the even neighbour.
    static std::int64_t CollectAmount(std::int32_t amount, double multiplier);

protected:
    void SendBonusRequest() override;
    std::optional<int> StoredIndex() const override;
    void CollectIntial() override;
    void StopEffectShow(bool show) override;
    std::string NotePlace() const override { return NoteShown; }

private:
    void DayNowEffectIntial();
    void CollectIn();
    void CollectButtonEnable(bool enable);
    void BreathEnable(bool enable);
    engine::Routine CollectPreEffectStart();
    engine::Routine CollectEffect0Start();
    engine::Routine CollectEffectStart(engine::Vector3 position);
    engine::Routine CollectFinale();
};
