/*
 * Answers the top bar's questions by reading the class-wide state of GamePlayControllers, the live
 * machine and the bottom bar at the moment of each call. It keeps no state of its own, so answers
 * can change between calls. Missing objects are reported as null, false or an empty value, and
 * callers have to check for that.
 */
#include "slots/scene/GamePlayTopBarMachine.h"

#include "app/payloads/SpinEventData.h"
#include "slots/engine/SlotMachineController.h"
#include "slots/scene/BottomBar.h"
#include "slots/scene/GamePlayControllers.h"

// The flag is class-wide and can be read without a screen, so the instance is checked first; a
// value left standing with no screen open does not count.
bool GamePlayTopBarMachine::IsSlotMachineDone() const {
    return GamePlayControllers::Instance != nullptr && GamePlayControllers::IsSlotMachineDone;
}

// One set flag is enough. With no screen, machine or spin record the answer is false, as for an
// ordinary single spin.
bool GamePlayTopBarMachine::IsInSpinSeries() const {
    const SlotMachineController* machine = LiveMachine();
    if (GamePlayControllers::Instance == nullptr || machine == nullptr || machine->SpinRecord() == nullptr)
        return false;
    const SpinEventData& spin = *machine->SpinRecord();
    return spin.IsFreeSpin || spin.IsReSpin || spin.IsAutoSpin;
}

// Read without an instance check, unlike GameScreenService::GameRommId, which gives 0 when no
// screen is open.
std::int32_t GamePlayTopBarMachine::GameRommId() const { return GamePlayControllers::GameRommId; }

std::int32_t GamePlayTopBarMachine::GameRommCode() const { return GamePlayControllers::GameRommCode; }

std::shared_ptr<SpinEventData> GamePlayTopBarMachine::MachineSpinEventData() const {
    const SlotMachineController* machine = LiveMachine();
    return machine != nullptr ? machine->SpinRecord() : nullptr;
}

engine::Transform* GamePlayTopBarMachine::MachineRoot() const {
    SlotMachineController* machine = LiveMachine();
    return machine != nullptr ? machine->transform() : nullptr;
}

ITopBarMachine::RollSpeeds GamePlayTopBarMachine::MachineRollSpeeds() const {
    const SlotMachineController* machine = LiveMachine();
    // Without a machine the caller gets a default-made RollSpeeds, not an error.
    if (machine == nullptr) return {};
    const auto& m = *machine;
    // The order is roll speed, down effect, back effect. Each is passed to Tuned in its normal,
    // turbo and free-spin variants, in that order.
    return {m.Grid().Tuned(m.Grid().ReelSpeedYSet, m.Grid().ReelSpeedYSet_Turbo, m.Grid().ReelSpeedYSet_FreeSpin),
            m.Grid().Tuned(m.Grid().ReelSpeedDownEffectYSet, m.Grid().ReelSpeedDownEffectYSet_Turbo,
                           m.Grid().ReelSpeedDownEffectYSet_FreeSpin),
            m.Grid().Tuned(m.Grid().ReelSpeedBackEffectYSet, m.Grid().ReelSpeedBackEffectYSet_Turbo,
                           m.Grid().ReelSpeedBackEffectYSet_FreeSpin)};
}

bool GamePlayTopBarMachine::GamePlayOpen() const { return GamePlayControllers::Instance != nullptr; }

bool GamePlayTopBarMachine::IsGameStartComplete() const { return GamePlayControllers::IsGameStartComplete; }

bool GamePlayTopBarMachine::IsPlaying() const { return GamePlayControllers::IsPlaying; }

bool GamePlayTopBarMachine::IsGameVertical() const { return GamePlayControllers::IsGameVertical; }

engine::Transform* GamePlayTopBarMachine::FrontLayer() const {
    const GamePlayControllers* screen = GamePlayControllers::Instance;
    return screen != nullptr && screen->Front != nullptr ? screen->Front->transform() : nullptr;
}

// An empty result means there is no bottom bar, which keeps that case apart from a bet index of 0.
std::optional<std::int32_t> GamePlayTopBarMachine::BottomBarBetIndex() const {
    if (BottomBar::Instance == nullptr) return std::nullopt;
    return BottomBar::Instance->BetIndex;
}

engine::Transform* GamePlayTopBarMachine::BetBarRect() const {
    const BottomBar* bar = BottomBar::Instance;
    return bar != nullptr && bar->BetBarRect != nullptr ? bar->BetBarRect->transform() : nullptr;
}

engine::Transform* GamePlayTopBarMachine::WinContainer() const {
    const BottomBar* bar = BottomBar::Instance;
    return bar != nullptr && bar->WinContainer != nullptr ? bar->WinContainer->transform() : nullptr;
}
