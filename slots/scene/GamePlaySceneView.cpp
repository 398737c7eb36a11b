/*
 * Reads the controller's static state on every call; without a live scene MiddleContainer gives
 * null, while GameRommCode still returns the last value set.
 */
#include "slots/scene/GamePlaySceneView.h"

#include "platform/engine/objects/GameObject.h"
#include "slots/scene/GamePlayControllers.h"

std::int32_t GamePlaySceneView::GameRommCode() const { return GamePlayControllers::GameRommCode; }

engine::Transform* GamePlaySceneView::MiddleContainer() const {
    const GamePlayControllers* scene = GamePlayControllers::Instance;
    if (scene == nullptr || scene->Middle == nullptr) return nullptr;
    return scene->Middle->transform();
}
