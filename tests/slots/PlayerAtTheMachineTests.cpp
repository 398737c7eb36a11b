// lumora's player at a machine's screen against the local server, stepped at 45 frames per second: a paid spin whose
// win the server classes as big opens the big-win pop-up before the player spins again, at a person's pace and at
// full speed, and the player collects it; a won series of machine 13 opens its card pick, which the player plays
// card by card to its end, held open past the held pop-ups' watchdog, and the free spins the cards gave are played;
// a timed jackpot won on a spin is named on the spin's coins line and counted in the summary, whose coins add up.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/payloads/BetEventData.h"
#include "net/ClientBase.h"
#include "net/MachineServices.h"
#include "protocol/ProtoMessages.h"
#include "slots/scene/BottomBar.h"
#include "tests/slots/RoundCheckTestSupport.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace {

constexpr std::int64_t kBet = 100;

// Stops of a paid spin of the machine whose outcome and series state pass the test.
template <class Wanted>
std::vector<std::int32_t> StopsWhere(const slotmaths::SlotMachine& machine, Wanted wanted) {
    std::mt19937 draw(11);
    slotmaths::SpinRandom unused(1);
    const auto& reels = machine.Definition().Reels;
    for (int attempt = 0; attempt < 200000; ++attempt) {
        std::vector<std::int32_t> stops;
        for (const auto& reel : reels)
            stops.push_back(static_cast<std::int32_t>(draw() % static_cast<std::uint32_t>(reel.Strip.size())));
        slotmaths::SeriesState state;
        slotmaths::SpinOutcome outcome;
        machine.Play(state, kBet, unused, outcome, stops.data());
        if (wanted(outcome, state)) return stops;
    }
    return {};
}

class PlayerAtTheMachine : public slottest::RoundCheckRun {
protected:
    void SetUp() override {
        RoundCheckRun::SetUp();
        MachineServices::SpinTestData = true;
        game->Game().MachineSide().AllowTestStops(true);
    }
    void TearDown() override {
        MachineServices::SpinTestData = false;
        RoundCheckRun::TearDown();
    }

    // The transcript of the player's `spins` paid spins at that pace (or of `actions`, capped at `spins`), the first
    // one landing on `first`, and its summary.
    std::vector<std::string> Play(int machineId, int spins, Player::Pace pace, const std::vector<std::int32_t>& first,
                                  std::vector<PlayerAction> actions = {}) {
        char* text = nullptr;
        std::size_t size = 0;
        std::FILE* out = ::open_memstream(&text, &size);
        {
            Transcript transcript(out);
            transcript.SetStamped(false);
            Player player(transcript, actions.empty() ? PlayerScript::Spins(spins) : std::move(actions), spins, kSeed,
                          machineId, pace);
            int pressed = 0;
            // The first spin lands on `first`; every later one, a series' spins too, is drawn.
            player.OnSpinPressed([&] {
                auto& bet = LiveMachine()->BetRecord();
                bet->TestData = pressed++ == 0 ? std::optional(first) : std::nullopt;
            });
            player.OnSpinShown([](SlotMachineController& machine) { machine.BetRecord()->TestData.reset(); });
            for (int frame = 0; frame < 45 * 600 && !player.Done(); ++frame) SessionFrame(transcript, player);
            EXPECT_TRUE(player.Done()) << "the player finished the spins";
            transcript.Summary(player.Summary());
        }
        std::fclose(out);
        std::vector<std::string> lines;
        std::istringstream in(text != nullptr ? text : "");
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        std::free(text);
        return lines;
    }

    static long At(const std::vector<std::string>& lines, const std::string& start) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].rfind(start, 0) == 0) return static_cast<long>(i);
        return -1L;
    }
};

TEST_F(PlayerAtTheMachine, APaidSpinsBigWinOpensItsPopUpBeforeTheNextSpinAndThePlayerCollectsIt) {
    const auto* machine = game->Game().MachineSide().MachineOf(1);
    ASSERT_NE(machine, nullptr);
    const auto stops = StopsWhere(*machine, [](const slotmaths::SpinOutcome& outcome,
                                               const slotmaths::SeriesState& state) {
        return outcome.BigWin > 0 && !state.InSeries();
    });
    ASSERT_FALSE(stops.empty()) << "machine 1 has a big win without a series";
    ASSERT_TRUE(Open(1));
    const struct {
        const char* name;
        Player::Pace pace;
    } paces[] = {{"a person's pace", Player::Pace{}}, {"full speed", Player::FullSpeed()}};
    for (const auto& c : paces) {
        SCOPED_TRACE(c.name);
        const auto lines = Play(1, 2, c.pace, stops);
        std::string all;
        for (const auto& line : lines) all += line + "\n";
        const long big = At(lines, "  win ");
        const long opened = At(lines, "big-win pop-up: ");
        const long collected = At(lines, "the player taps Collect on ");
        const long closed = At(lines, "big-win pop-up closed");
        const long next = At(lines, "the player taps Spin");
        ASSERT_GE(big, 0) << all;
        EXPECT_NE(lines[static_cast<std::size_t>(big)].find(", big"), std::string::npos) << all;
        ASSERT_GT(opened, big) << all;
        EXPECT_GT(collected, opened) << all;
        EXPECT_GT(closed, collected) << all;
        // The second spin is tapped once the pop-up has closed: the first tap of Spin comes before the win.
        const long second = [&] {
            for (long i = big; i < static_cast<long>(lines.size()); ++i)
                if (lines[static_cast<std::size_t>(i)].rfind("spin 2:", 0) == 0) return i;
            return -1L;
        }();
        EXPECT_LT(next, big) << all;
        EXPECT_GT(second, closed) << all;
    }
    Close();
}

TEST_F(PlayerAtTheMachine, MachineThirteensCardPickIsPlayedCardByCardPastTheWatchdogAndItsFreeSpinsFollow) {
    if (!slottest::PackedBundles::Packed("SlotMachine_13")) GTEST_SKIP() << "machine 13 has no packed bundle";
    const auto* machine = game->Game().MachineSide().MachineOf(13);
    ASSERT_NE(machine, nullptr);
    const auto stops = StopsWhere(*machine, [](const slotmaths::SpinOutcome&, const slotmaths::SeriesState& state) {
        return state.FreeLeft > 0;
    });
    ASSERT_FALSE(stops.empty()) << "machine 13 has a free-spin trigger";
    ASSERT_TRUE(Open(13));
    // A watchdog longer than the player's look before the first card and far shorter than the whole pick: the pick
    // under way must hold it off.
    LiveMachine()->TipCloseTimeoutSet = 3.0f;
    const auto lines = Play(13, 1, Player::Pace{}, stops);
    Close();
    std::string all;
    for (const auto& line : lines) all += line + "\n";
    const std::string shown = "free-spin start pop-up: ";
    const long opened = At(lines, shown + "pick cards");
    ASSERT_GE(opened, 0) << all;
    // Each card turned is followed by what it shows; the game ends on three of one value.
    std::map<std::string, int> values;
    long end = -1;
    for (long i = opened; i + 1 < static_cast<long>(lines.size()); ++i) {
        const std::string& line = lines[static_cast<std::size_t>(i)];
        if (line.rfind(shown + "three ", 0) == 0) {
            end = i;
            break;
        }
        const std::string turns = "the player turns card ";
        if (line.rfind(turns, 0) != 0) continue;
        const std::string card = line.substr(turns.size());
        const std::string& next = lines[static_cast<std::size_t>(i + 1)];
        const std::string says = shown + "card " + card + " shows ";
        ASSERT_EQ(next.rfind(says, 0), 0u) << all;
        ++values[next.substr(says.size())];
    }
    ASSERT_GT(end, opened) << all;
    const std::string& three = lines[static_cast<std::size_t>(end)];
    const std::string value = three.substr((shown + "three ").size(), three.find('s', (shown + "three ").size()) -
                                                                          (shown + "three ").size());
    EXPECT_EQ(values[value], 3) << all;
    const long closed = At(lines, "free-spin start pop-up closed");
    EXPECT_GT(closed, end) << all;
    const long gives = At(lines, "the feature gives ");
    ASSERT_GT(gives, closed) << all;
    const int count = std::stoi(lines[static_cast<std::size_t>(gives)].substr(std::string("the feature gives ").size()));
    const long first = At(lines, "free spin (");
    ASSERT_GT(first, gives) << all;
    EXPECT_EQ(lines[static_cast<std::size_t>(first)], "free spin (" + std::to_string(count - 1) + " left after it)")
        << all;
}

TEST_F(PlayerAtTheMachine, AJackpotWonOnASpinIsNamedOnTheSpinsCoinsLineAndCountedInTheSummary) {
    // Machine 1's timed jackpot, open before the login so that the zone names it, and its next draw won.
    auto& jackpots = game->Game().MachineSide().Jackpots();
    jackpots.OpenGeneral(1, 3, 3'600'000);
    ASSERT_TRUE(Open(1));
    // A player at level 2, whose bets reach the jackpot's minimum bet (the third step, 500).
    ClientBase::JoinZoneResp_N->game_level = 2;
    BottomBar::Instance->BetIndexLimit = 2;
    jackpots.ForceNextWin(3);
    std::vector<PlayerAction> actions;
    ASSERT_FALSE(PlayerScript::Parse("bet up\nbet up\nspin\n", actions));
    const auto lines = Play(1, 1, Player::FullSpeed(), {}, actions);
    Close();
    std::string all;
    for (const auto& line : lines) all += line + "\n";
    const long spin = At(lines, "spin 1: bet 500");
    ASSERT_GE(spin, 0) << all;
    long coins = -1;
    for (long i = spin; i < static_cast<long>(lines.size()); ++i)
        if (lines[static_cast<std::size_t>(i)].rfind("  coins ", 0) == 0) {
            coins = i;
            break;
        }
    ASSERT_GE(coins, 0) << all;
    const std::string& line = lines[static_cast<std::size_t>(coins)];
    const auto named = line.find(" (jackpot +");
    ASSERT_NE(named, std::string::npos) << all;
    const std::string prize = line.substr(named + 11, line.size() - named - 12);
    const std::string& summary = lines.back();
    EXPECT_NE(summary.find(" + jackpots " + prize + " = end "), std::string::npos) << all;
    EXPECT_EQ(summary.find("unaccounted"), std::string::npos) << all;
}

}  // namespace
