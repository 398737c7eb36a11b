#pragma once
// The game scene's coin flights (ICoinFlights): four bursts (the level-up bonus and the rewarded-video bonus, each
// landscape and portrait). A flight moves its burst's PlaceHolder0 to the start point when one is given and its
// PlaceHolder4 to the end's world position when an end is given, then starts the burst. Installed when it wakes,
// uninstalled when it is destroyed. Main thread only.

#include <optional>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "slots/scene/ICoinFlights.h"
#include "slots/scene/ParticlesCoinCollect.h"

class GamePlayCoinFlights : public engine::Component, public ICoinFlights {
public:
    engine::Ref<ParticlesCoinCollect> LevelUpFlight, LevelUpFlight_V, VideoFlight, VideoFlight_V;

    void Awake() override;
    void OnDestroy() override;

    void EffectStart(Flight flight, const std::optional<engine::Vector3>& start, engine::Transform* end) override;
};
