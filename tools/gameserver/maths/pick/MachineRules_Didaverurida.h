#pragma once
// Machine 18, Didaverurida: see slotdef/pick/Rules_Didaverurida.h; on the server: won free spins wait for the player's
// choice of kind ("deduzezeFeature"): a kind 1 to 4 gives its free games, the gold choice (5) draws a kind and its
// games; the series then plays the kind on the free-spin strips with the kind's wilds added. The room reply sends the
// 25 strip sets the client spins (every bet level the same strips). Beside them the jackpot pick game (PickGame) that a
// spin wins by chance, one spin in PickOdds, played with "deduzezeJackpotSelect". The simulation of the return chooses
// each of the five options evenly and plays every pick won.

#include <array>
#include <string_view>

#include "slotdef/pick/Rules_Didaverurida.h"
#include "tools/gameserver/maths/engine/MachineRules.h"
#include "tools/gameserver/maths/features/PickGame.h"

namespace slotmaths {

class MachineRules_Didaverurida final : public MachineRules {
public:
    using Shared = slotdef::Rules_Didaverurida;
    static constexpr int Tiers = PickGame::Tiers;
    static constexpr std::uint32_t PickOdds = 800;
    static constexpr const char* PickCommand = slotdef::Rules_Didaverurida::JackpotSelect.Command;
    static constexpr const char* ChoiceCommand = slotdef::Rules_Didaverurida::FreeSpinFeature.Command;
    static constexpr const char* PoolCommand = slotdef::Rules_Didaverurida::JackpotPools.Command;

    static PickGame::Settings Settings();

    // The strip sets are built from the definition's text; throws DefinitionError when it does not read.
    explicit MachineRules_Didaverurida(std::string_view definitionText);

    const PickGame& Pick() const { return pick_; }
    // The strips of a spin kind (0 the base game), one per reel.
    const Strips& KindStrips(std::int32_t kind) const;
    // The choice of `mode` (1 to 5) applied to a series that waits for it; the reply. Throws FeatureRefused when
    // no series waits or the mode is none of the five.
    ProtoMessage::DeduzezeFeatureResp Choose(std::int32_t mode, SeriesState& state, SpinRandom& random) const;

    std::int32_t AwardedFeatureMode() const override { return 0; }
    bool SpinStrips(const MachineDefinition& definition, const SeriesState& state, bool inFree, bool freeStrips,
                    Strips& strips) const override;
    using MachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    int JackpotTiers() const override { return Tiers; }
    std::string JackpotCommand() const override { return PoolCommand; }
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;
    std::vector<std::string> FeatureCommands() const override { return {ChoiceCommand, PickCommand}; }
    FeatureAnswer Feature(const FeatureCall& call, const MachineDefinition& definition,
                          SeriesState& state) const override;
    void SimulateChoice(const MachineDefinition& definition, SeriesState& state, SpinRandom& random) const override;
    std::int64_t SimulateFeatureGame(const MachineDefinition& definition, SeriesState& state, SpinRandom& random,
                                     ChipJackpots& pools) const override;

private:
    PickGame pick_;
    std::array<Strips, Shared::SpinKinds> kinds_;
};

}  // namespace slotmaths
