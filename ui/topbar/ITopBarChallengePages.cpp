/*
 * Keeps its own copy of the opening, then navigates if a main controller exists.
 */
#include "ui/topbar/ITopBarChallengePages.h"

#include "app/scenes/MainController.h"

void ITopBarChallengePages::OpenPage(const Opening& opening) {
    lastOpening_ = std::make_shared<const Opening>(opening);
    if (MainController::Instance != nullptr) MainController::Instance->NavigateTo("LumoraEvents");
}
