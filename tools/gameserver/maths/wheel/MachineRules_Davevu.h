#pragma once
// Machine 86, Davevu: see slotdef/wheel/Rules_Davevu.h; on the server every base-game spin draws the reels' heights
// (HeightWeights) and hides the rows above them, which the reply lists as 0. Machine 71 plays these rules on its
// own definition (MachineRules_Davevu71.cpp).
//
// A base-game trigger counts towards the super free spins (SuperFreeSpins): the super free spins are sent as type 7
// with the reply's average_bet (the room's mini_game_bet while they last); any other trigger deals the pick's board
// (the reply's sticky_list), which "davevuFeature" turns tile by tile until its winner decides the free spins'
// type. The series waits for its type until then: a free spin asked for while the board is still open finishes the
// pick in tile order.
//
// The mystery symbol's face (MysteryFaces) is drawn one spin ahead: every reply announces the next spin's face
// (rand_element), the room reply the coming one. A jackpot is paid at the spin's bet (jackpot_result: type the pool,
// 0 for five up, value its coins, index the symbols), added to the win and paid in a coin update of its own named
// by the pool command.
//
// The extension keeps the trigger count (SuperFreeSpins' numbers), the next face, then, while a pick is open, the
// board and the tiles turned, so that a restart resumes it (the room reply's pepper_count, sticky_list and
// panda_jkq).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "slotdef/wheel/Rules_Davevu.h"
#include "tools/gameserver/maths/engine/MachineRules.h"
#include "tools/gameserver/maths/features/SuperFreeSpins.h"

namespace slotmaths {

class MachineRules_Davevu final : public MachineRules {
public:
    MachineRules_Davevu();
    using Shared = slotdef::Rules_Davevu;
    // Weights of the type the board is dealt to give, types 1 to 6.
    static constexpr std::array<std::uint32_t, Shared::Types> TypeWeights = {{30, 25, 20, 12, 8, 5}};
    // The faces the mystery symbol may show, symbols 1 to 11, and their weights.
    static constexpr std::array<std::uint32_t, 11> MysteryFaces = {{3, 4, 5, 6, 7, 8, 10, 10, 12, 12, 12}};
    static const SuperFreeSpins& Super();

    // The machine's part of the extension.
    struct Kept {
        std::array<std::int64_t, SuperFreeSpins::SlotCount> Counter{};
        // The face of the next spin's mystery symbols (0 before the first spin).
        std::int32_t Face = 0;
        std::vector<std::int32_t> Board;
        std::vector<std::int32_t> Picked;
        std::vector<std::int64_t> Saved() const;
        // An extension that does not read as the machine's reads as empty.
        static Kept Of(const std::vector<std::int64_t>& numbers);
    };
    // A board dealt for one pick: three tiles of the drawn type, one wild, and the other types at most twice.
    static std::vector<std::int32_t> DealBoard(SpinRandom& random);
    static std::int32_t DrawFace(SpinRandom& random);
    // The jackpot symbols on the cells a window shows.
    static std::int32_t JackpotSymbols(const Grid& window);
    // Turns tile `index` of the open pick in `state`: the winner (0 while the pick goes on). Throws FeatureRefused
    // when no pick is open or the tile is not one still to turn.
    static std::int32_t Turn(std::int32_t index, SeriesState& state);

    void ResolveSeriesWindow(const MachineDefinition& definition, const SeriesState& state, Grid& window, bool inFree,
                             SpinRandom& random) const override;
    using MachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    std::int32_t AwardedFeatureMode() const override { return 0; }
    std::int32_t OpenFreeSpins(const MachineDefinition& definition, const Grid& window,
                               SeriesState& state) const override;
    void WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const override;
    int JackpotTiers() const override { return Shared::Pools; }
    std::string JackpotCommand() const override { return Shared::PoolCommand; }
    JackpotPayout PaysJackpots() const override { return {.Sent = JackpotPayout::Update::BeforeReply}; }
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
