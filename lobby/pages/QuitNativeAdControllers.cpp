/*
 * Runs the quit confirmation and the timed exit behind its quit button. exiting_ guards that
 * sequence: it is set before the coroutine starts, so a second press does nothing and the back key
 * can't close the page under a running Exit.
 */
#include "lobby/pages/QuitNativeAdControllers.h"

#include "app/scenes/MainController.h"
#include "lobby/pages/PageOpening.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/device/Application.h"
#include "platform/realtime/Client.h"

void QuitNativeAdControllers::Awake() {
    BaseSceneController::Awake();
    Instance = this;
    // The flag is static and outlives the page, so each opening clears what an earlier one left.
    IsOnExit = false;
}

void QuitNativeAdControllers::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void QuitNativeAdControllers::OnView() {
    BaseSceneController::OnView();
    PageOpening::Play(bgGo.get());
}

void QuitNativeAdControllers::OnBackKeyPressed() {
    BaseSceneController::OnBackKeyPressed();
    if (!exiting_) Close();
}

void QuitNativeAdControllers::OnQuitGameBtnClick() {
    if (exiting_) return;
    exiting_ = true;
    StartCoroutine(Exit());
}

engine::Routine QuitNativeAdControllers::Exit() {
    IsOnExit = true;
    ClientGameSlot* client = ClientGameSlot::Instance.get();
    if (client != nullptr && client->SocketClient != nullptr && client->SocketClient->IsConnected())
        client->Unconnection();
    co_await engine::WaitForSecondsRealtime(SaveAfterSeconds);
    MainController::DataSave();
    co_await engine::WaitForSecondsRealtime(QuitAfterSeconds);
    engine::Application::Quit();
    // Reached when Quit returns: the guard is lifted so that the page is usable again.
    exiting_ = false;
    Close();
}
