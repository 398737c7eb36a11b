#pragma once
// What the top bar asks of the machine screen (GamePlayControllers and its live machine): whether the machine
// is built (IsSlotMachineDone), and whether a live machine's spin record is in free spins, re-spins or auto-spin,
// which holds the idle advert back. The machine screen implements it and installs itself
// (ServiceSlot<ITopBarMachine>) when it wakes and uninstalls itself when it is destroyed; valid while it lives.
// Main thread only.
//
// Without a machine screen: no machine is built and none is spinning.

class ITopBarMachine {
public:
    virtual ~ITopBarMachine() = default;

    virtual bool IsSlotMachineDone() const { return false; }
    // A machine screen with a live machine is open and its spin record has IsFreeSpin, IsReSpin or IsAutoSpin.
    virtual bool IsInSpinSeries() const { return false; }
};
