/*
 * Scales the scene's middle part to the screen ratio, up to a cap, and can stretch the background
 * as well.
 */
#include "machines/kit/MiddleScale.h"

#include <algorithm>

#include "app/scenes/ConfigSceneModel.h"
#include "app/services/ServiceSlot.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "slots/engine/ISlotMachineBundle.h"
#include "slots/engine/SlotBgController.h"
#include "slots/scene/GamePlayControllers.h"

void MiddleScale::Fit(float cap, bool fullBackground) {
    GamePlayControllers* scene = GamePlayControllers::Instance;
    if (scene == nullptr) return;
    const float ratio = std::min(ConfigSceneModel::RatioScreenOriginal(), cap);
    GamePlayControllers::MiddleScaleRatio = ratio;
    if (scene->Middle) scene->Middle->transform()->SetLocalScale(engine::Vector3(ratio, ratio, ratio));
    if (!fullBackground || SlotBgController::Instance == nullptr) return;
    SlotBgController::Instance->SetBgFullSize();
    // A bundle without a background sprite keeps the picture already set.
    if (const auto bg = ServiceSlot<ISlotMachineBundle>::Get().BgSprite()) SlotBgController::Instance->SetBg(bg);
}
