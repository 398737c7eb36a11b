#pragma once
// Machine 13, Zidorizovirizavi: see slotdef/classic/Rules_Zidorizovirizavi.h; on the server a won series opens without
// a free-spin type, since the card pick (the command "card", CardGame) chooses it and stores its finish as the series'
// type. The first free spin that asks for that very type plays the series of that free-spin type. A spin asking for
// another type, or a series already under way, changes nothing, so a client cannot pick a type the cards did not give.
// The simulation of the machine's return plays the card pick with the cards turned in the order dealt. The anywhere
// pays are the evaluator's; the type's factor applies to the pays (Multiply).
//
// "card": a request with index -1 asks for the game's state, any other index turns that card; the answer is always the
// whole game (CardResp). A game is dealt at the first request of a free-spin series and kept in the series' extension,
// so a player who leaves during the pick, or after it, or a server that restarts, finds the same cards again. A kept
// game belongs to the series while free spins of it have been played, or, before the first, while the series' opening
// win is the one it was dealt with and the game has not given the series its type yet or gave it the one it has. A new
// trigger opens with no type, so it is dealt a game of its own even when it opens with the same win as the last (as
// every trigger at one bet may). Without free spins to play there is no game: the command is refused with "no card
// game". A pick the game refuses (a card already up, an index outside the cards, a game already over) is answered with
// the game unchanged and a warning.

#include "slotdef/classic/Rules_Zidorizovirizavi.h"
#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

class MachineRules_Zidorizovirizavi final : public MachineRules {
public:
    static constexpr std::int32_t WildFinish = slotdef::Rules_Zidorizovirizavi::WildFinish;

    bool StartFreeSpins(const MachineDefinition& definition, std::int32_t requested, SeriesState& state,
                        SpinRandom& random) const override;
    std::int32_t AwardedFeatureMode() const override { return 0; }
    void Multiply(const MachineDefinition& definition, const Grid& window, const SeriesState& state, bool inFree,
                  const Evaluation& pays, std::int64_t& units, std::int64_t& scatterPay) const override;
    void SimulateChoice(const MachineDefinition& definition, SeriesState& state, SpinRandom& random) const override;
    std::vector<std::string> FeatureCommands() const override {
        return {slotdef::Rules_Zidorizovirizavi::CardPick.Command};
    }
    FeatureAnswer Feature(const FeatureCall& call, const MachineDefinition& definition,
                          SeriesState& state) const override;
};

}  // namespace slotmaths
