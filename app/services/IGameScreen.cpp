/*
 * Answers from the engine's loaded scenes when no screen overrides the check.
 */
#include "app/services/IGameScreen.h"

#include "app/scenes/ConfigSceneModel.h"
#include "platform/engine/objects/SceneManager.h"

bool IGameScreen::GamePlayExists() const { return engine::SceneManager::IsLoaded(ConfigSceneModel::GamePlay); }
