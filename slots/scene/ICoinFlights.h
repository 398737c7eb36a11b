#pragma once
// The coin flights of the game scene (the level-up bonus and the rewarded-video bonus, each in a landscape and a
// portrait form): one flight started from a point to the top bar's coin icon. The coin-flight widgets install it
// (ServiceSlot<ICoinFlights>) when they wake and uninstall it when they are destroyed. Main thread only.
//
// Without them nothing flies; the coins are updated all the same.

#include <optional>

#include "platform/engine/core/Vector3.h"

namespace engine {
class Transform;
}  // namespace engine

class ICoinFlights {
public:
    enum class Flight { LevelUp, LevelUp_V, Video, Video_V };

    virtual ~ICoinFlights() = default;

    // Starts the flight: from `start` when given (else from where it stands) to `end` when given.
    virtual void EffectStart(Flight /*flight*/, const std::optional<engine::Vector3>& /*start*/,
                             engine::Transform* /*end*/) {}
};
