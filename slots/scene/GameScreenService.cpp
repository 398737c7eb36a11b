/*
 * Gives code outside the scene access to the start state and orientation held in
 * GamePlayControllers' static fields. Whoever opens a machine stores the state with SetGameStart,
 * and GameStart later rebuilds it from the same fields.
 */
#include "slots/scene/GameScreenService.h"

#include "slots/scene/GamePlayControllers.h"

GameScreenService& GameScreenService::Shared() {
    // Built on the first call and kept until the program ends, so the reference stays valid when
    // scenes change.
    static GameScreenService service;
    return service;
}

bool GameScreenService::IsGameVertical() const { return GamePlayControllers::IsGameVertical; }

void GameScreenService::SetIsGameVertical(bool value) { GamePlayControllers::IsGameVertical = value; }

std::int32_t GameScreenService::GameRommId() const {
    return GamePlayControllers::Instance != nullptr ? GamePlayControllers::GameRommId : 0;
}

void GameScreenService::SetGameStart(const GameStartState& state) {
    using G = GamePlayControllers;
    G::IsGameStart = true;
    // The room and bundle fields are written after this call, so nothing it sets can replace them;
    // the flag is set again for the same reason.
    G::GameStartIntial();
    G::IsGameStart = true;
    G::GameRommId = state.GameRommId;
    G::GameRommCode = state.GameRommCode;
    G::IsSlotMachineInLocal = state.IsSlotMachineInLocal;
    G::SlotMachineBundleName = state.SlotMachineBundleName;
    G::SlotMachineBundleVersion = state.SlotMachineBundleVersion;
    G::SlotMachineAssetName = state.SlotMachineAssetName;
}

std::optional<IGameScreen::GameStartState> GameScreenService::GameStart() const {
    using G = GamePlayControllers;
    // This flag alone decides; the other fields are not checked.
    if (!G::IsGameStart) return std::nullopt;
    GameStartState state;
    state.GameRommId = G::GameRommId;
    state.GameRommCode = G::GameRommCode;
    state.IsSlotMachineInLocal = G::IsSlotMachineInLocal;
    state.SlotMachineBundleName = G::SlotMachineBundleName;
    state.SlotMachineBundleVersion = G::SlotMachineBundleVersion;
    state.SlotMachineAssetName = G::SlotMachineAssetName;
    return state;
}
