#pragma once
// Machine 86, Davevu, on the server (slotdef::Rules_Davevu): five reels of up to six rows paying ways over the
// rows each reel shows. Every base-game spin draws the reels' heights (HeightWeights) and hides the rows above
// them, which the reply lists as 0; free spins play the layout of their type, the super free spins all six rows.
//
// A base-game trigger counts towards the super free spins: the SuperLimit-th trigger plays them (type 7) without a
// pick; any other deals the pick's board (the reply's sticky_list), which "davevuFeature" turns tile by tile until
// its winner decides the free spins' type. The series waits for its type until then: a free spin asked for while
// the board is still open finishes the pick in tile order. The extension keeps the trigger count, then, while a
// pick is open, the board and the tiles turned, so that a restart resumes it (the room reply's pepper_count,
// sticky_list and panda_jkq). A trigger count at SuperLimit is emptied by the next base-game spin.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "slotdef/Rules_Davevu.h"
#include "tools/gameserver/maths/MachineRules.h"

namespace slotmaths {

class MachineRules_Davevu final : public MachineRules {
public:
    using Shared = slotdef::Rules_Davevu;
    // Weights of the type the board is dealt to give, types 1 to 6.
    static constexpr std::array<std::uint32_t, Shared::Types> TypeWeights = {{30, 25, 20, 12, 8, 5}};

    // The machine's part of the extension.
    struct Kept {
        std::int32_t Triggers = 0;
        std::vector<std::int32_t> Board;
        std::vector<std::int32_t> Picked;
        std::vector<std::int64_t> Saved() const;
        // An extension that does not read as the machine's reads as empty.
        static Kept Of(const std::vector<std::int64_t>& numbers);
    };
    // A board dealt for one pick: three tiles of the drawn type, one wild, and the other types at most twice.
    static std::vector<std::int32_t> DealBoard(SpinRandom& random);
    // Turns tile `index` of the open pick in `state`: the winner (0 while the pick goes on). Throws FeatureRefused
    // when no pick is open or the tile is not one still to turn.
    static std::int32_t Turn(std::int32_t index, SeriesState& state);

    void ResolveSeriesWindow(const MachineDefinition& definition, const SeriesState& state, Grid& window, bool inFree,
                             SpinRandom& random) const override;
    using MachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    std::int32_t AwardedFeatureMode() const override { return 0; }
    bool StartFreeSpins(const MachineDefinition& definition, std::int32_t requested, SeriesState& state,
                        SpinRandom& random) const override;
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;
    std::vector<std::string> FeatureCommands() const override { return {Shared::PickCommand}; }
    FeatureAnswer Feature(const FeatureCall& call, const MachineDefinition& definition,
                          SeriesState& state) const override;
    void SimulateChoice(const MachineDefinition& definition, SeriesState& state, SpinRandom& random) const override;

private:
    // The type of a series that waits for it, the pick finished in tile order; none when `state` waits for none.
    static std::optional<std::int32_t> SettledType(SeriesState& state, SpinRandom* random);
};

}  // namespace slotmaths
