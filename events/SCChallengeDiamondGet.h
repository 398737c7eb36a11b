#pragma once
// The spin-collect diamond flight inside a machine ("Svr_SpinCollectChallenge_GetDiamond", one per diamond the
// server pushed): on the object `DiamondGetRect` of the spin-collect page, which the top bar moves into the
// machine's front layer. Each event starts a flight of its own over the same picture (a running one goes on), so
// every diamond ends with its own "SpinCollectChallenge_GetDiamondComplete", about 2.2 s after the event; while
// the object is not active in the scene the completion is dispatched at once, without a flight. The top bar's
// icon is its object named "DiamondIconRect". Main thread only.

#include "app/bus/IEventData.h"
#include "events/ChallengeGetFlight.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/RectTransform.h"
#include "ui/UiEvents.h"

class SCChallengeDiamondGet : public ChallengeGetFlight {
public:
    static constexpr const char* IconName = "DiamondIconRect";
    static constexpr const char* CompleteEvent = UiEvents::SpinCollectChallenge_GetDiamondComplete;

    engine::Ref<engine::RectTransform> DiamondGetRect;
    engine::Ref<engine::Image> DiamondIma;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    std::shared_ptr<IEventData> OnSvr_SpinCollectChallenge_GetDiamond(const std::shared_ptr<IEventData>& eventData);
};
