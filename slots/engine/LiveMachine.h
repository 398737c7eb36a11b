#pragma once
// The player's machine while it lives, for the parts of the screen and the tools around it (the bottom bar's bet
// steps, the top bar, a broadcast's wait for a jackpot, the session player and its transcript): the machine that
// takes a seat of its own installs itself when it wakes and uninstalls itself when it is destroyed. A grid of a
// multi-grid host and a machine at another seat install nothing. Main thread only.

#include "app/services/ServiceSlot.h"

class SlotMachineController;

class ILiveMachine {
public:
    virtual ~ILiveMachine() = default;
    // The live machine; none before the first wakes and after it is destroyed.
    virtual SlotMachineController* Machine() const { return nullptr; }
};

inline SlotMachineController* LiveMachine() { return ServiceSlot<ILiveMachine>::Get().Machine(); }
