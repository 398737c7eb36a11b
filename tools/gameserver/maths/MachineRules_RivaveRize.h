#pragma once
// Machine 63, RivaveRize, on the server (slotdef::Rules_RivaveRize). A window's chip faces (10) show chips drawn by
// weight from the chip table of ids 14 to 24, and each collector wild 11 shows as the second collector wild 13 by
// the mode's chance. A window that shows a collector wild and a chip buys a game: the spin's reply says so
// (bought_game) and the game is kept in the series' extension until the client has asked for every collector
// wild's chip with "starBoughtGame", one request per wild in visiting order (reel by reel from the left, each reel
// from its top row down). Each answer names the bought chip (chip, and index, the wild's place in that order);
// the answer to the last wild pays the game: every chip of the window in visiting order, value chips at their
// whole multiplier times the bet, jackpot chips (23 MINI to 26 GRAND) from their pools, whose coins the answer
// lists in that order (jackpot_value), with one coin update whose cause is "starBoughtGame". A request with no
// game bought is refused.
//
// A won series opens without a type: "starFeature" (StarFeatureReq.feature_mode, 1 or 2; another value is taken
// as 1) sets it while the series awaits its type and is answered "ok"; at any other time it is refused. Type 1
// plays 8 spins on the free-spin strips with reel 1 shown as reel 0 and reel 4 as reel 3; type 2 plays 5 spins on
// the third strips with reel 4 wild, and a reel 2 or 3 that lands full of wilds stays wild for the rest of the
// series. A game bought during free spins is part of the series' total. A game left unpaid is paid with the next
// spin, with the spin's coins, or by the answers of a client that enters the room again: the room lists the game's
// window (chip_mutiplier, 15 cells, rows from the top, 0 for a cell of no part in it) with each collector wild
// already answered shown as the chip it bought.
//
// A spin (base or free, not a re-spin) whose window shows two scatters and buys no game wins a re-spin
// (re_spin_num 1): the whole window spins again, paying its lines and scatters (three of them
// win free spins) but buying no game.
//
// Extension: [held wild reels (bit per reel), then, while a game is bought: bet, wilds answered, cells, then three
// numbers per gift cell in visiting order: its place (flat, rows from the top), the id it shows, and the chip a
// collector wild buys (0 for a chip)].

#include <cstdint>
#include <optional>
#include <string_view>

#include "slotdef/ChipTable.h"
#include "slotdef/Rules_RivaveRize.h"
#include "tools/gameserver/maths/MachineRules.h"

namespace slotmaths {

class MachineRules_RivaveRize final : public MachineRules {
public:
    static constexpr int Code = 63;
    static constexpr const char* PoolCommand = slotdef::Rules_RivaveRize::JackpotPools.Command;
    static constexpr const char* FeatureCommand = "starFeature";
    static constexpr const char* BoughtGameCommand = "starBoughtGame";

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
