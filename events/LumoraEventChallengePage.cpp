/*
 * Gives the challenge pages their default opening and closing, plus static helpers for panels,
 * layout, clicks and purchases. Closing goes from the page through CloseScene to the events
 * scene's controller. BuyOffer passes through the same controller: it prepares the scene, places
 * the order, then adds the offer's data to the order request.
 */
#include "events/LumoraEventChallengePage.h"

#include "app/log/Debugger.h"
#include "app/runtime/MarketProduct.h"
#include "app/scenes/ConfigSceneModel.h"
#include "events/LumoraEventsControllers.h"
#include "net/ClientBase.h"
#include "platform/engine/device/Screen.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slots/scene/GamePlayControllers.h"
#include "slots/scene/ParticlesCoinCollect.h"
#include "store/purchase/IAPManager.h"
#include "store/purchase/StoreOrder.h"

void LumoraEventChallengePage::Intial(std::int32_t /*args*/) {
    if (IsHide) return;
    gameObject()->SetActive(true);
}

void LumoraEventChallengePage::OnPageClose() {
    if (IsHide) return;
    CloseScene();
}

// Being static, this does not look at IsHide; the test in OnPageClose is what keeps a hidden copy
// from closing the scene.
void LumoraEventChallengePage::CloseScene() {
    if (LumoraEventsControllers::Instance != nullptr) LumoraEventsControllers::Instance->OnClose();
}

void LumoraEventChallengePage::SetShown(engine::Component* component, bool shown) {
    if (component != nullptr) SetShown(component->gameObject(), shown);
}

void LumoraEventChallengePage::SetShown(engine::GameObject* object, bool shown) {
    // SetActive is called only on a real change. The test uses the object's own flag, so an object
    // under an inactive parent can still count as shown.
    if (object != nullptr && object->activeSelf() != shown) object->SetActive(shown);
}

bool LumoraEventChallengePage::IsShown(const engine::Component* component) {
    return component != nullptr && component->gameObject()->activeSelf();
}

void LumoraEventChallengePage::PopIn(engine::Component* panel) {
    if (panel == nullptr) return;
    SetShown(panel, true);
    engine::Transform* transform = panel->transform();
    // An unfinished pop would go on writing the scale, so it is stopped before the reset to zero.
    tween::TweenManager::Kill(transform);
    transform->SetLocalScale(engine::Vector3::zero());
    tween::ScaleTo(transform, 1.0f, PopSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
}

void LumoraEventChallengePage::LayoutRoot(engine::RectTransform* root, int ratioDivisions) {
    if (root == nullptr) return;
    engine::Transform* transform = root->transform();
    // The upright branch writes rotation and scale too, which undoes an earlier portrait layout of
    // the same root.
    if (!GamePlayControllers::IsGameVertical) {
        transform->SetLocalEulerAngles(engine::Vector3::zero());
        transform->SetLocalScale(engine::Vector3::one());
        return;
    }
    transform->SetLocalEulerAngles({0.0f, 0.0f, -90.0f});
    // Both sides are cast first, since integer division of 720 by 1280 would give 0 instead of
    // 0.5625.
    float scale = static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width());
    const float r = ConfigSceneModel::RatioScreenOriginal();
    if (r > 1.0f) {
        // With a scale of 0.5625, a ratio of 1.25 and two divisions, the result is 0.36; zero
        // divisions leave 0.5625.
        for (int i = 0; i < ratioDivisions; ++i) scale /= r;
    }
    transform->SetLocalScale(engine::Vector3::one() * scale);
}

void LumoraEventChallengePage::OnClickOf(engine::GameObject& under, const std::string& name,
                                         const std::function<void()>& action) {
    engine::Transform* transform = under.transform();
    for (int i = 0; i < transform->childCount(); ++i) {
        engine::GameObject* child = transform->GetChild(i)->gameObject();
        if (child->name() == name) {
            // The listener is added to those already there, so running this twice over the same
            // tree makes one click call the action twice.
            if (auto* button = child->GetComponent<engine::Button>()) button->onClick.AddListener(action);
        }
        // The search goes on below a match as well, so buttons with the same name are bound at
        // every depth.
        OnClickOf(*child, name, action);
    }
}

bool LumoraEventChallengePage::BuyOffer(const std::shared_ptr<MarketProduct>& product,
                                        const ProtoMessage::PromoteInfo* offer, double promotion,
                                        const std::string& entrance, engine::Component* button) {
    // Both tests come before any change to the scene, and the product is dereferenced below
    // without another check.
    if (AppUtilities::IAPManager::IsPurchasing || product == nullptr) return false;
    auto* scene = LumoraEventsControllers::Instance;
    if (scene != nullptr && scene->CoinCollectEffect != nullptr && scene->CoinCollectEffect->PlaceHolder0 != nullptr &&
        button != nullptr) {
        scene->CoinCollectEffect->PlaceHolder0->transform()->SetPosition(button->transform()->position());
    }
    // The scene is told the product's id before the order is placed, so it is already waiting when
    // the purchase begins.
    if (scene != nullptr) scene->OnPagePurchaseStart(product->Id);
    if (!StoreOrder::Buy(product, entrance)) return false;
    // The request is touched only after Buy has succeeded; a refused order leaves its promotion
    // and id unchanged. Without an offer the id is 0.
    ClientBase::OrderReq->promotion = promotion;
    ClientBase::OrderReq->promote_id = offer != nullptr ? offer->id : 0;
    AppUtilities::Debugger::Warn("Buy{0}", product->Id);
    return true;
}
