#pragma once
// The pop-up scene "Guide": one of six small dialogs over whatever screen is current, chosen by the class-wide
// GuideType that the opener sets (with IsGuideShow, and GuideParams for the update prompt) before it navigates
// here. Openers test IsGuideShow so that guides do not stack; every close path and the scene's destruction clear it.
//
//   "FacebookLoginGuide"      invitation to log in with the social network (bonus amount "N0" + " COINS")
//   "FacebookLoginErrorGuide" this player id is bound to another social-network account
//   "Bankrupt"                bankrupt bonus (amount as plain digits); Collect flies the coins, then 1.4 s later
//                             "Svr_ChipsUpdate", 2.6 s later "BankruptEffectEnd" and the close; without a stored
//                             reward "BankruptEffectEnd" at once and nothing shown
//   "ClientUpdateGuide"       update prompt from GuideParams "type#version#text" (2 s after the opening); type 2
//                             (forced) shows only Update, centred; fewer than three parts close at once
//   "PurchasingGuide"         "Contacting Store" with 0 to 6 dots, one more every PurchasingTexDelaySet; at the
//                             wrap from 6 back to 0, "PurchasingEnd" when no purchase is in progress any more
//   "PurchasingGuideError"    the purchasing error notice, or the downloaded purchasing-problems notice while the
//                             server's purchase check has more than 1 s left and the configured window is open
// Dialog frames pop from 0 to 1 (1.3 for the invitation and the bankrupt dialog in portrait machines) in 0.45 s,
// out-back, on real time. "PurchasingEnd" closes the scene. While it lives the scene hosts the purchasing-problems
// notice (IPurchasingProblemsHost). Main thread only; all waits are real time.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "app/scenes/BaseSceneController.h"
#include "app/text/LocalDateTime.h"
#include "events/IPurchasingProblemsHost.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/time/Routine.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
namespace AssetBundles {
class AssetBundleLoadAssetOperation;
}
class LumoraEventConfig;
class LumoraEventPurchasingProblems;
class ParticlesCoinCollect;

class GuideControllers : public BaseSceneController, public IPurchasingProblemsHost {
public:
    static constexpr const char* TypeFacebookLogin = "FacebookLoginGuide";
    static constexpr const char* TypeFacebookLoginError = "FacebookLoginErrorGuide";
    static constexpr const char* TypeBankrupt = "Bankrupt";
    static constexpr const char* TypeClientUpdate = "ClientUpdateGuide";
    static constexpr const char* TypePurchasing = "PurchasingGuide";
    static constexpr const char* TypePurchasingError = "PurchasingGuideError";
    static constexpr const char* PurchasingProblemsName = "LumoraEventPurchasingProblems";
    static constexpr const char* PurchasingTexBase = "Contacting Store";
    static constexpr const char* PackageId = "com.quintaro.slots";
    static constexpr const char* FacebookMailSuffix = "@facebook.com";
    static constexpr std::int32_t ClientVersion = 4470;
    static constexpr int PurchasingTexIndexMax = 6;
    static constexpr float FramePopSeconds = 0.45f;
    static constexpr float FrameScaleVertical = 1.3f;
    static constexpr float ClientUpdateDelaySeconds = 2.0f;
    static constexpr float BankruptChipsDelaySeconds = 1.4f;
    static constexpr float BankruptEndDelaySeconds = 2.6f;
    static constexpr float PageCheckSeconds = 0.2f;

    // ---- class-wide state
    static inline GuideControllers* Instance = nullptr;
    static inline bool IsGuideShow = false;
    static inline std::string GuideType;
    static inline std::string GuideParams;
    static inline std::shared_ptr<LumoraEventConfig> LumoraEventConfig_PurchasingProblems_N;
    static inline std::string LumoraEventConfig_Parameter_PurchasingProblems;
    static inline LocalDateTime LumoraEventConfig_StartTime_PurchasingProblems;
    static inline LocalDateTime LumoraEventConfig_EndTime_PurchasingProblems;
    static void ResetAll();

    // ---- layout
    engine::Ref<engine::Image> bgMaskIma;
    engine::Ref<engine::GameObject> FacebookConnectRect, FacebookConnectCoinEffectRect;
    engine::Ref<engine::RectTransform> FacebookConnectBgRect;
    engine::Ref<engine::Text> FacebookBonusAmountTex;
    engine::Ref<engine::GameObject> FacebookLoginErrorRect;
    engine::Ref<engine::RectTransform> FacebookLoginErrorBgRect;
    engine::Ref<engine::Text> FacebookLoginErrorContent;
    std::string FacebookLoginErrorEmail;
    engine::Ref<engine::GameObject> BankruptRect;
    engine::Ref<engine::RectTransform> BankruptBgRect;
    engine::Ref<engine::Image> BankruptCoinIma;
    engine::Ref<engine::Text> BankruptBonusAmountTex;
    engine::Ref<engine::Button> BankruptCollectBtn;
    bool IsBankruptCollect = false;
    engine::Ref<ParticlesCoinCollect> CoinCollectEffect_Bankrupt;
    engine::Ref<engine::GameObject> ClientUpdateRect;
    engine::Ref<engine::RectTransform> ClientUpdateBgRect;
    engine::Ref<engine::Text> ClientUpdateTex;
    engine::Ref<engine::RectTransform> ClientUpdateUpdateRect, ClientUpdateLaterRect;
    engine::Vector2 ClientUpdateUpdateBtnPos{185.0f, 94.0f};
    engine::Vector2 ClientUpdateUpdateBtnPos_Enforcement{0.0f, 94.0f};
    engine::Vector2 ClientUpdateLaterBtnPos{-185.0f, 94.0f};
    std::vector<std::string> ClientUpdateParams;
    std::int32_t ClientUpdateType = 0;
    std::int32_t ClientUpdateVsersion = 0;
    std::string ClientUpdateString;
    engine::Ref<engine::GameObject> PurchasingRect;
    engine::Ref<engine::RectTransform> PurchasingBgRect;
    engine::Ref<engine::Image> PurchasingLoadingIcon;
    engine::Ref<engine::Text> PurchasingText;
    float PurchasingTexDelaySet = 0.3f;
    float PurchasingTexDelay = 0.0f;
    int PurchasingTexIndex = 0;
    std::string PurchasingTexString = PurchasingTexBase;
    engine::Ref<engine::GameObject> PurchasingErrorRect;
    engine::Ref<engine::RectTransform> PurchasingErrorBgRect;
    std::shared_ptr<AssetBundles::AssetBundleLoadAssetOperation> promote_DownloadRequest_LumoraEventPurchasingProblems;
    engine::Ref<LumoraEventPurchasingProblems> LumoraEventPurchasingProblems_N;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnView() override;
    void OnBackKeyPressed() override;

    // ---- buttons
    void OnFacebookConnectBtn();
    void OnFacebookConnectClose();
    void OnFacebookLoginErrorClose();
    void OnBankruptCollect();
    void OnClientUpdateUpdate();
    void OnClientUpdateLater();
    void OnPurchasingErrorTipContact();
    void OnPurchasingErrorTipClose();

    Dispatcher::DispatchEventHandler::Result PurchasingEndTip(std::shared_ptr<IEventData> data);
    // The dot step of the wait indicator, once a frame in "PurchasingGuide" mode.
    void LoadingTexUpdate();
    // The full close used with the purchasing-problems notice.
    void OnClose();

    // IPurchasingProblemsHost
    std::shared_ptr<LumoraEventConfig> LumoraEventConfig_PurchasingProblems() const override;
    void OnLumoraEventPurchasingProblemsClose() override;

private:
    void HideDialogs();
    void OpenFrame(engine::RectTransform* frame, bool enlargeInPortrait);
    void CloseGuide();
    void ShowFacebookConnect();
    void ShowFacebookLoginError();
    void ShowBankrupt();
    void ShowPurchasingError();
    void ShowPlainPurchasingError();
    // The conditions of the purchasing-problems notice (entry, window, client version, cached bundle).
    bool PurchasingProblemsReady();
    engine::Routine ClientUpdateProcess();
    engine::Routine BankruptCollectProcess();
    engine::Routine LumoraEventPurchasingProblemsPage();
    engine::Routine ABLumoraEventPurchasingProblemsBuildServer();
};
