#pragma once
// What the top bar asks of the machine screen (GamePlayControllers and its live machine): whether the machine
// is built (IsSlotMachineDone), and whether a live machine's spin record is in free spins, re-spins or auto-spin,
// which holds the idle advert back. For the timed progressive jackpot: the open room (GameRommId, GameRommCode),
// the live machine's spin record (whose IsGotJackpotResult the bar sets while a won jackpot is shown, and whose
// IsFreeSpin and IsReSpin it reads), the machine's root transform (moved aside while the roll panel shows) and
// the speeds of the roll (the machine's reel speeds, its slow-down and bounce speeds chosen for free spins or
// re-spins, turbo or normal play). The machine screen implements it and installs itself
// (ServiceSlot<ITopBarMachine>) when it wakes and uninstalls itself when it is destroyed; valid while it lives.
// Main thread only.
//
// For the challenge bars: whether the screen is open (GamePlayControllers::Instance), has finished starting
// (IsGameStartComplete), is played (IsPlaying) and in portrait (IsGameVertical); its front layer (Front); and the
// bottom bar's bet step, bet field and win field (BottomBar::Instance, BetIndex, BetBarRect, WinContainer).
//
// Without a machine screen: no machine is built and none is spinning, no room is open, there is no spin record
// and no root, and the roll runs at the base machine's default speeds; no screen is open, started or played,
// there is no front layer and no bottom bar.

#include <cstdint>
#include <memory>
#include <optional>

class SpinEventData;
namespace engine {
class Transform;
}

class ITopBarMachine {
public:
    // Units per second of game time.
    struct RollSpeeds {
        float ReelSpeedY = 2300.0f;
        float SpeedDown = 200.0f;
        float SpeedBack = 150.0f;
    };

    virtual ~ITopBarMachine() = default;

    virtual bool IsSlotMachineDone() const { return false; }
    // A machine screen with a live machine is open and its spin record has IsFreeSpin, IsReSpin or IsAutoSpin.
    virtual bool IsInSpinSeries() const { return false; }

    virtual std::int32_t GameRommId() const { return 0; }
    virtual std::int32_t GameRommCode() const { return 0; }
    virtual std::shared_ptr<SpinEventData> MachineSpinEventData() const { return nullptr; }
    virtual engine::Transform* MachineRoot() const { return nullptr; }
    virtual RollSpeeds MachineRollSpeeds() const { return {}; }

    virtual bool GamePlayOpen() const { return false; }
    virtual bool IsGameStartComplete() const { return false; }
    virtual bool IsPlaying() const { return false; }
    virtual bool IsGameVertical() const { return false; }
    virtual engine::Transform* FrontLayer() const { return nullptr; }
    // The bottom bar's bet step; none without a bottom bar.
    virtual std::optional<std::int32_t> BottomBarBetIndex() const { return std::nullopt; }
    virtual engine::Transform* BetBarRect() const { return nullptr; }
    virtual engine::Transform* WinContainer() const { return nullptr; }
};
