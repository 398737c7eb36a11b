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
// Without a machine screen: no machine is built and none is spinning, no room is open, there is no spin record
// and no root, and the roll runs at the base machine's default speeds.

#include <cstdint>
#include <memory>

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
};
