#pragma once
// Machine 55, DeraVozud: five reels of four rows paying 40 lines, its wild 13, its jackpot symbol 14 and its
// scatter 15 (the definition), and the jackpot pick game the server awards with a spin or keeps for a player who
// comes back (JackpotPickMachine): the pick pop-up sends each pick as "queenJackpotSelect" and reveals the tiers in
// the order the server fixed; 3 s after the award the won pop-up shows the last tier and the coins, which reach the
// displays when it closes. The pop-ups are the machine scene's "TipJackpotSelect_DeraVozud" and
// "TipJackpotGot_DeraVozud" when its bundle carries them. The four pools above the reels count toward the
// "queenJackpot" values times the chosen bet over the first option's bet, no tier below 1. It has no bowl.
//
// Its wilds (slotdef::Rules_DeraVozud, counted by the server and shown as the reply lists them): when a reel lands,
// a block cell of reels 0 and 1 that the strip did not show as a wild but the reply does is a copy: the bundle's
// "WildCopyEffect_Up" (a copy into the upper block) or "WildCopyEffect_Down" plays on it; in free spins a reel of
// reels 2 to 4 that the reply shows wild on every row, which the strip did not, has grown: "EffectWild_Light"
// plays on its landed wilds, then "EffectWild_Big_Middle" on every cell. The spin does not end while a copy runs
// (CopySeconds); a grown wild plays on past the spin's end. A landed jackpot symbol 14 plays "JackpotDownEffect"
// while a third can still come, and "JackpotEffect" when a won pick's start is scheduled (both reported at
// "DeraVozudJackpotSymbols"). The wild effects are reported at
// "DeraVozudWilds".
// Everything else is the base controller's.

#include <array>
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
    static constexpr const char* ShownWilds = "DeraVozudWilds";
    static constexpr const char* ShownJackpotSymbols = "DeraVozudJackpotSymbols";
    // Real seconds a copy holds the spin's end: its effect, the turn to a wild and the return to the reel.
    static constexpr float CopySeconds = 2.4f;
    static constexpr float CopyEffectSeconds = 2.0f;
    // A grown wild: the light on its wilds, then the reel-high wild.
    static constexpr float BigWildLightSeconds = 1.0f;
    static constexpr float BigWildSeconds = 2.4f;
    // A landed jackpot symbol plays "JackpotDownEffect" while the reels after it and the jackpot symbols landed so
    // far make more than this.
    static constexpr std::int32_t JackpotsAnnounced = 2;
    static constexpr float JackpotDownSeconds = 1.0f;
    // The pick's start is scheduled: every landed jackpot symbol plays "JackpotEffect".
    static constexpr float JackpotEffectSeconds = 2.0f;

    SlotMachineController_DeraVozud();

    // Its registry entry's parts: the pick's answer and the prize's coin update.
    static MachineRegistry::Parts RegistryParts();

    void SlotMachineIntial() override;
    EventResult OnBet(EventArg data) override;
    void SpinStopIntial() override;
    engine::Routine SpecialGet(std::int32_t reelIndex) override;
    bool HoldsSpinEnd() const override;

    // Per reel: a copy runs on it.
    std::array<bool, 5> ReelEffectFlags{};

protected:
    bool FillsBowl(const SymbolData& cell) const override { return false; }

private:
    engine::Routine WildCopyEffect(std::int32_t reel, std::int32_t row, bool upwards);
    engine::Routine WildExpandEffect(std::int32_t reel);
    void EffectDone(std::int32_t reel);
    void JackpotSymbolsEffect();
    // The landed (strip) and shown (reply) ids of a reel, bottom row first; empty without a strip window.
    std::vector<std::int32_t> Ids(const SymbolDic& dic, std::int32_t reel) const;
};
