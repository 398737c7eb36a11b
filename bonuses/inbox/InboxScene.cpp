/*
 * Builds the inbox's object tree in one pass and wires its parts into two components. The
 * controller on the root receives the canvas, scaler, camera, panel and coin burst; the list
 * component receives its content area and its empty text. Build registers the row classes first,
 * then creates parents before children, since each layout call takes its parent as an argument.
 */
#include "bonuses/inbox/InboxScene.h"

#include "app/scenes/BaseSceneController.h"
#include "bonuses/inbox/InboxControllers.h"
#include "bonuses/inbox/InboxItemBe.h"
#include "bonuses/inbox/InboxItemManageBe.h"
#include "bonuses/inbox/InboxMessage_5_Store.h"
#include "bonuses/inbox/InboxMessage_5_StoreItemBe.h"
#include "bonuses/inbox/InboxMessage_5_StoreItemManageBe.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/templates/TemplateFields.h"
#include "platform/engine/ui/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "slots/scene/GamePlayTipsLayout.h"
#include "slots/scene/ParticlesCoinCollect.h"
#include "ui/widgets/WidgetLayout.h"

using WidgetLayout::Label;
using WidgetLayout::Press;
using WidgetLayout::Rect;

namespace {

constexpr int kBurstCoins = 12;

void DeclareAll() {
    using engine::FieldTable;
    // Each field pairs a name string with a member pointer, so renaming the C++ member leaves the
    // declared name as it was.
    engine::TemplateFields::Declare<InboxItemBe>(
        "InboxItemBe", [](FieldTable<InboxItemBe>& f) { f.Field("Height", &InboxItemBe::Height); });
    engine::TemplateFields::Declare<InboxMessage_5_Store>("InboxMessage_5_Store");
    engine::TemplateFields::Declare<InboxMessage_5_StoreItemManageBe>(
        "InboxMessage_5_StoreItemManageBe", [](FieldTable<InboxMessage_5_StoreItemManageBe>& f) {
            f.Field("ItemWidth", &InboxMessage_5_StoreItemManageBe::ItemWidth)
                .Field("ItemHeight", &InboxMessage_5_StoreItemManageBe::ItemHeight);
        });
    engine::TemplateFields::Declare<InboxMessage_5_StoreItemBe>("InboxMessage_5_StoreItemBe");
}

}  // namespace

void InboxScene::DeclareRowClasses() {
    // The comma expression runs DeclareAll and yields true. A function-local static is initialised
    // once, so a second Build passes through here without declaring anything again.
    static const bool declared = (DeclareAll(), true);
    (void)declared;
}

void InboxScene::Build(engine::GameObject& root) {
    DeclareRowClasses();
    root.SetLayer(BaseSceneController::PopLayer);
    root.AddComponent<engine::RectTransform>()->Stretch();
    auto* canvas = root.AddComponent<engine::Canvas>();
    auto* scaler = root.AddComponent<engine::CanvasScaler>();
    auto* camera = engine::GameObject::Create("Camera", &root)->AddComponent<engine::Camera>();
    auto* scene = root.AddComponent<InboxControllers>();
    scene->CurCanvas = canvas;
    scene->CurCanvasScaler = scaler;
    scene->CurCamera = camera;

    engine::GameObject* bg = Rect("bgGo", &root, {}, {900.0f, 640.0f})->gameObject();
    bg->AddComponent<engine::Image>();
    scene->bgGo = bg;
    // The captured plain pointer refers to a component on root, the same tree the button hangs in.
    Press("CloseBtn", bg, {420.0f, 290.0f}, [scene] { scene->OnClose(); });

    engine::GameObject* view = Rect("ScrollRect", bg, {0.0f, -20.0f}, {810.0f, 540.0f})->gameObject();
    engine::GameObject* listObject = Rect("InboxItemManageBe", view, {}, {810.0f, 540.0f})->gameObject();
    auto* list = listObject->AddComponent<InboxItemManageBe>();
    // The content starts at zero size and without rows; Build adds none.
    list->ContentRectTransform = Rect("Content", listObject, {}, {0.0f, 0.0f});
    list->NoMessageTex = Label("NoMessageTex", listObject);
    list->NoMessageTex->text = "You have no messages.";
    // Starts hidden, so a list that has not been filled yet does not claim to be empty.
    list->NoMessageTex->gameObject()->SetActive(false);

    scene->CoinCollectEffect_InboxChip =
        GamePlayTipsLayout::AttachCoinBurst(root, "CoinCollectEffect_InboxChip", kBurstCoins);
}
