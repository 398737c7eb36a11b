#pragma once
// The hourly bonus wheel, a panel of the lobby opened by the lobby bottom bar's wheel step
// (OnBonusHourlySpinStart): the fifteen amounts of the zone reply's hourly list on the wheel (BonusWheelPage, at
// least 4 s at full speed), "hourlyBonusSpin" sent on the first frame after the opening, and an automatic collect
// CollectDelaySet after the stop: one frame later "Svr_BonusHourlySpinCollect" and "BonusHourlySpinCollect" (the
// coin flight's start), 1.4 s later "Svr_ChipsUpdate" with the stored coin update, 0.1 s later the page hides.
// It does not open without a game-server client, a zone reply or exactly 15 amounts. A refused "hourlyBonusSpin"
// (the server could not store it) ends the page as BonusWheelPage::Refused does, without a collect; the lobby bar
// gives its wheel step back. Main thread only; real time.

#include "app/bus/Dispatcher.h"
#include "bonuses/BonusWheelPage.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/time/Routine.h"

namespace engine {
class RectTransform;
}

class BonusHourlySpin : public BonusWheelPage {
public:
    static constexpr float SlideSeconds = 0.4f;
    static constexpr float ChipsDelaySeconds = 1.4f;
    static constexpr float HideDelaySeconds = 0.1f;
    static constexpr float StopStartDelayDefault = 4.0f;

    static inline BonusHourlySpin* Instance = nullptr;

    engine::Ref<engine::RectTransform> WheelRect;
    engine::Vector2 WheelBottomPos{0.0f, -720.0f};
    engine::Vector2 WheelSpinPos{0.0f, -20.0f};
    float CollectDelaySet = 0.5f;
    float CollectDelay = 0.0f;
    bool IsCollectEffect = false, IsCollectEffectComplete = false;
    engine::Ref<engine::GameObject> CoinGetEffectStartPlaceHolder;

    BonusHourlySpin() : BonusWheelPage(StopStartDelayDefault) {}

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnBonusHourlySpinStart();
    void ProcessUpdate();
    void CollectUpdate();
    Dispatcher::DispatchEventHandler::Result OnBonusHourlySpinData(std::shared_ptr<IEventData> data);
    Dispatcher::DispatchEventHandler::Result OnCommandRefused(std::shared_ptr<IEventData> data);

    static constexpr const char* NoteShown = "BonusHourlySpin/RefusalNote";

protected:
    void SendBonusRequest() override;
    std::optional<int> StoredIndex() const override;
    void CollectIntial() override;
    std::string NotePlace() const override { return NoteShown; }

private:
    engine::Routine CollectProcess();
};
