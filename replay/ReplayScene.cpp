/*
 * Hands the scene manager a build function under the controller's SceneName, so the widget tree is
 * made in code when that function runs. Build puts one controller on the root, stores in its
 * fields the canvas, camera, images and labels it creates, and gives the two buttons lambdas that
 * call back into it. Nothing is kept here between calls: those fields and lambdas are the whole
 * link between layout and behaviour.
 */
#include "replay/ReplayScene.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/SceneManager.h"
#include "platform/engine/ui/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Mask.h"
#include "platform/engine/ui/Text.h"
#include "replay/BroadcastMessage_DetailControllers.h"
#include "ui/widgets/WidgetLayout.h"

using WidgetLayout::Label;
using WidgetLayout::Press;
using WidgetLayout::Rect;

void ReplayScene::Register() {
    engine::SceneManager::Register(BroadcastMessage_DetailControllers::SceneName, &ReplayScene::Build);
}

void ReplayScene::Build(engine::GameObject& root) {
    root.SetLayer(BaseSceneController::PopLayer);
    root.AddComponent<engine::RectTransform>()->Stretch();
    auto* canvas = root.AddComponent<engine::Canvas>();
    auto* scaler = root.AddComponent<engine::CanvasScaler>();
    auto* camera = engine::GameObject::Create("Camera", &root)->AddComponent<engine::Camera>();
    // The controller wakes once the whole tree stands (the builder's root is inactive until it returns).
    auto* scene = root.AddComponent<BroadcastMessage_DetailControllers>();
    // The fields are filled after AddComponent has returned, which relies on the controller not
    // having woken yet. A field that it reads on waking must be set before Build returns.
    scene->CurCanvas = canvas;
    scene->CurCanvasScaler = scaler;
    scene->CurCamera = camera;

    engine::GameObject* mask = Rect("Mask", &root, {}, {1280.0f, 720.0f})->gameObject();
    mask->AddComponent<engine::Image>();
    // The lambda keeps a raw pointer to the controller; button and controller hang under the same
    // root.
    Press("MaskBtn", mask, {}, [scene] { scene->OnMask(); });

    engine::GameObject* middle = Rect("Middle", &root)->gameObject();
    scene->Middle = middle;
    engine::GameObject* area = Rect("SlotMachineRect", &root, {0.0f, 20.0f}, {1000.0f, 560.0f})->gameObject();
    scene->SlotMachineRect = area;
    scene->FrameBgIma = Rect("FrameBgIma", area, {}, {908.0f, 516.0f})->gameObject()->AddComponent<engine::Image>();
    scene->ReelsRect = Rect("ReelsRect", area, {}, {908.0f, 516.0f});
    // The reel area's own image and its mask stay off unless a machine's frame switches them on.
    scene->ReelsRect->gameObject()->AddComponent<engine::Image>()->SetEnabled(false);
    scene->ReelsRect->gameObject()->AddComponent<engine::Mask>()->SetEnabled(false);
    // The frame is 22 units wider and 14 taller than the 908x516 background and reel area.
    scene->FrameIma = Rect("FrameIma", area, {}, {930.0f, 530.0f})->gameObject()->AddComponent<engine::Image>();

    // The bet and win boxes are 500 units apart and 400 wide, which leaves a gap of 100 between
    // them.
    engine::GameObject* bet = Rect("Bet", &root, {-250.0f, -320.0f}, {400.0f, 50.0f})->gameObject();
    scene->BetTex = Label("BetTex", bet);
    engine::GameObject* win = Rect("Win", &root, {250.0f, -320.0f}, {400.0f, 50.0f})->gameObject();
    scene->WinTex = Label("WinTex", win);
    scene->DownloadTex = Label("DownloadTex", &root, {0.0f, 0.0f});
    // Leaving as the back key does.
    Press("Btn_BroadcastDetailClose", &root, {600.0f, 320.0f}, [scene] { scene->OnBackKeyPressed(); });
}
