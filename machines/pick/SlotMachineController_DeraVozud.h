#pragma once
// Machine 55, DeraVozud: five reels of four rows paying 40 lines, its wild 13, its jackpot symbol 14 and its
// scatter 15 (the definition), and the jackpot pick game the server awards with a spin or keeps for a player who
// comes back (JackpotPickMachine): the pick pop-up sends each pick as "queenJackpotSelect" and reveals the tiers in
// the order the server fixed; 3 s after the award the won pop-up shows the last tier and the coins, which reach the
// displays when it closes. The pop-ups are the machine scene's "TipJackpotSelect_DeraVozud" and
// "TipJackpotGot_DeraVozud" when its bundle carries them. The four pools above the reels count toward the
// "queenJackpot" values times the chosen bet over the first option's bet, no tier below 1. It has no bowl.
// Everything else is the base controller's.

#include <cstdint>

#include "machines/kit/JackpotPickMachine.h"
#include "machines/kit/MachineRegistry.h"

class SlotMachineController_DeraVozud : public JackpotPickMachine {
public:
    static constexpr const char* ClassName = "SlotMachineController_DeraVozud";
    static constexpr const char* PickName = "TipJackpotSelect_DeraVozud";
    static constexpr const char* WonName = "TipJackpotGot_DeraVozud";
    static constexpr const char* SelectStartEvent = "DeraVozudJackpotSelectStart";
    static constexpr const char* SelectReplyEvent = "DeraVozudJackpotSelect";
    static constexpr const char* PickCommand = "queenJackpotSelect";
    static constexpr const char* PoolsEvent = "DeraVozudGetJackPot";
    static constexpr std::int32_t PickItems = 12;
    static constexpr float AwardSeconds = 3.0f;

    SlotMachineController_DeraVozud();

    // Its registry entry's parts: the pick's answer and the prize's coin update.
    static MachineRegistry::Parts RegistryParts();

    void SlotMachineIntial() override;
    EventResult OnBet(EventArg data) override;

protected:
    bool FillsBowl(const SymbolData& cell) const override { return false; }
};
