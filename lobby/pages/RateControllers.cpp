/*
 * Handles the three answers of the rate pop-up and keeps IsShow in step with the page's life, so
 * that code waiting on the flag goes on once the page is destroyed, whichever button closed it.
 */
#include "lobby/pages/RateControllers.h"

#include "app/config/IdsModel.h"
#include "app/player/UserModel.h"
#include "app/services/IAttribution.h"
#include "app/services/IAudioService.h"
#include "app/services/IGameScreen.h"
#include "app/services/ServiceSlot.h"
#include "app/text/StringFormat.h"
#include "lobby/pages/PageOpening.h"
#include "platform/engine/device/Application.h"

void RateControllers::Awake() {
    BaseSceneController::Awake();
    Instance = this;
    IsShow = true;
}

void RateControllers::OnDestroy() {
    IsShow = false;
    if (Instance == this) Instance = nullptr;
}

void RateControllers::OnView() {
    BaseSceneController::OnView();
    PageOpening::Play(bgGo.get(), ServiceSlot<IGameScreen>::Get().IsGameVertical() ? PortraitScale : 1.0f);
}

void RateControllers::OnBackKeyPressed() {
    BaseSceneController::OnBackKeyPressed();
    Close();
}

void RateControllers::OnRate() {
    // IsRated is set together with the tracking call, so later presses open the store without a
    // second event; with no user record nothing is tracked.
    if (const auto user = UserModel::Instance(); user != nullptr && !user->IsRated) {
        user->IsRated = true;
        ServiceSlot<IAttribution>::Get().Track_RateUs();
    }
    engine::Application::OpenURL(StringFormat::Format(StoreLink, std::string(IdsModel::PackName)));
    // Leaves by the back-key path, so the base class's back handling runs too, unlike in OnLater
    // and OnNothanks.
    OnBackKeyPressed();
}

void RateControllers::OnLater() {
    ServiceSlot<IAudioService>::Get().PlayOnShoot("btn", 1.0f);
    Close();
}

void RateControllers::OnNothanks() {
    ServiceSlot<IAudioService>::Get().PlayOnShoot("btn", 1.0f);
    Close();
}
