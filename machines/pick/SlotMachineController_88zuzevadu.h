#pragma once
// Machine 17, 88zuzevadu: see slotdef/pick/Rules_88zuzevadu.h; on the client: the strips and base bet of each bet level
// as the room reply sends them (LevelBetStep), the bowl that fills with the landing wilds (JackpotBowlMeter), the four
// jackpot pools above the reels each locked below its minimum bet (TierPoolTicker with a floor on every tier,
// TierBetLocks with its tip), the gold-pays bar under the reels (L88zuzevaduGoldPaysBar) and the jackpot pick game the
// server awards with a spin or keeps for a player who comes back (JackpotPickMachine).
//
// While a pick is pending "Spin" is refused, the series loops hold and the free-spin start pop-up waits; the pick
// starts LineEffectDelaySet after the landing with the bowl's sequence (none for a resumed pick), and a visit that
// resumes a pick or free spins never opens the gold-pays guide. The pick pop-up sends each pick as "bowlJackpotSelect";
// the won pop-up shows the prize and the coins reach the displays when it closes. The scene's
// "TipJackpotSelect_88zuzevadu", "TipJackpotGot_88zuzevadu" and "L88zuzevaduGoldPaysBar" are used when its bundle
// carries them, else plain ones are built. The reels land as a bowl machine's (BowlLanding): a scatter of a run that
// can still trigger plays its landing effect (the bundle's "ScatterGetEffect") in place of its icon, while a wild's
// effect is its flight into the bowl. The cells of sprites "16" and "17" draw above their neighbours. A visit that
// resumes a pick keeps the machine's music silent until the pick ends (the pick pop-up plays its own). Everything else
// is the base controller's.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "machines/kit/jackpot/GoldPaysBar.h"
#include "machines/kit/jackpot/JackpotPickMachine.h"
#include "machines/kit/jackpot/LevelBetStep.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "platform/particles/ParticleSystem.h"
#include "slotdef/pick/Rules_88zuzevadu.h"

class SlotMachineController_88zuzevadu : public JackpotPickMachine {
public:
    class OwnGrid;
    static constexpr const char* ClassName = "SlotMachineController_88zuzevadu";
    static constexpr const char* PickName = "TipJackpotSelect_88zuzevadu";
    static constexpr const char* WonName = "TipJackpotGot_88zuzevadu";
    static constexpr const char* GoldPaysName = "L88zuzevaduGoldPaysBar";
    static constexpr const char* SelectStartEvent = "L88zuzevaduJackpotSelectStart";
    static constexpr const char* SelectReplyEvent = "L88zuzevaduJackpotSelect";
    static constexpr const char* PickCommand = "bowlJackpotSelect";
    static constexpr const char* PoolsEvent = slotdef::Rules_88zuzevadu::JackpotPools.Event;
    // The screen place of a wild's flight into the bowl.
    static constexpr const char* WildFlightShownAt = "WildGetEffect_Pars";
    static constexpr std::int32_t PickItems = 12;
    static constexpr std::int32_t BetTypeCount = 5;
    static constexpr std::int32_t SpinTypeCount = 2;
    static constexpr std::int32_t ReelTypeCount = 5;
    // After a winning trigger spin the free-spin start pop-up waits this share of LineEffectDelaySet.
    static constexpr float FreeSpinTipAfterWin = 0.8f;
    // A wild's flight into the bowl, real seconds: its move from the cell to the bowl, and how long its effect
    // stays on before it goes out (the bowl shows its new stage then, JackpotBowlMeter::SettleSeconds).
    static constexpr float WildFlightMoveSeconds = 1.2f;
    static constexpr float WildFlightSeconds = 2.0f;

    engine::Ref<L88zuzevaduGoldPaysBar> L88zuzevaduGoldPaysBar_N;
    // The strips and base bet of each bet level, the tiers' locks and their tip.
    LevelBetStep BetStep{"88zuzevadu", BetTypeCount, ReelTypeCount};
    // The wild flight effects, per reel (every reel but the last) one per row: the scene's
    // "WildGetEffect_Pars_<reel>_<row>" particle objects, else plain ones made at the build.
    std::array<std::vector<engine::Ref<particles::ParticleSystem>>, ReelTypeCount> WildGetEffect_Pars;
    // Where the wilds fly: the bowl ("BowlEffect", the meter's picture when it carries one), else a plain place at
    // BowlPlace above the reels.
    engine::Ref<engine::Transform> WildFlightTarget;
    static constexpr engine::Vector3 BowlPlace{0.0f, 420.0f, 0.0f};

    SlotMachineController_88zuzevadu();

    // Its registry entry's parts: the pick's answer and the prize's coin update.
    static MachineRegistry::Parts RegistryParts();

    void SlotMachineIntial() override;
    EventResult OnBet(EventArg data) override;
    EventResult OnSpin(EventArg data) override;
    EventResult OnFreeSpinStartStartTip(EventArg data) override;

protected:
    // Its wild, of either wild type.
    bool FillsBowl(const SymbolData& cell) const override;

private:
    void WildFlightsInit();
    // The flight of the wild at a reel's row into the bowl.
    engine::Routine WildGetEffect(std::int32_t reelIndex, std::int32_t row);
    void SceneInit();
    engine::Routine FreeSpinStartAfterPick(EventArg data);

};

// The reels SlotMachineController_88zuzevadu plays on, with the steps of its own.
class SlotMachineController_88zuzevadu::OwnGrid : public JackpotPickMachine::OwnGrid {
public:
    explicit OwnGrid(SlotMachineController_88zuzevadu& machine)
        : JackpotPickMachine::OwnGrid(machine), machine_(machine) {}

    engine::Routine SpecialGet(std::int32_t reelIndex) override;

private:
    SlotMachineController_88zuzevadu& Machine() const { return machine_; }
    SlotMachineController_88zuzevadu& machine_;
};
