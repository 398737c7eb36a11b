// Machine 73, Vevarivodaviz, as the server plays it from its shipped definition: one face per spin for the random
// symbol (a scatter face drawn per cell), listed in rand_element; the jackpot symbol on the first 3, 4 or 5 reels
// paying the minor, major or grand pool with the spin; and the link wilds that the scatters 13 and 14 of a trigger
// or re-trigger leave for the rest of the free spins, kept in the stored series and listed by kind in the room reply.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include "slotdef/progressive/Rules_Vevarivodaviz.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/game/RoundServing.h"
#include "tools/gameserver/maths/engine/ChipJackpots.h"
#include "tools/gameserver/maths/engine/MachineDefinition.h"
#include "tools/gameserver/maths/progressive/MachineRules_Vevarivodaviz.h"
#include "tools/gameserver/maths/engine/SpinReply.h"

namespace {

using slotmaths::SeriesState;
using Rules = slotmaths::MachineRules_Vevarivodaviz;
using Shared = slotdef::Rules_Vevarivodaviz;

constexpr int MachineId = 73;
constexpr int Reels = Shared::Reels;
constexpr int Rows = Shared::Rows;
// The stake of each spin served here. The link wild test also stores it in its series before the
// trigger, and the pool test works out its expected prize from it.
constexpr std::int64_t Bet = 500;

std::shared_ptr<const slotmaths::SlotMachine> Machine() { return gameservertest::ShippedMachine(MachineId); }

// A spin served as the server serves it, on forced stops when given; its replay checked.
ProtoMessage::SpinResp Serve(const slotmaths::SlotMachine& machine, slotmaths::SpinRandom& random, std::uint64_t seed,
                             SeriesState& state, const std::vector<std::int32_t>& stops = {}) {
    // The seed, the draw count and the series are recorded before the spin is served, because
    // serving draws from `random` and Replay has nothing but this record to repeat the round from.
    // `seed` must therefore be the one `random` was built with.
    gameserver::RoundRecord round;
    round.Bet = Bet;
    round.Seed = seed;
    round.Draws = random.Draws();
    round.Before = state;
    round.Forced = stops;
    ProtoMessage::SpinResp reply;
    gameserver::RoundServing::Serve(machine, random, round, reply);
    // An empty text means that the replay agrees with the round. The check is non-fatal, so the
    // caller still gets its reply.
    EXPECT_EQ(gameserver::RoundServing::Replay(machine, round), "");
    // The caller's series moves on here, so calling again with the same `state` plays the next
    // spin of that series, while a new SeriesState starts afresh.
    state = round.After;
    return reply;
}

// The first stop of a reel whose window (3 rows from the stop) `fits`.
std::int32_t StopWhere(const slotmaths::MachineDefinition& d, int reel,
                       const std::function<bool(const std::vector<std::int32_t>&)>& fits) {
    const auto& strip = d.Reels[static_cast<std::size_t>(reel)].Strip;
    for (std::size_t s = 0; s < strip.size(); ++s) {
        std::vector<std::int32_t> window;
        // The window wraps past the end of the strip: on a strip of 4, stop 3 shows positions 3, 0
        // and 1.
        for (int row = 0; row < Rows; ++row)
            window.push_back(strip[(s + static_cast<std::size_t>(row)) % strip.size()]);
        if (fits(window)) return static_cast<std::int32_t>(s);
    }
    // A missing fit fails the test but does not stop it. Stop 0 goes back just to give the caller
    // a valid index, so later failures in the same test may follow from this one.
    ADD_FAILURE() << "no stop fits on reel " << reel;
    return 0;
}

bool Has(const std::vector<std::int32_t>& window, std::int32_t id) {
    return std::find(window.begin(), window.end(), id) != window.end();
}

// True when the whole window lies in ids 1 to 10, which keeps out the scatters 12 to 14 and the
// jackpot symbol 15. Forced windows of this kind add nothing to a trigger or a jackpot run.
bool Plain(const std::vector<std::int32_t>& window) {
    return std::all_of(window.begin(), window.end(), [](std::int32_t id) { return id >= 1 && id <= 10; });
}

TEST(VevarivodavizServerTest, TheRandomCellsShowTheSpinsFaceAndTheReplyListsIt) {
    const auto machine = Machine();
    // Checks that the shipped machine runs on the rules class whose behaviour is tested below.
    ASSERT_NE(dynamic_cast<const Rules*>(machine->Rules()), nullptr);
    const auto& d = machine->Definition();
    constexpr std::uint64_t seed = 7373;
    slotmaths::SpinRandom random(seed);
    std::set<std::int32_t> plainFaces;
    int scatterSpins = 0;
    // Ends as soon as ten plain faces and five scatter spins have been seen. The cap of 4000
    // bounds the run, and the two checks after the loop fail if it was reached too early.
    for (int spin = 0; spin < 4000 && (plainFaces.size() < 10 || scatterSpins < 5); ++spin) {
        // A new series for each spin keeps free spins and link wilds of an earlier one out of the
        // window. `random` is shared, so the draws still go on from spin to spin.
        SeriesState state;
        const auto reply = Serve(*machine, random, seed, state);
        std::vector<std::int32_t> faces;
        for (int row = 0; row < Rows; ++row) {
            for (int reel = 0; reel < Reels; ++reel) {
                const auto& strip = d.Reels[static_cast<std::size_t>(reel)].Strip;
                // The strip tells where the random symbol stopped, and the reply's element tells
                // which face it took. Elements run row by row, so reel 2 of row 1 is element 2 + 5
                // * 1 = 7. Going through rows first makes `faces.front()` the leftmost random cell
                // of the highest row that has one, which is the face rand_element must list.
                const auto at = (static_cast<std::size_t>(reply.strip_start_indexes[static_cast<std::size_t>(reel)]) +
                                 static_cast<std::size_t>(row)) %
                                strip.size();
                if (strip[at] == Shared::Random)
                    faces.push_back(reply.element[static_cast<std::size_t>(reel + Reels * row)]);
            }
        }
        if (faces.empty()) continue;
        ASSERT_EQ(reply.rand_element, std::vector<std::int32_t>{faces.front()}) << "spin " << spin;
        if (Shared::IsScatter(faces.front())) {
            ++scatterSpins;
            // Scatter faces are drawn per cell and may differ within a spin, so the cells need
            // only agree in being scatters.
            for (const auto face : faces) EXPECT_TRUE(Shared::IsScatter(face)) << "spin " << spin;
        } else {
            plainFaces.insert(faces.front());
            for (const auto face : faces) EXPECT_EQ(face, faces.front()) << "one plain face a spin; spin " << spin;
        }
    }
    EXPECT_EQ(plainFaces.size(), 10u);
    EXPECT_GE(scatterSpins, 5);
}

TEST(VevarivodavizRulesTest, AScatterFaceIsDrawnWithTheBaseOrTheFreeSpinWeights) {
    struct Case {
        bool inFree;
        int u, v;
        std::int32_t face;
    };
    // The cases sit on both sides of each threshold. In the base game u = 79 gives the first
    // scatter even with v = 99; from u = 80 on, v decides between the second (89) and the third
    // (90). In free spins the limits are 88 for u and 96 for v.
    const Case cases[] = {
        {false, 79, 99, Shared::Scatter1}, {false, 80, 89, Shared::Scatter2}, {false, 80, 90, Shared::Scatter3},
        {true, 87, 99, Shared::Scatter1},  {true, 88, 95, Shared::Scatter2},  {true, 99, 96, Shared::Scatter3},
    };
    for (const auto& c : cases) EXPECT_EQ(Shared::ScatterFace(c.inFree, c.u, c.v), c.face) << c.u << "/" << c.v;
    // Out of 100 x 100 draws: 80 %, 18 % and 2 % in the base game; 88 %, 11.52 % and 0.48 % in free spins.
    for (const bool inFree : {false, true}) {
        // Counting all 10,000 pairs gives exact weights with no sampling error: in the base game
        // 80 * 100, 20 * 90 and 20 * 10, in free spins 88 * 100, 12 * 96 and 12 * 4. The index
        // relies on the three scatters having consecutive ids.
        int counts[3] = {};
        for (int u = 0; u < 100; ++u) {
            for (int v = 0; v < 100; ++v) ++counts[Shared::ScatterFace(inFree, u, v) - Shared::Scatter1];
        }
        EXPECT_EQ(counts[0], inFree ? 8800 : 8000);
        EXPECT_EQ(counts[1], inFree ? 1152 : 1800);
        EXPECT_EQ(counts[2], inFree ? 48 : 200);
    }
}

TEST(VevarivodavizServerTest, TheJackpotSymbolOnTheFirstReelsPaysItsPoolWithTheSpin) {
    const auto machine = Machine();
    const auto& d = machine->Definition();
    struct Case {
        int run;
        std::optional<std::int32_t> pool;
    };
    // A run of two reels pays no pool; runs of 3, 4 and 5 pay pools 0, 1 and 2.
    const Case cases[] = {{2, std::nullopt}, {3, 0}, {4, 1}, {5, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE("jackpot symbols on the first " + std::to_string(c.run) + " reels");
        std::vector<std::int32_t> stops;
        for (int reel = 0; reel < Reels; ++reel) {
            const bool jackpot = reel < c.run;
            stops.push_back(StopWhere(d, reel, [&](const std::vector<std::int32_t>& w) {
                // Reels of the run show the jackpot symbol in any row and no random cell, so that
                // no drawn face plays a part there. The reels after it are plain, which ends the
                // run at exactly `run` reels.
                return jackpot ? Has(w, Shared::Jackpot) && !Has(w, Shared::Random) : Plain(w);
            }));
        }
        constexpr std::uint64_t seed = 1;
        slotmaths::SpinRandom random(seed);
        SeriesState state;
        const auto reply = Serve(*machine, random, seed, state, stops);
        if (!c.pool) {
            EXPECT_TRUE(reply.jackpot_result.empty());
            continue;
        }
        ASSERT_EQ(reply.jackpot_result.size(), 1u);
        const std::int64_t pool = slotmaths::BasePools(Shared::Tiers).Pay(*c.pool, Bet);
        EXPECT_EQ(reply.jackpot_result[0]->type, *c.pool);
        EXPECT_EQ(reply.jackpot_result[0]->value, pool);
        std::int64_t lines = 0;
        for (const auto& pay : reply.line_pay) lines += pay->value;
        // Line pays are listed before the bet multiplier, while the scatter win and the pool are
        // already in chips. Unlike machine 49, whose pool stays outside win_sum, this one counts
        // it in.
        EXPECT_EQ(reply.win_sum, lines * d.BetMultiplier(Bet) + reply.scatter_win + pool) << "the pool is in the win";
    }
}

// A definition of five reels of three rows on strips of four, reel 3's `fourth` and every other "15.1.1.1": a
// window of such a strip shows the jackpot symbol at three stops of four.
slotmaths::MachineDefinition RunFixture(const char* fourth) {
    std::string x = R"(<SlotData Version="91" Name="RunFixture"><BetData BaseBet="1" BetLineDefault="1" /><SymbolsData>
      <SymbolData Id="1" Type="0"><SymbolRewardData Count="5" BonusAmount="10" /></SymbolData>
      <SymbolData Id="15" Type="0" /></SymbolsData><ScatersData MinCount="3" FreeSpinMinCount="3" /><ReelsData>)";
    for (int reel = 0; reel < Reels; ++reel)
        x += std::string(R"(<ReelData Count="3" Value=")") + (reel == 3 ? fourth : "15.1.1.1") + R"(" />)";
    x += R"(</ReelsData><RewardsData AllLine="false"><RewardData Id="1" Line="2.2.2.2.2" /></RewardsData></SlotData>)";
    return slotmaths::MachineDefinition::Parse(x);
}

TEST(VevarivodavizServerTest, TheOddsOfAJackpotRunAreThoseOfItsReelsStops) {
    // With 3/4 per reel, the first three reels all show the symbol at 27/64, which leaves 37/64
    // for no pool. Minor is 27/64 * 1/4 = 27/256, major 27/64 * 3/4 * 1/4 = 81/1024 and grand
    // (3/4)^5 = 243/1024. If reel 3 always shows it, minor drops to 0 and major becomes 27/64 *
    // 1/4.
    const struct {
        const char* sentence;
        const char* fourth;
        Rules::RunOdds odds;  // no pool, minor, major, grand
    } cases[] = {
        {"every reel shows it at 3 stops of 4", "15.1.1.1", {{37.0 / 64, 27.0 / 256, 81.0 / 1024, 243.0 / 1024}}},
        {"reel 3 at every stop: no run stops there", "15.15.1.1", {{37.0 / 64, 0.0, 27.0 / 256, 81.0 / 256}}},
        {"reel 3 never: every run of three stops there", "1.1.1.1", {{37.0 / 64, 27.0 / 64, 0.0, 0.0}}},
    };
    for (const auto& c : cases) {
        const auto definition = RunFixture(c.fourth);
        // The fixture must give the same odds for both kinds of draw.
        for (const bool freeDraw : {false, true}) {
            const auto odds = Rules::OddsOfRun(definition, freeDraw);
            for (std::size_t k = 0; k < odds.size(); ++k)
                EXPECT_NEAR(odds[k], c.odds[k], 1e-12) << c.sentence << ", entry " << k;
        }
    }
}

TEST(VevarivodavizServerTest, LinkWildsOfTheTriggerAndRetriggersStayToTheSeriesEndAndTheRoomListsThem) {
    const auto machine = Machine();
    const auto& d = machine->Definition();
    constexpr std::uint64_t seed = 9;
    slotmaths::SpinRandom random(seed);
    // A trigger on reels 0 to 2: a 14 on reel 0, a 13 on reel 1, a 12 on reel 2; plain reels 3 and 4.
    const std::int32_t wanted[] = {Shared::Scatter3, Shared::Scatter2, Shared::Scatter1};
    std::vector<std::int32_t> stops;
    for (int reel = 0; reel < Reels; ++reel) {
        stops.push_back(StopWhere(d, reel, [&](const std::vector<std::int32_t>& w) {
            // This test has to come first, as `wanted` has entries for reels 0 to 2 only.
            if (reel >= 3) return Plain(w);
            // Exactly one scatter and no random cell per reel fixes the trigger: a second 13 or
            // 14, or a drawn scatter face, could add a link wild to the two expected.
            return Has(w, wanted[reel]) && !Has(w, Shared::Random) &&
                   std::count_if(w.begin(), w.end(), Shared::IsScatter) == 1;
        }));
    }
    SeriesState state;
    state.Bet = Bet;
    const auto trigger = Serve(*machine, random, seed, state, stops);
    ASSERT_GT(trigger.free_spin_num, 0);
    std::vector<std::int32_t> expected(static_cast<std::size_t>(Reels * Rows), 0);
    // Reel 2 is left out because its 12 leaves no link wild; its cells stay 0 in the expected
    // list.
    for (int reel = 0; reel < 2; ++reel) {
        for (int row = 0; row < Rows; ++row) {
            const auto cell = static_cast<std::size_t>(reel + Reels * row);
            if (trigger.element[cell] == wanted[reel]) expected[cell] = Shared::LinkKind(wanted[reel]);
        }
    }
    ProtoMessage::JoinRoomResp room;
    slotmaths::SpinReply::WriteRoom(*machine, state, room);
    EXPECT_EQ(room.sticky_list, expected);
    // Makes sure that the expected list itself holds two link wilds, 13 of its 15 cells being 0.
    EXPECT_EQ(std::count(expected.begin(), expected.end(), 0), Reels * Rows - 2);

    // Every free spin plays the held cells as the wild; a re-trigger's 13s and 14s join them.
    int guard = 0;
    // The guard bounds a series that re-triggers keep extending; if it runs out, the check of
    // FreeLeft after the loop fails.
    while (state.FreeLeft > 0 && ++guard < 500) {
        // Read before serving, since Serve replaces `state` with the series after the spin.
        const auto before = Rules::LinkCells(state, Reels * Rows);
        const auto reply = Serve(*machine, random, seed, state);
        for (std::size_t cell = 0; cell < before.size(); ++cell) {
            if (before[cell] != 0) {
                EXPECT_EQ(reply.element[cell], Shared::Wild) << "cell " << cell;
            }
        }
        // The last spin clears the link wilds, so comparing the cells after it would fail.
        if (state.FreeLeft == 0) break;
        const auto after = Rules::LinkCells(state, Reels * Rows);
        for (std::size_t cell = 0; cell < before.size(); ++cell) {
            if (before[cell] != 0) {
                EXPECT_EQ(after[cell], before[cell]) << "a link wild stays; cell " << cell;
            }
            if (after[cell] != before[cell]) {
                EXPECT_GT(reply.free_spin_num, 0) << "only a re-trigger lays link wilds";
                // On the re-trigger spin the new cell still shows its 13 or 14, from which the
                // kind is taken; it plays as the wild from the next spin on.
                EXPECT_EQ(after[cell], Shared::LinkKind(reply.element[cell]));
            }
        }
    }
    ASSERT_EQ(state.FreeLeft, 0);
    // A fresh reply keeps the list written after the trigger from being mistaken for the one at
    // the series' end.
    room = ProtoMessage::JoinRoomResp{};
    slotmaths::SpinReply::WriteRoom(*machine, state, room);
    EXPECT_TRUE(room.sticky_list.empty()) << "the series' end keeps no link wild";
    EXPECT_TRUE(state.Sticky.empty());
}

}  // namespace
