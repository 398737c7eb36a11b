#pragma once
// The game scene as the slot engine reads it (IGameSceneView): the open machine's code and the middle container
// of the live game scene. Installed by the game scene while it lives. Main thread only.

#include "slots/engine/IGameSceneView.h"

class GamePlaySceneView : public IGameSceneView {
public:
    std::int32_t GameRommCode() const override;
    engine::Transform* MiddleContainer() const override;
};
