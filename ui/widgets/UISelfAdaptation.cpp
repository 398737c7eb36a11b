/*
 * Sets the same factor on all three axes once, in Awake, replacing the local scale the object had.
 */
#include "ui/widgets/UISelfAdaptation.h"

#include "app/scenes/ConfigSceneModel.h"
#include "platform/engine/objects/Transform.h"

void UISelfAdaptation::Awake() {
    const float ratio = ConfigSceneModel::RatioScreenOriginal();
    transform()->SetLocalScale(engine::Vector3(ratio, ratio, ratio));
}
