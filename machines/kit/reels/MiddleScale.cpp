/*
 * Sets the game scene's middle container to a capped uniform scale and, on request, shows the
 * background at full size.
 */
#include "machines/kit/reels/MiddleScale.h"

#include <algorithm>

#include "app/scenes/ConfigSceneModel.h"
#include "app/services/ServiceSlot.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/SlotBgController.h"
#include "slots/engine/SlotMachineController.h"
#include "slots/scene/GamePlayControllers.h"

void MiddleScale::Fit(const SlotMachineController& machine, float cap, bool fullBackground) {
    GamePlayControllers* scene = machine.Session().GamePlay();
    if (scene == nullptr) return;
    // The cap only limits growth: with a cap of 1.2, a ratio of 1.5 becomes 1.2 and one of 1.1
    // stays.
    const float ratio = std::min(ConfigSceneModel::RatioScreenOriginal(), cap);
    GamePlayControllers::MiddleScaleRatio = ratio;
    if (scene->Middle) scene->Middle->transform()->SetLocalScale(engine::Vector3(ratio, ratio, ratio));
    SlotBgController* background = machine.Session().Background();
    // The scale is already applied here, so a missing background costs only the picture.
    if (!fullBackground || background == nullptr) return;
    background->SetBgFullSize();
    if (const auto bg = ServiceSlot<ISlotMachineBundle>::Get().BgSprite()) background->SetBg(bg);
}
