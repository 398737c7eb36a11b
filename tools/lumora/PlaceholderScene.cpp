#include "tools/lumora/PlaceholderScene.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

void PlaceholderScene::Register(const std::string& sceneName) {
    engine::SceneManager::Register(sceneName, [](engine::GameObject& root) {
        root.AddComponent<engine::Canvas>();
        auto* camera = engine::GameObject::Create("Camera", &root)->AddComponent<engine::Camera>();
        root.AddComponent<PlaceholderScene>()->CurCamera = camera;
    });
}
