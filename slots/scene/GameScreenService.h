#pragma once
// The machine screen as the shell and the game-server client use it (IGameScreen), over GamePlayControllers'
// class-wide state: the orientation, the room id of the open machine, and the start state that whoever enters a
// machine sets before navigating (IsGameStart, GameStartIntial, IsGameStart again, then the room, the bundle and
// the asset). The program installs it once at start (ServiceSlot<IGameScreen>), before any login, since the start
// state is set before the scene exists. Main thread only.

#include "app/services/IGameScreen.h"

class GameScreenService : public IGameScreen {
public:
    static GameScreenService& Shared();

    bool IsGameVertical() const override;
    void SetIsGameVertical(bool value) override;
    std::int32_t GameRommId() const override;
    void SetGameStart(const GameStartState& state) override;
    std::optional<GameStartState> GameStart() const override;
};
