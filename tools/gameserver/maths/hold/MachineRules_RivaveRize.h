#pragma once
// Machine 63, RivaveRize: see slotdef/hold/Rules_RivaveRize.h; on the server a bought game is kept in the series'
// extension until the client has asked for every collector wild's chip with "starBoughtGame", one request per wild in
// visiting order. The spin's reply says a game was bought (bought_game); each answer names the bought chip (chip, and
// index, the wild's place in that order); the answer to the last wild pays the game, listing the jackpot chips' coins
// in order (jackpot_value), with one coin update whose cause is "starBoughtGame". A request with no game bought is
// refused.
//
// A won series opens without a type: "starFeature" (StarFeatureReq.feature_mode, 1 or 2; another value is taken as 1)
// sets it while the series awaits its type and is answered "ok"; at any other time it is refused. A game bought during
// free spins is part of the series' total. A game left unpaid is paid with the next spin, with the spin's coins, or by
// the answers of a client that enters the room again: the room lists the game's window (chip_mutiplier, 15 cells, rows
// from the top, 0 for a cell of no part in it) with each collector wild already answered shown as the chip it bought.
// The two-scatter re-spin is listed as re_spin_num 1.
//
// Extension: [held wild reels (bit per reel), then, while a game is bought: bet, wilds answered, cells, then three
// numbers per gift cell in visiting order: its place (flat, rows from the top), the id it shows, and the chip a
// collector wild buys (0 for a chip)].

#include <cstdint>
#include <optional>
#include <string_view>

#include "slotdef/ChipTable.h"
#include "slotdef/hold/Rules_RivaveRize.h"
#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

class MachineRules_RivaveRize final : public MachineRules {
public:
    static constexpr int Code = slotdef::Rules_RivaveRize::Code;
    static constexpr const char* PoolCommand = slotdef::Rules_RivaveRize::JackpotPools.Command;
    static constexpr const char* FeatureCommand = slotdef::Rules_RivaveRize::Feature.Command;
    static constexpr const char* BoughtGameCommand = slotdef::Rules_RivaveRize::StarBoughtGame.Command;

    explicit MachineRules_RivaveRize(std::string_view definitionText);

    bool SpinStrips(const MachineDefinition& definition, const SeriesState& state, bool inFree, bool freeStrips,
                    Strips& strips) const override;
    void ResolveSeriesWindow(const MachineDefinition& definition, const SeriesState& state, Grid& window, bool inFree,
                             SpinRandom& random) const override;
    void ShapeWindow(const MachineDefinition& definition, Grid& window, SeriesState& state, bool inFree) const override;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    int JackpotTiers() const override { return 4; }
    std::string JackpotCommand() const override { return PoolCommand; }
    std::int32_t AwardedFeatureMode() const override { return 0; }
    void WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const override;
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;
    std::vector<std::string> FeatureCommands() const override { return {FeatureCommand, BoughtGameCommand}; }
    FeatureAnswer Feature(const FeatureCall& call, const MachineDefinition& definition,
                          SeriesState& state) const override;
    void SimulateChoice(const MachineDefinition& definition, SeriesState& state, SpinRandom& random) const override;
    std::int64_t SimulateFeatureGame(const MachineDefinition& definition, SeriesState& state, SpinRandom& random,
                                     ChipJackpots& pools) const override;

    // True when `state` holds a bought game not yet paid (in this build's form or an earlier build's).
    static bool GameBought(const SeriesState& state);
    // Rewrites a game an earlier build stored (one number a cell) in this build's form; anything else is left.
    static void TakeEarlierGame(SeriesState& state);

private:
    // Pays the bought game of `state` (which must hold one) from `pools`, listing its jackpots' coins in
    // `jackpots`, and drops it; the coins.
    std::int64_t PayGame(SeriesState& state, ChipJackpots& pools, std::vector<std::int64_t>* jackpots) const;

    slotdef::ChipTable drawn_;
    slotdef::ChipTable jackpotChips_;
};

}  // namespace slotmaths
