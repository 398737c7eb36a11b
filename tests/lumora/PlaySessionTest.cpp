// `lumora play` as a person runs it: the program against its embedded server, a scripted session of spins, the
// transcript read back; each classic machine entered with --machine.

#include <gtest/gtest.h>

#include <algorithm>
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "tests/gameserver/StoreWriteLock.h"
#include "tools/gameserver/store/PlayerStore.h"
#include "tools/gameserver/game/SlotsGameBonus.h"
#include "ui/widgets/RefusalNote.h"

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

// The index of the first line from `from` on that begins with `start`, or -1.
long LineAt(const std::vector<std::string>& lines, const std::string& start, long from = 0) {
    for (auto i = static_cast<std::size_t>(std::max(from, 0L)); i < lines.size(); ++i)
        if (lines[i].rfind(start, 0) == 0) return static_cast<long>(i);
    return -1L;
}

std::string Find(const std::vector<std::string>& lines, const std::string& start) {
    for (const auto& line : lines)
        if (line.rfind(start, 0) == 0) return line;
    return {};
}

// A number as the transcript writes it ("1,234,567").
std::int64_t Number(const std::string& text) {
    std::string digits;
    for (const char c : text)
        if (c != ',') digits += c;
    return std::stoll(digits);
}

// The causes the coins lines name ("coins A -> B (daily bonus +30,000, inbox gift +25,000)"), each with the
// coins of all its lines. A number's commas have no space after them; the causes' have.
std::map<std::string, std::int64_t> Causes(const std::vector<std::string>& lines) {
    std::map<std::string, std::int64_t> causes;
    for (const auto& line : lines) {
        const auto open = line.find(" (");
        if (line.find("coins ") > 2 || open == std::string::npos || line.back() != ')') continue;
        const std::string list = line.substr(open + 2, line.size() - open - 3) + ", ";
        for (std::size_t at = 0, end; (end = list.find(", ", at)) != std::string::npos; at = end + 2) {
            const std::string part = list.substr(at, end - at);
            const auto sign = part.rfind(' ');
            causes[part.substr(0, sign)] += (part[sign + 1] == '-' ? -1 : 1) * Number(part.substr(sign + 2));
        }
    }
    return causes;
}

// The summary's coins: "start A + won B - bet C + bonuses D + purchases E + jackpots F = end G", by name.
std::map<std::string, std::int64_t> CoinTerms(const std::string& summary) {
    std::map<std::string, std::int64_t> terms;
    const auto at = summary.find("; coins: ");
    if (at == std::string::npos) return terms;
    std::istringstream words(summary.substr(at + 9));
    std::string sign = "+", name, value;
    while (words >> name >> value) {
        terms[name] = (sign == "-" ? -1 : 1) * Number(value);
        if (!(words >> sign)) break;
    }
    return terms;
}

// The summary's coins add up (start + won - bet + bonuses + purchases + jackpots = end, nothing unaccounted) and
// end on the coins the server has stored for the player; it says `spins` paid spins. The summary's terms.
std::map<std::string, std::int64_t> ExpectTheServersBalance(const std::vector<std::string>& lines, const fs::path& data,
                                                            const std::string& spins) {
    const std::string summary = Find(lines, "summary: player ");
    EXPECT_NE(summary.find(": " + spins + " spin"), std::string::npos) << summary;  // "1 spin", "2 spins"
    auto terms = CoinTerms(summary);
    for (const char* name : {"start", "won", "bet", "bonuses", "purchases", "jackpots", "end"})
        EXPECT_EQ(terms.count(name), 1u) << name << " in " << summary;
    EXPECT_EQ(terms.count("unaccounted"), 0u) << summary;
    EXPECT_EQ(terms["start"] + terms["won"] + terms["bet"] + terms["bonuses"] + terms["purchases"] + terms["jackpots"],
              terms["end"])
        << summary;
    const std::string id = summary.substr(16, summary.find(' ', 16) - 16);
    gameserver::PlayerStore store(data / "lumora-server-players");
    const auto record = store.Find(id);
    EXPECT_TRUE(record.has_value()) << summary;
    if (record) {
        EXPECT_EQ(terms["end"], record->Chips) << summary;
    }
    return terms;
}

class PlaySession : public ProgramFolder {
protected:
    // A session of a returning player with `arguments`, in a data folder of its own (`data`).
    ProgramRun PlayFromTheLobby(const std::string& arguments, const fs::path& data) {
        return RunProgram("play --speed 0 --past-guide " + arguments + " --data-dir '" + data.string() + "'");
    }
};

// How many of `lines` start with `start`.
long LinesStarting(const std::vector<std::string>& lines, const std::string& start) {
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(start, 0) == 0; });
}

// Where each of `wanted` is among `lines`, each after the one before; lines.size() for one not found (and the rest).
std::vector<std::size_t> InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted) {
    std::vector<std::size_t> at;
    std::size_t from = 0;
    for (const auto& line : wanted) {
        const auto found =
            std::find(lines.begin() + static_cast<long>(std::min(from, lines.size())), lines.end(), line);
        at.push_back(static_cast<std::size_t>(found - lines.begin()));
        from = found == lines.end() ? lines.size() : at.back() + 1;
    }
    return at;
}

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
        std::map<std::string, std::int64_t> terms;
        ASSERT_NO_FATAL_FAILURE(terms = ExpectTheServersBalance(run.lines, data, "100"));
        // Spins follow each other faster than the top bar counts: its last line comes once the player stops, and
        // it names the balance the session ends with.
        const auto last = std::find_if(run.lines.rbegin(), run.lines.rend(), [](const std::string& line) {
            return line.rfind("top bar coins: ", 0) == 0;
        });
        ASSERT_NE(last, run.lines.rend());
        EXPECT_EQ(Number(last->substr(15)), terms["end"]) << *last;
        played.push_back(Play(run.lines));
    }
    ASSERT_GT(played[0].size(), 300u);
    const auto [first, second] = std::mismatch(played[0].begin(), played[0].end(), played[1].begin(), played[1].end());
    EXPECT_TRUE(first == played[0].end() && second == played[1].end())
        << "the sessions part at line " << (first - played[0].begin()) << ": \""
        << (first == played[0].end() ? std::string("(end)") : *first) << "\" against \""
        << (second == played[1].end() ? std::string("(end)") : *second) << "\"";
}

TEST_F(PlaySession, ABuyFromTheCoinStoreIsCreditedByTheServerAndTheTranscriptShowsTheNewBalance) {
    const std::string script = Script("spin\nbuy 2\nspin\n");
    const fs::path data = root_ / "data";
    const ProgramRun run =
        RunProgram("play --speed 0 --seed 5 --script '" + script + "' --data-dir '" + data.string() + "'");
    ASSERT_EQ(run.status, 0);
    EXPECT_FALSE(Find(run.lines, "coin store opened").empty());
    EXPECT_FALSE(Find(run.lines, "  row 2: 720,000 coins for $4.99").empty());
    EXPECT_FALSE(Find(run.lines, "purchase confirmed: coins fly from row 2").empty());
    // The coins line after the purchase names it, with what row 2 shows; the store's wait is named by what it shows.
    const long confirmed = LineAt(run.lines, "purchase confirmed: ");
    const long closing = LineAt(run.lines, "the player closes the coin store");
    long bought = -1;
    for (long i = confirmed; i >= 0 && i < closing; ++i)
        if (run.lines[static_cast<std::size_t>(i)].find(" (purchase +720,000)") != std::string::npos) bought = i;
    EXPECT_GE(bought, 0) << "a coins line for the purchase between its confirmation and the store's close";
    EXPECT_FALSE(Find(run.lines, "\"Contacting Store\" pop-up opens").empty());
    EXPECT_TRUE(Find(run.lines, "update notice").empty());

    // The balance the client ends with is the server's, purchase included.
    EXPECT_EQ(ExpectTheServersBalance(run.lines, data, "2")["purchases"], 720000);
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

TEST_F(PlaySession, ADailyWheelSpunAndNotCollectedOffersItsCollectAtTheNextSessionOnce) {
    const fs::path data = root_ / "data";
    const std::string common = "play --speed 0 --seed 5 --past-guide --data-dir '" + data.string() + "' ";
    // The client is gone between the wheel's stop and its Collect: the session ends at a frame in between.
    const ProgramRun cut = RunProgram(common + "--spins 2 --frames 400");
    std::string all;
    for (const auto& line : cut.lines) all += line + "\n";
    ASSERT_GE(LineAt(cut.lines, "the daily bonus wheel stops on slot 2 (30,000)"), 0) << all;
    ASSERT_LT(LineAt(cut.lines, "daily bonus: "), 0) << "the Collect came before the end: " << all;
    // The next session spins the same day again: the wheel stops on the same slot and its Collect pays.
    const ProgramRun next = RunProgram(common + "--spins 2");
    all.clear();
    for (const auto& line : next.lines) all += line + "\n";
    ASSERT_EQ(next.ExitCode(), 0) << all;
    EXPECT_GE(LineAt(next.lines, "the daily bonus wheel stops on slot 2 (30,000)"), 0) << all;
    EXPECT_GE(LineAt(next.lines, "coins 2,000,000 -> 2,030,000 (daily bonus +30,000)"), 0) << all;
    EXPECT_LT(LineAt(next.lines, "daily bonus refused"), 0) << all;
    ExpectTheServersBalance(next.lines, data, "2");
    // Once: the session after it is offered no daily bonus.
    const ProgramRun after = RunProgram(common + "--spins 1");
    EXPECT_EQ(after.ExitCode(), 0);
    EXPECT_LT(LineAt(after.lines, "daily bonus page opens"), 0);
    EXPECT_EQ(Causes(after.lines)["daily bonus"], 0);
}

// The daily wheel's Collect is lost with the connection: the re-login's wheel pays it, the lobby's pages that follow
// it (the spin-collect challenge, then the video bonus) open one after the other, and the session plays its plan.
TEST_F(PlaySession, ADailyCollectLostWithTheConnectionIsPaidAtTheReloginAndTheLobbyGoesOnToThePlan) {
    const fs::path data = root_ / "data";
    const fs::path serverScript = root_ / "collect-dropped.json";
    std::ofstream(serverScript) << R"({"dailyBonusCollect": [[{"fault": "drop"}]]})";
    const ProgramRun run = PlayFromTheLobby("--seed 5 --spins 2 --server-script '" + serverScript.string() + "'", data);
    std::string all;
    for (const auto& line : run.lines) all += line + "\n";
    ASSERT_EQ(run.ExitCode(), 0) << all;
    const auto at = InOrder(run.lines, {"daily bonus: 30,000 x 1 = 30,000; the player taps Collect",
                                        "dialog \"CONNECTION LOST\" with a reconnect button",
                                        "logged in as player 100001 (returning player)",
                                        "coins 2,000,000 -> 2,030,000 (daily bonus +30,000)",
                                        "spin-collect challenge page closed", "video bonus page opened",
                                        "video bonus page closed", "the player has played 2 spins and stops"});
    for (std::size_t i = 0; i < at.size(); ++i) EXPECT_LT(at[i], run.lines.size()) << "step " << i << "\n" << all;
    EXPECT_EQ(Causes(run.lines)["daily bonus"], 30000);
    ExpectTheServersBalance(run.lines, data, "2");
}

// A spin's result never comes: the server plays it and its answer is lost (the third spin, which wins above its
// bet, and the fourth, which wins nothing), or the connection drops as it arrives (the server plays nothing). That
// spin, and no other, is written failed, in the transcript and on the page; after the new login its bet is booked as
// the server stored it, and the summary adds up to the store's balance with nothing unaccounted.
TEST_F(PlaySession, ASpinWhoseResultNeverCameIsTheOneWrittenFailedAndItsBetIsBookedAsTheServerStoredIt) {
    struct Case {
        const char* step;
        int spin;  // the spin whose result never comes
        const char* verdict;
        std::int64_t bet;
    };
    const Case cases[] = {
        {R"({"fault": "lost"})", 3, "  the server played the failed spin: bet 100, win 108", 600},
        {R"({"fault": "lost"})", 4, "  the server played the failed spin: bet 100, no win", 600},
        {R"({"fault": "drop"})", 3, "  the server did not play the failed spin: its bet of 100 was not taken", 500},
    };
    int session = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.step) + " at spin " + std::to_string(c.spin));
        const fs::path data = root_ / ("data" + std::to_string(++session));
        const fs::path serverScript = root_ / ("lost-spin" + std::to_string(session) + ".json");
        std::ofstream script(serverScript);
        script << R"({"spin": [)";
        for (int spin = 1; spin < c.spin; ++spin) script << R"([{"fault": "answer"}], )";
        script << "[" << c.step << "]]}";
        script.close();
        const fs::path page = root_ / ("page" + std::to_string(session) + ".html");
        const ProgramRun run = RunProgram("play --past-guide --speed 0 --seed 5 --spins 6 --server-script '" +
                                          serverScript.string() + "' --html '" + page.string() + "' --data-dir '" +
                                          data.string() + "'");
        std::string all;
        for (const auto& line : run.lines) all += line + "\n";
        ASSERT_EQ(run.ExitCode(), 0) << all;
        const long third = LineAt(run.lines, "spin " + std::to_string(c.spin) + ": bet 100");
        const long fourth = LineAt(run.lines, "spin " + std::to_string(c.spin + 1) + ": bet 100");
        const long failed = LineAt(run.lines, "  the spin failed: ");
        ASSERT_GE(third, 0) << all;
        EXPECT_GT(failed, third) << all;
        EXPECT_LT(failed, fourth) << all;
        // The spin's coins are named by the verdict: no line books them as unaccounted.
        EXPECT_EQ(std::count_if(run.lines.begin(), run.lines.end(),
                                [](const std::string& line) { return line.find("unaccounted") != std::string::npos; }),
                  0)
            << all;
        EXPECT_EQ(std::count_if(run.lines.begin(), run.lines.end(),
                                [](const std::string& line) { return line.rfind("  the spin failed: ", 0) == 0; }),
                  1)
            << all;
        const long verdict = LineAt(run.lines, c.verdict);
        EXPECT_GT(verdict, failed) << all;
        EXPECT_LT(verdict, fourth) << all;
        EXPECT_NE(Find(run.lines, "summary: ").find(": 6 spins (1 failed)"), std::string::npos) << all;
        const auto terms = ExpectTheServersBalance(run.lines, data, "6");
        EXPECT_EQ(terms.at("bet"), -c.bet) << all;
        std::ifstream in(page);
        const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(html.find(std::string(c.verdict).substr(2)), std::string::npos) << "the page tells it too";
    }
}

// The server's store keeps nothing (a full disk): its refusal of a spin as not stored, scripted for the third spin or
// met by every spin while another connection holds the store's write lock. The connection is fine: no lost-connection
// dialog, no new login. The bar says so once, the spin is written failed with nothing taken, and the session ends
// there with its own status, its summary on the store's balance; with frames given too, which would otherwise run
// on for hours.
TEST_F(PlaySession, ASpinTheServersStoreCouldNotKeepIsSaidOnceAndEndsTheSessionWithItsOwnStatus) {
    struct Case {
        const char* name;
        bool locked;  // else scripted
        int refusedSpin;
        const char* frames;
    };
    const Case cases[] = {{"scripted", false, 3, ""},
                          {"store locked", true, 1, ""},
                          {"scripted, frames given", false, 3, " --frames 100000000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path data = root_ / c.name;
        const fs::path serverScript = root_ / (std::string(c.name) + ".json");
        std::ofstream(serverScript)
            << (c.locked ? "{}"
                         : R"({"spin": [[{"fault": "answer"}], [{"fault": "answer"}], [{"cmd": "spin", "error": "spin not stored"}]]})");
        const std::string play = "play --past-guide --speed 0 --seed 5 --spins 6 --server-script '" +
                                 serverScript.string() + "' --data-dir '" + data.string() + "'" + c.frames;
        ProgramRun run;
        if (c.locked) {
            ASSERT_EQ(RunProgram("play --past-guide --speed 0 --seed 5 --spins 1 --data-dir '" + data.string() + "'")
                          .ExitCode(),
                      0);
            gameservertest::StoreWriteLock full(data / "lumora-server-players");
            ASSERT_TRUE(full.Locked());
            run = RunProgram(play);
        } else {
            run = RunProgram(play);
        }
        std::string all;
        for (const auto& line : run.lines) all += line + "\n";
        EXPECT_EQ(run.ExitCode(), 5) << all;
        const auto count = [&](const std::string& start) {
            return std::count_if(run.lines.begin(), run.lines.end(),
                                 [&](const std::string& line) { return line.rfind(start, 0) == 0; });
        };
        EXPECT_EQ(count("spin refused: " + std::string(RefusalNote::StoreFullText)), 1) << all;
        EXPECT_EQ(count("dialog \"CONNECTION LOST\""), 0) << all;
        EXPECT_EQ(count("  the spin failed: "), 1) << all;
        const std::string spin = "spin " + std::to_string(c.refusedSpin) + ": bet 100";
        const auto at = InOrder(run.lines, {spin, "spin refused: " + std::string(RefusalNote::StoreFullText),
                                            "  the spin failed: the server could not store it, its store is full; "
                                            "the coin display gives its bet of 100 back",
                                            "  the server did not play the failed spin: its bet of 100 was not taken",
                                            "the server's store is full: it kept nothing of the spin, and the session "
                                            "ends"});
        for (std::size_t i = 0; i < at.size(); ++i) EXPECT_LT(at[i], run.lines.size()) << "step " << i << "\n" << all;
        for (std::size_t i = at[0]; i < std::min(at[2], run.lines.size()); ++i)
            EXPECT_NE(run.lines[i].rfind("  | ", 0), 0u) << "a grid for the refused spin: " << all;
        EXPECT_EQ(count("spin " + std::to_string(c.refusedSpin + 1) + ": "), 0) << "no spin after it: " << all;
        const std::string spins = std::to_string(c.refusedSpin);
        EXPECT_NE(Find(run.lines, "summary: ").find(": " + spins + " spin" + (c.refusedSpin > 1 ? "s" : "") +
                                                    " (1 failed)"),
                  std::string::npos)
            << all;
        const auto terms = ExpectTheServersBalance(run.lines, data, spins);
        EXPECT_EQ(terms.at("bet"), -100 * (c.refusedSpin - 1)) << all;
    }
}

// A free spin the server's store could not keep (seed 8's fifth spin wins ten free spins, the first of them refused
// as not stored), with frames given: the session ends there at once, with the full store's status, rather than the
// series going on sending spins the store refuses; the refused free spin was not played, so the summary counts no
// free spin.
TEST_F(PlaySession, AFreeSpinTheServersStoreCouldNotKeepEndsTheSessionAtOnceAndIsNotCountedAsPlayed) {
    const fs::path data = root_ / "data";
    const fs::path serverScript = root_ / "free-spin-not-stored.json";
    std::ofstream(serverScript) << R"({"spin": [[{"fault": "answer"}], [{"fault": "answer"}], [{"fault": "answer"}], )"
                                   R"([{"fault": "answer"}], [{"fault": "answer"}], )"
                                   R"([{"cmd": "spin", "error": "spin not stored"}]]})";
    const ProgramRun run = RunProgram(
        "play --past-guide --speed 0 --seed 8 --spins 10 --frames 100000000 "
        "--server-script '" +
        serverScript.string() + "' --data-dir '" + data.string() + "'");
    std::string all;
    for (const auto& line : run.lines) all += line + "\n";
    EXPECT_EQ(run.ExitCode(), 5) << all;
    EXPECT_EQ(LinesStarting(run.lines, "spin refused: " + std::string(RefusalNote::StoreFullText)), 1) << all;
    EXPECT_EQ(LinesStarting(run.lines, "free spin ("), 1) << all;
    const auto at =
        InOrder(run.lines, {"spin 5: bet 100", "  win 200, free spins +10 (10 to play)", "free spin (9 left after it)",
                            "  the spin failed: the server could not store it, its store is full",
                            "  the server did not play the failed spin: it won nothing",
                            "the server's store is full: it kept nothing of the spin, and the session ends"});
    for (std::size_t i = 0; i < at.size(); ++i) EXPECT_LT(at[i], run.lines.size()) << "step " << i << "\n" << all;
    const std::string summary = Find(run.lines, "summary: ");
    EXPECT_NE(summary.find(": 5 spins; coins: "), std::string::npos) << summary;
    ExpectTheServersBalance(run.lines, data, "5");
}

// A feature's move the server's store could not keep (machine 56's jackpot pick, its third pick refused as not
// stored): the connection is fine, so no lost-connection dialog and no new login; the bar says so once, and the
// session ends there with the full store's status, its coins the store's.
TEST_F(PlaySession, AFeaturesMoveTheServersStoreCouldNotKeepIsSaidOnceAndEndsTheSessionWithItsOwnStatus) {
    const fs::path data = root_ / "data";
    const fs::path serverScript = root_ / "pick-not-stored.json";
    std::ofstream(serverScript) << R"({"queenJackpotSelect": [[{"fault": "answer"}], [{"fault": "answer"}], )"
                                   R"([{"cmd": "queenJackpotSelect", "error": "feature not stored"}]]})";
    const ProgramRun run = RunProgram("play --past-guide --speed 0 --seed 7 --spins 80 --machine 56 --server-script '" +
                                      serverScript.string() + "' --data-dir '" + data.string() + "'");
    std::string all;
    for (const auto& line : run.lines) all += line + "\n";
    EXPECT_EQ(run.ExitCode(), 5) << all;
    const auto count = [&](const std::string& start) { return LinesStarting(run.lines, start); };
    const std::string why = "the server's store is full: it kept nothing of the feature's move, and the session ends";
    EXPECT_EQ(count("feature refused: " + std::string(RefusalNote::StoreFullText)), 1) << all;
    EXPECT_EQ(count("dialog \"CONNECTION LOST\""), 0) << all;
    EXPECT_EQ(count("logged in as "), 1) << all;
    const auto at =
        InOrder(run.lines, {"the player picks item 11", "feature refused: " + std::string(RefusalNote::StoreFullText),
                            why, "lumora: " + why});
    for (std::size_t i = 0; i < at.size(); ++i) EXPECT_LT(at[i], run.lines.size()) << "step " << i << "\n" << all;
    ExpectTheServersBalance(run.lines, data, "73");
}

// A data folder on a disk with no room left: a file size limit of 0 for the session stands for it (writes fail as
// a full disk's do, with SIGXFSZ ignored). Its stores cannot be opened for writing, and the session says the disk
// is full, with the full store's status; the stored state is whole and plays on once there is room. A damaged store
// on the same disk is still said as damaged.
TEST_F(PlaySession, AStoreThatCannotBeWrittenOnAFullDiskIsSaidAsAFullDiskAndADamagedOneStaysDamaged) {
    const std::string noRoom = "trap '' XFSZ; ulimit -f 0;";
    const auto play = [&](const fs::path& data, const std::string& environment) {
        return RunProgram("play --speed 0 --seed 5 --past-guide --spins 1 --data-dir '" + data.string() + "'",
                          environment);
    };
    const auto all = [](const ProgramRun& run) {
        std::string text;
        for (const auto& line : run.lines) text += line + "\n";
        return text;
    };
    const fs::path whole = root_ / "whole";
    const fs::path damaged = root_ / "damaged";
    for (const fs::path& data : {whole, damaged}) ASSERT_EQ(play(data, {}).ExitCode(), 0);
    for (const char* log : {"-wal", "-shm"}) fs::remove(damaged / (std::string("lumora-server-players") + log));
    {
        std::fstream store(damaged / "lumora-server-players", std::ios::in | std::ios::out | std::ios::binary);
        store.seekp(4096);
        const std::string garbage(8192, '\xab');
        store.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }

    const ProgramRun full = play(whole, noRoom);
    EXPECT_EQ(full.ExitCode(), 5) << all(full);
    EXPECT_EQ(Find(full.lines, "lumora: "),
              "lumora: the disk holding " + whole.string() + " is full: player state " +
                  (whole / "lumora-server-players").string() + " cannot be written (player store: disk I/O error)")
        << all(full);
    EXPECT_EQ(all(full).find("is damaged"), std::string::npos) << all(full);
    const ProgramRun after = play(whole, {});
    EXPECT_EQ(after.ExitCode(), 0) << "the state is whole: " << all(after);

    const ProgramRun broken = play(damaged, noRoom);
    EXPECT_EQ(broken.ExitCode(), 1) << all(broken);
    EXPECT_NE(Find(broken.lines, "lumora: ").find(" is damaged: "), std::string::npos) << all(broken);
}

TEST_F(PlaySession, AReturningPlayerGoesThroughTheLobbyToTheMachineAndBack) {
    const std::string script = Script("spin\nspin\nspin\nleave\n");
    const ProgramRun run = RunProgram("play --speed 0 --seed 5 --past-guide --script '" + script + "' --data-dir '" +
                                      (root_ / "data").string() + "'");
    ASSERT_EQ(run.status, 0);
    const auto at = [&run](const std::string& start) { return LineAt(run.lines, start); };
    const long lobby = at("lobby opened");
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

TEST_F(PlaySession, AScriptPlaysItsLobbyLinesInOrderEntersByATileAndGoesOnInTheLobbyAfterLeaving) {
    // Lobby lines before the first spin, a tile tap entering the machine, a leave with lines after it, a spin that
    // enters the machine entered last, and a lobby tap of an editor heart with no editor open.
    const std::string script =
        Script("tap NoSuchLobbyButton\nwait 1\ntap Tile1\nspin\nleave\ntap FavoTile16\nspin\nleave\nwait 1\n");
    const ProgramRun run = RunProgram("play --speed 0 --seed 5 --past-guide --script '" + script + "' --data-dir '" +
                                      (root_ / "data").string() + "'");
    ASSERT_EQ(run.status, 0);
    const auto after = [&run](long from, const std::string& start) { return LineAt(run.lines, start, from); };
    const long listed = after(0, "the player looks at the lobby");
    const long missing = after(listed, "nothing named NoSuchLobbyButton takes the tap");
    const long waited = after(missing, "the player waits 1 s");
    const long tile = after(waited, "the player taps the tile of machine 1 (Roverad)");
    const long seated = after(tile, "the player sits at machine 1 (Roverad) with ");
    const long spin1 = after(seated, "spin 1: bet 100");
    const long back = after(spin1, "the player is back in the lobby");
    const long heart = after(back, "the favourites editor is not open: nothing takes the tap");
    const long again = after(heart, "the player sits at machine 1 (Roverad) with ");
    const long spin2 = after(again, "spin 2: bet 100");
    const long waitedLast = after(spin2, "the player waits 1 s");
    const long done = after(waitedLast, "the player has done what was planned and stops");
    ASSERT_GE(listed, 0);
    for (const long line : {missing, waited, tile, seated, spin1, back, heart, again, spin2, waitedLast, done})
        EXPECT_GE(line, 0);
    EXPECT_EQ(Find(run.lines, "the player is back in the lobby and stops"), "") << "the session went on after it";
    EXPECT_NE(Find(run.lines, "summary: player ").find("at machine 1 (Roverad): 2 spins"), std::string::npos);
}

TEST_F(PlaySession, AMachineEnteredFromTheFavouritesStripSpinsAndTheLobbyReturnsToTheFavourites) {
    // The favourites view goes with the lobby: a player who waited for it to close never took a spin.
    const std::string script = Script(
        "tap Favo_Btn\ntap FavoEdit_Btn\ntap FavoTile1\ntap EditCloseBtn\ntap Tile1\nspin\nleave\ntap Tile1\nspin\n"
        "leave\n");
    const ProgramRun run = RunProgram("play --speed 0 --seed 5 --past-guide --script '" + script + "' --data-dir '" +
                                      (root_ / "data").string() + "'");
    ASSERT_EQ(run.status, 0);
    const auto after = [&run](long from, const std::string& start) { return LineAt(run.lines, start, from); };
    const long strip = after(0, "lobby favourites: 1 Roverad");
    const long tile = after(strip, "the player taps the tile of machine 1 (Roverad)");
    const long gone = after(tile, "closed the favourite machines");
    const long spin1 = after(gone, "spin 1: bet 100");
    const long back = after(spin1, "lobby opened");
    const long reopened = after(back, "opened the favourite machines");
    const long again = after(reopened, "the player taps the tile of machine 1 (Roverad)");
    const long spin2 = after(again, "spin 2: bet 100");
    const long done = after(spin2, "the player is back in the lobby and stops");
    for (const long line : {strip, tile, gone, spin1, back, reopened, again, spin2, done}) EXPECT_GE(line, 0);
    EXPECT_NE(Find(run.lines, "summary: player ").find("at machine 1 (Roverad): 2 spins"), std::string::npos);
    EXPECT_EQ(run.lines.back().rfind("summary: ", 0), 0u) << "the shutdown wrote after the summary";
}

TEST_F(PlaySession, AScriptOfLobbyLinesAloneEndsInTheLobbyWithoutAMachine) {
    const ProgramRun run = RunProgram("play --speed 0 --seed 5 --past-guide --script '" + Script("wait 1\nleave\n") +
                                      "' --data-dir '" + (root_ / "data").string() + "'");
    ASSERT_EQ(run.status, 0);
    EXPECT_GE(LineAt(run.lines, "the player is in the lobby: there is no machine to leave"), 0);
    EXPECT_EQ(Find(run.lines, "machine screen opened"), "");
    EXPECT_EQ(Find(run.lines, "summary: player ").rfind(
                  "summary: player 100001; no spins played (the player has done what was planned and stops); ", 0),
              0u);
}

// The top bet the level allows and a spin, `spins` times: at seed 2718281 level 10 comes with spin 47.
std::string TopBetSpins(int spins) {
    std::string lines;
    for (int i = 0; i < spins; ++i) lines += "tap BtnBetMax\nspin\n";
    return lines;
}

TEST_F(PlaySession, TheSocialLoginInvitationOfLevelTenInAMachineIsClosedAfterALook) {
    const ProgramRun run = RunProgram("play --speed 0 --seed 2718281 --past-guide --script '" +
                                      Script(TopBetSpins(50)) + "' --data-dir '" + (root_ / "data").string() + "'");
    ASSERT_EQ(run.status, 0);
    const long level = LineAt(run.lines, "level-up panel: level 10,");
    const long opens = LineAt(run.lines, "social-login invitation opens");
    const long closes = LineAt(run.lines, "the player closes the social-login invitation");
    const long closed = LineAt(run.lines, "social-login invitation closed");
    ASSERT_GE(level, 0);
    EXPECT_GT(opens, level);
    EXPECT_GT(closes, opens);
    EXPECT_GT(closed, closes);
    EXPECT_GT(LineAt(run.lines, "spin 50: bet "), closed);
}

// A full egg with its hammers left unbroken in the machine: back in the lobby the reward routine opens the collect
// view, which takes no back key; the player breaks an egg there, and the page closes once its coins have flown.
TEST_F(PlaySession, TheLobbysLuckyEggsCollectViewIsAnsweredByBreakingAnEgg) {
    const ProgramRun run =
        RunProgram("play --speed 0 --seed 2718281 --past-guide --social session --top-bar-activity 3 --script '" +
                   Script(TopBetSpins(46) + "leave\n") + "' --data-dir '" + (root_ / "data").string() + "'");
    ASSERT_EQ(run.status, 0);
    const auto after = [&run](long from, const std::string& start) { return LineAt(run.lines, start, from); };
    // The page the machine left open closes with its screen; the lobby's opens once the loading screen is gone.
    const long back = after(0, "the player taps the top bar's home button");
    const long lobby = after(back, "loading screen closed");
    const long shown = after(lobby, "lucky-eggs challenge page opened");
    const long breaks = after(shown, "the player breaks lucky egg 1 of 5");
    const long coins = after(breaks, "coins 2,142,296 -> 2,172,296 (lucky-eggs prize +30,000)");
    const long prize = after(breaks, "the egg holds 30,000 coins");
    const long closed = after(prize, "lucky-eggs challenge page closed");
    ASSERT_GE(back, 0);
    for (const long line : {lobby, shown, breaks, coins, prize, closed}) EXPECT_GE(line, 0);
    const auto at = [&after, lobby](const std::string& start) { return after(lobby, start); };
    EXPECT_EQ(at("the player closes the lucky-eggs challenge page"), -1) << "the collect view takes no back key";
    EXPECT_GT(at("the player is back in the lobby and stops"), closed);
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
    EXPECT_NE(Find(run.lines, "summary: player ").find(": 1 spin;"), std::string::npos);
}

TEST_F(PlaySession, ASessionThatCollectsBonusesReadsTheInboxBuysAndPlaysAccountsForEveryCoin) {
    // A returning player: the lobby's bonuses, the inbox's coin gift, machine 2's download, spins around a purchase.
    const std::string script = Script("spin\nbuy 2\nspin\nspin\n");
    const fs::path data = root_ / "data";
    const ProgramRun run = RunProgram("play --speed 0 --seed 5 --past-guide --inbox --machine 2 --script '" + script +
                                      "' --data-dir '" + data.string() + "'");
    ASSERT_EQ(run.status, 0);
    std::string all;
    for (const auto& line : run.lines) all += line + "\n";

    // A coins line after every change of the balance, naming its causes.
    const auto causes = Causes(run.lines);
    // (The video bonus comes too when the ad stand-in's video is ready in time: its line is counted below.)
    for (const char* cause : {"daily bonus", "hourly bonus", "inbox gift", "purchase"})
        EXPECT_GT(causes.count(cause), 0u) << "a coins line for the " << cause << "\n" << all;
    EXPECT_EQ(causes.at("inbox gift"), 25000);
    EXPECT_EQ(causes.at("purchase"), 720000);
    std::int64_t bonuses = 0;
    for (const auto& [cause, coins] : causes)
        if (cause != "purchase") bonuses += coins;
    long spinLines = 0, spinCoins = 0, downloads = 0;
    for (const auto& line : run.lines) {
        spinLines += line.rfind("spin ", 0) == 0 && line.find(": bet ") != std::string::npos;
        spinCoins += line.rfind("  coins ", 0) == 0;
        downloads += line.rfind("machine 2 downloading: ", 0) == 0;
        // Nothing a player would not see: no log warnings, no internal places or routines.
        EXPECT_EQ(line.rfind("warning: ", 0), std::string::npos) << line;
        EXPECT_EQ(line.rfind("shown ", 0), std::string::npos) << line;
        EXPECT_EQ(line.find("DOWNLOADING"), std::string::npos) << line;
        EXPECT_EQ(line.find("update notice"), std::string::npos) << line;
    }
    EXPECT_EQ(spinLines, 3);
    EXPECT_EQ(spinCoins, 3) << all;
    EXPECT_GE(downloads, 1);
    EXPECT_LE(downloads, 5) << "the download in quarters";

    // The summary adds up, each term printed: the bonuses are the ones the coins lines named, the purchase row 2.
    const auto terms = ExpectTheServersBalance(run.lines, data, "3");
    EXPECT_EQ(terms.at("bonuses"), bonuses) << all;
    EXPECT_EQ(terms.at("purchases"), 720000);
    EXPECT_EQ(terms.at("start"), 2000000);
}

// A returning player whose day's bonuses are due again plays while the server's store takes no change (a full
// disk): every daily wheel, the hourly claim, the video bonus, the social-login bonus and a purchase are refused,
// each said once on its own screen, no coins line is written, and the session ends with the coins the server kept.
TEST_F(PlaySession, WithTheServersStoreFullEachClaimAndThePurchaseIsRefusedOnceOnItsScreenAndNoCoinsMove) {
    const fs::path data = root_ / "data";
    const fs::path players = data / "lumora-server-players";
    const ProgramRun first = RunProgram("play --speed 0 --seed 5 --past-guide --spins 1 --data-dir '" + data.string() + "'");
    ASSERT_EQ(first.status, 0);
    const std::string summary = Find(first.lines, "summary: player ");
    const std::string id = summary.substr(16, summary.find(' ', 16) - 16);
    {
        gameserver::PlayerStore store(players);
        const auto record = store.Find(id);
        ASSERT_TRUE(record.has_value()) << summary;
        ASSERT_TRUE(store.UpdateWithValue(*record, gameserver::SlotsGameBonus::StateName, "{}"));
    }
    ProgramRun run;
    {
        gameservertest::StoreWriteLock full(players);
        ASSERT_TRUE(full.Locked());
        run = RunProgram("play --speed 0 --seed 5 --past-guide --lobby-bar --social session --script '" +
                         Script("buy 2\n") +
                         "' --data-dir '" + data.string() + "'");
    }
    ASSERT_EQ(run.status, 0);
    std::string all;
    for (const auto& line : run.lines) all += line + "\n";
    const auto count = [&](const std::string& start) { return LinesStarting(run.lines, start); };
    const std::string full = RefusalNote::StoreFullText;
    // Each daily wheel page the lobby opens (again after the login the bar's social button starts) says why once.
    EXPECT_GE(count("daily bonus page opens"), 1) << all;
    EXPECT_EQ(count("daily bonus refused: " + full), count("daily bonus page opens")) << all;
    // The social-login bonus the bar's login would pay is refused too: the lobby says so once.
    EXPECT_EQ(count("social bonus refused: " + full), 1) << all;
    // The lobby bar says why once for the hourly claim and once for the video bonus, each after its own tap.
    const long hourly = LineAt(run.lines, "the player collects the hourly bonus");
    const long video = LineAt(run.lines, "the player taps the bottom bar's video bonus");
    ASSERT_GE(hourly, 0) << all;
    ASSERT_GT(video, hourly) << all;
    std::vector<long> bar;
    for (std::size_t i = 0; i < run.lines.size(); ++i)
        if (run.lines[i] == "lobby bar refused: " + full) bar.push_back(static_cast<long>(i));
    ASSERT_EQ(bar.size(), 2u) << all;
    EXPECT_GT(bar[0], hourly);
    EXPECT_LT(bar[0], video);
    EXPECT_GT(bar[1], video);
    EXPECT_EQ(count("purchase error notice opens"), 1) << all;
    EXPECT_EQ(count("purchase confirmed"), 0) << all;
    EXPECT_EQ(count("coins "), 0) << "no coins moved on the screen\n" << all;
    const auto terms = ExpectTheServersBalance(run.lines, data, "0");
    EXPECT_EQ(terms.at("end"), terms.at("start"));
}

TEST_F(PlaySession, ABadScriptLineStopsTheProgramBeforeItPlaysWithTheLineNamed) {
    const std::string script = Script("spin\nbet sideways\n");
    const ProgramRun run =
        RunProgram("play --speed 0 --script '" + script + "' --data-dir '" + (root_ / "data").string() + "'");
    EXPECT_NE(run.status, 0);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines[0], "lumora: " + script + ": line 2: expected \"bet up\" or \"bet down\"");
}

// The transcript tells the game in the order the player sees it: a pick's coins once its last item is revealed, a
// spin's win once the wheels its chips open have stopped; its grid marks the paid cells and shows the chips' values.
TEST_F(PlaySession, APicksCoinsAndAWheelsWinComeAfterWhatThePlayerSeesFirst) {
    struct Case {
        const char* arguments;
        const char* first;  // what the player sees first
        const char* then;   // and what is told after it
        const char* cell;   // a grid cell of the session
    };
    const Case cases[] = {
        {"--machine 16 --seed 154 --spins 12", "jackpot pick: prize mini", "coins 2,060,144 -> 2,062,147 (jackpot +2,003)",
         "KING*"},
        {"--machine 78 --seed 12 --spins 11", "wheel pop-up: wheel 1 stops on 8FS", "  win 1,324, free spins +8",
         "CHIP:300"},
    };
    int session = 0;
    for (const Case& c : cases) {
        const fs::path data = root_ / ("data" + std::to_string(++session));
        const ProgramRun run = RunProgram("play --speed 0 --past-guide " + std::string(c.arguments) + " --data-dir '" +
                                          data.string() + "'");
        ASSERT_EQ(run.status, 0) << c.arguments;
        const long first = LineAt(run.lines, c.first);
        ASSERT_GE(first, 0) << c.arguments << ": " << c.first;
        EXPECT_GT(LineAt(run.lines, c.then), first) << c.arguments << ": " << c.then;
        EXPECT_TRUE(std::any_of(run.lines.begin(), run.lines.end(), [&c](const std::string& line) {
            return line.rfind("  |", 0) == 0 && line.find(c.cell) != std::string::npos;
        })) << c.arguments << ": " << c.cell;
    }
}

// A spin whose free spins the player's choice sets names none in its result: the choice's lines tell the award, a
// box that gives re-spins in their place (33), a type of free spins (4, whose series then counts 20; 54). So does a
// spin whose free spins a wheel sets: Virada's step wheel (41) stops on a count of free spins or pays a jackpot in
// their place.
TEST_F(PlaySession, AnAwardThePlayersChoiceOrAWheelSetsIsToldOnceSet) {
    struct Case {
        const char* arguments;
        std::vector<std::string> lines;  // in this order
    };
    const Case cases[] = {
        {"--machine 33 --seed 23 --spins 43",
         {"  win 300, free spins won: the player's choice sets them", "free-spin start pop-up: open one of two boxes",
          "the player opens box 2", "box pick: 3 re-spins", "re-spin (2 left after it)"}},
        {"--machine 4 --seed 3 --spins 5",
         {"  win 400, free spins won: the player's choice sets them", "free-spin start pop-up: choose a free-spin type",
          "free-spin start pop-up closed", "free spin (19 left after it)"}},
        {"--machine 54 --seed 3 --spins 32",
         {"  win 200, free spins won: the player's choice sets them",
          "free-spin type: choose a free-spin type: 1 (12 free spins), 2 (10 free spins), 3 (8 free spins)",
          "free-spin type: the player takes type 3 (8 free spins)", "free-spin type: type 3: 8 free spins",
          "the feature gives 8 free spins", "free spin (7 left after it)"}},
        {"--machine 41 --seed 31337 --spins 158",
         {"  win 200, free spins won: the step wheel sets them",
          "free-spin start pop-up: the wheel stops on 18FS: 18 free spins", "free spin (17 left after it)",
          "  win 1,000, free spins won: the step wheel sets them, big",
          "free-spin start pop-up: the wheel stops on MINOR: the jackpot pays 10,039", "free-spin start pop-up closed",
          "the player has played 158 spins and stops"}},
    };
    int session = 0;
    for (const Case& c : cases) {
        const ProgramRun run = PlayFromTheLobby(c.arguments, root_ / ("data" + std::to_string(++session)));
        ASSERT_EQ(run.status, 0) << c.arguments;
        const auto at = InOrder(run.lines, c.lines);
        for (std::size_t i = 0; i < at.size(); ++i)
            EXPECT_LT(at[i], run.lines.size()) << c.arguments << ": " << c.lines[i];
        // No result before the choice names free spins.
        for (std::size_t i = 0; i < std::min(at.front(), run.lines.size()); ++i)
            EXPECT_EQ(run.lines[i].find("free spins +"), std::string::npos) << c.arguments << ": " << run.lines[i];
    }
}

// The lines the machines write name what the player sees: a symbol by its name in words, never its id, an
// animation's state or a picture's name; each session's lines hold none of them, its grids' cells neither.
TEST_F(PlaySession, TheMachinesLinesNameSymbolsAndLooksInThePlayersWords) {
    struct Case {
        const char* arguments;
        std::vector<std::string> lines;  // in this order
    };
    const Case cases[] = {
        {"--machine 16 --seed 154 --spins 12",
         {"wild bowl: stage 0", "wild bowl: closes", "wild bowl: opens", "jackpot pick: item 12 shows grand",
          "jackpot pick: the minor items turn ready", "jackpot pick: the mini items play their prize look",
          "jackpot pick: prize mini"}},
        {"--machine 44 --seed 1 --spins 41", {"mystery: TEN", "mystery: TEN, whole on reels 4 and 5"}},
        {"--machine 58 --seed 3 --spins 19",
         {"free-spin type: free spins of type 1: gold symbol COIN, tall gold TALL GOLD 1",
          "tall gold: reel 5 shows TALL GOLD 1, reaching 2 rows below the window"}},
        {"--machine 59 --seed 12 --spins 30",
         {"flying wilds: grid 1: the clover marks reel 3 row 3, its look toward the middle"}},
        {"--machine 61 --seed 11 --spins 145", {"chip rule: reels 1 and 2 both show ANKH, the chips count"}},
        {"--machine 71 --seed 3 --spins 300", {"jackpot symbols: the panel of 6 lights"}},
        {"--machine 73 --seed 2 --spins 40",
         {"link wilds: a doubling link wild stays on reel 1, row 2 from the bottom",
          "link wilds: a link wild stays on reel 2, row 3 from the bottom"}},
        {"--machine 82 --seed 3 --spins 6", {"effects: the tall wilds of reel 3 play their win"}},
        {"--machine 85 --seed 1 --spins 150",
         {"free-spin wild strip: wild on reel 3, QUEEN on the other reels of 2 to 4"}},
    };
    // An animation state ("(open_grand)", "(idle1)"), a symbol's id, a name joined by underscores.
    const std::regex internal(R"re(\([a-z]+_[a-z_]+\)|\((idle|open|close)[0-9]\)|symbol [0-9]|[A-Z0-9]_[A-Z0-9])re");
    int session = 0;
    for (const Case& c : cases) {
        const fs::path data = root_ / ("data" + std::to_string(++session));
        const ProgramRun run = PlayFromTheLobby(c.arguments, data);
        ASSERT_EQ(run.status, 0) << c.arguments;
        const auto at = InOrder(run.lines, c.lines);
        for (std::size_t i = 0; i < at.size(); ++i)
            EXPECT_LT(at[i], run.lines.size()) << c.arguments << ": " << c.lines[i];
        for (const auto& line : run.lines) {
            if (line.find(data.string()) != std::string::npos) continue;
            EXPECT_FALSE(std::regex_search(line, internal)) << c.arguments << ": " << line;
        }
    }
}

// The lobby's lines: the top bar tells the level once the login gives it, and the tiles name each machine once,
// a class that plays two codes under a name for each.
TEST_F(PlaySession, TheLobbyNamesEachMachineOnceAndTheTopBarItsLevelOnceKnown) {
    const ProgramRun run =
        RunProgram("play --speed 0 --seed 5 --past-guide --spins 0 --data-dir '" + (root_ / "data").string() + "'");
    ASSERT_EQ(run.status, 0);
    const long login = LineAt(run.lines, "logged in as player ");
    ASSERT_GE(login, 0);
    EXPECT_EQ(LineAt(run.lines, "top bar level: 0"), -1);
    EXPECT_GT(LineAt(run.lines, "top bar level: 1"), login);
    EXPECT_GT(LineAt(run.lines, "top bar experience: "), login);
    const std::string lobby = Find(run.lines, "the player looks at the lobby: ");
    const auto colon = lobby.find("): ");
    ASSERT_NE(colon, std::string::npos) << lobby;
    // "10 ZuravadaDadide*" by code: the name without the download mark.
    std::map<int, std::string> names;
    std::set<std::string> seen;
    std::istringstream tiles(lobby.substr(colon + 3));
    for (std::string tile; std::getline(tiles, tile, ',');) {
        if (!tile.empty() && tile.front() == ' ') tile.erase(0, 1);
        if (!tile.empty() && tile.back() == '*') tile.pop_back();
        const auto space = tile.find(' ');
        ASSERT_NE(space, std::string::npos) << tile;
        const std::string name = tile.substr(space + 1);
        EXPECT_TRUE(seen.insert(name).second) << name << " names two tiles";
        names[std::stoi(tile.substr(0, space))] = name;
    }
    const std::pair<int, const char*> twins[] = {{10, "ZuravadaDadide"},  {45, "ZuravadaDadide II"},
                                                 {19, "Zuvidararurudoz"}, {55, "Zuvidararurudoz II"},
                                                 {86, "Davevu"},          {71, "Davevu II"}};
    for (const auto& [code, name] : twins) EXPECT_EQ(names[code], name) << code;
}

TEST_F(PlaySession, AtTheFirstBetTheMajorAndGrandPoolsOfAChipMachineShowLockedAndRaisingTheBetUnlocksThem) {
    const fs::path data = root_ / "data";
    const ProgramRun run = RunProgram("play --speed 0 --seed 4 --past-guide --machine 33 --script '" +
                                      Script("spin\nbet up\nspin\nbet down\nspin\n") + "' --data-dir '" +
                                      data.string() + "'");
    ASSERT_EQ(run.status, 0);
    const auto at = [&](const std::string& start, long from = 0) {
        for (std::size_t line = static_cast<std::size_t>(from); line < run.lines.size(); ++line)
            if (run.lines[line].rfind(start, 0) == 0) return static_cast<long>(line);
        return -1L;
    };
    const std::string tip = "jackpot tier tip: Minimum bet of 200, 200 to qualify for the Major and Grand Jackpot!";
    const std::string locked = "jackpot locks: major and grand locked at this bet";
    const long lockedAt = at(locked);
    const long firstSpin = at("spin 1: bet 100");
    ASSERT_GE(lockedAt, 0);
    EXPECT_LT(lockedAt, firstSpin);
    EXPECT_LT(at(tip), firstSpin) << "the tip owed opens with the first bet";
    // Raised to 200, the minimum of both: they unlock and no tip opens.
    const long raised = at("bottom bar bet: 200");
    ASSERT_GT(raised, firstSpin);
    const long unlocked = at("jackpot locks: every pool plays at this bet", raised);
    const long secondSpin = at("spin 2: bet 200");
    EXPECT_GT(unlocked, raised);
    EXPECT_LT(unlocked, secondSpin);
    EXPECT_EQ(at(tip, raised), at(tip, secondSpin)) << "no tip at the minimum";
    // Lowered again: locked, and the player's change opens the tip again.
    const long lowered = at("bottom bar bet: 100", secondSpin);
    ASSERT_GT(lowered, secondSpin);
    EXPECT_GT(at(locked, lowered), lowered);
    EXPECT_GT(at(tip, lowered), lowered);
    EXPECT_LT(at(tip, lowered), at("spin 3: bet 100"));
}

// A broadcast win on the machine's ticker is tapped: its still picture opens over the machine, and the transcript
// writes its labels and its rows of cells (the win carries the cells of the player's last spin, here the 8th, with
// the chip's value at the broadcast's bet); closed, the machine plays on.
TEST_F(PlaySession, ATappedBroadcastOpensItsStillPictureOverTheMachineAndTheTranscriptWritesItsRows) {
    const fs::path data = root_ / "data";
    const ProgramRun run = RunProgram(
        "play --speed 0 --seed 3 --past-guide --machine 33 --script '" +
        Script("spin\nspin\nspin\nspin\nspin\nspin\nspin\nspin\nwait 1\ntap Btn_BroadcastDetail\nwait 1\n"
               "tap Btn_BroadcastDetailClose\nspin\n") +
        "' --data-dir '" + data.string() + "'");
    ASSERT_EQ(run.status, 0);
    const auto at = [&](const std::string& line) {
        const auto found = std::find(run.lines.begin(), run.lines.end(), line);
        return found == run.lines.end() ? -1L : static_cast<long>(found - run.lines.begin());
    };
    const long opened = at("broadcast detail page opened");
    ASSERT_GE(opened, 0);
    EXPECT_GT(opened, at("machine ticker: Lin has just got a super win on Zoredi! 3,400,000 BET: 10,000"));
    EXPECT_EQ(at("broadcast replay: BET: 10,000, WIN: 3,400,000"), opened + 1);
    EXPECT_EQ(at("broadcast replay: row 1: JACK | KOI | KOI | TIGER | ACE"), opened + 2);
    EXPECT_EQ(at("broadcast replay: row 2: KING | QUEEN | KOI | LANTERN | CHIP 20K"), opened + 3);
    EXPECT_EQ(at("broadcast replay: row 3: PHOENIX | ACE | KING | KING | ACE"), opened + 4);
    const long closed = at("broadcast detail page closed");
    EXPECT_GT(closed, opened);
    EXPECT_GT(at("spin 9: bet 100"), closed);
}

// A win passes on the ticker while a long spin runs (Ruzedev's scatters hold its reels past the ticker's five
// seconds): a tap once the reels rest finds no button, a catch takes it as it passes and the picture opens over the
// running spin. The free-games win before it offers no button, so it takes no catch.
TEST_F(PlaySession, ACaughtBroadcastOpensItsPictureWhileTheReelsStillRun) {
    const std::string spins = "spin\nspin\nspin\nspin\nspin\nspin\nspin\nspin\n";
    struct Case {
        const char* verb;
        bool opened;
    };
    for (const Case c : {Case{"tap", false}, Case{"catch", true}}) {
        const fs::path data = root_ / (std::string("data-") + c.verb);
        const ProgramRun run = RunProgram("play --speed 0 --seed 3 --past-guide --machine 72 --script '" +
                                          Script(spins + c.verb + " Btn_BroadcastDetail\n") + "' --data-dir '" +
                                          data.string() + "'");
        ASSERT_EQ(run.status, 0) << c.verb;
        const auto at = [&](const std::string& line) {
            const auto found = std::find(run.lines.begin(), run.lines.end(), line);
            return found == run.lines.end() ? -1L : static_cast<long>(found - run.lines.begin());
        };
        const long ticker = at("machine ticker: Lin has just got a super win on Ruzedev! 3,400,000 BET: 10,000");
        ASSERT_GE(ticker, 0) << c.verb;
        const long opened = at("broadcast detail page opened");
        EXPECT_EQ(opened >= 0, c.opened) << c.verb;
        if (!c.opened) continue;
        EXPECT_EQ(at("the player taps Btn_BroadcastDetail"), ticker + 1);
        EXPECT_GT(at("broadcast replay: BET: 10,000, WIN: 3,400,000"), opened);
        const auto rest = std::find_if(run.lines.begin() + opened, run.lines.end(),
                                       [](const std::string& line) { return line == "  no win"; });
        EXPECT_NE(rest, run.lines.end()) << "the spin ends under the picture";
    }
}

// A credit paid late in its presentation is not yet on the top bar when the player can tap Spin again: the line
// before the tap says what the bar shows and what it still lacks. The level-up bonus stays on the level-up panel
// until its coin flight hands it over; a card prize counts up for seconds after the card page closes.
struct CreditOnTheBar {
    const char* name;
    const char* arguments;
    const char* coinsLine;  // the end of the coins line that pays the credit
    const char* barLine;    // the end of the top bar's line before the next Spin tap
};

class CreditOnTheBarSession : public PlaySession, public testing::WithParamInterface<CreditOnTheBar> {};

TEST_P(CreditOnTheBarSession, TheLineBeforeTheNextSpinTapSaysWhatTheTopBarLacks) {
    const CreditOnTheBar c = GetParam();
    const std::string arguments =
        std::regex_replace(c.arguments, std::regex("DOCS"), (fs::path(testpaths::SourceDir()) / "docs").string());
    const ProgramRun run =
        RunProgram("play --speed 0 " + arguments + " --data-dir '" + (root_ / "data").string() + "'");
    ASSERT_EQ(run.status, 0);
    const auto ends = [](const std::string& line, const std::string& end) {
        return line.size() >= end.size() && line.compare(line.size() - end.size(), end.size(), end) == 0;
    };
    const auto paid = std::find_if(run.lines.begin(), run.lines.end(),
                                   [&](const std::string& line) { return ends(line, c.coinsLine); });
    ASSERT_NE(paid, run.lines.end());
    const auto tap = std::find(paid, run.lines.end(), "the player taps Spin");
    ASSERT_NE(tap, run.lines.end());
    ASSERT_NE(tap, paid + 1);
    EXPECT_EQ((tap - 1)->rfind("top bar coins: ", 0), 0u) << *(tap - 1);
    EXPECT_TRUE(ends(*(tap - 1), c.barLine)) << *(tap - 1);
}

INSTANTIATE_TEST_SUITE_P(
    Credits, CreditOnTheBarSession,
    testing::Values(CreditOnTheBar{"LevelUpBonus",
                                   "--past-guide --seed 3 --spins 6 --script DOCS/scripts/level-ups.txt",
                                   "-> 2,059,632 (level-up bonus +200)",
                                   ", before the level-up panel hands them its bonus of 200"},
                    CreditOnTheBar{"CardPrize", "--top-bar-activity 4 --seed 21 --spins 6",
                                   "-> 2,029,824 (card challenge prize +5,000)", ", still counting up to 2,029,824"}),
    [](const testing::TestParamInfo<CreditOnTheBar>& c) { return std::string(c.param.name); });

TEST_F(PlaySession, SixScattersThatTakeThePayRowOfFiveMarkTheFiveItPays) {
    // Machine 22's scatters pay by count up to five; its spin 432 at this seed lands six.
    const ProgramRun run = RunProgram("play --speed 0 --seed 2718281 --spins 432 --machine 22 --data-dir '" +
                                      (root_ / "data").string() + "'");
    ASSERT_EQ(run.status, 0);
    const auto spin = std::find(run.lines.begin(), run.lines.end(), "spin 432: bet 100");
    const auto tip = std::find(spin, run.lines.end(), "win line tip: 5 WINS 5000");
    ASSERT_NE(tip, run.lines.end());
    std::size_t scatters = 0, marked = 0;
    for (auto line = tip + 1; line != run.lines.end() && line->rfind("  |", 0) == 0; ++line) {
        for (std::size_t at = line->find("SCATTER"); at != std::string::npos; at = line->find("SCATTER", at + 1)) {
            ++scatters;
            if (line->compare(at, 8, "SCATTER*") == 0) ++marked;
        }
    }
    EXPECT_EQ(scatters, 6u);
    EXPECT_EQ(marked, 5u);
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
    // The machine by its code and its registry name.
    ASSERT_NE(summary.find(" at machine " + std::to_string(code) + " ("), std::string::npos) << summary;
    ASSERT_NE(summary.find("): 20 spins"), std::string::npos) << summary;
    ExpectTheServersBalance(run.lines, data, "20");
}

INSTANTIATE_TEST_SUITE_P(Machines, EveryMachineSession, testing::Values(2, 3, 4, 6),
                         [](const testing::TestParamInfo<int>& m) { return "Machine" + std::to_string(m.param); });

// Coins a machine pays in a spin's own coin update that are not the spin's win, each session seeded to reach them
// within its spins: a hold machine's collection that claims a pool pays it with the rest of the spin's win, and
// its coins line names the jackpot, which the summary counts under jackpots and not as won (machine 33's mini,
// machine 34's minor, and the grand of machine 33's full grid, shown in its pop-up, at the bet that plays for it);
// machine 37's bonus prize, taken in place of free spins, comes as a spin's coins, and its line names the prize it
// shows.
struct NamedCoins {
    int machine;
    int seed;
    int spins;
    const char* cause;
    const char* shown;  // the start of the line that shows the same coins; none when empty
    const char* script = "";  // a player past the guide playing these actions; none when empty
};

void PrintTo(const NamedCoins& c, std::ostream* os) {
    *os << "machine " << c.machine << ", seed " << c.seed << ", " << c.spins << " spins";
}

class NamedCoinsSession : public PlaySession, public testing::WithParamInterface<NamedCoins> {};

TEST_P(NamedCoinsSession, TheCoinsLineNamesThemAndTheSummaryAddsUp) {
    const NamedCoins c = GetParam();
    const fs::path data = root_ / "data";
    const std::string script = *c.script ? " --past-guide --script '" + Script(c.script) + "'" : "";
    const ProgramRun run = RunProgram("play --speed 0 --seed " + std::to_string(c.seed) + " --spins " +
                                      std::to_string(c.spins) + " --machine " + std::to_string(c.machine) + script +
                                      " --data-dir '" + data.string() + "'");
    ASSERT_EQ(run.status, 0);
    std::string all;
    for (const auto& line : run.lines) all += line + "\n";
    const auto causes = Causes(run.lines);
    const auto named = causes.find(c.cause);
    ASSERT_NE(named, causes.end()) << all;
    EXPECT_GT(named->second, 0) << all;
    if (*c.shown) {
        const std::string shown = Find(run.lines, c.shown);
        ASSERT_FALSE(shown.empty()) << all;
        const std::size_t at = std::strlen(c.shown);
        EXPECT_EQ(Number(shown.substr(at, shown.find(' ', at) - at)), named->second) << shown;
    }
    const auto terms = ExpectTheServersBalance(run.lines, data, std::to_string(c.spins));
    EXPECT_EQ(terms.at("jackpots"), causes.count("jackpot") ? causes.at("jackpot") : 0) << all;
}

INSTANTIATE_TEST_SUITE_P(Machines, NamedCoinsSession,
                         testing::Values(NamedCoins{33, 583, 163, "jackpot", ""},
                                         NamedCoins{34, 1592, 163, "jackpot", ""},
                                         NamedCoins{33, 1503, 120, "jackpot", "jackpot pop-up: grand jackpot ",
                                                    "bet up\nauto 500\n"},
                                         NamedCoins{37, 1, 36, "bonus prize", "bonus prize: "}),
                         [](const testing::TestParamInfo<NamedCoins>& c) {
                             return "Machine" + std::to_string(c.param.machine) + "Seed" + std::to_string(c.param.seed);
                         });

// A feature whose last answer is lost on its way, after the server has stored what the answer settles: a pick's
// last pick (its prize paid), a wheel's last turn, a choice of free-spin type. The reply watchdog's dialog comes right
// after the player's last move, the feature ends under it and nothing under the dialog is tapped; the player logs in
// again and sits at the machine with the server's balance (a pick's prize in it once), and the machine takes Spin
// again, to the end of the plan. Each seed reaches its feature within its spins; `answered` answers of the command
// pass before the one that is lost.
struct LostLastAnswer {
    int machine;
    int seed;
    int spins;
    const char* command;
    int answered;
    const char* lastMove;  // the line the dialog follows
    bool paysJackpot;
    // A choice's lines from the dialog on, in order: its answer told lost, then what the new login's state shows.
    std::vector<std::string> toldAfter = {};
};

void PrintTo(const LostLastAnswer& c, std::ostream* os) {
    *os << "machine " << c.machine << ", seed " << c.seed << ", \"" << c.command << "\"";
}

class LostLastAnswerSession : public PlaySession, public testing::WithParamInterface<LostLastAnswer> {};

TEST_P(LostLastAnswerSession, TheMachineTakesSpinAgainAfterTheReloginAndTheCoinsAddUp) {
    const LostLastAnswer c = GetParam();
    std::string entries;
    for (int answer = 0; answer < c.answered; ++answer) entries += R"([{"fault": "answer"}], )";
    const fs::path serverScript = root_ / "lost-last-answer.json";
    std::ofstream(serverScript) << "{\"" << c.command << "\": [" << entries << R"([{"fault": "lost"}]]})";
    const fs::path data = root_ / "data";
    const ProgramRun run = RunProgram("play --past-guide --speed 0 --seed " + std::to_string(c.seed) + " --spins " +
                                      std::to_string(c.spins) + " --machine " + std::to_string(c.machine) +
                                      " --server-script '" + serverScript.string() + "' --data-dir '" + data.string() +
                                      "'");
    std::string all;
    for (const auto& line : run.lines) all += line + "\n";
    ASSERT_EQ(run.ExitCode(), 0) << all;
    const long lost = LineAt(run.lines, "dialog \"CONNECTION LOST\"");
    ASSERT_GE(lost, 1) << all;
    EXPECT_EQ(run.lines[static_cast<std::size_t>(lost) - 1].rfind(c.lastMove, 0), 0u) << all;
    const auto seated = std::find_if(run.lines.begin() + lost, run.lines.end(), [&](const std::string& line) {
        return line.rfind("the player sits at machine " + std::to_string(c.machine) + " (", 0) == 0 &&
               line.find(") again with ") != std::string::npos;
    });
    ASSERT_NE(seated, run.lines.end()) << all;
    const long again = static_cast<long>(seated - run.lines.begin());
    for (long i = lost; i < again; ++i)
        EXPECT_NE(run.lines[static_cast<std::size_t>(i)], "the player taps Spin") << "a tap under the dialog";
    const auto spinAfter = std::find(run.lines.begin() + again, run.lines.end(), "the player taps Spin");
    EXPECT_NE(spinAfter, run.lines.end()) << "the machine takes Spin again";
    auto terms = ExpectTheServersBalance(run.lines, data, std::to_string(c.spins));
    if (c.paysJackpot) {
        EXPECT_GT(terms["jackpots"], 0) << "the prize the server paid, once";
    }
    EXPECT_EQ(terms["jackpots"], Causes(run.lines)["jackpot"]) << all;
    const std::vector<std::string> after(run.lines.begin() + lost, run.lines.end());
    const auto at = InOrder(after, c.toldAfter);
    for (std::size_t i = 0; i < at.size(); ++i) EXPECT_LT(at[i], after.size()) << c.toldAfter[i] << "\n" << all;
}

INSTANTIATE_TEST_SUITE_P(
    Features, LostLastAnswerSession,
    testing::Values(
        LostLastAnswer{56, 7, 80, "queenJackpotSelect", 4, "the player picks item ", true},
        LostLastAnswer{64, 2, 130, "phoenixJackpotSelect", 8, "the player picks item ", true},
        LostLastAnswer{77, 2, 140, "zidudJackpotSelect", 8, "the player picks item ", true},
        // The unknown-chip wheel of a re-spin series: the series goes on after the relogin with the chip it named.
        LostLastAnswer{46, 20, 40, "duzEzareFeature", 0, "wheel pop-up: the unknown-chip wheel turns", false},
        // The ladder's wheel, on its third turn, takes the free spins: the series is over in the store.
        LostLastAnswer{36, 1, 60, "markFeature", 2, "the player spins the ladder's wheel for 20 free spins", false},
        // The server kept the type: the series goes on with it after the new login.
        LostLastAnswer{58, 1, 40, "treeFeature", 0, "free-spin type: type 1 sent", false,
                       {"free-spin type: type 1 sent, its answer lost with the connection",
                        "logged in as player 100001 (returning player)",
                        "free-spin type: the type the server kept: 1 (12 free spins)",
                        "free-spin type: type 1: 12 free spins"}},
        // The ladder's level start: the server started the super spins, which resume after the new login.
        LostLastAnswer{82, 2, 270, "zivudirFeature", 0, "ladder: level 1's start sent", false,
                       {"ladder: level 1's start sent, its answer lost with the connection",
                        "logged in as player 100001 (returning player)", "ladder: level 1's super spins go on: 5 left",
                        "ladder: super spins over, the ladder starts again"}}),
    [](const testing::TestParamInfo<LostLastAnswer>& c) {
        return "Machine" + std::to_string(c.param.machine);
    });

TEST_F(PlaySession, AMachineThatDoesNotExistIsRefusedNamingThePlayableOnes) {
    const ProgramRun run = RunProgram("play --machine 5 --data-dir '" + (root_ / "data").string() + "'");
    EXPECT_NE(run.status, 0);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_NE(run.lines[0].find("--machine 5: no such machine (machines 1 2"), std::string::npos) << run.lines[0];
}

TEST_F(PlaySession, ASessionWhoseServerFallsSilentTwiceReturnsToItsMachineAndPlaysOutItsPlan) {
    const std::string script = Script("spin\nspin\nspin\nspin\nspin\n");
    // The first two spins are never answered; each time the reply watchdog loses the connection.
    const fs::path faults = root_ / "server.json";
    std::ofstream(faults) << R"({"spin": [[{"fault": "silence"}], [{"fault": "silence"}]]})";
    const fs::path data = root_ / "data";
    const ProgramRun run = RunProgram("play --speed 0 --seed 3 --top-bar-activity 0 --script '" + script +
                                      "' --server-script '" + faults.string() + "' --data-dir '" + data.string() + "'");
    ASSERT_EQ(run.status, 0);
    int lost = 0, back = 0;
    for (const auto& line : run.lines) {
        lost += line == "dialog \"CONNECTION LOST\" with a reconnect button" ? 1 : 0;
        back += line.rfind("the player sits at machine 1 (Roverad) again", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(lost, 2);
    EXPECT_EQ(back, 2);
    EXPECT_FALSE(Find(run.lines, "the player has done what was planned and stops").empty());
    // Each spin's result is told under its own spin: the two unanswered ones failed, the others played.
    struct Told {
        const char* spin;
        bool failed;
    };
    const Told told[] = {{"spin 1: bet ", true}, {"spin 2: bet ", true}, {"spin 3: bet ", false},
                         {"spin 4: bet ", false}, {"spin 5: bet ", false}};
    for (const Told& t : told) {
        const long at = LineAt(run.lines, t.spin);
        ASSERT_GE(at, 0) << t.spin;
        std::string result;
        for (std::size_t i = static_cast<std::size_t>(at) + 1; i < run.lines.size() && result.empty(); ++i) {
            const std::string& line = run.lines[i];
            if (line.rfind("spin ", 0) == 0) break;
            if (line.rfind("  the spin failed", 0) == 0 || line == "  no win" || line.rfind("  win ", 0) == 0)
                result = line;
        }
        EXPECT_EQ(result.rfind("  the spin failed", 0) == 0, t.failed) << t.spin << ": " << result;
        EXPECT_FALSE(result.empty()) << t.spin;
    }
    const auto terms = ExpectTheServersBalance(run.lines, data, "5");
    EXPECT_NE(Find(run.lines, "summary: player ").find("5 spins (2 failed)"), std::string::npos);
    EXPECT_EQ(terms.at("bet"), -300) << "the failed spins' bets came back";
}

}  // namespace
