// lumora's player at machine 1's screen against the local server, stepped at 45 frames per second: a paid spin whose
// win the server classes as big opens the big-win pop-up before the player spins again, at a person's pace and at
// full speed, and the player collects it.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/payloads/BetEventData.h"
#include "net/MachineServices.h"
#include "tests/slots/RoundCheckTestSupport.h"
#include "tools/gameserver/maths/SlotMachine.h"

namespace {

constexpr std::int64_t kBet = 100;

// Stops of a paid spin of the machine that win at least the big-win multiple of the bet and start no series.
std::vector<std::int32_t> BigWinStops(const slotmaths::SlotMachine& machine) {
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
        if (outcome.BigWin > 0 && !state.InSeries()) return stops;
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

    // The transcript of the player's `spins` paid spins at that pace, the first one landing on `first`.
    std::vector<std::string> Play(int spins, Player::Pace pace, const std::vector<std::int32_t>& first) {
        char* text = nullptr;
        std::size_t size = 0;
        std::FILE* out = ::open_memstream(&text, &size);
        {
            Transcript transcript(out);
            transcript.SetStamped(false);
            Player player(transcript, PlayerScript::Spins(spins), spins, kSeed, 1, pace);
            int pressed = 0;
            player.OnSpinPressed([&] {
                auto& bet = SlotMachineController::Instance->BetEventDataN;
                bet->TestData = pressed++ == 0 ? std::optional(first) : std::nullopt;
            });
            for (int frame = 0; frame < 45 * 120 && !player.Done(); ++frame) {
                const bool waiting = Player::AwaitingResult();
                engine::Engine::Step(waiting ? 0.0f : nettest::kFrame);
                transcript.Observe();
                player.Observe();
                if (waiting && Player::AwaitingResult() && client->SocketClient)
                    client->SocketClient->WaitForEvents(std::chrono::milliseconds(5));
            }
            EXPECT_TRUE(player.Done()) << "the player finished the spins";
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
    const auto stops = BigWinStops(*machine);
    ASSERT_FALSE(stops.empty()) << "machine 1 has a big win without a series";
    ASSERT_TRUE(Open(1));
    const struct {
        const char* name;
        Player::Pace pace;
    } paces[] = {{"a person's pace", Player::Pace{}}, {"full speed", Player::FullSpeed()}};
    for (const auto& c : paces) {
        SCOPED_TRACE(c.name);
        const auto lines = Play(2, c.pace, stops);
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

}  // namespace
