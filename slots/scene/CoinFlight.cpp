/*
 * Carries the start point of a coin flight across the event bus and turns it into a running burst.
 * Dispatch packs the start object's position into a payload, BurstFrom unpacks it on the receiving
 * side, and Burst sets both ends before it starts the effect.
 */
#include "slots/scene/CoinFlight.h"

#include <memory>

#include "app/bus/Dispatcher.h"
#include "app/payloads/CoinGetEffectEventData.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/Transform.h"
#include "slots/scene/ParticlesCoinCollect.h"
#include "ui/topbar/TopBar.h"

namespace CoinFlight {

void Dispatch(const char* eventName, const engine::GameObject* start) {
    auto flight = std::make_shared<CoinGetEffectEventData>();
    if (start != nullptr) flight->StartPosition = start->transform()->position();
    Dispatcher::Dispatch(eventName, flight);
}

void Burst(ParticlesCoinCollect* burst, const engine::Vector3& from) {
    if (burst == nullptr) return;
    if (burst->PlaceHolder0 != nullptr) burst->PlaceHolder0->transform()->SetPosition(from);
    // Without the bar or its icon, PlaceHolder4 keeps the position it had and the burst still
    // starts.
    if (burst->PlaceHolder4 != nullptr && TopBar::Instance != nullptr && TopBar::Instance->CoinIma != nullptr)
        burst->PlaceHolder4->transform()->SetPosition(TopBar::Instance->CoinIma->transform()->position());
    burst->EffectStart();
}

void BurstFrom(ParticlesCoinCollect* burst, const std::shared_ptr<IEventData>& collect) {
    if (const auto flight = std::dynamic_pointer_cast<CoinGetEffectEventData>(collect))
        Burst(burst, flight->StartPosition);
}

}  // namespace CoinFlight
