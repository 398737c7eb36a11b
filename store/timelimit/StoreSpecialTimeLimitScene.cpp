/*
 * Registers the scene's builder and builds the scene's fixed frame in code. Build adds the
 * controller to the root first, because the frame, the mask's tap and the coin burst are all
 * attached to it. The pages themselves are not created here.
 */
#include "store/timelimit/StoreSpecialTimeLimitScene.h"

#include "app/scenes/ConfigSceneModel.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/SceneManager.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "slots/scene/GamePlayTipsLayout.h"
#include "store/StoreScenes.h"
#include "store/timelimit/StoreSpecialTimeLimitControllers.h"
#include "store/timelimit/StoreSpecialTimeLimitHolder.h"
#include "store/timelimit/StoreSpecialTimeLimitPage.h"
#include "store/timelimit/StoreSpecialTimeLimit_Feature_StoreItemBe.h"
#include "store/timelimit/StoreSpecialTimeLimit_Feature_StoreItemManageBe.h"
#include "store/timelimit/StoreSpecialTimeLimit_Festival_Store.h"
#include "store/wheel/StoreSpecialTimeLimit_Wheel_Store_Wheel.h"
#include "store/wheel/StoreWheelSaleOffer.h"

namespace {

constexpr int kFlyers = 10;

}  // namespace

void StoreSpecialTimeLimitScene::Register() {
    StoreSpecialTimeLimitHolder::DeclareTemplate();
    StoreSpecialTimeLimitPage::DeclareTemplate();
    StoreSpecialTimeLimit_Festival_Store::DeclareTemplate();
    StoreSpecialTimeLimit_Feature_StoreItemManageBe::DeclareTemplate();
    StoreSpecialTimeLimit_Feature_StoreItemBe::DeclareTemplate();
    StoreSpecialTimeLimit_Wheel_Store_Wheel::DeclareTemplate();
    StoreWheelSaleOffer::DeclareTemplate();
    // Comes after the declarations, so the page classes are known to the template system before
    // the scene manager can call Build.
    engine::SceneManager::Register(ConfigSceneModel::StoreSpecialTimeLimit, &StoreSpecialTimeLimitScene::Build);
}

void StoreSpecialTimeLimitScene::Build(engine::GameObject& root) {
    auto* scene = root.AddComponent<StoreSpecialTimeLimitControllers>();
    StoreScenes::PopupFrame(root, *scene);
    engine::GameObject* mask = engine::GameObject::Create("BgMaskIma", &root);
    mask->AddComponent<engine::RectTransform>()->Stretch();
    scene->BgMaskIma = mask->AddComponent<engine::Image>();
    // The lambda holds a plain pointer to the controller. That works because the mask is a child
    // of the controller's own root, so destroying the root takes both.
    mask->AddComponent<engine::Button>()->onClick.AddListener([scene] { scene->OnMaskClose(); });
    // The mask starts inactive, so it neither darkens the screen nor takes taps until it is
    // activated.
    mask->SetActive(false);
    scene->CoinCollectEffect_SpecialTimeLimitOffer =
        GamePlayTipsLayout::AttachCoinBurst(root, "CoinCollectEffect_SpecialTimeLimitOffer", kFlyers);
    engine::GameObject::Create("Front", &root)->AddComponent<engine::RectTransform>();
}
