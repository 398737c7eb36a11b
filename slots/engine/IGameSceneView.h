#pragma once
// What the slot engine reads of the game scene that hosts the open machine, installed by that scene when it
// wakes (ServiceSlot<IGameSceneView>) and uninstalled when it is destroyed. Main thread only. The default stands
// for "no game scene": machine code 0 and no middle container.

#include <cstdint>

namespace engine {
class Transform;
}  // namespace engine

class IGameSceneView {
public:
    virtual ~IGameSceneView() = default;

    // The open machine's code, 0 when none.
    virtual std::int32_t GameRommCode() const { return 0; }
    // The scene's middle container (the machine's layer, scaled to fit the screen), or null.
    virtual engine::Transform* MiddleContainer() const { return nullptr; }
};
