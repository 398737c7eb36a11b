// Machine 33, Zoredi, as the server plays it from its shipped definition: seeded re-spin series through the
// machine's spin (chips hold, a new chip sets the counter back, the collection pays value x bet and each jackpot
// once, a full grid the grand besides) with their replies and replays; the server's pools paying a jackpot and
// starting again only once the spin is stored; a series left half-way that the room reply shows and a
// restarted server resumes; and the box pick of won free spins, whose prize the server draws (three re-spins on a
// clear grid, or free spins in a mode on that mode's strips), kept in the stored state until it is answered.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "tests/gameserver/RecordingZone.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/game/FeatureReply.h"
#include "tools/gameserver/game/JackpotPools.h"
#include "tools/gameserver/game/RoundServing.h"
#include "tools/gameserver/game/SlotsGameMachines.h"
#include "tools/gameserver/maths/engine/MachineFiles.h"
#include "tools/gameserver/maths/hold/MachineRules_Zoredi.h"
#include "tools/gameserver/maths/engine/IdText.h"
#include "tools/gameserver/maths/engine/SpinReply.h"

namespace {

using slotmaths::SeriesState;
using Zoredi = slotmaths::HoldAndSpin_Zoredi;
using Zone = gameservertest::RecordingZone;

constexpr int MachineId = 33;

using gameservertest::Definitions;
using gameservertest::FreshFolder;
using gameservertest::Started;

// Pools of fixed coins per type at any bet, counting what they paid.
class CountingPools : public slotmaths::ChipJackpots {
public:
    std::int64_t Pay(std::int32_t type, std::int64_t) override {
        ++paid[type];
        return 1'000'000 * (type + 1);
    }
    std::map<std::int32_t, int> paid;
};

TEST(ZorediServerTest, SeededSeriesHoldTheirChipsSetTheCounterBackAndCollectEachChipOnce) {
    const auto machine = slotmaths::MachineFiles::LoadFile(Definitions() / slotmaths::MachineFiles::FileName(MachineId));
    const auto* rules = dynamic_cast<const slotmaths::HoldAndSpinRules*>(machine->Rules());
    ASSERT_NE(rules, nullptr);
    const auto& chips = rules->HoldFeature().Chips();
    const std::map<std::int32_t, std::int32_t> jackpotOf = {{26, 0}, {27, 1}, {28, 2}};
    constexpr std::int64_t bet = 2000;

    constexpr std::uint64_t seed = 33;
    slotmaths::SpinRandom random(seed);
    int series = 0, resets = 0, fullGrids = 0;
    for (int spin = 0; spin < 2'000'000 && (series < 40 || resets == 0 || fullGrids == 0); ++spin) {
        SeriesState state;
        slotmaths::SpinOutcome out;
        machine->Play(state, bet, random, out);
        if (state.ReSpinLeft == 0 && out.Jackpots.empty()) {
            // No series: the generic chip never stays on the window, and the reply lists no re-spins.
            for (const auto id : out.Window.Cells) ASSERT_NE(id, 12);
            ASSERT_FALSE(out.ReSpinsLeft) << "spin " << spin;
            continue;
        }
        ++series;
        SCOPED_TRACE("series from spin " + std::to_string(spin));
        ASSERT_EQ(out.ReSpinsLeft, 3);
        ASSERT_EQ(state.ReSpinLeft, 3);
        ASSERT_GE(rules->HoldFeature().ChipCount(out.Window), 6);
        auto previous = out.Window.Cells;
        int left = 3;
        CountingPools pools;
        while (state.ReSpinLeft > 0) {
            gameserver::RoundRecord round;
            round.Bet = bet;
            round.Seed = seed;
            round.Draws = random.Draws();
            round.Before = state;
            ProtoMessage::SpinResp reply;
            gameserver::RoundServing::Serve(*machine, random, round, reply, &pools);
            state = round.After;
            ASSERT_EQ(reply.element.size(), 15u);
            bool landed = false;
            for (std::size_t cell = 0; cell < 15; ++cell) {
                if (chips.Of(previous[cell])) {
                    ASSERT_EQ(reply.element[cell], previous[cell]) << "cell " << cell << " held its chip";
                } else if (chips.Of(reply.element[cell])) {
                    landed = true;
                }
            }
            const bool full = std::all_of(reply.element.begin(), reply.element.end(),
                                          [&](std::int32_t id) { return chips.Of(id) != nullptr; });
            resets += landed && left < 3;
            left = landed ? 3 : left - 1;
            ASSERT_EQ(reply.re_spin_num, full ? 0 : left);
            EXPECT_EQ(gameserver::RoundServing::Replay(*machine, round), "");
            if (reply.re_spin_num > 0) {
                ASSERT_EQ(reply.win_sum, 0);
                ASSERT_TRUE(reply.jackpot_result.empty());
                previous = reply.element;
                continue;
            }
            // The collection: reel by reel from the left, each reel from the top.
            std::int64_t coins = 0;
            std::vector<std::pair<std::int32_t, std::int32_t>> expected;  // type, cell
            for (int reel = 0; reel < 5; ++reel) {
                for (int row = 0; row < 3; ++row) {
                    const int cell = reel + 5 * row;
                    const auto* chip = chips.Of(reply.element[static_cast<std::size_t>(cell)]);
                    if (!chip) continue;
                    const auto jackpot = jackpotOf.find(chip->Id);
                    if (jackpot == jackpotOf.end()) {
                        coins += chip->Multiplier * bet;
                    } else {
                        expected.emplace_back(jackpot->second, cell);
                        coins += 1'000'000 * (jackpot->second + 1);
                    }
                }
            }
            if (full) {
                ++fullGrids;
                expected.emplace_back(3, -1);
                coins += 4'000'000;
            }
            ASSERT_EQ(reply.jackpot_result.size(), expected.size());
            std::map<std::int32_t, int> paid;
            for (std::size_t k = 0; k < expected.size(); ++k) {
                EXPECT_EQ(reply.jackpot_result[k]->type, expected[k].first);
                EXPECT_EQ(reply.jackpot_result[k]->index, expected[k].second);
                ++paid[expected[k].first];
            }
            EXPECT_EQ(pools.paid, paid) << "each jackpot paid once";
            EXPECT_EQ(reply.win_sum, coins);
            EXPECT_EQ(round.Win, coins);
            EXPECT_EQ(state.ReSpinLeft, 0);
            EXPECT_EQ(state.ReSpinWon, 0);
            EXPECT_TRUE(state.Extension.empty());
        }
    }
    EXPECT_GE(series, 40);
    EXPECT_GT(resets, 0) << "a chip landing during the re-spins set the counter back";
    EXPECT_GT(fullGrids, 0);
}

TEST(ZorediServerTest, BelowTheMinimumBetsNoMajorChipLandsAndNoMajorOrGrandIsPaidAndFromThemBothPay) {
    const auto machine = slotmaths::MachineFiles::LoadFile(Definitions() / slotmaths::MachineFiles::FileName(MachineId));
    const auto minimums = Zoredi::Settings().MinBets;
    ASSERT_EQ(minimums.Major, minimums.Grand) << "one bet step unlocks both";
    // The same seeded spins at the first bet and at the minimum, played until the minimum has paid a major and a
    // grand.
    struct Seen {
        int majorChips = 0;
        std::map<std::int32_t, int> paid;
    };
    const auto play = [&](std::int64_t bet, int spins) {
        Seen seen;
        slotmaths::SpinRandom random(34);
        SeriesState state;
        for (int spin = 0; spin < spins; ++spin) {
            slotmaths::SpinOutcome out;
            machine->Play(state, bet, random, out);
            seen.majorChips += static_cast<int>(std::count(out.Window.Cells.begin(), out.Window.Cells.end(), 28));
            for (const auto& jackpot : out.Jackpots) ++seen.paid[jackpot.type];
        }
        return seen;
    };
    constexpr int Spins = 60'000;
    Seen unlocked = play(minimums.Major, Spins);
    ASSERT_GT(unlocked.majorChips, 0);
    ASSERT_GT(unlocked.paid[2], 0);
    ASSERT_GT(unlocked.paid[3], 0);
    Seen locked = play(100, Spins);
    EXPECT_EQ(locked.majorChips, 0);
    EXPECT_EQ(locked.paid.count(2), 0u);
    EXPECT_EQ(locked.paid.count(3), 0u);
    EXPECT_GT(locked.paid[0], 0) << "the mini, the lowest tier, pays at every bet";
}

TEST(ZorediServerTest, ThePoolsPayAtTheBetAndStartAgainOnlyOnceTheSpinIsSettled) {
    gameserver::JackpotPools jackpots;
    const auto base = jackpots.MachineValues(MachineId, Zoredi::Tiers);
    {
        gameserver::ChipPools paid(jackpots, MachineId, Zoredi::Tiers);
        paid.Grow();
        paid.Settle();
    }
    const auto grown = jackpots.MachineValues(MachineId, Zoredi::Tiers);
    ASSERT_GT(grown[1], base[1]);

    gameserver::ChipPools pools(jackpots, MachineId, Zoredi::Tiers);
    // Paid as shown: the pool reported at the first bet step, in proportion to the bet.
    using Jackpots = slotmaths::ChipJackpots;
    EXPECT_EQ(pools.Pay(1, 20'000), Jackpots::Shown(grown[1], 20'000));
    // The same pool a second time in one spin: from its base.
    EXPECT_EQ(pools.Pay(1, 20'000), base[1] * 2);
    EXPECT_EQ(pools.Pay(3, 5'000), Jackpots::Shown(grown[3], 5'000));
    EXPECT_EQ(pools.Pay(4, 5'000), 0);
    EXPECT_EQ(jackpots.MachineValues(MachineId, Zoredi::Tiers), grown) << "nothing moves before the spin is stored";

    pools.Settle();
    const auto after = jackpots.MachineValues(MachineId, Zoredi::Tiers);
    // A paid pool starts again from its base with the spin's 25 coins, which its shown value at the first bet left
    // out (less than a coin there).
    EXPECT_EQ(after, (std::vector<std::int64_t>{200'025, 1'000'025, 5'000'025, 20'000'025}));
    EXPECT_EQ(jackpots.MachineValues(MachineId + 1, Zoredi::Tiers), base) << "another machine's pools are its own";
}

TEST(ZorediServerTest, ASeriesLeftHalfWayShowsInTheRoomReplyAndResumesAfterARestart) {
    const auto dir = FreshFolder("lumora-zoredi-");
    const auto file = dir / "players.db";
    // Six chips held on the left two reels and reel 2's top cell, two re-spins left.
    std::vector<std::int32_t> held(15, 0);
    for (const int cell : {0, 1, 2, 5, 6, 10}) held[static_cast<std::size_t>(cell)] = cell == 2 ? 26 : 16;
    SeriesState state;
    state.Bet = 1000;
    state.BetIndex = 3;
    state.ReSpinLeft = 2;
    state.ReSpinDone = 1;
    state.Extension.assign(1, 15);
    state.Extension.insert(state.Extension.end(), held.begin(), held.end());

    std::string id;
    std::int64_t before = 0, won = 0;
    bool ended = false;
    // One re-spin on a server; the held chips of its reply are the ones that must stay.
    const auto reSpin = [&](gameserver::SlotsGameMachines& machines, Zone& zone) {
        ProtoMessage::SpinReq request;
        request.bet = 1000;
        machines.OnCommand(zone, "spin", *gameserver::FeatureReply::Message(request));
        const auto reply = zone.Last<ProtoMessage::SpinResp>("spin");
        ASSERT_TRUE(reply);
        ASSERT_EQ(reply->element.size(), 15u);
        for (std::size_t cell = 0; cell < 15; ++cell) {
            if (held[cell] != 0) {
                ASSERT_EQ(reply->element[cell], held[cell]) << "cell " << cell;
            }
            if (reply->element[cell] >= 16) held[cell] = reply->element[cell];
        }
        won += reply->win_sum;
        ended = reply->re_spin_num == 0;
    };
    {
        Zone zone(file);
        id = zone.current;
        before = zone.Player().Chips;
        ASSERT_TRUE(zone.Players().UpdateWithSeries(zone.Player(), MachineId, state));
        auto machines = Started(4);
        ProtoMessage::JoinRoomResp room;
        machines->EnterRoom(zone, MachineId, room);
        EXPECT_EQ(room.respin_left_count, 2);
        EXPECT_EQ(room.already_respin_count, 1);
        EXPECT_EQ(room.sticky_list, held);
        // The pools shown at a bet are what a jackpot pays at it, and every bet plays for them.
        ASSERT_EQ(room.zoredi_jackpot_info.size(), 1u);
        const auto& info = *room.zoredi_jackpot_info.front();
        ASSERT_EQ(info.bet_options.size(), room.bet_config->bet_option.size());
        for (const auto& option : info.bet_options) {
            using Pools = slotmaths::ChipJackpots;
            EXPECT_EQ(Pools::Shown(Pools::PoolBet, option->bet),
                      static_cast<std::int64_t>(option->multiplier * Pools::Reported(Pools::PoolBet)));
        }
        // The major and the grand pool lock below the minimums the maths plays them from, which a new player
        // reaches: bets of the room's first level, above its first bet.
        const auto minimums = Zoredi::Settings().MinBets;
        EXPECT_EQ(info.major_min_bet, minimums.Major);
        EXPECT_EQ(info.grand_min_bet, minimums.Grand);
        EXPECT_LE(info.major_min_bet, info.grand_min_bet);
        EXPECT_GT(info.major_min_bet, room.bet_config->bet_option.front()->bet) << "the first bet plays locked";
        for (const std::int32_t minimum : {info.major_min_bet, info.grand_min_bet}) {
            EXPECT_TRUE(std::any_of(room.bet_config->bet_option.begin(), room.bet_config->bet_option.end(),
                                    [&](const auto& option) { return option->bet == minimum && option->level == 1; }))
                << minimum << " is one of the room's bets of the first level";
        }
        ASSERT_NO_FATAL_FAILURE(reSpin(*machines, zone));
        ASSERT_FALSE(ended) << "the seed plays on";
    }
    // The server restarts: the room reply shows the series as the last re-spin left it, and it plays on.
    Zone zone(file);
    zone.current = id;
    auto machines = Started(5);
    ProtoMessage::JoinRoomResp room;
    machines->EnterRoom(zone, MachineId, room);
    const auto stored = zone.Players().FindSeries(id, MachineId);
    ASSERT_TRUE(stored);
    EXPECT_EQ(room.respin_left_count, stored->ReSpinLeft);
    EXPECT_EQ(room.already_respin_count, 2);
    EXPECT_EQ(room.sticky_list, held);
    for (int spins = 0; spins < 60 && !ended; ++spins) ASSERT_NO_FATAL_FAILURE(reSpin(*machines, zone));
    ASSERT_TRUE(ended);
    // Re-spins cost nothing: the balance grew by the collection alone, the value chips at the series' bet.
    EXPECT_GE(won, 5 * 1000);
    EXPECT_EQ(zone.Player().Chips, before + won);
    EXPECT_FALSE(zone.Players().FindSeries(id, MachineId)->InSeries());
    std::filesystem::remove_all(dir);
}

// Plays fresh base spins until one wins free spins: its state then waits for the box pick.
SeriesState Triggered(const slotmaths::SlotMachine& machine, slotmaths::SpinRandom& random) {
    for (int spin = 0; spin < 1'000'000; ++spin) {
        SeriesState state;
        slotmaths::SpinOutcome out;
        machine.Play(state, 1000, random, out);
        if (state.FreeLeft > 0 && state.ReSpinLeft == 0) return state;
    }
    ADD_FAILURE() << "no free spins won";
    return {};
}

TEST(ZorediServerTest, TheBoxPickDrawsBothPrizesAndAFreeSpinPrizePlaysOnItsModesStrips) {
    const auto machine = slotmaths::MachineFiles::LoadFile(Definitions() / slotmaths::MachineFiles::FileName(MachineId));
    const auto* rules = dynamic_cast<const slotmaths::HoldAndSpinRules*>(machine->Rules());
    ASSERT_NE(rules, nullptr);
    const auto& prizes = rules->BoxPick().Parameters().FreeSpins;
    slotmaths::SpinRandom random(74), deals(75);
    int reSpinPrizes = 0;
    std::set<std::int32_t> modes;
    for (int pick = 0; pick < 400 && (reSpinPrizes < 2 || modes.size() < 3); ++pick) {
        SeriesState state = Triggered(*machine, random);
        ASSERT_EQ(state.FeatureMode, 0) << "the mode waits for the box";
        EXPECT_EQ(state.FreeWon, 0) << "the free spins' total counts their own wins";
        const std::vector<std::uint8_t> none;
        const auto answer = rules->Feature({Zoredi::PickCommand, none, random, deals, nullptr}, machine->Definition(),
                                           state);
        const auto* reply = dynamic_cast<const ProtoMessage::ZorediMiniGameResp*>(answer.Reply.get());
        ASSERT_NE(reply, nullptr);
        EXPECT_FALSE(answer.Credit) << "the pick pays nothing itself";
        EXPECT_THROW(rules->Feature({Zoredi::PickCommand, none, random, deals, nullptr}, machine->Definition(), state),
                     slotmaths::FeatureRefused)
            << "one box a pick";
        slotmaths::SpinOutcome out;
        if (reply->is_re_spin) {
            ++reSpinPrizes;
            EXPECT_EQ(state.FreeLeft, 0);
            EXPECT_EQ(state.ReSpinLeft, 3);
            EXPECT_EQ(rules->HoldFeature().Held(state, Zoredi::Cells), std::vector<std::int32_t>(15, 0));
            machine->Play(state, 1000, random, out);
            EXPECT_EQ(out.Played, slotmaths::SpinOutcome::Kind::ReSpin);
            continue;
        }
        modes.insert(reply->feature_mode);
        EXPECT_TRUE(std::any_of(prizes.begin(), prizes.end(), [&](const auto& p) {
            return p.Count == reply->free_spin_num && p.Mode == reply->feature_mode;
        }));
        EXPECT_EQ(state.FreeLeft, reply->free_spin_num) << "the prize's count replaces the 8 won";
        EXPECT_EQ(state.FeatureMode, reply->feature_mode);
        machine->Play(state, 1000, random, out);
        ASSERT_EQ(out.Played, slotmaths::SpinOutcome::Kind::Free);
        // The window stands on the mode's strips at its stops (a generic chip shows a drawn chip).
        const auto& strips = *rules->ModeStrips(reply->feature_mode);
        for (int reel = 0; reel < out.Window.Reels; ++reel) {
            const auto& strip = strips[static_cast<std::size_t>(reel)];
            for (int row = 0; row < out.Window.Rows; ++row) {
                const auto at = (static_cast<std::size_t>(out.Window.Stops[static_cast<std::size_t>(reel)]) +
                                 static_cast<std::size_t>(row)) % strip.size();
                if (strip[at] != 12) {
                    ASSERT_EQ(out.Window.At(reel, row), strip[at]) << "reel " << reel << " row " << row;
                }
            }
        }
    }
    EXPECT_GE(reSpinPrizes, 2);
    EXPECT_EQ(modes, (std::set<std::int32_t>{2, 3, 4}));
}

TEST(ZorediServerTest, AWaitingBoxPickIsStoredAnsweredOnceAfterARestartAndASpinBeforeItOpensTheBoxFirst) {
    const auto dir = FreshFolder("lumora-zoredi-pick-");
    const auto file = dir / "players.db";
    SeriesState waiting;
    waiting.Bet = 1000;
    waiting.FreeLeft = 8;
    const std::string id = gameservertest::StoredPlayer(file, MachineId, waiting);
    Zone zone(file);
    zone.current = id;
    auto machines = Started(6);
    ProtoMessage::JoinRoomResp room;
    machines->EnterRoom(zone, MachineId, room);
    EXPECT_EQ(room.left_free_spin_number, 8);
    EXPECT_EQ(room.feature_mode, 0) << "the client opens the boxes again";
    // The normal strips, then the sets of modes 2, 3 and 4.
    const auto* rules = dynamic_cast<const slotmaths::HoldAndSpinRules*>(machines->MachineOf(MachineId)->Rules());
    ASSERT_EQ(room.strip_info.size(), 4u);
    for (std::int32_t mode = 2; mode <= 4; ++mode) {
        std::vector<std::string> texts;
        for (const auto& strip : *rules->ModeStrips(mode)) texts.push_back(slotmaths::IdText::Join(strip));
        EXPECT_EQ(room.strip_info[static_cast<std::size_t>(mode - 1)]->strip, texts) << "mode " << mode;
    }

    machines->OnCommand(zone, Zoredi::PickCommand, realtime::ParamObject());
    const auto reply = zone.Last<ProtoMessage::ZorediMiniGameResp>(Zoredi::PickCommand);
    ASSERT_TRUE(reply);
    const auto stored = zone.Players().FindSeries(id, MachineId);
    ASSERT_TRUE(stored);
    if (reply->is_re_spin) {
        EXPECT_EQ(stored->ReSpinLeft, 3);
        EXPECT_EQ(stored->FreeLeft, 0);
    } else {
        EXPECT_EQ(stored->FreeLeft, reply->free_spin_num);
        EXPECT_EQ(stored->FeatureMode, reply->feature_mode);
    }
    machines->OnCommand(zone, Zoredi::PickCommand, realtime::ParamObject());
    EXPECT_TRUE(zone.LastIsError(Zoredi::PickCommand)) << "the box is open already";
    EXPECT_EQ(zone.Players().FindSeries(id, MachineId), stored);

    // A spin asked for while a pick waits: the server opens the box, and the spin plays the prize's series.
    ASSERT_TRUE(zone.Players().UpdateWithSeries(zone.Player(), MachineId, waiting));
    ProtoMessage::SpinReq request;
    request.bet = 1000;
    machines->OnCommand(zone, "spin", *gameserver::FeatureReply::Message(request));
    ASSERT_TRUE(zone.Last<ProtoMessage::SpinResp>("spin"));
    const auto after = zone.Players().FindSeries(id, MachineId);
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->FeatureMode >= 2 || after->ReSpinDone == 1 || after->ReSpinLeft == 0)
        << "a free spin of a mode, or the first of the re-spins";
    EXPECT_NE(after->FreeLeft, 8);
    std::filesystem::remove_all(dir);
}

}  // namespace
