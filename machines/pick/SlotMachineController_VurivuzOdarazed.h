#pragma once
// Machine 16, VurivuzOdarazed: see slotdef/pick/Rules_VurivuzOdarazed.h; on the client: the bowl and its stages, and
// the jackpot pick game the server awards with a spin or keeps for a player who comes back (JackpotPickMachine): the
// pick pop-up sends each pick as "eternityJackpotSelect" and reveals the tiers in the order the server fixed; the won
// pop-up shows the prize and the coins reach the displays when it closes. The pop-ups are the machine scene's
// "TipJackpotSelect_VurivuzOdarazed" and "TipJackpotGot_VurivuzOdarazed" when its bundle carries them. The four pools
// above the reels count toward the "eternityJackpot" values times the chosen bet over the first option's bet, no tier
// below 1. The cells of symbols 16 and 17 draw above their neighbours. Everything else is the base controller's.

#include <cstdint>

#include "machines/kit/jackpot/JackpotPickMachine.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "slotdef/pick/Rules_VurivuzOdarazed.h"

class SlotMachineController_VurivuzOdarazed : public JackpotPickMachine {
public:
    class OwnGrid;
    static constexpr const char* ClassName = "SlotMachineController_VurivuzOdarazed";
    static constexpr const char* PickName = "TipJackpotSelect_VurivuzOdarazed";
    static constexpr const char* WonName = "TipJackpotGot_VurivuzOdarazed";
    static constexpr const char* SelectStartEvent = "VurivuzOdarazedJackpotSelectStart";
    static constexpr const char* SelectReplyEvent = "VurivuzOdarazedJackpotSelect";
    static constexpr const char* PickCommand = "eternityJackpotSelect";
    static constexpr std::int32_t CollectedWildId = slotdef::Rules_VurivuzOdarazed::WildSymbol;
    static constexpr std::int32_t PickItems = 12;
    static constexpr const char* PoolsEvent = slotdef::Rules_VurivuzOdarazed::JackpotPools.Event;

    SlotMachineController_VurivuzOdarazed();

    // Its registry entry's parts: the pick's answer and the prize's coin update.
    static MachineRegistry::Parts RegistryParts();

    void SlotMachineIntial() override;

protected:
    bool FillsBowl(const SymbolData& cell) const override;
};

// The reels SlotMachineController_VurivuzOdarazed plays on, with the steps of its own.
class SlotMachineController_VurivuzOdarazed::OwnGrid : public JackpotPickMachine::OwnGrid {
public:
    explicit OwnGrid(SlotMachineController_VurivuzOdarazed& machine)
        : JackpotPickMachine::OwnGrid(machine), machine_(machine) {}

    // The scatter count from reel 0 on, ending after the first reel without one: a wild 13 counts one, a cell of
    // a scatter type one (more).
    void DecodeSpinReply(const ProtoMessage::SpinResp& reply, SpinResultDecoding::Decoded& decoded) override;

private:
    SlotMachineController_VurivuzOdarazed& Machine() const { return machine_; }
    SlotMachineController_VurivuzOdarazed& machine_;
};
