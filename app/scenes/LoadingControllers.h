#pragma once
// The loading scene ("Loading"), a permanent pop-up that covers logins, the way back to the lobby and the entry
// into a machine with a progress bar, turns the screen to the orientation the next screen needs, offers the
// social-network login at the end of a guest login, and shows the connection-lost or maintenance dialog with its
// reconnect button.
//
// Asking for a loading: set LoadingType (and, entering a machine, the pictures), set IsLoading and navigate to
// "Loading". The bar runs to 0.8 in one second and waits there; its completion event ("LoginLoadingComplete" or
// "EnterGameLoadingComplete") finishes it (in 0.1 s, 1 s on the way back to the lobby) and the scene then closes
// itself, or shows the social-login tip after a guest login.
//
// Its widgets are built by BuildScene under the scene's root ("Loading/ProcessGroup/ProcessBar",
// "Loading/LoginLostTip/ReConnectBtn", ...); they hold what the player would see.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/bus/IEventData.h"
#include "app/scenes/BaseSceneController.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/time/Coroutine.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

class LoadingControllers : public BaseSceneController {
public:
    static inline const std::string LoadingLogin = "LoadingLogin";
    static inline const std::string LoadingBackHome = "LoadingBackHome";
    static inline const std::string LoadingEnterGame = "LoadingEnterGame";
    static inline const std::string LoadingLoginLost = "LoadingLoginLost";

    static inline const std::string LoginLostTittle_1 = "CONNECTION LOST";
    static inline const std::string LoginLostContent_1 =
        "Unable to connect to the server, please check your network connection and retry.";
    static inline const std::string LoginLostTittle_2 = "SERVER MAINTENANCE";
    static inline const std::string LoginLostContent_2 =
        "To keep Quintaro running smoothly for you, right now we are having server maintenance from {0} UTC. \n"
        "Thank you for your patience and support!";

    static inline LoadingControllers* Instance = nullptr;
    static inline std::string LoadingType;
    static inline bool IsLoading = false;
    static inline std::shared_ptr<engine::Sprite> LoadingSpr;
    static inline std::shared_ptr<engine::Sprite> LoadingContentSpr;
    static inline std::int32_t LoadingMachineVersion = 0;
    static inline bool IsGameVertical = false;
    static inline bool IsLoginLostNeedLoadingBg = false;
    static inline bool IsDataSaved = false;
    static inline bool IsTrackLoading = false;
    static inline std::vector<std::int32_t> LoadingSeconds{1, 5, 10, 15, 20, 25, 30};
    static inline float LoadingTime = 0.0f;

    // Width of the bar in reference units: the head sits at the displayed fill times this.
    static constexpr float ProcessWidth = 600.0f;
    static constexpr float LoginLostPopSeconds = 0.45f;

    // The bar of this load.
    float Process = 0.0f;
    float ProcessEnd = 0.8f;
    float ProcessSpeed = 0.8f;
    float ProcessEndTime = 0.1f;
    bool IsProcessComplete = false;

    // The "Loading" dots.
    std::string LoadingTexString = "Loading";
    int LoadingTexIndex = 0;
    float LoadingTexDelay = 0.0f;
    float LoadingTexDelaySet = 0.3f;

    // Widgets, bound by BuildScene.
    std::shared_ptr<engine::Sprite> LoginSpr;
    engine::Ref<engine::Image> LoadingBg;
    engine::Ref<engine::Image> LoadingBgVertical;
    engine::Ref<engine::Image> LoadingIcon;
    engine::Ref<engine::Image> LoadingContent;
    engine::Ref<engine::Image> LoadingMask;
    engine::Ref<engine::GameObject> ProcessGroup;
    engine::Ref<engine::Image> ProcessBar;
    engine::Ref<engine::Image> ProcessHead;
    engine::Ref<engine::Text> LoadingTex;
    engine::Ref<engine::Button> SupportBtn;
    engine::Ref<engine::GameObject> FacebookLoginTip;
    engine::Ref<engine::Text> FacebookBonusTex;
    engine::Ref<engine::GameObject> LoginLostTip;
    engine::Ref<engine::GameObject> LoginLostLoadingBg;
    engine::Ref<engine::Text> LoginLostTittle;
    engine::Ref<engine::Text> LoginLostContent;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnView() override;
    void OnBackKeyPressed() override;

    std::shared_ptr<IEventData> OnLoginComplete(const std::shared_ptr<IEventData>& EventData);
    std::shared_ptr<IEventData> OnEnterGameComplete(const std::shared_ptr<IEventData>& EventData);

    void OnLoadingStart();
    void LoadingDarkSet(bool IsDark);
    void ProcessStepEnd();
    void ProcessComplete();
    engine::Routine ToClose(float delayTime);
    void OnFacebookLoginTip();
    void OnLoginLostTip();

    // Buttons.
    void OnSupport();
    void OnLaterBtn();
    void OnFacebookBtn();
    void OnReConnectBtn();
    void OnToHomeDirect();
    void OnMaskClose() {}

    // Turns the screen for the next screen and lays the scene out for it, then records the orientation.
    engine::Routine Resolution();
    // First-launch loading-time marks for the attribution service; nothing calls it.
    void Track_LoadingUpdate();
    // The player record holds a social-network id (false without a record).
    static bool IsFacebookLogined();

    // The scene's objects: the canvas on the layer "Pop", its camera, the pictures, the bar, the tips and the
    // dialog with their buttons, and this controller bound to them.
    static void BuildScene(engine::GameObject& root);

private:
    void FacebookLoginErrorCheck();
    void SetActive(const engine::Ref<engine::GameObject>& object, bool active);
    // Shows or hides a pop-up of the loading screen and reports it to the screen listener when that changes.
    void ShowPopup(const engine::Ref<engine::GameObject>& popup, bool show);
    void SetActive(engine::Component* widget, bool active);
    engine::Routine LoginLostTipPop(float targetScale);

    engine::Coroutine resolution_;
    engine::Coroutine closing_;
    engine::Coroutine lostTipPop_;
};
