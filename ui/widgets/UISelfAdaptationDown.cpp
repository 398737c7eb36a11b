/*
 * Caps the factor at 1 before applying it: 0.8 scales to 0.8, while 1.2 gives 1.
 */
#include "ui/widgets/UISelfAdaptationDown.h"

#include <algorithm>

#include "app/scenes/ConfigSceneModel.h"
#include "platform/engine/objects/Transform.h"

void UISelfAdaptationDown::Awake() {
    const float ratio = std::min(ConfigSceneModel::RatioScreenOriginal(), 1.0f);
    transform()->SetLocalScale(engine::Vector3(ratio, ratio, ratio));
}
