/*
 * Drives the loading screen from opening to closing: OnView starts the run for the current
 * LoadingType, the bar climbs to 0.8 and holds, a completion event sends it to full, and the
 * screen then closes or offers the social login. Update moves the bar, while coroutines turn the
 * screen, pop the connection dialog and delay the close. They share widgets and flags, so OnView
 * stops the earlier ones before it starts again. IsGameVertical keeps the orientation last
 * settled, which tells whether a turn must be hidden behind an opaque mask. BuildScene creates the
 * objects and wires the buttons to their handlers.
 */
#include "app/scenes/LoadingControllers.h"

#include <algorithm>
#include <cmath>

#include "app/bus/Dispatcher.h"
#include "app/bus/EventNames.h"
#include "app/config/ConfigSettingModel.h"
#include "app/payloads/UnloadAndGCData.h"
#include "app/player/UserModel.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/scenes/MainController.h"
#include "app/scenes/TransitionControllers.h"
#include "app/services/IAttribution.h"
#include "app/services/IAudioService.h"
#include "app/services/IClientState.h"
#include "app/services/IGameScreen.h"
#include "app/services/IGuideService.h"
#include "app/services/ILoginService.h"
#include "app/services/ServiceSlot.h"
#include "app/text/NumberFormatter.h"
#include "app/text/StringFormat.h"
#include "platform/engine/device/Screen.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "protocol/ProtoMessages.h"

namespace {

using Handler = Dispatcher::DispatchEventHandler;

bool IsPortrait(engine::ScreenOrientation orientation) {
    return orientation == engine::ScreenOrientation::Portrait ||
           orientation == engine::ScreenOrientation::PortraitUpsideDown;
}

// Defined as the opposite of IsPortrait, so any value that is not one of the two portrait ones
// counts as landscape and ends the landscape wait in Resolution.
bool IsLandscape(engine::ScreenOrientation orientation) { return !IsPortrait(orientation); }

// The standard ease-out-back curve: overshoots a little, then settles on 1.
float EaseOutBack(float t) {
    constexpr float c1 = 1.70158f;
    constexpr float c3 = c1 + 1.0f;
    const float u = t - 1.0f;
    // For t from 0 to 1: at 0 the terms cancel to 0, at 0.5 the result is 1 - 0.338 + 0.425 =
    // 1.088, and at 1 both terms vanish and leave 1. Past 1 the curve climbs again, so the caller
    // caps t.
    return 1.0f + c3 * u * u * u + c1 * u * u;
}

engine::Image* AddImage(engine::GameObject* parent, const std::string& name, bool active = true) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->AddComponent<engine::RectTransform>();
    auto* image = object->AddComponent<engine::Image>();
    object->SetActive(active);
    return image;
}

engine::Text* AddText(engine::GameObject* parent, const std::string& name, const std::string& text) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->AddComponent<engine::RectTransform>();
    auto* label = object->AddComponent<engine::Text>();
    label->text = text;
    return label;
}

// The button sits on the same object as its image, and the caption is a child named "Text". An
// empty label creates no caption at all, as the tip's CloseBtn uses it.
engine::Button* AddButton(engine::GameObject* parent, const std::string& name, const std::string& label) {
    engine::Image* image = AddImage(parent, name);
    auto* button = image->gameObject()->AddComponent<engine::Button>();
    if (!label.empty()) AddText(image->gameObject(), "Text", label);
    return button;
}

}  // namespace

// ---- lifecycle

void LoadingControllers::Awake() {
    BaseSceneController::Awake();
    Instance = this;
    Forever = true;
    // OnDestroy builds the same object and method pairs to unregister, so a handler added here
    // needs its counterpart there; otherwise the dispatcher would keep one bound to a destroyed
    // controller.
    Dispatcher::Register(EventName::LoginLoadingComplete, Handler(this, &LoadingControllers::OnLoginComplete));
    Dispatcher::Register(EventName::EnterGameLoadingComplete, Handler(this, &LoadingControllers::OnEnterGameComplete));
}

void LoadingControllers::OnDestroy() {
    Dispatcher::Unregister(EventName::LoginLoadingComplete, Handler(this, &LoadingControllers::OnLoginComplete));
    Dispatcher::Unregister(EventName::EnterGameLoadingComplete,
                           Handler(this, &LoadingControllers::OnEnterGameComplete));
    // A newer controller may already have put itself here in its own Awake, and that one must stay
    // reachable.
    if (Instance == this) Instance = nullptr;
    LoadingSpr.reset();
    LoadingContentSpr.reset();
    // Both sprite references are dropped before the request goes out, so the delayed cleanup no
    // longer finds them held by this controller.
    auto request = std::make_shared<UnloadAndGCData>();
    request->NoDelay = false;
    request->Delay = 1.0f;
    Dispatcher::Dispatch(EventName::UnloadAndGC, request);
}

void LoadingControllers::OnView() {
    BaseSceneController::OnView();
    // Login and home are landscape. The flag has to be set before Resolution and OnLoadingStart,
    // which both read it to choose the layout.
    if (LoadingType == LoadingLogin || LoadingType == LoadingBackHome)
        ServiceSlot<IGameScreen>::Get().SetIsGameVertical(false);

    // A new loading replaces whatever the last one still had running.
    StopCoroutine(closing_);
    StopCoroutine(lostTipPop_);
    StopCoroutine(resolution_);
    resolution_ = StartCoroutine(Resolution());

    // Hides what a previous run may have left showing; the branch for the current LoadingType then
    // brings back the parts it needs.
    SetActive(ProcessGroup, false);
    ShowPopup(FacebookLoginTip, false);
    ShowPopup(LoginLostTip, false);

    if (LoadingType == LoadingLogin || LoadingType == LoadingBackHome || LoadingType == LoadingEnterGame) {
        OnLoadingStart();
    } else if (LoadingType == LoadingLoginLost) {
        OnLoginLostTip();
    }

    // Saves at the first view opened more than 60 seconds of real time after startup. The flag is
    // set before the call and keeps later views from saving again.
    if (!IsDataSaved && engine::Time::realtimeSinceStartup() > 60.0f) {
        IsDataSaved = true;
        MainController::DataSave();
    }
}

void LoadingControllers::Update() {
    BaseSceneController::Update();
    const float delta = engine::Time::unscaledDeltaTime();

    if (ProcessBar != nullptr && ProcessHead != nullptr) {
        // Steps only while below ProcessEnd, so the last step may pass it a little: from 0.79 at
        // speed 0.8, a frame of 0.05 seconds gives 0.83, where the bar then rests.
        if (Process < ProcessEnd) Process += ProcessSpeed * delta;
        // Both tests are needed: ProcessEnd reaches 1 only through ProcessStepEnd, so the loading
        // cannot finish before a completion event. Once full, this runs again on each frame, which
        // ProcessComplete guards against.
        if (Process >= 1.0f && ProcessEnd >= 1.0f) ProcessComplete();
        ProcessBar->SetFillAmount(Process);
        engine::Transform* head = ProcessHead->transform();
        const engine::Vector3 at = head->localPosition();
        // Reads the fill back from the image, so the head stays on the visible edge of the bar.
        // With a fill of 0.5 it stands at half of ProcessWidth; y and z are kept.
        head->SetLocalPosition({ProcessBar->fillAmount() * ProcessWidth, at.y, at.z});
    }

    if (IsLoading) {
        LoadingTexDelay -= delta;
        if (LoadingTexDelay <= 0.0f) {
            LoadingTexDelay = LoadingTexDelaySet;
            // Cycles through 0 to 6 dots: after 6 the text starts again without dots.
            LoadingTexIndex = LoadingTexIndex >= 6 ? 0 : LoadingTexIndex + 1;
            if (LoadingTex != nullptr) LoadingTex->text = LoadingTexString + std::string(LoadingTexIndex, '.');
        }
    }
}

// ---- the bar

void LoadingControllers::OnLoadingStart() {
    SetActive(LoadingBgVertical.get(), false);
    if (LoadingBg != nullptr) {
        // An earlier machine loading may have left the background centred at its picture's own
        // size, so it is stretched again before any branch changes it.
        if (auto* rect = LoadingBg->GetComponent<engine::RectTransform>()) rect->Stretch();
    }
    SetActive(ProcessGroup, true);

    const bool gameVertical = ServiceSlot<IGameScreen>::Get().IsGameVertical();
    if (LoadingType == LoadingEnterGame) {
        if (LoadingBg != nullptr) {
            // The login picture is the fallback and is replaced when a picture for this machine is
            // present.
            LoadingBg->sprite = LoginSpr;
            if (LoadingSpr) {
                LoadingBg->sprite = LoadingSpr;
                if (LoadingMachineVersion > 70) {
                    // The native size has to be applied first, because the centring below takes
                    // its size from the resulting sizeDelta.
                    LoadingBg->SetNativeSize();
                    if (auto* rect = LoadingBg->GetComponent<engine::RectTransform>())
                        rect->CenterWithSize(rect->sizeDelta);
                }
            }
        }
        // The icon takes the place of a missing machine picture, so it shows exactly when
        // LoadingSpr is empty.
        SetActive(LoadingIcon.get(), !LoadingSpr);
        if (LoadingContent != nullptr) {
            if (LoadingContentSpr) {
                LoadingContent->sprite = LoadingContentSpr;
                LoadingContent->SetNativeSize();
                SetActive(LoadingContent.get(), true);
            } else {
                SetActive(LoadingContent.get(), false);
            }
        }
        SetActive(SupportBtn.get(), false);
        // For a portrait game the content, bar and text stay hidden until Resolution shows them
        // after the turn. The mask goes opaque only when the last settled orientation differs, as
        // there is no turn to cover otherwise.
        if (gameVertical) {
            SetActive(LoadingContent.get(), false);
            SetActive(ProcessBar.get(), false);
            SetActive(LoadingTex.get(), false);
            if (IsGameVertical != gameVertical) LoadingDarkSet(true);
        } else {
            if (LoadingContentSpr) SetActive(LoadingContent.get(), true);
            SetActive(ProcessBar.get(), true);
            SetActive(LoadingTex.get(), true);
        }
    } else {
        // OnView has already set the game to landscape for this type, so the values differ when
        // the player comes back from a portrait game.
        if (LoadingType == LoadingBackHome && IsGameVertical != gameVertical) LoadingDarkSet(true);
        if (LoadingBg != nullptr) LoadingBg->sprite = LoginSpr;
        SetActive(LoadingIcon.get(), true);
        SetActive(LoadingContent.get(), false);
        SetActive(ProcessBar.get(), true);
        SetActive(LoadingTex.get(), true);
        SetActive(SupportBtn.get(), true);
    }

    Process = 0.0f;
    // At 0.8 per second the bar needs about one second to reach 0.8, then waits there for
    // ProcessStepEnd to raise the limit.
    ProcessEnd = 0.8f;
    if (ProcessBar != nullptr) ProcessBar->SetFillAmount(0.0f);
    if (ProcessHead != nullptr) {
        const engine::Vector3 at = ProcessHead->transform()->localPosition();
        ProcessHead->transform()->SetLocalPosition({0.0f, at.y, at.z});
    }
    IsProcessComplete = false;
    ProcessSpeed = 0.8f;

    ServiceSlot<IAudioService>::Get().MusicStop();
}

// Dark means an opaque mask with the progress group hidden, which covers the screen while it
// turns; otherwise the mask dims at 0.62 and the group shows. Resolution lifts the darkness that
// OnLoadingStart sets.
void LoadingControllers::LoadingDarkSet(bool IsDark) {
    if (LoadingMask != nullptr) LoadingMask->color = engine::Color(0.0f, 0.0f, 0.0f, IsDark ? 1.0f : 0.62f);
    SetActive(ProcessGroup, !IsDark);
}

// Ignored on a hidden screen and while a machine is loading, so a late login event cannot finish
// that loading early.
std::shared_ptr<IEventData> LoadingControllers::OnLoginComplete(const std::shared_ptr<IEventData>&) {
    if (gameObject()->activeSelf() && LoadingType != LoadingEnterGame) ProcessStepEnd();
    return nullptr;
}

// Unlike the login event, this one finishes a loading of any type as long as the screen is active.
std::shared_ptr<IEventData> LoadingControllers::OnEnterGameComplete(const std::shared_ptr<IEventData>&) {
    if (gameObject()->activeSelf()) ProcessStepEnd();
    return nullptr;
}

void LoadingControllers::ProcessStepEnd() {
    ProcessEnd = 1.0f;
    ProcessEndTime = LoadingType == LoadingBackHome ? 1.0f : 0.1f;
    // Spreads what is left of the bar over ProcessEndTime, whatever point it has reached. From 0.8
    // the speed is 0.2 per second on the way home and 2 per second otherwise; from 0.3 it is 7.
    ProcessSpeed = (1.0f - Process) / ProcessEndTime;
    // Ends the loading-time marks: Track_LoadingUpdate returns early once this is set.
    IsTrackLoading = true;
}

void LoadingControllers::ProcessComplete() {
    // Update calls this on every frame the bar stays full. Without the flag each call would start
    // another ToClose or open the tip again. OnLoadingStart clears it for the next run.
    if (IsProcessComplete) return;
    IsProcessComplete = true;
    // A login without a linked social account leaves the screen open on the tip, and the tip's
    // buttons take over closing and music.
    if (LoadingType == LoadingLogin && !IsFacebookLogined()) {
        OnFacebookLoginTip();
    } else if (LoadingType == LoadingLogin || LoadingType == LoadingBackHome) {
        closing_ = StartCoroutine(ToClose(0.2f));
        ServiceSlot<IAudioService>::Get().MusicChangeDefault();
    } else if (LoadingType == LoadingEnterGame) {
        closing_ = StartCoroutine(ToClose(0.1f));
    } else {
        IsLoading = false;
        Close();
        if (LoadingBg != nullptr) LoadingBg->sprite = LoginSpr;
    }
}

// Waits in real time, so a paused game clock does not hold the screen open. The handle is kept in
// closing_, which lets OnView cancel a close still pending from the previous loading before it
// shuts the new one.
engine::Routine LoadingControllers::ToClose(float delayTime) {
    co_await engine::WaitForSecondsRealtime(delayTime);
    // Puts the login picture back so the next loading does not open on the last machine's picture.
    if (LoadingBg != nullptr) LoadingBg->sprite = LoginSpr;
    IsLoading = false;
    Close();
}

// ---- the social-login tip

void LoadingControllers::OnFacebookLoginTip() {
    SetActive(ProcessGroup, false);
    std::int32_t bonus = 0;
    // Without a zone reply the bonus stays 0 and the tip is still shown.
    if (auto zone = ServiceSlot<IClientState>::Get().JoinZoneResp_N()) bonus = zone->facebook_binding_bonus;
    if (FacebookBonusTex != nullptr) {
        FacebookBonusTex->text = NumberFormatter::Format(bonus, "N0");
        engine::ScreenListener::Get().Shown("FacebookLoginTip/FacebookBonusTex", FacebookBonusTex->text);
    }
    ShowPopup(LoginLostTip, false);
    ShowPopup(FacebookLoginTip, true);
    FacebookLoginErrorCheck();
}

// Opens the error guide when a social login is flagged but the zone reply already carries a
// non-empty sns_user_id. It does nothing for other logins, a missing reply or an empty id, so
// callers need no checks of their own.
void LoadingControllers::FacebookLoginErrorCheck() {
    if (!ServiceSlot<IClientState>::Get().IsFacebookLogin()) return;
    auto zone = ServiceSlot<IClientState>::Get().JoinZoneResp_N();
    if (zone == nullptr || zone->sns_user_id.empty()) return;
    ServiceSlot<IGuideService>::Get().ShowGuide(true, "FacebookLoginErrorGuide");
    NavigateTo(ConfigSceneModel::Guide);
}

// Also serves the back key while the tip is open. It starts the default music itself, since
// ProcessComplete leaves that out when it shows the tip.
void LoadingControllers::OnLaterBtn() {
    IsLoading = false;
    Close();
    ServiceSlot<IAudioService>::Get().PlayOnShoot("btn");
    ServiceSlot<IAudioService>::Get().MusicChangeDefault();
}

void LoadingControllers::OnFacebookBtn() {
    // The flag is set before the login call so that it is already in place when the login starts.
    // The loading screen stays open here.
    ServiceSlot<IClientState>::Get().SetIsFacebookLogin(true);
    ServiceSlot<ILoginService>::Get().Login(false);
    ServiceSlot<IAudioService>::Get().PlayOnShoot("btn");
}

// Closes first and checks afterwards, so the guide, if one is due, is opened once this screen has
// been told to close.
void LoadingControllers::OnToHomeDirect() {
    IsLoading = false;
    Close();
    FacebookLoginErrorCheck();
    ServiceSlot<IAudioService>::Get().MusicChangeDefault();
}

// ---- the connection dialog

void LoadingControllers::OnLoginLostTip() {
    // Freezes the bar, since Update keeps running while the dialog is up.
    ProcessSpeed = 0.0f;
    SetActive(LoginLostLoadingBg, IsLoginLostNeedLoadingBg);

    StopCoroutine(lostTipPop_);
    // The previous pop is stopped first, because two of them would write the same scale in turn.
    // The dialog grows to 0.9 in a portrait game and to full size in a landscape one.
    lostTipPop_ = StartCoroutine(LoginLostTipPop(ServiceSlot<IGameScreen>::Get().IsGameVertical() ? 0.9f : 1.0f));

    std::shared_ptr<ConfigSetting> config = ConfigSettingModel::Instance();
    // A missing config or server section counts as no maintenance and gives the ordinary
    // connection texts. When true, it also guarantees that ServerConfig can be read for the tip
    // below.
    const bool maintenance =
        config != nullptr && config->ServerConfig != nullptr && config->ServerConfig->IsServerUpdate;
    if (LoginLostTittle != nullptr) LoginLostTittle->text = maintenance ? LoginLostTittle_2 : LoginLostTittle_1;
    if (LoginLostContent != nullptr) {
        LoginLostContent->text = maintenance
                                     ? StringFormat::Format(LoginLostContent_2, config->ServerConfig->ServerUpdateTip)
                                     : LoginLostContent_1;
    }
    if (LoginLostTittle != nullptr) engine::ScreenListener::Get().Shown("LoginLostTip/Tittle", LoginLostTittle->text);
    ShowPopup(LoginLostTip, true);
}

// Grows the dialog from almost nothing to targetScale over LoginLostPopSeconds, on unscaled time
// so that it plays while the game clock is paused.
engine::Routine LoadingControllers::LoginLostTipPop(float targetScale) {
    if (LoginLostTip == nullptr) co_return;
    constexpr float start = 0.000001f;
    LoginLostTip->transform()->SetLocalScale({start, start, start});
    float elapsed = 0.0f;
    while (elapsed < LoginLostPopSeconds) {
        co_await engine::NextFrame();
        // The dialog may have been destroyed during the wait, so the check is repeated after each
        // resume.
        if (LoginLostTip == nullptr) co_return;
        elapsed += engine::Time::unscaledDeltaTime();
        // Capping at 1 makes the last frame land on the target even when it runs late. Halfway
        // through, k is about 1.088, so a target of 0.9 is passed at about 0.979 before settling.
        const float k = EaseOutBack(std::min(elapsed / LoginLostPopSeconds, 1.0f));
        const float scale = start + (targetScale - start) * k;
        LoginLostTip->transform()->SetLocalScale({scale, scale, scale});
    }
}

void LoadingControllers::OnReConnectBtn() {
    Close();
    // The old zone reply and game step are cleared before the new login, so nothing from the lost
    // session is taken for its result.
    ServiceSlot<IClientState>::Get().ClearJoinZoneResp_N();
    MainController::GameStep = 0;
    MainController::GameStepMsg.clear();
    std::shared_ptr<UserModel> user = UserModel::Instance();
    // A user still due the new-user guide logs in with the social flag off. Everyone else,
    // including when no user model exists, gets the flag from IsFacebookLogined. In both cases it
    // is set before Login.
    if (user != nullptr && user->NeedNewUserGuide) {
        ServiceSlot<IClientState>::Get().SetIsFacebookLogin(false);
        ServiceSlot<ILoginService>::Get().Login(true);
    } else {
        ServiceSlot<IClientState>::Get().SetIsFacebookLogin(IsFacebookLogined());
        ServiceSlot<ILoginService>::Get().Login(false);
    }
    ServiceSlot<IAudioService>::Get().PlayOnShoot("btn");
}

void LoadingControllers::OnSupport() {
    if (MainController::Instance != nullptr) MainController::Instance->OnSupport();
    ServiceSlot<IAudioService>::Get().PlayOnShoot("btn");
}

// The key acts as the most cautious button on view: later on the tip, reconnect on the connection
// dialog, a quit prompt during login. For the types left over, such as the way home, it closes the
// screen.
void LoadingControllers::OnBackKeyPressed() {
    if (LoadingType == LoadingLogin) {
        if (FacebookLoginTip != nullptr && FacebookLoginTip->activeSelf()) {
            OnLaterBtn();
        } else {
            NavigateTo(ConfigSceneModel::QuitNativeAd);
        }
    } else if (LoadingType == LoadingEnterGame) {
        // The machine is being built: the back key waits.
    } else if (LoadingType == LoadingLoginLost) {
        OnReConnectBtn();
    } else {
        Close();
    }
}

// False without a user model; an absent id and an empty one both mean that no account is linked.
bool LoadingControllers::IsFacebookLogined() {
    std::shared_ptr<UserModel> user = UserModel::Instance();
    return user != nullptr && !user->FacebookUserId.value_or("").empty();
}

// ---- orientation

engine::Routine LoadingControllers::Resolution() {
    if (LoadingType == LoadingBackHome) {
        // The orientation may not change while the old game still exists. Each frame of waiting
        // sets the transition delay to 0.2 again, so it cannot run out before the wait ends.
        while (ServiceSlot<IGameScreen>::Get().GamePlayExists()) {
            TransitionControllers::TransitionDelay = 0.2f;
            co_await engine::NextFrame();
        }
    }

    // Read after the wait above, so a change of the flag during it is taken into account.
    const bool gameVertical = ServiceSlot<IGameScreen>::Get().IsGameVertical();
    if (gameVertical) {
        engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
        if (CurCanvasScaler != nullptr) CurCanvasScaler->referenceResolution = {720.0f, 1280.0f};
        while (IsLandscape(engine::Screen::orientation())) co_await engine::NextFrame();
    } else {
        // A screen already in either landscape direction is left alone, so it is not flipped over
        // needlessly.
        if (!IsLandscape(engine::Screen::orientation()))
            engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
        if (CurCanvasScaler != nullptr) CurCanvasScaler->referenceResolution = {1280.0f, 720.0f};
        while (IsPortrait(engine::Screen::orientation())) co_await engine::NextFrame();
    }

    if (LoadingType == LoadingEnterGame) {
        // The turn has been reported by now, so the mask returns to its dimmed state and the parts
        // hidden for a portrait game come back.
        if (IsGameVertical != gameVertical) LoadingDarkSet(false);
        if (LoadingContentSpr) SetActive(LoadingContent.get(), true);
        SetActive(ProcessBar.get(), true);
        SetActive(LoadingTex.get(), true);
        const auto turned = [gameVertical] {
            return gameVertical ? engine::Screen::height() >= engine::Screen::width()
                                : engine::Screen::width() >= engine::Screen::height();
        };
        // The reported orientation and the pixel size are awaited separately. For a portrait game
        // 1280 x 720 keeps waiting and 720 x 1280 passes; equal sides pass either way.
        while (!turned()) {
            TransitionControllers::TransitionDelay = 0.2f;
            co_await engine::NextFrame();
        }
    } else if (LoadingType == LoadingBackHome) {
        if (IsGameVertical != gameVertical) LoadingDarkSet(false);
        while (engine::Screen::width() < engine::Screen::height()) {
            TransitionControllers::TransitionDelay = 0.2f;
            co_await engine::NextFrame();
        }
    }
    // Written last, so OnLoadingStart and the tests above compare with the previous orientation.
    // If OnView stops this coroutine midway, the old value stays and the next loading still sees
    // the turn as pending.
    IsGameVertical = gameVertical;
}

// ---- loading-time marks

void LoadingControllers::Track_LoadingUpdate() {
    std::shared_ptr<UserModel> user = UserModel::Instance();
    // Marks are taken on the first launch; a missing user model is treated as one too.
    if (user != nullptr && user->LaunchCount > 1) return;
    if (IsTrackLoading || LoadingSeconds.empty()) return;
    LoadingTime += engine::Time::unscaledDeltaTime();
    for (auto it = LoadingSeconds.begin(); it != LoadingSeconds.end();) {
        // A mark counts once the time is strictly past it. With marks 5 and 10 and 5.02 seconds
        // gone, 5 is reported and 10 stays.
        if (LoadingTime > static_cast<float>(*it)) {
            ServiceSlot<IAttribution>::Get().Track_Loading(*it);
            // Erasing makes sure a mark is reported once, and the returned iterator keeps the loop
            // valid; advancing it here as well would skip the next mark.
            it = LoadingSeconds.erase(it);
        } else {
            ++it;
        }
    }
}

// ---- helpers

void LoadingControllers::SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

// Tells the screen listener about real changes in visibility only. Hiding a hidden popup reports
// nothing, and neither does activating one whose parent is inactive, because the state compared is
// the one in the whole hierarchy.
void LoadingControllers::ShowPopup(const engine::Ref<engine::GameObject>& popup, bool show) {
    if (popup == nullptr) return;
    const bool was = popup->activeInHierarchy();
    popup->SetActive(show);
    const bool now = popup->activeInHierarchy();
    if (now == was) return;
    if (now) {
        engine::ScreenListener::Get().Opened(popup->name());
    } else {
        engine::ScreenListener::Get().Closed(popup->name());
    }
}

void LoadingControllers::SetActive(engine::Component* widget, bool active) {
    if (widget != nullptr) widget->gameObject()->SetActive(active);
}

// ---- the scene's objects

void LoadingControllers::BuildScene(engine::GameObject& root) {
    root.SetLayer(PopLayer);
    root.AddComponent<engine::Canvas>();
    auto* scaler = root.AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1280.0f, 720.0f};
    engine::GameObject* cameraObject = engine::GameObject::Create("Camera", &root);
    auto* camera = cameraObject->AddComponent<engine::Camera>();

    auto loginSprite = engine::Sprite::Placeholder("loading_login", 1280.0f, 720.0f);
    engine::Image* background = AddImage(&root, "LoadingBg");
    background->sprite = loginSprite;
    background->GetComponent<engine::RectTransform>()->Stretch();
    engine::Image* backgroundVertical = AddImage(&root, "LoadingBgVertical", false);
    backgroundVertical->sprite = engine::Sprite::Placeholder("loading_vertical", 720.0f, 1280.0f);
    engine::Image* icon = AddImage(&root, "LoadingIcon");
    icon->sprite = engine::Sprite::Placeholder("loading_icon", 400.0f, 200.0f);
    engine::Image* content = AddImage(&root, "LoadingContent", false);
    engine::Image* mask = AddImage(&root, "LoadingMask");
    mask->color = engine::Color(0.0f, 0.0f, 0.0f, 0.62f);
    mask->GetComponent<engine::RectTransform>()->Stretch();
    auto* maskButton = mask->gameObject()->AddComponent<engine::Button>();

    engine::GameObject* group = engine::GameObject::Create("ProcessGroup", &root);
    // Starts hidden; OnLoadingStart shows the group for the types that have a bar.
    group->SetActive(false);
    engine::Image* bar = AddImage(group, "ProcessBar");
    bar->type = engine::Image::Type::Filled;
    bar->SetFillAmount(0.0f);
    // A child of the bar, so the position Update gives it is measured in the bar's own space.
    engine::Image* head = AddImage(bar->gameObject(), "ProcessHead");
    engine::Text* dots = AddText(group, "LoadingTex", "Loading");

    engine::Button* support = AddButton(&root, "SupportBtn", "Support");

    engine::GameObject* tip = engine::GameObject::Create("FacebookLoginTip", &root);
    tip->SetActive(false);
    engine::Text* bonus = AddText(tip, "BonusTex", "0");
    engine::Button* later = AddButton(tip, "LaterBtn", "LATER");
    engine::Button* connect = AddButton(tip, "FacebookBtn", "CONNECT");
    engine::Button* toHome = AddButton(tip, "CloseBtn", "");

    engine::GameObject* lost = engine::GameObject::Create("LoginLostTip", &root);
    lost->SetActive(false);
    // Hidden by default; OnLoginLostTip shows it according to IsLoginLostNeedLoadingBg.
    engine::Image* lostBackground = AddImage(lost, "LoadingBg", false);
    lostBackground->sprite = loginSprite;
    engine::Text* title = AddText(lost, "Title", LoginLostTittle_1);
    engine::Text* body = AddText(lost, "Content", LoginLostContent_1);
    engine::Button* reconnect = AddButton(lost, "ReConnectBtn", "RECONNECT");

    // The fields are filled after AddComponent returns, so code that runs inside that call still
    // finds them unset.
    auto* controller = root.AddComponent<LoadingControllers>();
    controller->CurCanvasScaler = scaler;
    controller->CurCamera = camera;
    controller->LoginSpr = loginSprite;
    controller->LoadingBg = background;
    controller->LoadingBgVertical = backgroundVertical;
    controller->LoadingIcon = icon;
    controller->LoadingContent = content;
    controller->LoadingMask = mask;
    controller->ProcessGroup = group;
    controller->ProcessBar = bar;
    controller->ProcessHead = head;
    controller->LoadingTex = dots;
    controller->SupportBtn = support;
    controller->FacebookLoginTip = tip;
    controller->FacebookBonusTex = bonus;
    controller->LoginLostTip = lost;
    controller->LoginLostLoadingBg = lostBackground->gameObject();
    controller->LoginLostTittle = title;
    controller->LoginLostContent = body;

    // The listeners capture a plain pointer to the controller, so it must still exist whenever one
    // of these buttons is clicked. Both belong to the same root.
    maskButton->onClick.AddListener([controller] { controller->OnMaskClose(); });
    support->onClick.AddListener([controller] { controller->OnSupport(); });
    later->onClick.AddListener([controller] { controller->OnLaterBtn(); });
    connect->onClick.AddListener([controller] { controller->OnFacebookBtn(); });
    toHome->onClick.AddListener([controller] { controller->OnToHomeDirect(); });
    reconnect->onClick.AddListener([controller] { controller->OnReConnectBtn(); });
}
