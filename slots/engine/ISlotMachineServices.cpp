/*
 * Opens scenes through the app root; without one the request is dropped.
 */
#include "slots/engine/ISlotMachineServices.h"

#include "app/scenes/MainController.h"

void ISlotMachineServices::OpenScene(const std::string& sceneName) {
    if (MainController::Instance != nullptr) MainController::Instance->NavigateTo(sceneName);
}
