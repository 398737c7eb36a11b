/*
 * Publishes the scene's coin bursts as a service from Awake to OnDestroy, and on request picks the
 * burst for a flight, places its ends and starts it.
 */
#include "slots/scene/GamePlayCoinFlights.h"

#include "app/log/Debugger.h"
#include "app/services/ServiceSlot.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"

void GamePlayCoinFlights::Awake() { ServiceSlot<ICoinFlights>::Install(this); }

void GamePlayCoinFlights::OnDestroy() { ServiceSlot<ICoinFlights>::Uninstall(this); }

void GamePlayCoinFlights::EffectStart(Flight flight, const std::optional<engine::Vector3>& start,
                                      engine::Transform* end) {
    ParticlesCoinCollect* burst = nullptr;
    switch (flight) {
    case Flight::LevelUp: burst = LevelUpFlight; break;
    case Flight::LevelUp_V: burst = LevelUpFlight_V; break;
    case Flight::Video: burst = VideoFlight; break;
    case Flight::Video_V: burst = VideoFlight_V; break;
    }
    // Reached with null when the chosen field was never assigned in the scene.
    if (burst == nullptr) {
        AppUtilities::Debugger::Warn("GamePlay coin flight without its burst");
        return;
    }
    // The bursts are reused, so without a start point the coins leave from wherever PlaceHolder0
    // was last put.
    if (start && burst->PlaceHolder0 != nullptr) burst->PlaceHolder0->transform()->SetPosition(*start);
    if (end != nullptr && burst->PlaceHolder4 != nullptr)
        burst->PlaceHolder4->transform()->SetPosition(end->position());
    burst->EffectStart();
}
