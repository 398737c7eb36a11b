#pragma once
// The lucky-eggs hammer flight inside a machine ("Svr_LuckyEggs_BetResult_Hammer": a spin raised the hammers
// held): on the object `GetRect` of the lucky-eggs page, which the top bar moves into the machine's front layer.
// A new event stops a flight still running and starts again from the beginning, so two events 1 s apart give one
// completion "LuckyEggsChallenge_GetHammerComplete". While the object is not active in the scene the event shows
// and dispatches nothing. When the machine's win display exists and is hidden (a spin without a win), the hammer
// waits WinHiddenDelay first. The top bar's icon is its object named "EggIconRect". Main thread only.

#include "app/bus/IEventData.h"
#include "events/ChallengeGetFlight.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/time/Coroutine.h"
#include "ui/UiEvents.h"

class SCChallengeEggGet : public ChallengeGetFlight {
public:
    static constexpr float WinHiddenDelay = 1.4f;
    static constexpr const char* IconName = "EggIconRect";
    static constexpr const char* CompleteEvent = UiEvents::LuckyEggsChallenge_GetHammerComplete;

    engine::Ref<engine::Image> HammerIma;
    engine::Ref<engine::RectTransform> HammerGetRect;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    std::shared_ptr<IEventData> OnSvr_SpinCollectChallenge_GetHammer(const std::shared_ptr<IEventData>& eventData);

private:
    engine::Coroutine flight_;
};
