#include "app/runtime/ShellServices.h"

#include "app/scenes/ConfigSceneModel.h"
#include "app/log/Debugger.h"
#include "app/bus/Dispatcher.h"
#include "app/bus/EventNames.h"
#include "app/scenes/LoadingControllers.h"
#include "app/payloads/LoginLoadingEventData.h"
#include "app/scenes/MainController.h"
#include "app/scenes/TransitionControllers.h"
#include "platform/engine/SceneManager.h"

void ShellServices::Login(bool IsToGame) {
    if (LoginHook) {
        LoginHook(IsToGame);
        return;
    }
    StandInLogin(IsToGame);
}

// The getter and setter hooks are tested separately, so they belong together. With the setter
// alone installed, a write goes to the hook while this still returns the kept flag.
bool ShellServices::IsFacebookLogin() { return IsFacebookLoginGetHook ? IsFacebookLoginGetHook() : isFacebookLogin_; }

void ShellServices::SetIsFacebookLogin(bool value) {
    if (IsFacebookLoginSetHook) {
        IsFacebookLoginSetHook(value);
        return;
    }
    isFacebookLogin_ = value;
}

std::shared_ptr<ProtoMessage::JoinZoneResp> ShellServices::JoinZoneResp_N() {
    return JoinZoneRespGetHook ? JoinZoneRespGetHook() : nullptr;
}

void ShellServices::ClearJoinZoneResp_N() {
    if (JoinZoneRespClearHook) JoinZoneRespClearHook();
}

bool ShellServices::IsGameVertical() { return IsGameVerticalGetHook ? IsGameVerticalGetHook() : isGameVertical_; }

void ShellServices::SetIsGameVertical(bool value) {
    if (IsGameVerticalSetHook) {
        IsGameVerticalSetHook(value);
        return;
    }
    isGameVertical_ = value;
}

bool ShellServices::GamePlayExists() {
    return GamePlayExistsHook ? GamePlayExistsHook() : engine::SceneManager::IsLoaded(ConfigSceneModel::GamePlay);
}

void ShellServices::PlayOnShoot(const std::string& name, float volume) {
    if (PlayOnShootHook) PlayOnShootHook(name, volume);
}

void ShellServices::MusicStop() {
    if (MusicStopHook) MusicStopHook();
}

void ShellServices::MusicChangeDefault() {
    if (MusicChangeDefaultHook) MusicChangeDefaultHook();
}

void ShellServices::ShowGuide(bool IsGuideShow, const std::string& guideType) {
    if (ShowGuideHook) {
        ShowGuideHook(IsGuideShow, guideType);
        return;
    }
    // Reached only without a hook, so these two fields hold the last request made while none was
    // installed.
    GuideIsGuideShow = IsGuideShow;
    GuideType = guideType;
}

void ShellServices::Track_Loading(std::int32_t seconds) {
    if (TrackLoadingHook) TrackLoadingHook(seconds);
}

void ShellServices::SetTweenTimeScale(float scale) {
    if (SetTweenTimeScaleHook) SetTweenTimeScaleHook(scale);
}

// Sets the static fields of the loading and transition scenes first, then navigates, then
// dispatches the event. Whatever reads those fields during the navigation or the event therefore
// finds the values of this login.
void ShellServices::StandInLogin(bool IsToGame) {
    AppUtilities::Debugger::Warn("Login({0}): no game-server client is installed; showing the loading only",
                                 IsToGame);
    MainController::GameStepMsg.clear();
    if (IsToGame) {
        LoadingControllers::LoadingType = LoadingControllers::LoadingEnterGame;
        LoadingControllers::LoadingSpr.reset();
        LoadingControllers::IsLoading = true;
        TransitionControllers::TransitionType = ConfigSceneModel::GamePlay;
    } else {
        TransitionControllers::TransitionType = ConfigSceneModel::Home;
    }
    TransitionControllers::TransitionDelay = 0.2f;
    // Without an application root the navigation is skipped, but the event below is still
    // dispatched.
    if (MainController::Instance != nullptr) MainController::Instance->NavigateTo(ConfigSceneModel::Transition);
    if (IsToGame) {
        auto data = std::make_shared<LoginLoadingEventData>();
        data->IsToGame = true;
        Dispatcher::Dispatch(EventName::LoginLoading, data);
    } else {
        // The way to the lobby sends the event without a payload, so a listener can't count on
        // LoginLoadingEventData being there.
        Dispatcher::Dispatch(EventName::LoginLoading);
    }
}

// Clears the kept flags and guide values along with the hooks. The loading and transition fields
// written by StandInLogin belong to other classes and keep their values.
void ShellServices::ResetAll() {
    LoginHook = nullptr;
    IsFacebookLoginGetHook = nullptr;
    IsFacebookLoginSetHook = nullptr;
    JoinZoneRespGetHook = nullptr;
    JoinZoneRespClearHook = nullptr;
    IsGameVerticalGetHook = nullptr;
    IsGameVerticalSetHook = nullptr;
    GamePlayExistsHook = nullptr;
    PlayOnShootHook = nullptr;
    MusicStopHook = nullptr;
    MusicChangeDefaultHook = nullptr;
    ShowGuideHook = nullptr;
    GuideIsGuideShow = false;
    GuideType.clear();
    TrackLoadingHook = nullptr;
    SetTweenTimeScaleHook = nullptr;
    isFacebookLogin_ = false;
    isGameVertical_ = false;
}
