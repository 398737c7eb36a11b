#pragma once
// The quit confirmation pop-up "QuitNativeAd", opened by the lobby's and the login loading screen's back key. Its
// quit button (OnQuitGameBtnClick) starts the exit: IsOnExit set, the game-server connection ended when it is
// open ("Unconnection"), 0.4 s later the player record saved (MainController::DataSave), 1 s after that the app
// quits and the page closes; offline the disconnect is skipped. The back key closes the page. Main thread only;
// the waits are real time.

#include "app/scenes/BaseSceneController.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/time/Routine.h"

namespace engine {
class RectTransform;
}

class QuitNativeAdControllers : public BaseSceneController {
public:
    static inline QuitNativeAdControllers* Instance = nullptr;
    static inline bool IsOnExit = false;
    static constexpr float SaveAfterSeconds = 0.4f;
    static constexpr float QuitAfterSeconds = 1.0f;

    engine::Ref<engine::RectTransform> bgGo;

    void Awake() override;
    void OnView() override;
    void OnDestroy() override;
    void OnBackKeyPressed() override;

    void OnQuitGameBtnClick();

private:
    engine::Routine Exit();
    bool exiting_ = false;
};
