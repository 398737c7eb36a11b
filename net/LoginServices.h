#pragma once
// What the login uses of the screens above this layer: the game scene's start state (GamePlayControllers), the
// lobby tile's machine code (SlotMachineItem), the lobby's new-machine notice (HomeControllers) and the guide
// pop-up's request (GuideControllers). Each of those installs its hook when it is built; until then the calls
// keep the values here, so the login works, and can be checked, without them.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class LoginServices {
public:
    // The game scene's class-wide start state for entering a machine.
    class GameStartState {
    public:
        std::int32_t GameRommId = 0;
        std::int32_t GameRommCode = 0;
        bool IsSlotMachineInLocal = false;
        std::string SlotMachineBundleName;
        std::int32_t SlotMachineBundleVersion = 0;
        std::string SlotMachineAssetName;
    };

    // GamePlayControllers: IsGameStart true, GameStartIntial(), IsGameStart true again, then the fields above.
    static inline std::function<void(const GameStartState&)> GameStartHook;
    // SlotMachineItem::SlotMachineDownloadServer_Play.
    static inline std::function<void(std::int32_t)> SlotMachineDownloadServer_PlayHook;
    // HomeControllers::LumoraEvent_IsShow_NewSlot.
    static inline std::function<void(bool)> LumoraEvent_IsShow_NewSlotHook;
    // GuideControllers: IsGuideShow true, GuideType and GuideParams.
    static inline std::function<void(const std::string& GuideType, const std::string& GuideParams)> ShowGuideHook;

    // Kept here while no hook is installed.
    static inline std::optional<GameStartState> GameStart;
    static inline std::int32_t SlotMachineDownloadServer_Play = 0;
    static inline bool LumoraEvent_IsShow_NewSlot = false;
    static inline bool GuideIsGuideShow = false;
    static inline std::string GuideType;
    static inline std::string GuideParams;

    static void SetGameStart(const GameStartState& state);
    static void SetSlotMachineDownloadServer_Play(std::int32_t code);
    static void SetLumoraEvent_IsShow_NewSlot(bool shown);
    static void ShowGuide(const std::string& guideType, const std::string& guideParams);

    // Drops every hook and the values kept here (tests).
    static void ResetAll();
};
