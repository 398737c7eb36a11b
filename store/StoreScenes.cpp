/*
 * Builds the object trees of the coin store and the special-offer scene in code and gives the
 * scene manager a builder for each. A builder puts the controller on the root first, lets
 * PopupFrame fill in its canvas, scaler and camera, then creates the children and stores those the
 * controller needs in its fields. Register has to run before either scene is navigated to.
 */
#include "store/StoreScenes.h"

#include <string>

#include "app/scenes/BaseSceneController.h"
#include "app/scenes/ConfigSceneModel.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/SceneManager.h"
#include "platform/engine/templates/EngineClasses.h"
#include "platform/engine/templates/TemplateFields.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "slots/scene/GamePlayTipsLayout.h"
#include "store/StoreControllers.h"
#include "store/StoreItemBe.h"
#include "store/StoreItemManageBe.h"
#include "store/offers/StoreBankruptOffer.h"
#include "store/offers/StoreFirstOffer.h"
#include "store/offers/StoreSpecialControllers.h"
#include "store/offers/StoreWelcomeOffer.h"
#include "store/timelimit/StoreSpecialTimeLimitScene.h"

namespace {

// Shared by both AttachCoinBurst calls, so a change here alters both scenes.
constexpr int kFlyers = 10;

// Adds the RectTransform right away, so callers can fetch it with GetComponent and use it without
// a null check.
engine::GameObject* Ui(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->AddComponent<engine::RectTransform>();
    return object;
}

// Returns the component, not the object; a caller that needs the object goes back through
// gameObject(), as the tag icon does.
template <class W>
W* Widget(const std::string& name, engine::GameObject* parent) {
    return Ui(name, parent)->AddComponent<W>();
}

}  // namespace

// The controller must already exist, since its three Cur fields are written here. The camera gets
// a child object of its own, while canvas and scaler sit on the root.
void StoreScenes::PopupFrame(engine::GameObject& root, BaseSceneController& scene) {
    root.SetLayer(BaseSceneController::PopLayer);
    root.AddComponent<engine::RectTransform>()->Stretch();
    scene.CurCanvas = root.AddComponent<engine::Canvas>();
    scene.CurCanvasScaler = root.AddComponent<engine::CanvasScaler>();
    scene.CurCamera = engine::GameObject::Create("Camera", &root)->AddComponent<engine::Camera>();
}

namespace {

// The row template: coin picture, coins, corner tag, price and buy button.
engine::GameObject* RowTemplate(engine::GameObject* parent) {
    engine::GameObject* row = Ui("Item", parent);
    row->GetComponent<engine::RectTransform>()->sizeDelta = {1080.0f, 94.0f};
    auto* item = row->AddComponent<StoreItemBe>();
    Widget<engine::Image>("CoinIma", row);
    Widget<engine::Text>("AmountTex", row);
    // Starts hidden, so a row shows no tag until something turns the icon on.
    Widget<engine::Image>("TagIcon", row)->gameObject()->SetActive(false);
    Widget<engine::Text>("PriceTex", row);
    engine::GameObject* buy = Ui("BuyBtn", row);
    buy->AddComponent<engine::Image>();
    buy->AddComponent<engine::Button>();
    // The three tag pictures are only stored in the row's fields here; none is assigned to the
    // TagIcon image yet.
    item->TagIcon_Hot = engine::Sprite::Placeholder("TagIcon_Hot", 120.0f, 60.0f);
    item->TagIcon_BestValue = engine::Sprite::Placeholder("TagIcon_BestValue", 120.0f, 60.0f);
    item->TagIcon_MostPopular = engine::Sprite::Placeholder("TagIcon_MostPopular", 120.0f, 60.0f);
    // Inactive, so the template does not appear as a row itself.
    row->SetActive(false);
    return row;
}

}  // namespace

void StoreScenes::Register() {
    // The welcome offer's bundle template is made of engine widgets and its page class.
    engine::EngineClasses::DeclareOnce();
    StoreWelcomeOffer::DeclareTemplate();
    // The first-purchase and bankrupt pages find their widgets by name.
    if (engine::TemplateFields::Find("StoreFirstOffer") == nullptr)
        engine::TemplateFields::Declare<StoreFirstOffer>("StoreFirstOffer");
    // The Find checks let Register run again: a name already declared is left as it is.
    if (engine::TemplateFields::Find("StoreBankruptOffer") == nullptr)
        engine::TemplateFields::Declare<StoreBankruptOffer>("StoreBankruptOffer");
    StoreSpecialTimeLimitScene::Register();
    // Only the builder's address is passed on; no object of the scene is created here.
    engine::SceneManager::Register(ConfigSceneModel::Store, &StoreScenes::BuildStore);
    engine::SceneManager::Register(ConfigSceneModel::StoreSpecial, &StoreScenes::BuildStoreSpecial);
}

void StoreScenes::BuildStore(engine::GameObject& root) {
    auto* scene = root.AddComponent<StoreControllers>();
    PopupFrame(root, *scene);
    engine::GameObject* panel = Ui("Bg", &root);
    scene->bgGo = panel;
    auto* close = Widget<engine::Button>("CloseBtn", panel);
    // The listener keeps a plain pointer to the controller, so the button must not outlive it;
    // both belong to the same root.
    close->onClick.AddListener([scene] { scene->OnBackKeyPressed(); });
    engine::GameObject* scroll = Ui("Scroll", panel);
    auto* list = scroll->AddComponent<StoreItemManageBe>();
    // The rows' parent and the template are siblings under Scroll, so walking the children of
    // Content does not meet the template.
    list->ContentRectTransform = Ui("Content", scroll)->GetComponent<engine::RectTransform>();
    list->ItemGo = RowTemplate(scroll);
    for (std::size_t i = 0; i < StoreItemManageBe::CoinPictures; ++i) {
        // Sizes grow by 10 per picture: i = 0 gives 90 by 90, i = 1 gives 100 by 100.
        const float side = 90.0f + 10.0f * static_cast<float>(i);
        list->CoinList.push_back(engine::Sprite::Placeholder("Coin" + std::to_string(i), side, side));
    }
    scene->ItemManage = list;
    scene->CoinCollectEffect_BuySucess =
        GamePlayTipsLayout::AttachCoinBurst(root, "CoinCollectEffect_BuySucess", kFlyers);
}

void StoreScenes::BuildStoreSpecial(engine::GameObject& root) {
    auto* scene = root.AddComponent<StoreSpecialControllers>();
    PopupFrame(root, *scene);
    engine::GameObject* mask = Ui("BgMaskIma", &root);
    mask->GetComponent<engine::RectTransform>()->Stretch();
    scene->BgMaskIma = mask->AddComponent<engine::Image>();
    mask->AddComponent<engine::Button>()->onClick.AddListener([scene] { scene->OnMaskClose(); });
    // Inactive at first, so it neither darkens the scene nor takes taps until it is switched on.
    mask->SetActive(false);
    // The page goes below these two.
    scene->CoinCollectEffect_SpecialOffer =
        GamePlayTipsLayout::AttachCoinBurst(root, "CoinCollectEffect_SpecialOffer", kFlyers);
    // Created after the mask and the coin flight; the order of these calls sets the order of the
    // root's children, on which the page's place depends.
    Ui("Front", &root);
}
