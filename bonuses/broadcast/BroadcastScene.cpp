/*
 * Builds the broadcast list pop-up as one object tree under the root it is given. The canvas,
 * scaler and camera come first because the controller component on the root is handed pointers to
 * them, then the panel, the list and one row template. Each component is wired to its neighbours
 * by plain field assignment, so the controller, the list and the row depend on this code to fill
 * their references. Build adds to the root without looking for earlier children, so it is meant to
 * run once per root.
 */
#include "bonuses/broadcast/BroadcastScene.h"

#include "app/scenes/BaseSceneController.h"
#include "bonuses/broadcast/BroadcastMessageControllers.h"
#include "bonuses/broadcast/BroadcastMessageItemBe.h"
#include "bonuses/broadcast/BroadcastMessageItemManageBe.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "ui/widgets/WidgetLayout.h"

using WidgetLayout::Label;
using WidgetLayout::Press;
using WidgetLayout::Rect;

void BroadcastScene::Build(engine::GameObject& root) {
    // The layer is set on the root before any child is created under it.
    root.SetLayer(BaseSceneController::PopLayer);
    root.AddComponent<engine::RectTransform>()->Stretch();
    auto* canvas = root.AddComponent<engine::Canvas>();
    auto* scaler = root.AddComponent<engine::CanvasScaler>();
    auto* camera = engine::GameObject::Create("Camera", &root)->AddComponent<engine::Camera>();
    auto* scene = root.AddComponent<BroadcastMessageControllers>();
    scene->CurCanvas = canvas;
    scene->CurCanvasScaler = scaler;
    scene->CurCamera = camera;

    engine::GameObject* bg = Rect("bgGo", &root, {}, {960.0f, 660.0f})->gameObject();
    bg->AddComponent<engine::Image>();
    scene->bgGo = bg;
    // The lambda keeps a plain pointer to the controller. The controller sits on the root and the
    // button below it, so both belong to the same tree.
    Press("CloseBtn", bg, {450.0f, 300.0f}, [scene] { scene->OnClose(); });

    // The view, the list, the row and its container all repeat the width 890; change them
    // together, or rows no longer fill the view.
    engine::GameObject* view = Rect("ScrollRect", bg, {0.0f, -20.0f}, {890.0f, 560.0f})->gameObject();
    engine::GameObject* listObject = Rect("BroadcastMessageItemManageBe", view, {}, {890.0f, 560.0f})->gameObject();
    auto* list = listObject->AddComponent<BroadcastMessageItemManageBe>();
    list->ContentRectTransform = Rect("Content", listObject, {}, {0.0f, 0.0f});

    // The row template, hidden under the list (its copies are shown).
    engine::GameObject* item = Rect("BroadcastMessageItem", listObject, {}, {890.0f, 64.0f})->gameObject();
    item->SetActive(false);
    engine::GameObject* container = Rect("ContainerRect", item, {}, {890.0f, 64.0f})->gameObject();
    auto* head =
        Rect("headIma", container, {-410.0f, 0.0f}, {56.0f, 56.0f})->gameObject()->AddComponent<engine::Image>();
    engine::Text* text = Label("MessageTex", container, {20.0f, 0.0f});
    engine::GameObject* detail = Rect("Btn_Detail", container, {400.0f, 0.0f}, {80.0f, 48.0f})->gameObject();
    detail->AddComponent<engine::Image>();
    auto* button = detail->AddComponent<engine::Button>();
    // The row component is added after its children exist, since its fields point at the picture,
    // text and button made above.
    auto* row = item->AddComponent<BroadcastMessageItemBe>();
    row->ItemRect = item->GetComponent<engine::RectTransform>();
    row->ContainerRect = container->GetComponent<engine::RectTransform>();
    row->headIma = head;
    row->AvatarDefault = engine::Sprite::Placeholder("AvatarDefault", 56.0f, 56.0f);
    row->MessageTex = text;
    row->Btn_Detail = button;
    list->ItemGo = item;
}
