/*
 * Registers a builder for an otherwise empty scene: a canvas, a camera child and this controller,
 * plus a top bar when a type is named.
 */
#include "tools/lumora/PlaceholderScene.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/SceneManager.h"
#include "platform/engine/ui/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "ui/topbar/TopBarLayout.h"

void PlaceholderScene::Register(const std::string& sceneName, const std::string& topBarType) {
    // The builder captures topBarType by copy because it can run after Register has returned.
    engine::SceneManager::Register(sceneName, [topBarType](engine::GameObject& root) {
        root.AddComponent<engine::Canvas>();
        auto* camera = engine::GameObject::Create("Camera", &root)->AddComponent<engine::Camera>();
        root.AddComponent<PlaceholderScene>()->CurCamera = camera;
        if (!topBarType.empty()) TopBarLayout::Attach(root, topBarType);
    });
}
