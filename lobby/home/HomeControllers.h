#pragma once
// The controller of the lobby scene "Home": the full scene under the top bar and the lobby bottom bar that holds
// the machine tile strip and the favourites strip. It owns the lobby's life cycle, its bus registrations, the back
// key, the favourites slide and the client-update panel; the tiles enter machines (SlotMachineItem).
//
// Wake: Instance, 45 frames a second without vertical sync, HomeShowCount + 1, the bus registrations, the game
// scene's portrait flag cleared. Start: the base start (which views the lobby: the game scene's playing flag off,
// game speed 1, Intial), the background scaled by ConfigSceneModel::RatioScreen, "LoginLoadingComplete" raised
// again when the player is logged in (return from a machine), FrontCount 0, the tiles' entry flag cleared, the
// favourites strip reopened fast after a machine entered from it (a frame later, once the bottom bar has started
// in all-machines mode), and the main strip built once the start-up
// configuration and the zone reply are there.
//
// From waking to destruction the lobby answers ILobbyService (HomeLobbyService).
//
// The lobby is busy (IsBusy) while the current scene is a pop-up or a front panel is open (FrontCount above 0).
//
// Back key, first match wins: the loading scene's social-login tip (its later button); the lobby's own front
// panels (BackKeyFrontPanel, for the panels of the after-login chain); the client-update panel (as its close); the
// favourites strip (closed); otherwise the quit page "QuitNativeAd" as a pop-up.
//
// Favourites slide, on "FavoMachinesClick": 0.1 s as a return from a machine, 0.5 s otherwise, on real time. With
// R = ConfigSceneModel::RatioScreenOriginal, opening moves the lobby background and the middle layer up to R x 720
// and the favourites layers to 0 and fills the favourites strip; closing moves them back (favourites to R x -720),
// and once the slide is over empties the favourites strip and hides its layers. The edit button shows exactly
// while the favourites strip is open. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "app/scenes/BaseSceneController.h"
#include "lobby/home/HomeLobbyService.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/time/Routine.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine
class BottomBarHome;
class HomeLoginChain;
class SlotMachineItemManager;
class SlotMachineItemManager_FavoMachines;

class HomeControllers : public BaseSceneController {
public:
    static constexpr float FavoSlideSeconds = 0.5f;
    static constexpr float FavoSlideSecondsGameBack = 0.1f;
    static constexpr const char* StoreBuyWarning = "Home OnSvr_StoreBuySucessCollect ";

    static inline HomeControllers* Instance = nullptr;
    static inline std::int64_t HomeShowCount = 0;
    static inline std::int32_t FirstOffer_HomeShowCount = 0;
    static inline bool WheelSaleOfferIsEverShow = false;
    static inline bool LumoraEvent_IsShow_NewSlot = false;
    static inline std::int32_t LumoraEventConfig_Version_NewSlot = 0;
    static inline bool LumoraEvent_IsShow_NewApp = false;

    // ---- layout
    engine::Ref<engine::RectTransform> bgContainerRectTransform;
    engine::Ref<engine::RectTransform> bgRectTransform;
    engine::Ref<engine::RectTransform> bg_FavoMachinesRectTransform;
    engine::Ref<engine::GameObject> MiddleGo;
    engine::Ref<engine::GameObject> Middle_FavoMachinesGo;
    // ---- state
    std::int32_t FrontCount = 0;
    bool IsOnLoginEndProcessComplete = false;
    // The daily bonus wheel was opened by this lobby (set by its opener).
    bool IsBonusDailyEverShow = false;
    // The pop-up chain after login (HomeLoginChain): its panels, offers and notices.
    engine::Ref<HomeLoginChain> LoginChain_N;
    // ---- strips and bars
    engine::Ref<SlotMachineItemManager> SlotMachineItemManager_N;
    std::int32_t SlotMachineItemManagerType = 0;
    engine::Ref<SlotMachineItemManager_FavoMachines> SlotMachineItemManager_FavoMachines_N;
    engine::Ref<BottomBarHome> BottomBarHome_N;
    // ---- client-update panel
    engine::Ref<engine::GameObject> ClientUpdateRect;
    engine::Ref<engine::RectTransform> ClientUpdateBgRect;

    void Awake() override;
    void Start() override;
    void OnView() override;
    void OnFocus() override { BaseSceneController::OnFocus(); }
    void OnBackKeyPressed() override;
    void OnDestroy() override;

    void Intial();
    bool IsBusy() const;
    // No lobby, or a busy one: what the lobby's pop-ups wait out.
    static bool LobbyBusy();
    engine::Routine SlotMachineItemManager_TransformRefresh(std::int32_t Type);
    void OnClientUpdateOk();
    void OnClientUpdateClose();

    using Result = Dispatcher::DispatchEventHandler::Result;
    Result OnLoginLoading(std::shared_ptr<IEventData> data);
    Result OnLoginLoadingComplete(std::shared_ptr<IEventData> data);
    Result OnClientUpdateTip(std::shared_ptr<IEventData> data);
    Result OnFavoMachinesClick(std::shared_ptr<IEventData> data);
    Result OnConnectionLost(std::shared_ptr<IEventData> data);
    Result OnSvr_StoreBuySucess(std::shared_ptr<IEventData> data);

protected:
    // The after-login work: the hourly bonus on the bottom bar, then the pop-up chain of bonuses, offers and
    // notices (LoginChain_N).
    virtual void OnLoginEndProcess();
    // The back key's turn for the front panels of the after-login chain; true when one took it.
    virtual bool BackKeyFrontPanel();

private:
    engine::Routine MainStripBuild();
    engine::Routine FavoReopen();
    engine::Routine FavoSlideEnd(bool opening, float seconds);

    struct Registration {
        const char* event;
        Dispatcher::DispatchEventHandler handler;
    };
    std::vector<Registration> registrations_;
    HomeLobbyService lobbyService_{*this};
    // The favourites view is reported open: the lobby reports it closed when it goes with the view still up.
    bool favoReported_ = false;
};
