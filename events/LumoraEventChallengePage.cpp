#include "events/LumoraEventChallengePage.h"

#include "events/LumoraEventsControllers.h"
#include "platform/engine/objects/GameObject.h"

void LumoraEventChallengePage::Intial(std::int32_t /*args*/) {
    if (IsHide) return;
    gameObject()->SetActive(true);
}

void LumoraEventChallengePage::OnPageClose() {
    if (IsHide) return;
    if (LumoraEventsControllers::Instance != nullptr) LumoraEventsControllers::Instance->OnClose();
}
