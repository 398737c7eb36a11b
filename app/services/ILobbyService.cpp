/*
 * Reports the lobby as present while its scene is loaded, unless overridden.
 */
#include "app/services/ILobbyService.h"

#include "app/scenes/ConfigSceneModel.h"
#include "platform/engine/objects/SceneManager.h"

bool ILobbyService::LobbyExists() const { return engine::SceneManager::IsLoaded(ConfigSceneModel::Home); }
