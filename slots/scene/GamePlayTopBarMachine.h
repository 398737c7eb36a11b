#pragma once
// What the top bar asks of the machine screen (ITopBarMachine): whether the machine stands, and whether it is in a
// series of free spins, re-spins or auto-spins (no interstitial then); for the progressive jackpot, the open
// room, the live machine's spin record, root and roll speeds. The game scene installs it when it wakes and
// uninstalls it when it is destroyed. Main thread only.

#include "ui/topbar/ITopBarMachine.h"

class GamePlayTopBarMachine : public ITopBarMachine {
public:
    bool IsSlotMachineDone() const override;
    bool IsInSpinSeries() const override;
    std::int32_t GameRommId() const override;
    std::int32_t GameRommCode() const override;
    std::shared_ptr<SpinEventData> MachineSpinEventData() const override;
    engine::Transform* MachineRoot() const override;
    RollSpeeds MachineRollSpeeds() const override;
    bool GamePlayOpen() const override;
    bool IsGameStartComplete() const override;
    bool IsPlaying() const override;
    bool IsGameVertical() const override;
    engine::Transform* FrontLayer() const override;
    std::optional<std::int32_t> BottomBarBetIndex() const override;
    engine::Transform* BetBarRect() const override;
    engine::Transform* WinContainer() const override;
};
