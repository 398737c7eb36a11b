#pragma once
// The controller of the "GamePlay" scene, the screen on which one machine is played. It joins the machine's room,
// puts the machine object into its middle area (from the built-in resources or the machine's downloaded bundle)
// and hands over to the machine controller that the object carries. Around that it lays the screen out for
// landscape or portrait, follows the device's landscape orientation, ends the loading screen, starts the
// background jobs once the machine stands (store data and promotion art, the video-bonus button, the machine's
// loading art) and plays the coin flights of purchases, level-ups and rewarded videos.
//
// Start-up, polled once per frame once IsGameStart holds: room join requested (the reply watchdog armed for
// 20 s), room joined ("Svr_GameRoomJoined"), machine start requested, machine built ("SlotMachineBuildDone"),
// start complete ("EnterGameLoadingComplete", then "Svr_Receive"). A join reply that never comes or a machine
// that cannot be built ends in the lost-connection flow of the watchdog.
//
// While the scene lives it is the engine's stage (ISlotMachineStage: sounds through AudioManager, music through
// MusicManager, the way home) and the scene view (IGameSceneView). The class-wide state is read and written by
// whoever enters a machine (through GameScreenService) and by the machines. Leaving (the scene destroyed) saves
// the player record, releases the machine bundle and resets the class-wide state.
//
// Everything runs on the main thread; all waits are real (unscaled) time.

#include <cstdint>
#include <memory>
#include <string>

#include "app/bus/IEventData.h"
#include "app/scenes/BaseSceneController.h"
#include "app/services/IBundleService.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/time/Routine.h"
#include "slots/scene/GamePlaySceneView.h"
#include "slots/scene/GamePlayServices.h"
#include "slots/scene/GamePlayStage.h"
#include "slots/scene/GamePlayTopBarMachine.h"

class PromoteConfig;
class PromoteData;
class TipBigWin;
class TipFreeSpinEndStart;
class TipFreeSpinStartStart;
class TipJackpotGot;

class GamePlayControllers : public BaseSceneController {
public:
    using EventResult = std::shared_ptr<IEventData>;

    // The watchdog's time for the room join.
    static constexpr float RoomJoinWatchdogSeconds = 20.0f;
    // The landscape middle area's scale cap (a portrait machine is capped at 1).
    static constexpr float MiddleScaleCap = 1.06f;
    // The acceleration's y beyond which the landscape screen turns over, and the time between two looks.
    static constexpr float OrientationFlipY = 0.4f;
    static constexpr float OrientationUpdateDelaySet = 1.0f;
    // At most this many bundle downloads run when a promotion's art is fetched.
    static constexpr int PromoteDownloadsMax = 3;

    // ---- class-wide state
    static inline GamePlayControllers* Instance = nullptr;
    static inline bool IsPlaying = false;
    static inline float MiddleScaleRatio = 1.0f;
    static inline bool IsGameStart = false;
    static inline bool IsGameVertical = false;
    static inline std::int32_t GameRommId = 0;
    static inline std::int32_t GameRommCode = 0;
    static inline bool IsSlotMachineInLocal = true;
    static inline std::string SlotMachineBundleName;
    static inline std::int32_t SlotMachineBundleVersion = 0;
    static inline std::string SlotMachineAssetName = "slotmachine_1";
    static inline bool IsGameRommJoinStart = false;
    static inline bool IsGameRommJoinDone = false;
    static inline bool IsSlotMachineStart = false;
    static inline bool IsSlotMachineDone = false;
    static inline bool IsGameStartComplete = false;

    // Clears the start flags, IsGameVertical and IsSlotMachineInLocal, and empties the bundle and asset names.
    static void GameStartIntial();
    // The class-wide state as it is at program start (tests).
    static void ResetAll();

    // ---- scene references (laid out by the scene's builder)
    engine::Ref<engine::GameObject> Bg, Middle, Bottom, Top, Front;
    engine::Ref<engine::GameObject> BottomBarRect, TopBarRect, BottomBarRect_V, TopBarRect_V;
    engine::Ref<engine::GameObject> NewUserGuide_N;
    // The scene's big-win pop-up (the stage's IsBigWinShowing and CloseBigWin).
    engine::Ref<TipBigWin> TipBigWin_N;
    // The scene's free-spin start and end pop-ups, for machines without their own, and its jackpot-won pop-up.
    engine::Ref<TipFreeSpinStartStart> TipFreeSpinStartStart_N;
    engine::Ref<TipFreeSpinEndStart> TipFreeSpinEndStart_N;
    engine::Ref<TipJackpotGot> TipJackpotGot_N;

    // ---- run-time fields
    engine::Ref<engine::GameObject> SlotMachine;
    bool IsToGetStoreData = false;
    std::shared_ptr<PromoteConfig> PromoteConfig_WelcomeOffer, PromoteConfig_BankruptOffer;
    std::shared_ptr<PromoteData> PromoteData_WelcomeOffer, PromoteData_BankruptOffer;
    std::shared_ptr<IBundleLoad> PromoteRequest_WelcomeOffer, PromoteRequest_BankruptOffer;
    std::shared_ptr<IBundleLoad> SlotMachineRequest, MachineItemLoadingRequest;
    float OrientationUpdateDelay = OrientationUpdateDelaySet;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnBackKeyPressed() override;

    // Reference resolution and the bar containers of the orientation.
    void Resolution();
    void OrientationUpdate();
    void GamePlayProcess();

    // ---- bus handlers
    EventResult OnGameRommJoinDone(EventResult data);
    EventResult OnSlotMachineBuildDone(EventResult data);
    EventResult OnEnterGameComplete(EventResult data);
    EventResult OnSvr_StoreBuySucessCollect(EventResult data);
    EventResult OnLevelUpCollect(EventResult data);
    EventResult OnBonusVideoCollect(EventResult data);

private:
    void RegisterHandlers(bool add);
    engine::Routine OnGameRommJoinStart();
    engine::Routine OnSlotMachineStart();
    void SlotMachineBuildLocal();
    engine::Routine SlotMachineBuildServer();
    engine::Routine OnStoreIntial();
    engine::Routine PromotePreDownload(std::string name);
    engine::Routine OnSlotMachineItemLoadingBuildServer();
    engine::Routine OnBonusVideoDetect();
    engine::Routine OnBonusLevelUpCollect(std::shared_ptr<IEventData> data);
    engine::Routine OnFacebookLoginGuide();
    void PlaceMachine(engine::GameObject* machine, bool keepLocalPosition);

    GamePlayStage stage_;
    GamePlaySceneView view_;
    GamePlayTopBarMachine topBarMachine_;
    GamePlayServices services_;
};
