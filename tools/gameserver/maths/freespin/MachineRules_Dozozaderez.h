#pragma once
// Machine 24, Dozozaderez: see slotdef/freespin/Rules_Dozozaderez.h; on the server the type's strips are the
// definition's FreeSpinSet of mode t, sent in the room reply as strip_info entries 1 to 4 after the normal strips.
// Retriggers are queued as tokens (QueuesRetriggers); a coin-bonus token's coins are shown again when its turn comes.
// The tokens are kept in the series' extension, oldest first, two numbers each (its kind: 0 free spins, 1 coin bonus;
// its coins), so that a re-entering player finds them in the room reply (forest_free_game_types, and
// forest_bonus_list with the coins of the coin-bonus tokens alone, in token order). A series won and not chosen is
// listed as a free-spin token first, with no spins left. The simulation of the return chooses the types with equal
// chance.

#include <cstdint>
#include <string_view>
#include <vector>

#include "slotdef/freespin/Rules_Dozozaderez.h"
#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

class MachineRules_Dozozaderez final : public MachineRules {
public:
    static constexpr const char* ChoiceCommand = slotdef::Rules_Dozozaderez::FeatureCommand;
    static constexpr std::int32_t FirstType = 1;
    static constexpr std::int32_t LastType = slotdef::Rules_Dozozaderez::Types;
    // The kinds of token.
    static constexpr std::int64_t FreeSpinToken = slotdef::Rules_Dozozaderez::FreeSpinToken;
    static constexpr std::int64_t BonusToken = slotdef::Rules_Dozozaderez::BonusToken;

    struct Token {
        std::int64_t Kind = FreeSpinToken;
        std::int64_t Coins = 0;
        bool operator==(const Token&) const = default;
    };

    // Reads the types' strip sets and the BetItem and FreeSpinItem lists from the definition's text; throws
    // DefinitionError when a type lacks its strips, its spins (at least one) or its multiplier (at least one).
    explicit MachineRules_Dozozaderez(std::string_view definitionText);

    std::int32_t Spins(std::int32_t type) const;
    std::int32_t Multiplier(std::int32_t type) const;
    // The tokens `state` keeps, oldest first (none beyond its queued features).
    static std::vector<Token> Tokens(const SeriesState& state);
    // The choice of `type` for the run whose turn it is (a series won and not chosen, or the oldest token once the
    // running run is over), with `state` moved on; the type's multiplier. Throws FeatureRefused when no run waits for
    // its choice or the type is none of the four.
    std::int32_t Choose(std::int32_t type, SeriesState& state) const;

    std::int32_t AwardedFeatureMode() const override { return 0; }
    bool QueuesRetriggers() const override { return true; }
    bool SpinStrips(const MachineDefinition& definition, const SeriesState& state, bool inFree, bool freeStrips,
                    Strips& strips) const override;
    void Multiply(const MachineDefinition& definition, const Grid& window, const SeriesState& state, bool inFree,
                  const Evaluation& pays, std::int64_t& units, std::int64_t& scatterPay) const override;
    using MachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;
    std::vector<std::string> FeatureCommands() const override { return {ChoiceCommand}; }
    FeatureAnswer Feature(const FeatureCall& call, const MachineDefinition& definition,
                          SeriesState& state) const override;
    void SimulateChoice(const MachineDefinition& definition, SeriesState& state, SpinRandom& random) const override;

private:
    std::vector<Strips> sets_;
    std::vector<std::int32_t> spins_;
    std::vector<std::int32_t> multipliers_;
};

}  // namespace slotmaths
