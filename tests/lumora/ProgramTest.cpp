// The lumora program's ends: the exit status and the one line that says why, the data folder held by one session,
// and the accounts it keeps per server.

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "app/text/NumberFormatter.h"
#include "platform/engine/resources/Resources.h"
#include "platform/securestore/SecureStore.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/game/GameHandler.h"
#include "tools/gameserver/game/SlotsGame.h"
#include "tools/gameserver/game/ZoneContext.h"
#include "tools/gameserver/store/PlayerStore.h"

namespace {

namespace fs = std::filesystem;

class Program : public ProgramFolder {
protected:
    // A session of many spins sent the signal (INT, TERM) once its third spin is written, with the options given
    // (frames): it ends with status 130, the spin under way showing its coins, and its summary.
    void ExpectTheSignalEndsTheSession(const std::string& signal, const std::string& frames);
};

bool Has(const ProgramRun& run, const std::string& text) {
    for (const auto& line : run.lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// A server of the test's own on any free ports, keeping its accounts in `folder` with the shipped configuration.
gameserver::ServerOptions ServerKeptIn(const fs::path& folder) {
    gameserver::ServerOptions options;
    options.GamePort = 0;
    options.SecurePort = 0;
    options.StateFile = folder / "players";
    fs::create_directories(folder);
    if (auto config = engine::Resources::LoadText("Data/ConfigSetting")) options.ConfigXml = *config;
    return options;
}

// The summary line, without the clock an unseeded session stamps it with.
std::string Summary(const ProgramRun& run) {
    for (const auto& line : run.lines)
        if (const auto at = line.find("summary: player "); at != std::string::npos) return line.substr(at);
    return {};
}

// What the summary says: the player's id, and the coins the session began and ended with.
struct Played {
    std::string id;
    std::string first;
    std::string last;
};

// The player, and the coins at the start and at the end, of a summary ("summary: player ID ...; coins: start A + ...
// = end B").
Played Read(const std::string& summary) {
    const auto start = summary.find("; coins: start ");
    const auto plus = summary.find(" + ", start);
    const auto end = summary.rfind(" = end ");
    if (start == std::string::npos || plus == std::string::npos || end == std::string::npos) return {};
    return {summary.substr(16, summary.find(' ', 16) - 16), summary.substr(start + 15, plus - start - 15),
            summary.substr(end + 7)};
}

TEST_F(Program, EachWayOfEndingHasItsStatusAndALineThatSaysWhy) {
    const fs::path data = root_ / "data";
    const std::string inData = " --data-dir '" + data.string() + "'";
    // A sealed credential whose device key is elsewhere.
    const fs::path sealed = root_ / "sealed";
    fs::create_directories(sealed);
    ASSERT_TRUE(securestore::SecureStore(sealed / "credential", root_ / "other-keystore" / "device.key")
                    .Set({{"user", "100001"}, {"credential", "kept"}}));
    struct Case {
        const char* name;
        std::string arguments;
        int status;
        std::string says;
    };
    const std::vector<Case> cases = {
        {"help", "--help", 0, "play"},
        {"help of play", "play --help", 0, "--spins"},
        {"version", "--version", 0, "lumora 4."},
        {"no command", "", 2, "lumora: "},
        {"unknown option", "play --sideways", 2, "--sideways"},
        {"bad value", "play --frames -1", 2, "lumora: --frames: takes a whole number >= 0"},
        {"option out of its set", "play --top-bar-activity 5", 2, "lumora: --top-bar-activity: takes 0 to 4"},
        {"options that do not go together", "play --ca x.pem" + inData, 2, "go with --server"},
        {"a server list of no kind", "play --served-list weights-1-1" + inData, 2,
         "lumora: --served-list: takes a server list's kind"},
        {"a server script for another server", "play --server 127.0.0.1:1 --server-script x.json" + inData, 2,
         "go with the embedded server"},
        {"a server script that does not read", "play --server-script '" + (root_ / "none.json").string() + "'" + inData,
         1, "script: cannot read"},
        {"script naming a folder", "play --script '" + root_.string() + "'" + inData, 2, "is a folder, not a file"},
        {"script missing", "play --script '" + (root_ / "none.txt").string() + "'" + inData, 2, "cannot read"},
        {"credential without its device key", "play --data-dir '" + sealed.string() + "'", 1,
         "lumora: the device credential " + (sealed / "credential").string() + " cannot be read"},
        {"the way on without the device key", "play --data-dir '" + sealed.string() + "'", 1,
         "; put that key back, or play on as a new guest with a new data folder (--data-dir ANOTHER_FOLDER)"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = RunProgram(c.arguments);
        EXPECT_EQ(run.ExitCode(), c.status) << c.name;
        EXPECT_TRUE(Has(run, c.says)) << c.name << ": " << (run.lines.empty() ? "" : run.lines.back());
        EXPECT_TRUE(Summary(run).empty()) << c.name;
    }
    // Nothing was played in the data folder: the refusals came before the session.
    EXPECT_FALSE(fs::exists(data / "lumora-server-players"));
}

// A data folder whose credential is gone (its file and its backup) names a player the server will not let in
// without it: the start fails naming what is lost and how to go on, and the way it names plays.
TEST_F(Program, ALostCredentialIsNamedWithTheWayOn) {
    const fs::path data = root_ / "data";
    const std::string inData = " --speed 0 --seed 2 --spins 1 --data-dir '" + data.string() + "'";
    ASSERT_EQ(RunProgram("play" + inData).ExitCode(), 0);
    fs::remove(data / "credential");
    fs::remove(data / "credential.bak");
    const ProgramRun run = RunProgram("play" + inData);
    EXPECT_EQ(run.ExitCode(), 1);
    const std::string why = "the start-up failed: the game server refused the login: the credential of player 100001 "
                            "is lost (" + (data / "credential").string() +
                            " holds none), so the server cannot tell this device is that player's; to go on, play on "
                            "as a new guest with a new data folder (--data-dir ANOTHER_FOLDER)";
    EXPECT_TRUE(std::find(run.lines.begin(), run.lines.end(), why) != run.lines.end())
        << (run.lines.empty() ? "" : run.lines.back());
    EXPECT_TRUE(std::find(run.lines.begin(), run.lines.end(), "lumora: " + why) != run.lines.end());
    const ProgramRun fresh =
        RunProgram("play --speed 0 --seed 2 --spins 1 --data-dir '" + (root_ / "another").string() + "'");
    EXPECT_EQ(fresh.ExitCode(), 0);
    EXPECT_TRUE(Has(fresh, " (new player)")) << "a new guest, in the new folder's own server store";
}

// A session given its frames ends with status 0 when they run out, unless the game was left waiting on a server
// that did not answer (every spin unanswered): then its plan was not played, and it says so.
TEST_F(Program, AFramesSessionWhoseServerDoesNotAnswerEndsUnfinished) {
    const fs::path silent = root_ / "silent.json";
    std::ofstream(silent) << R"({"spin": [[{"fault": "silence"}], [{"fault": "silence"}], [{"fault": "silence"}]]})";
    struct Case {
        const char* name;
        std::string script;
        int status;
    };
    const Case cases[] = {{"a server that answers", "", 0}, {"a silent server", " --server-script '" + silent.string() + "'", 4}};
    for (const Case& c : cases) {
        const ProgramRun run = RunProgram("play --speed 0 --seed 3 --spins 3 --top-bar-activity 0 --frames 2000" +
                                          c.script + " --data-dir '" + (root_ / c.name).string() + "'");
        EXPECT_EQ(run.ExitCode(), c.status) << c.name;
        EXPECT_EQ(Has(run, "lumora: the frames given ran out while the game server did not answer; the plan was not "
                           "played"),
                  c.status != 0)
            << c.name;
        EXPECT_FALSE(Summary(run).empty()) << c.name;
    }
}

// Ctrl-C (or SIGTERM) in the middle of a session ends it as its plan's end does, with status 130: the spin under way
// shows its coins, then the session's last line and its summary are written. With frames given too, which would
// otherwise run on for hours.
TEST_F(Program, CtrlCEndsTheSessionWithItsSummary) {
    struct Case {
        const char* signal;
        const char* frames;
    };
    for (const Case& c : {Case{"INT", ""}, Case{"TERM", " --frames 100000000"}}) {
        SCOPED_TRACE(c.signal);
        ExpectTheSignalEndsTheSession(c.signal, c.frames);
    }
}

void Program::ExpectTheSignalEndsTheSession(const std::string& signal, const std::string& frames) {
    const std::string pid = (root_ / "pid").string();
    const std::string program = testpaths::Program();
    const std::string data = (root_ / ("data-" + signal)).string();
    // The shell reads the session's lines as they come and sends the signal once its third spin is written; the
    // program's exit status follows its lines down the same pipe.
    const std::string command = "{ sh -c 'echo $$ > \"" + pid + "\"; exec \"" + program +
                                "\" play --spins 100000 --speed 0 --seed 3" + frames + " --data-dir \"" + data +
                                "\" 2>&1'; echo \"exit status $?\"; } | while IFS= read -r line; do "
                                "printf '%s\\n' \"$line\"; case \"$line\" in \"spin 3: \"*) kill -" +
                                signal + " \"$(cat '" + pid + "')\";; esac; done";
    const ProgramRun run = RunCommand(command);
    ASSERT_GE(run.lines.size(), 3u);
    EXPECT_EQ(run.lines.back(), "exit status 130");
    EXPECT_NE(std::find(run.lines.begin(), run.lines.end(), "session over"), run.lines.end());
    const std::string summary = Summary(run);
    EXPECT_EQ(summary.rfind("summary: player 100001 at machine 1 (Roverad): ", 0), 0u) << summary;
    // The spin under way when the signal came showed its coins before the end: every coin is accounted for.
    EXPECT_EQ(summary.find("unaccounted"), std::string::npos) << summary;
    EXPECT_TRUE(Has(run, "lumora: interrupted: the session ended before the player was done"));
}

// Against a server that cannot be reached, or whose certificate is not the authority given, the start-up gives up
// after its attempts and says why.
TEST_F(Program, AStartUpThatCannotReachTheServerOrTrustItEndsWithTheReason) {
    gameserver::ServerOptions options;
    options.GamePort = 0;
    options.SecurePort = 0;
    gameserver::GameServer server(options, std::make_shared<gameserver::SlotsGame>());
    gameserver::GameServer stranger(options, std::make_shared<gameserver::SlotsGame>());
    server.Start();
    stranger.Start();
    const fs::path strangersAuthority = root_ / "stranger.pem";
    std::ofstream(strangersAuthority) << stranger.RootCertificatePem();
    stranger.Stop();
    // A port bound here and never listened on refuses every connection, and no other test's server can take it
    // while the cases run (a port merely freed could be).
    const int closed = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(closed, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(closed, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::getsockname(closed, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const int closedPort = ntohs(address.sin_port);
    struct Case {
        const char* name;
        std::string server;
        std::string says;
    };
    const std::vector<Case> cases = {
        {"unreachable", "127.0.0.1:" + std::to_string(closedPort), "no connection"},
        {"certificate refused", "127.0.0.1:" + std::to_string(server.SecurePort()), "certificate"},
    };
    for (const auto& c : cases) {
        const ProgramRun run =
            RunProgram("play --speed 0 --server " + c.server + " --ca '" + strangersAuthority.string() +
                       "' --data-dir '" + (root_ / "data").string() + "'");
        EXPECT_EQ(run.ExitCode(), 1) << c.name;
        ASSERT_FALSE(run.lines.empty()) << c.name;
        const std::string& last = run.lines.back();
        EXPECT_EQ(last.rfind("lumora: the start-up failed: the configuration download failed: ", 0), 0u) << last;
        EXPECT_NE(last.find(c.says), std::string::npos) << c.name << ": " << last;
        EXPECT_NE(last.find("(3 attempts)"), std::string::npos) << last;
    }
    ::close(closed);
    server.Stop();
}

// The line with its loopback ports and its data folder written as "PORT" and "DATA": what a session at another
// speed, in another folder, writes differently.
std::string Comparable(std::string line, const std::string& data) {
    for (std::size_t at; (at = line.find(data)) != std::string::npos;) line.replace(at, data.size(), "DATA");
    static const std::regex port("(127\\.0\\.0\\.1:|port )[0-9]+");
    return std::regex_replace(line, port, "$1PORT");
}

// A seeded session at two speeds writes the same transcript: the game clock stands still while the game waits on
// the network, so the start-up, the challenge bar's art coming down, the new-player guide, the spins and a
// bankrupt bonus's claim between them fall alike.
TEST_F(Program, OneSeedGivesTheSameTranscriptAtTwoSpeeds) {
    struct Case {
        const char* name;
        std::string arguments;
        std::vector<std::string> seen;  // lines the session must show
    };
    const std::vector<Case> cases = {
        {"new player",
         "--spins 4 --seed 9 --top-bar-activity 2",
         {"spin-collect bar: diamonds 0", "new-player guide: the spin tip goes", "spin 4: bet 100"}},
        {"drained coins",
         "--spins 3 --seed 5 --drain-coins 150",
         {"the player collects the bankrupt bonus: 100000 coins", "coins 50 -> 100,050 (bankrupt bonus +100,000)",
          "spin 3: bet 100"}},
        // A returning player's lobby: its bonuses, the spin-collect challenge's offer page, their video page, the
        // pop-up chain, the inbox badge and the lobby's ticker (the clock holds while the commands sent after the
        // login await their answers).
        {"lobby",
         "--past-guide --spins 3 --seed 4",
         {"spin-collect challenge page opened", "video bonus page opened",
          "coins 2,030,000 -> 2,040,000 (hourly bonus +10,000)", "inbox badge: 4", "spin 3: bet 100"}},
    };
    for (const auto& c : cases) {
        std::vector<std::vector<std::string>> transcripts;
        for (const char* speed : {"0", "1"}) {
            const std::string data = (root_ / (std::string(c.name) + speed)).string();
            const ProgramRun run =
                RunProgram("play " + c.arguments + " --speed " + speed + " --data-dir '" + data + "'");
            ASSERT_EQ(run.ExitCode(), 0) << c.name << " at " << speed;
            std::vector<std::string> lines;
            for (const auto& line : run.lines) lines.push_back(Comparable(line, data));
            transcripts.push_back(std::move(lines));
        }
        // The whole session, from the start-up to the summary.
        ASSERT_GE(transcripts[0].size(), 40u) << c.name;
        for (const auto& line : c.seen)
            EXPECT_NE(std::find(transcripts[0].begin(), transcripts[0].end(), line), transcripts[0].end())
                << c.name << ": " << line;
        // The first line that differs, with the lines around it at both speeds, to read where the two sessions
        // parted.
        const auto parted =
            std::mismatch(transcripts[0].begin(), transcripts[0].end(), transcripts[1].begin(), transcripts[1].end());
        const auto around = [&parted, &transcripts](int speed) {
            const auto& lines = transcripts[static_cast<std::size_t>(speed)];
            const auto at = static_cast<std::ptrdiff_t>(parted.first - transcripts[0].begin());
            std::string text;
            for (auto i = std::max<std::ptrdiff_t>(0, at - 8);
                 i < std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(lines.size()), at + 8); ++i)
                text += (i == at ? "  > " : "    ") + lines[static_cast<std::size_t>(i)] + "\n";
            return text;
        };
        EXPECT_TRUE(parted.first == transcripts[0].end() && parted.second == transcripts[1].end())
            << c.name << ": line " << (parted.first - transcripts[0].begin()) + 1 << " at speed 0 \""
            << (parted.first != transcripts[0].end() ? *parted.first : "(end)") << "\", at speed 1 \""
            << (parted.second != transcripts[1].end() ? *parted.second : "(end)") << "\"\nat speed 0:\n"
            << around(0) << "at speed 1:\n"
            << around(1);
    }
}

TEST_F(Program, ASecondSessionOnAFolderInUseIsRefusedAndWritesNothing) {
    const fs::path data = root_ / "data";
    fs::create_directories(data);
    const int held = ::open((data / "lumora.lock").c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    const ProgramRun run = RunProgram("play --speed 0 --spins 1 --data-dir '" + data.string() + "'");
    ::close(held);
    EXPECT_EQ(run.ExitCode(), 3);
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_EQ(run.lines[0], "lumora: the data folder " + data.string() + " is in use by another session");
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(data)) left.push_back(entry.path().filename());
    EXPECT_EQ(left, std::vector<fs::path>{"lumora.lock"});
}

TEST_F(Program, ASessionAgainstAnotherServerLeavesTheLocalPlayerTheirAccountAndCoins) {
    const fs::path data = root_ / "data";
    const std::string inData = " --speed 0 --seed 4 --top-bar-activity 0 --data-dir '" + data.string() + "'";
    const ProgramRun local = RunProgram("play --spins 3" + inData);
    ASSERT_EQ(local.ExitCode(), 0);
    const Played before = Read(Summary(local));
    ASSERT_FALSE(before.id.empty()) << Summary(local);

    // Another server, with accounts of its own.
    const gameserver::ServerOptions options = ServerKeptIn(root_ / "elsewhere");
    auto other = std::make_unique<gameserver::GameServer>(options, std::make_shared<gameserver::SlotsGame>());
    other->Start();
    const fs::path authority = root_ / "elsewhere.pem";
    std::ofstream(authority) << other->RootCertificatePem();
    const ProgramRun elsewhere = RunProgram("play --spins 2 --server 127.0.0.1:" + std::to_string(other->SecurePort()) +
                                            " --ca '" + authority.string() + "'" + inData);
    other->Stop();
    EXPECT_EQ(elsewhere.ExitCode(), 0) << (elsewhere.lines.empty() ? "" : elsewhere.lines.back());
    EXPECT_FALSE(Read(Summary(elsewhere)).id.empty()) << Summary(elsewhere);

    // The local account is as the first session left it, and the next local session logs the same player in
    // (whose coins then grow by the returning player's bonuses before the spin).
    {
        gameserver::PlayerStore store(data / "lumora-server-players");
        const auto record = store.Find(before.id);
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(NumberFormatter::Format(record->Chips, "N0"), before.last);
    }
    const ProgramRun again = RunProgram("play --spins 1" + inData);
    ASSERT_EQ(again.ExitCode(), 0) << (again.lines.empty() ? "" : again.lines.back());
    const Played after = Read(Summary(again));
    EXPECT_EQ(after.id, before.id) << Summary(again);
    gameserver::PlayerStore store(data / "lumora-server-players");
    EXPECT_EQ(store.Count(), 1u);
    ASSERT_TRUE(store.Find(before.id).has_value());
    EXPECT_EQ(NumberFormatter::Format(store.Find(before.id)->Chips, "N0"), after.last);
}

namespace {

// The server's context for one command with nothing it sends leaving: what a client sees of a server killed once
// it had stored the command's changes.
class SilentZone : public gameserver::ZoneContext {
public:
    explicit SilentZone(gameserver::ZoneContext& zone) : zone_(zone) {}
    gameserver::PlayerRecord Player() const override { return zone_.Player(); }
    std::string PlayerId() const override { return zone_.PlayerId(); }
    gameserver::PlayerStore& Players() override { return zone_.Players(); }
    std::string SocialId() const override { return zone_.SocialId(); }
    gameserver::RoundStore* Rounds() override { return zone_.Rounds(); }
    void Send(const std::string& /*command*/, realtime::ParamObjectPtr /*params*/) override {}
    int JoinRoom(const std::string& roomName) override { return zone_.JoinRoom(roomName); }

private:
    gameserver::ZoneContext& zone_;
};

// The built-in game, whose third spin is played and stored with neither its coins nor its answer sent.
class ThirdSpinUnsent : public gameserver::GameHandler {
public:
    void OnLogin(gameserver::ZoneContext& zone, bool newPlayer) override { game_.OnLogin(zone, newPlayer); }
    bool OnCommand(gameserver::ZoneContext& zone, const std::string& command,
                   const realtime::ParamObject& params) override {
        if (command != "spin" || ++spins_ != 3) return game_.OnCommand(zone, command, params);
        SilentZone silent(zone);
        return game_.OnCommand(silent, command, params);
    }

private:
    gameserver::SlotsGame game_;
    int spins_ = 0;  // the io thread's alone: one player
};

}  // namespace

// A spin the server played and stored whose coins and answer never came (as when the server is killed then): the
// reply watchdog's dialog, a new login whose balance holds the spin, and the verdict that names it; no line books
// its coins as unaccounted, and the summary adds up.
TEST_F(Program, ASpinWhoseCoinsAndAnswerWereLostIsNamedAtTheReloginAndNotBookedAsUnaccounted) {
    const gameserver::ServerOptions options = ServerKeptIn(root_ / "server");
    gameserver::GameServer server(options, std::make_shared<ThirdSpinUnsent>());
    server.Start();
    const fs::path authority = root_ / "server.pem";
    std::ofstream(authority) << server.RootCertificatePem();
    const ProgramRun run = RunProgram("play --spins 5 --speed 0 --seed 4 --top-bar-activity 0 --server 127.0.0.1:" +
                                      std::to_string(server.SecurePort()) + " --ca '" + authority.string() +
                                      "' --data-dir '" + (root_ / "data").string() + "'");
    server.Stop();
    std::string all;
    for (const auto& line : run.lines) all += line + "\n";
    EXPECT_EQ(run.ExitCode(), 0) << all;
    const auto verdict = std::find_if(run.lines.begin(), run.lines.end(), [](const std::string& line) {
        return line.rfind("  the server played the failed spin: bet ", 0) == 0;
    });
    ASSERT_NE(verdict, run.lines.end()) << all;
    EXPECT_LT(std::find(run.lines.begin(), run.lines.end(), "logged in as player 100001 (returning player)"), verdict)
        << all;
    EXPECT_FALSE(Has(run, "unaccounted")) << all;
    EXPECT_NE(Summary(run).find(": 5 spins (1 failed)"), std::string::npos) << all;
}

// The lobby flows that once waited for good end with their summary.
TEST_F(Program, TheLobbyFlowsEndWithTheirSummary) {
    const std::vector<std::string> flows = {"--past-guide --social login", "--past-guide --top-bar-activity 1",
                                            "--past-guide --top-bar-activity 4"};
    for (std::size_t i = 0; i < flows.size(); ++i) {
        const ProgramRun run = RunProgram("play --spins 2 --speed 0 --seed 3 " + flows[i] + " --data-dir '" +
                                          (root_ / ("flow" + std::to_string(i))).string() + "'");
        EXPECT_EQ(run.ExitCode(), 0) << flows[i] << ": " << (run.lines.empty() ? "" : run.lines.back());
        EXPECT_NE(Summary(run).find(": 2 spins"), std::string::npos) << flows[i] << ": " << Summary(run);
        if (i != 0) continue;
        // The server pays the bonus of the social login, and the lobby shows the amount paid.
        const auto has = [&run](const std::string& text) {
            return std::any_of(run.lines.begin(), run.lines.end(),
                               [&](const std::string& line) { return line.find(text) != std::string::npos; });
        };
        EXPECT_TRUE(has("social-login tip: connect for 100,000 coins"));
        EXPECT_TRUE(has("social-login bonus +100,000"));
        EXPECT_TRUE(has("the player collects the social-login bonus: 100,000 COINS GIFT"));
    }
}

// The embedded server honours the gift codes of --gift-codes, within their validity: a listed code pays its coins
// and its panel shows them; a code past its validity, or any code without the list, is refused as expired.
TEST_F(Program, TheEmbeddedServerHonoursTheGiftCodesOfItsList) {
    const fs::path codes = root_ / "codes.json";
    std::ofstream(codes) << R"([{"code": "WELCOME", "coins": 25000},
                                {"code": "OLD", "coins": 5000, "until": "2020-01-01T00:00:00Z"}])";
    struct Case {
        const char* name;
        std::string arguments;
        std::vector<std::string> seen;
    };
    const std::string list = " --gift-codes '" + codes.string() + "'";
    const std::vector<Case> cases = {
        {"listed",
         "--gift-code WELCOME" + list,
         {"the player collects the gift code's 25,000 COINS GIFT", "coins 2,040,000 -> 2,065,000 (gift code +25,000)"}},
        {"past its validity", "--gift-code OLD" + list, {"the player reads \"This gift has expired.\" and taps OK"}},
        {"no list", "--gift-code WELCOME", {"the player reads \"This gift has expired.\" and taps OK"}},
    };
    for (const auto& c : cases) {
        const ProgramRun run = RunProgram("play --past-guide --seed 4 --spins 1 --speed 0 " + c.arguments +
                                          " --data-dir '" + (root_ / c.name).string() + "'");
        ASSERT_EQ(run.ExitCode(), 0) << c.name << ": " << (run.lines.empty() ? "" : run.lines.back());
        for (const auto& line : c.seen)
            EXPECT_NE(std::find(run.lines.begin(), run.lines.end(), line), run.lines.end()) << c.name << ": " << line;
        const bool paid = std::any_of(run.lines.begin(), run.lines.end(), [](const std::string& line) {
            return line.find("gift code +") != std::string::npos;
        });
        EXPECT_EQ(paid, c.name == std::string("listed")) << c.name;
    }
}

}  // namespace
