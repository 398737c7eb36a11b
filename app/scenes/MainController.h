#pragma once
// The application root: the one object that lives for the whole process and survives every scene load. It fixes
// the device settings the game runs under (landscape, 45 frames per second, the "en-US" culture, the screen kept
// awake), owns the main storage ("__data") and the scene stack, hands over to the login when it starts, saves the
// player record when the app goes to the background, routes the back key to the current scene and keeps the
// start-up breadcrumbs.
//
// Scene stack: `loadedScene` maps the name of each loaded, registered scene to its controller; `CurScenes` holds
// the scenes now shown, bottom first. Showing a full scene unloads every scene of the stack that is not `Forever`
// and empties the stack; showing a pop-up pushes it on top; closing a scene gives the focus to the one below.
//
// Support request (OnSupport): pings a public address, asks the user-log collector to upload, adds the start-up
// time and the ping to the breadcrumbs and opens a filled-in support mail ("mailto:" link). Store catalogue
// (OnIAPIntial, OnIAPIntialRefresh): the three product arrays built from the game-server client's store lists,
// the purchase module started with them once, and look-ups by item id.
//
// When it wakes it installs the player record's storage (IPlayerStorage) and the logging facade's context read from
// the models (ModelLogContext); both are uninstalled when it is destroyed.
//
// Booting: register the shell's scenes (RegisterScenes), then build the first scene's root with BuildRoot next to
// the bus component, and step the frame loop.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/bus/IEventData.h"
#include "app/player/IPlayerStorage.h"
#include "app/player/ModelLogContext.h"
#include "app/runtime/MarketProduct.h"
#include "app/scenes/BaseSceneController.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/time/Routine.h"
#include "protocol/ProtoMessageFwd.h"

class Storage;

namespace network {
class Ping;
}

namespace engine {
class GameObject;
}

class MainController : public engine::Component, public IPlayerStorage {
public:
    static inline MainController* Instance = nullptr;

    // Start-up breadcrumbs: "[step-seconds]" items written by the game-server client.
    static inline std::int32_t GameStep = 0;
    static inline std::string GameStepMsg;

    std::shared_ptr<::Storage> Storage;
    std::map<std::string, engine::Ref<BaseSceneController>> loadedScene;
    std::optional<std::vector<engine::Ref<BaseSceneController>>> CurScenes;
    std::string currentSceneName;
    engine::Ref<BaseSceneController> CurrentScene;
    std::string environment = "production";
    float PingMaxTimeSet = 1.5f;
    bool Support_IsProcess = false;
    // The public address the support request pings: a well-known public name server.
    static constexpr std::string_view SupportPingAddress = "8.8.8.8";
    // The mail domain of the social network, for a player whose social account has no e-mail.
    static constexpr std::string_view SocialMailDomain = "facebook.com";

    // Store catalogue.
    bool IsIAPIntial = false;
    std::optional<std::vector<std::shared_ptr<MarketProduct>>> IAPProducts;
    std::optional<std::vector<std::shared_ptr<MarketProduct>>> IAPProducts_Ex;
    std::optional<std::vector<std::shared_ptr<MarketProduct>>> IAPProducts_Special;

    MainController();
    ~MainController() override;
    MainController(const MainController&) = delete;
    MainController& operator=(const MainController&) = delete;

    // Saves the player record and the main storage's key list. False when the store did not reach the disk (logged,
    // the record stays in memory and the next save writes it); nothing is thrown.
    static bool DataSave();
    // The game clock's time scale and the tween library's.
    static void SetGameSpeed(float GameSpeed);

    // Shows a scene: a loaded one at once, otherwise it is loaded and shows when its controller starts.
    void NavigateTo(const std::string& sceneName);
    // Registers a scene whose controller has just started, and shows it.
    void OnNavigated(const std::string& sceneName, BaseSceneController* loadedScene);
    // Removes a scene from the stack and gives the focus to the one below.
    void Close(BaseSceneController* loadedScene);

    // The start-up hand-over to the login.
    void Iniitial();
    // Starts the support request (Support_Process); returns at once.
    void OnSupport();
    // The support request: one at a time; ping, upload, breadcrumbs, then the mail.
    engine::Routine Support_Process();
    // Composes the support mail and opens it.
    void Support();
    // Saves like going to the background. No engine notification calls it; the program may at its end.
    void OnApplicationExit();

    std::shared_ptr<IEventData> OnSvr_Login(const std::shared_ptr<IEventData>& EventData);
    std::shared_ptr<IEventData> OnLogin(const std::shared_ptr<IEventData>& EventData);
    std::shared_ptr<IEventData> OnIAPIntial(const std::shared_ptr<IEventData>& EventData);
    std::shared_ptr<IEventData> OnIAPIntialRefresh(const std::shared_ptr<IEventData>& EventData);

    // The product of the store's items (then of the extra items) with this item id; null when the items are
    // missing or empty or no product matches.
    std::shared_ptr<MarketProduct> MarketProductGet(std::int32_t id) const;
    // The special offer's product with this item id; empty slots are passed over.
    std::shared_ptr<MarketProduct> MarketProductGet_Special(std::int32_t id) const;

    // The main storage, for the player record (IPlayerStorage, installed while the root lives).
    ::Storage* PlayerStorage() const override { return Storage.get(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override {}
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // Names of the shown scenes, bottom first.
    std::vector<std::string> CurSceneNames() const;

    // Registers the shell's scenes ("Loading", "Transition") with the scene manager and its components with the
    // component registry.
    static void RegisterScenes();
    // Fills the first scene's root object: the memory release scheduler, the application root and the native
    // message receiver.
    static void BuildRoot(engine::GameObject& root);

private:
    engine::Routine StartProcess();
    void UnloadOthers(const std::string& sceneName);
    void PushOnTop(const std::string& sceneName, BaseSceneController* scene);
    // Rebuilds the product arrays from the stored lists, each only from a present, non-empty list.
    void BuildIAPProducts(const ProtoMessage::ItemsResp& items, const ProtoMessage::PromoteInfoResp& offers);

    // Scenes asked for and not yet built, so that a second request does not load a second copy.
    std::set<std::string> pendingLoads_;
    ModelLogContext logContext_;
};
