#pragma once
// What the shell and the game-server client use of the machine screen (GamePlayControllers): its orientation,
// whether it is there, the room id of the open machine and the class-wide start state for entering a machine,
// and the game speed's share of the tween library. The game screen implements it and installs itself
// (ServiceSlot<IGameScreen>) when it wakes and uninstalls itself when it is destroyed; valid while it lives.
// Main thread only.
//
// Without a game screen:
//   IsGameVertical     a flag kept here (false: landscape)
//   GamePlayExists     whether a scene "GamePlay" is loaded
//   GameRommId         0
//   SetGameStart       keeps the state here (GameStart)
//   SetTweenTimeScale  nothing

#include <cstdint>
#include <optional>
#include <string>

class IGameScreen {
public:
    // The game scene's class-wide start state for entering a machine: IsGameStart true, GameStartIntial(),
    // IsGameStart true again, then the fields below.
    class GameStartState {
    public:
        std::int32_t GameRommId = 0;
        std::int32_t GameRommCode = 0;
        bool IsSlotMachineInLocal = false;
        std::string SlotMachineBundleName;
        std::int32_t SlotMachineBundleVersion = 0;
        std::string SlotMachineAssetName;
    };

    virtual ~IGameScreen() = default;

    virtual bool IsGameVertical() const { return isGameVertical_; }
    virtual void SetIsGameVertical(bool value) { isGameVertical_ = value; }
    virtual bool GamePlayExists() const;
    // The room id of the open machine (0 without a game scene).
    virtual std::int32_t GameRommId() const { return 0; }

    virtual void SetGameStart(const GameStartState& state) {
        gameStart_ = state;
        hasGameStart_ = true;
    }
    // The start state last set (none before).
    virtual std::optional<GameStartState> GameStart() const {
        if (!hasGameStart_) return std::nullopt;
        return gameStart_;
    }

    // MainController::SetGameSpeed's scale for the tweens.
    virtual void SetTweenTimeScale(float /*scale*/) {}

private:
    bool isGameVertical_ = false;
    bool hasGameStart_ = false;
    GameStartState gameStart_;
};
