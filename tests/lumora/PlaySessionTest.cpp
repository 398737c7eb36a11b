// `lumora play` as a person runs it: the program against its embedded server, a scripted session of spins, the
// transcript read back; each classic machine entered with --machine.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "app/text/NumberFormatter.h"
#include "tools/gameserver/PlayerStore.h"

namespace {

namespace fs = std::filesystem;

// The lines from the moment the player sits at the machine, the part a seed makes repeatable.
std::vector<std::string> Play(const std::vector<std::string>& lines) {
    std::vector<std::string> played;
    bool seated = false;
    for (const auto& line : lines) {
        seated = seated || line.rfind("the player sits at machine", 0) == 0;
        if (seated) played.push_back(line);
    }
    return played;
}

// The index of the first line that begins with `start`, or -1.
long LineAt(const std::vector<std::string>& lines, const std::string& start) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind(start, 0) == 0) return static_cast<long>(i);
    return -1L;
}

std::string Find(const std::vector<std::string>& lines, const std::string& start) {
    for (const auto& line : lines)
        if (line.rfind(start, 0) == 0) return line;
    return {};
}

// The session's summary says `spins` paid spins and ends on the coins the server has stored for the player.
void ExpectTheServersBalance(const std::vector<std::string>& lines, const fs::path& data, const std::string& spins) {
    const std::string summary = Find(lines, "summary: player ");
    ASSERT_FALSE(summary.empty());
    EXPECT_NE(summary.find(": " + spins + " spins"), std::string::npos) << summary;
    const std::string id = summary.substr(16, summary.find(' ', 16) - 16);
    const std::string coins = summary.substr(summary.rfind(" -> ") + 4);
    gameserver::PlayerStore store(data / "lumora-server-players");
    const auto record = store.Find(id);
    ASSERT_TRUE(record.has_value()) << summary;
    EXPECT_EQ(coins, NumberFormatter::Format(record->Chips, "N0")) << summary;
}

class PlaySession : public ProgramFolder {};

std::string Spins(int count) {
    std::string text = "# a hundred spins with a bet change and a look at the screen\nbet up\n";
    for (int i = 0; i < count; ++i) text += i == count / 2 ? "wait 0.5\nspin\n" : "spin\n";
    return text;
}

TEST_F(PlaySession, AHundredScriptedSpinsEndWithTheServersBalanceAndOneSeedGivesOneTranscript) {
    const std::string script = Script(Spins(100));
    std::vector<std::vector<std::string>> played;
    for (const char* folder : {"first", "second"}) {
        const fs::path data = root_ / folder;
        // Without a top bar challenge: the challenge bar's first answer comes when the network brings it, so its
        // line may fall before or after a spin's.
        const ProgramRun run = RunProgram("play --speed 0 --seed 36 --top-bar-activity 0 --script '" + script +
                                          "' --data-dir '" + data.string() + "'");
        ASSERT_EQ(run.status, 0);
        // The player's coins at the end, as the client shows them, are the server's.
        ASSERT_NO_FATAL_FAILURE(ExpectTheServersBalance(run.lines, data, "100"));
        played.push_back(Play(run.lines));
    }
    ASSERT_GT(played[0].size(), 300u);
    EXPECT_EQ(played[0], played[1]);
}

TEST_F(PlaySession, ABuyFromTheCoinStoreIsCreditedByTheServerAndTheTranscriptShowsTheNewBalance) {
    const std::string script = Script("spin\nbuy 2\nspin\n");
    const fs::path data = root_ / "data";
    const ProgramRun run =
        RunProgram("play --speed 0 --seed 5 --script '" + script + "' --data-dir '" + data.string() + "'");
    ASSERT_EQ(run.status, 0);
    EXPECT_FALSE(Find(run.lines, "scene \"Store\" opened").empty());
    EXPECT_FALSE(Find(run.lines, "  row 2: 720,000 coins for $4.99").empty());
    EXPECT_FALSE(Find(run.lines, "purchase confirmed: coins fly from row 2").empty());
    const std::string balance = Find(run.lines, "coins after the purchase ");
    EXPECT_NE(balance.find("(+720,000)"), std::string::npos) << balance;  // what row 2 shows
    EXPECT_FALSE(Find(run.lines, "the player closes the coin store").empty());

    // The balance the client ends with is the server's, purchase included.
    ExpectTheServersBalance(run.lines, data, "2");
}

TEST_F(PlaySession, APlayerWhoCannotPayForASpinMeetsTheBankruptOfferAndDeclinesItsTiersOneByOne) {
    // A look at the machine first: the offer's bundle comes down in the background (in real time), and a spin
    // refused before it is there opens the coin store instead.
    const std::string script = Script("wait 10\nspin\n");
    const fs::path data = root_ / "data";
    const ProgramRun run = RunProgram("play --speed 2 --seed 5 --drain-coins 50 --script '" + script +
                                      "' --data-dir '" + data.string() + "'");
    ASSERT_EQ(run.status, 0);
    std::vector<std::string> offer;
    for (const auto& line : run.lines)
        if (line.rfind("the bankrupt offer shows", 0) == 0 || line.rfind("the player declines", 0) == 0)
            offer.push_back(line);
    const std::vector<std::string> once = {
        "the bankrupt offer shows tier 1: 800,000 coins for $1.99, 2,500,000 coins for $4.99, 6,000,000 coins for "
        "$9.99",
        "the player declines tier 1",
        "the bankrupt offer shows tier 2: 500,000 coins for $0.99, 1,600,000 coins for $2.99, 2,800,000 coins for "
        "$4.99",
        "the player declines tier 2",
        "the bankrupt offer shows tier 3: 700,000 coins for $0.99",
        "the player declines tier 3",
    };
    // The tap of Spin is refused and meets the whole cascade (one tap keeps the session short enough under the
    // sanitizers, where two did not always finish).
    EXPECT_EQ(offer, once);
    // No spin was played: the player keeps the 50 coins the server left.
    ExpectTheServersBalance(run.lines, data, "0");
}

TEST_F(PlaySession, AReturningPlayerGoesThroughTheLobbyToTheMachineAndBack) {
    const std::string script = Script("spin\nspin\nspin\nleave\n");
    const ProgramRun run = RunProgram("play --speed 0 --seed 5 --past-guide --script '" + script + "' --data-dir '" +
                                      (root_ / "data").string() + "'");
    ASSERT_EQ(run.status, 0);
    const auto at = [&run](const std::string& start) { return LineAt(run.lines, start); };
    const long lobby = at("scene \"Home\" opened");
    const long tap = at("the player taps the tile of machine 1");
    const long seated = at("the player sits at machine 1");
    const long leave = at("the player taps the top bar's home button");
    const long back = at("the player is back in the lobby");
    ASSERT_GE(lobby, 0);
    EXPECT_GT(tap, lobby);
    EXPECT_GT(seated, tap);
    EXPECT_GT(leave, seated);
    EXPECT_GT(back, leave);
    EXPECT_NE(Find(run.lines, "summary: player ").find(": 3 spins"), std::string::npos);
}

TEST_F(PlaySession, AReturningPlayerReadsTheInboxInTheLobbyAndSeesItsCoinGiftLandBeforePlaying) {
    // The player used to tap the tile before the store's lists came, so the inbox waited for a lobby that never
    // came back and the session stalled; and the collect's coin line was cut off by a wait shorter than the roll.
    const ProgramRun run = RunProgram("play --speed 0 --seed 5 --past-guide --inbox --spins 1 --data-dir '" +
                                      (root_ / "data").string() + "'");
    ASSERT_EQ(run.status, 0);
    const auto at = [&run](const std::string& start) { return LineAt(run.lines, start); };
    const long collect = at("the player collects 25,000 coins from the inbox");
    const long closed = at("the player closes the inbox");
    const long tap = at("the player taps the tile of machine 1");
    ASSERT_GE(collect, 0);
    EXPECT_GT(closed, collect);
    EXPECT_GT(tap, closed) << "the inbox is read before the player leaves the lobby";
    long landed = -1;
    for (long i = collect; i < closed; ++i)
        if (run.lines[static_cast<std::size_t>(i)].rfind("top bar coins: ", 0) == 0) landed = i;
    EXPECT_GE(landed, 0) << "the top bar's new balance is written before the inbox closes";
    EXPECT_EQ(Find(run.lines, "the session stopped"), "");
    EXPECT_NE(Find(run.lines, "summary: player ").find(": 1 spins"), std::string::npos);
}

TEST_F(PlaySession, ABadScriptLineStopsTheProgramBeforeItPlaysWithTheLineNamed) {
    const std::string script = Script("spin\nbet sideways\n");
    const ProgramRun run =
        RunProgram("play --speed 0 --script '" + script + "' --data-dir '" + (root_ / "data").string() + "'");
    EXPECT_NE(run.status, 0);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines[0], "lumora: " + script + ": line 2: expected \"bet up\" or \"bet down\"");
}

// Each classic machine is entered with --machine and plays its spins with the server's balance.
class EveryMachineSession : public PlaySession, public testing::WithParamInterface<int> {};

TEST_P(EveryMachineSession, TheMachineIsEnteredAndItsSpinsEndWithTheServersBalance) {
    const int code = GetParam();
    const fs::path data = root_ / "data";
    const ProgramRun run = RunProgram("play --speed 0 --seed 37 --spins 20 --machine " + std::to_string(code) +
                                      " --data-dir '" + data.string() + "'");
    ASSERT_EQ(run.status, 0);
    EXPECT_FALSE(Find(run.lines, "the player sits at machine " + std::to_string(code)).empty());
    for (const auto& line : run.lines) EXPECT_EQ(line.rfind("error: ", 0), std::string::npos) << line;
    const std::string summary = Find(run.lines, "summary: player ");
    ASSERT_NE(summary.find(" at machine " + std::to_string(code) + ": 20 spins"), std::string::npos) << summary;
    const std::string id = summary.substr(16, summary.find(' ', 16) - 16);
    gameserver::PlayerStore store(data / "lumora-server-players");
    const auto record = store.Find(id);
    ASSERT_TRUE(record.has_value()) << summary;
    EXPECT_EQ(summary.substr(summary.rfind(" -> ") + 4), NumberFormatter::Format(record->Chips, "N0")) << summary;
}

INSTANTIATE_TEST_SUITE_P(Machines, EveryMachineSession, testing::Values(2, 3, 4, 6),
                         [](const testing::TestParamInfo<int>& m) { return "Machine" + std::to_string(m.param); });

TEST_F(PlaySession, AMachineThatDoesNotExistIsRefusedNamingThePlayableOnes) {
    const ProgramRun run = RunProgram("play --machine 5 --data-dir '" + (root_ / "data").string() + "'");
    EXPECT_NE(run.status, 0);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_NE(run.lines[0].find("--machine 5: no such machine (machines 1 2"), std::string::npos) << run.lines[0];
}

}  // namespace
