/*
 * Plays the login's screens when no login manager is installed: it fills the static transition and
 * loading fields, navigates through the app root, then dispatches the loading event.
 */
#include "app/services/ILoginService.h"

#include <memory>

#include "app/bus/Dispatcher.h"
#include "app/bus/EventNames.h"
#include "app/log/Debugger.h"
#include "app/payloads/LoginLoadingEventData.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/scenes/LoadingControllers.h"
#include "app/scenes/MainController.h"
#include "app/scenes/TransitionControllers.h"

void ILoginService::Login(bool IsToGame) { StandInLogin(IsToGame); }

void ILoginService::StandInLogin(bool IsToGame) {
    AppUtilities::Debugger::Warn("Login({0}): no game-server client is installed; showing the loading only", IsToGame);
    MainController::GameStepMsg.clear();
    // The fields are written ahead of NavigateTo, so whatever the navigation starts already finds
    // them set.
    if (IsToGame) {
        LoadingControllers::LoadingType = LoadingControllers::LoadingEnterGame;
        LoadingControllers::LoadingSpr.reset();
        LoadingControllers::IsLoading = true;
        TransitionControllers::TransitionType = ConfigSceneModel::GamePlay;
    } else {
        TransitionControllers::TransitionType = ConfigSceneModel::Home;
    }
    TransitionControllers::TransitionDelay = 0.2f;
    // Without an app root the navigation is skipped, but the event below still goes out.
    if (MainController::Instance != nullptr) MainController::Instance->NavigateTo(ConfigSceneModel::Transition);
    if (IsToGame) {
        auto data = std::make_shared<LoginLoadingEventData>();
        data->IsToGame = true;
        Dispatcher::Dispatch(EventName::LoginLoading, data);
    } else {
        // The lobby login carries no payload, so a handler must accept an event without data.
        Dispatcher::Dispatch(EventName::LoginLoading);
    }
}
