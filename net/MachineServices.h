#pragma once
// What the machine commands and replies of the game-server client call or read in the subsystems above it: the
// attribution wrapper's spin reports, the top bar's timed-jackpot record, the game scene's room id, the pick tips
// that are showing and the evil-pick store of its machine. Each owner installs its hook when it starts (a tip
// while it shows); a call without a hook does nothing and a read without one gives the empty value.
//
// The spin's developer test data (forced stops and the forced feature text) is sent only when the build defines
// LUMORA_SPIN_TEST_DATA or a driver sets SpinTestData; otherwise it is dropped with a log line.

#include <cstdint>
#include <functional>
#include <memory>

#include "protocol/ProtoMessageFwd.h"

class JackpotInfoEventData;

class MachineServices {
public:
#ifdef LUMORA_SPIN_TEST_DATA
    static constexpr bool SpinTestDataBuild = true;
#else
    static constexpr bool SpinTestDataBuild = false;
#endif
    // The setting that enables the spin's test data in a build that does not.
    static inline bool SpinTestData = false;
    static bool SpinTestDataEnabled() { return SpinTestDataBuild || SpinTestData; }

    // AppsFlyerManager::Track_ClickSpin (after a spin is sent) and Track_FirstSpinSuccess (after its answer).
    static inline std::function<void()> Track_ClickSpinHook;
    static inline std::function<void()> Track_FirstSpinSuccessHook;

    // TopBar::Instance's JackpotInfoEventData_N (none without a top bar or a record).
    static inline std::function<std::shared_ptr<JackpotInfoEventData>()> TopBarJackpotInfoSource;
    // GamePlayControllers::GameRommId, the room id of the open machine (0 without a game scene).
    static inline std::function<std::int32_t()> GameRommIdSource;

    // OnSvrPick of TipFreeSpinStartStart_Zidorizovirizavi and of TipFreeSpinStartStart_5Dedivev, installed while
    // the tip's Instance is present.
    static inline std::function<void()> Zidorizovirizavi_OnSvrPickHook;
    static inline std::function<void()> Dedivev5_OnSvrPickHook;
    // SlotMachineController_Vozirudove::EvilPick_Set.
    static inline std::function<void(const std::shared_ptr<ProtoMessage::EvilPickResp>&)> Vozirudove_EvilPick_SetHook;

    static void Track_ClickSpin();
    static void Track_FirstSpinSuccess();
    static std::shared_ptr<JackpotInfoEventData> TopBarJackpotInfo();
    static std::int32_t GameRommId();
    static void Zidorizovirizavi_OnSvrPick();
    static void Dedivev5_OnSvrPick();
    static void Vozirudove_EvilPick_Set(const std::shared_ptr<ProtoMessage::EvilPickResp>& evilPickResp);

    static void ResetAll();
};
