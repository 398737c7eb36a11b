// lumora-server: the local game server as a program. Serves until interrupted; `lumora-server --help` lists its
// options.

#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <CLI/CLI.hpp>
#include <pugixml.hpp>

#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/securestore/PrivateFile.h"
#include "tools/cli/ToolCommandLine.h"
#include "tools/cli/ToolFiles.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/HttpsRoutes.h"
#include "tools/gameserver/RepeatedLines.h"
#include "tools/gameserver/store/PlayerStore.h"
#include "tools/gameserver/game/RoundServing.h"
#include "tools/gameserver/store/RoundStore.h"
#include "tools/gameserver/game/RoundTranscript.h"
#include "tools/gameserver/ServerOptions.h"
#include "tools/gameserver/game/SlotsGameMachines.h"
#include "tools/gameserver/game/SlotsGame.h"

namespace {

// The coin level below which the served configuration counts a player as bankrupt: its Bankrupt MinChip.
std::int64_t BankruptBelow(const std::string& configXml) {
    pugi::xml_document document;
    if (!document.load_string(configXml.c_str())) return gameserver::SlotsGameBonus::DefaultBankruptBelow;
    // pugixml answers a missing element with a null handle whose children and attributes are null
    // too, so the chain needs no checks between its steps. A text without the element or the
    // attribute gets the default, as one that does not parse does.
    const auto minChip = document.child("ConfigSetting").child("Bankrupt").attribute("MinChip");
    return minChip ? minChip.as_llong() : gameserver::SlotsGameBonus::DefaultBankruptBelow;
}

// An IPv4 or IPv6 address in its written form (no host name: the server listens on an address, not a name).
bool IsIpAddress(const std::string& text) {
    // The buffer has the size of the longer IPv6 address, so either call may write to it; only the
    // result 1 means that the text was an address.
    in6_addr parsed{};
    return inet_pton(AF_INET, text.c_str(), &parsed) == 1 || inet_pton(AF_INET6, text.c_str(), &parsed) == 1;
}

std::string ReadText(const std::string& path) { return toolcli::ReadFile(path); }

// The three numbers of one --timed-jackpot value.
struct TimedJackpot {
    int Machine = 0;
    int Type = 0;
    int Hours = 0;
};

// The schedule of time-limited stores: one every StorePeriod, open for StoreOpen.
constexpr std::chrono::hours kStorePeriod{4};
// Also how long the store of --time-limited-store-now stays open. The help texts spell out both
// times in words, so they must be changed along with these constants.
constexpr std::chrono::hours kStoreOpen{1};

constexpr std::int64_t kMostCoins = std::numeric_limits<std::int64_t>::max();

// "MACHINE:TYPE:HOURS", each a whole number; TYPE 1 to 3, HOURS above 0. None when the text is not that.
std::optional<TimedJackpot> ParseTimedJackpot(const std::string& text) {
    TimedJackpot jackpot;
    // In the order in which the text names them; the loop below fills them by position.
    int* fields[] = {&jackpot.Machine, &jackpot.Type, &jackpot.Hours};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (std::size_t i = 0; i < 3; ++i) {
        const auto [stop, ec] = std::from_chars(at, end, *fields[i]);
        const bool last = i == 2;
        // Each number but the last must end at a colon, and the last at the end of the text:
        // "12:2:24" passes, while "12:2" fails for its missing colon and "12:2:24h" for the rest
        // after its last number. An empty field or a number too large for an int fails through ec.
        if (ec != std::errc() || stop == at || (last ? stop != end : (stop == end || *stop != ':')))
            return std::nullopt;
        at = stop + 1;
    }
    // The machine's number has no range check here; only the type and the hours do.
    if (jackpot.Type < 1 || jackpot.Type > 3 || jackpot.Hours <= 0) return std::nullopt;
    return jackpot;
}

const char* Label(engine::LogType type) {
    switch (type) {
    case engine::LogType::Warning: return "warning";
    case engine::LogType::Error: return "error";
    case engine::LogType::Log: break;
    }
    return "log";
}

// The log on standard error, each kind of line held to its share (RepeatedLines): what a peer makes the server log
// over and over cannot fill the disk the stores are on.
class ServerLog {
public:
    // The listener holds this object's address, which is why the class cannot be copied and why
    // the destructor has to take the listener away.
    ServerLog() {
        engine::Debug::SetListener([this](engine::LogType type, std::string_view line) { Write(type, line); });
    }
    ~ServerLog() {
        // The listener goes first, so that no new line reaches lines_ while its last notes are
        // written out and none calls into the object once it is gone.
        engine::Debug::SetListener({});
        for (const auto& note : lines_.Flush()) Print(engine::LogType::Warning, note);
    }
    ServerLog(const ServerLog&) = delete;
    ServerLog& operator=(const ServerLog&) = delete;

private:
    void Write(engine::LogType type, std::string_view line) {
        const auto written = lines_.Take(line, gameserver::RepeatedLines::Clock::now());
        // The notes are printed ahead of the line that brought them out, and they are printed even
        // when the line itself is held back.
        for (const auto& note : written.notes) Print(engine::LogType::Warning, note);
        if (written.line) Print(type, line);
    }
    static void Print(engine::LogType type, std::string_view line) {
        // What the process wrote to its standard output before goes first, where the two streams share a file.
        std::fflush(stdout);
        // A string_view need not end in a zero byte, so its length is passed as the precision.
        std::fprintf(stderr, "[%s] %.*s\n", Label(type), static_cast<int>(line.size()), line.data());
    }

    gameserver::RepeatedLines lines_;
};

// Exit statuses of --replay beyond the usage error's.
enum ReplayExit { Replayed = 0, NotReplayed = 1 };

// --replay: the round of the state file played again, printed, and held to its record.
int ReplayRound(const CLI::App& app, const std::string& stateFile, std::int64_t id) {
    // An unreadable file is refused here as a usage error, before a store is opened on it; what
    // goes wrong later ends with NotReplayed.
    if (const auto why = toolcli::UnreadableFile(stateFile)) return toolcli::Refuse(app, *why);
    const auto fail = [id](const std::string& why) {
        std::cerr << "lumora-server: round " << id << " cannot be played again: " << why << "\n";
        return static_cast<int>(NotReplayed);
    };
    try {
        gameserver::ServerOptions options;
        options.StateFile = stateFile;
        // Opened before the rounds, because they may live in the accounts' own database, which
        // only this store can hand over.
        gameserver::PlayerStore players(options.StateFile);
        std::unique_ptr<gameserver::RoundStore> rounds;
        // A rounds file of its own wins over the accounts' database. With neither, rounds stays
        // null and the lookup below reports that there is no such round.
        if (const auto own = options.RoundsFile()) {
            rounds = std::make_unique<gameserver::RoundStore>(own);
        } else if (const auto shared = players.Shared()) {
            rounds = std::make_unique<gameserver::RoundStore>(*shared);
        }
        const auto round = rounds ? rounds->Find(id) : std::nullopt;
        if (!round) return fail(stateFile + " has no such round");
        gameserver::SlotsGameMachines machines;
        const auto folder = gameserver::SlotsGameMachines::DefinitionsFolder();
        machines.LoadDefinitions(folder);
        const auto* machine = machines.MachineOf(round->MachineId);
        // Without a definition there is no maths to run again, so the round is turned down rather
        // than compared with a grid that would prove nothing.
        if (machine == nullptr) {
            return fail("machine " + std::to_string(round->MachineId) +
                        " has no definition: its spins show a fixed grid, not one its maths played");
        }
        gameserver::RoundRecord again;
        ProtoMessage::SpinResp reply;
        // A returned text is the reason the round could not be played; without one, again holds
        // the new round, to be printed and compared.
        if (const auto why = gameserver::RoundServing::PlayAgain(*machine, *round, again, reply)) return fail(*why);
        const auto& definition = machine->Definition();
        const auto names = gameserver::RoundTranscript::SymbolNames(definition);
        // Prints the round as played now, not the stored one, and does so before comparing, so
        // that the transcript can be read even when the two differ.
        std::cout << gameserver::RoundTranscript::Write(again, definition.Name, definition.AllLine, names);
        const std::string differs = gameserver::RoundServing::Differences(*round, again);
        if (!differs.empty()) {
            std::cout.flush();
            // Cuts the text through its first colon and the space after it, since this message has
            // a lead of its own: "a: b" would be printed as "b".
            std::cerr << "lumora-server: the replay differs from the stored round: "
                      << differs.substr(differs.find(':') + 2) << "\n";
            return NotReplayed;
        }
        std::cout << "the replay gives the stored round again\n";
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    return Replayed;
}

}  // namespace

// Goes through fixed stages: declare the options, parse them, leave early for a replay, read the
// named files, block the signals, set up the game, start the server, wait for a signal and stop.
// Bad arguments and files that cannot be read are refused as usage errors; a failure from the
// setup of the game onwards is printed and gives exit status 1.
int main(int argc, char** argv) {
    engine::Debug::SetEcho(true);
    gameserver::ServerOptions options;
#ifdef LUMORA_BUNDLES_DIR
    // A default set at build time, which --files replaces further down.
    options.FilesRoot = LUMORA_BUNDLES_DIR;
#endif
    // Loaded before the command line is parsed, so that --config can replace it. When the resource
    // is missing, the text ServerOptions starts with stays.
    if (auto config = engine::Resources::LoadText("Data/ConfigSetting")) options.ConfigXml = *config;

    CLI::App app(
        "The local game server: serves the game socket and the HTTPS side (server list, configuration, "
        "bundles, uploads) until interrupted, and prints its ports and its authority's pins.",
        "lumora-server");
    toolcli::AddVersion(app);
    app.footer(
        "Every spin played is kept as a round record in the --state file, beside the accounts (in memory without "
        "one; a folder whose rounds.db beside the --state file holds its rounds keeps them there). A time-limited "
        "store opens every 4 hours from the start for 1 hour, the feature store, the wheel store and the festival "
        "store taking turns. A player counts as bankrupt below the configuration's Bankrupt MinChip.");
    constexpr int kLastPort = 65535;
    const std::string portWhy = "takes a port number from 0 (a free port) to " + std::to_string(kLastPort);
    const std::string coinsWhy = "takes a number of coins, 0 or more";
    // Where it listens.
    app.add_option("--host", options.Host, "the address both sides listen on (default 127.0.0.1)")
        ->type_name("ADDRESS")
        ->check(toolcli::Check(IsIpAddress, "takes an IP address of this machine, such as 127.0.0.1 or ::1"));
    app.add_option("--port", options.GamePort, "the game socket's port (default 9872; 0 picks a free one)")
        ->type_name("N")
        ->check(toolcli::WholeNumber(0, kLastPort, portWhy));
    app.add_option("--secure-port", options.SecurePort, "the HTTPS side's port (default 8442; 0 picks a free one)")
        ->type_name("N")
        ->check(toolcli::WholeNumber(0, kLastPort, portWhy));
    app.add_option("--io-threads", options.IoThreads,
                   "the threads that read, decrypt and write the connections (default 1; 0: one per core given)")
        ->type_name("N")
        ->check(toolcli::WholeNumber<std::size_t>(0, 1024, "takes a number of threads from 0 to 1024"));
    app.add_option("--handshake-threads", options.HandshakeThreads,
                   "the threads that make the TLS handshakes of new connections (default 0: one per core given, at "
                   "most 64)")
        ->type_name("N")
        ->check(toolcli::WholeNumber<std::size_t>(0, 64, "takes a number of threads from 0 to 64"));
    // What it keeps and serves.
    std::string stateFile;
    // Kept so that --replay can require it: a replay without a state file is refused while the
    // command line is parsed.
    CLI::Option* state =
        app.add_option("--state", stateFile, "the player accounts' database file (default: in memory only)")
            ->type_name("FILE");
    std::int64_t replayRound = 0;
    app.add_option("--replay", replayRound,
                   "plays round ROUND of the --state file again from its record and prints it as lumora play writes "
                   "a spin (the window, the pays, the win, the coins), then whether it gives the stored round again; "
                   "serves nothing")
        ->type_name("ROUND")
        ->check(toolcli::WholeNumber<std::int64_t>(1, std::numeric_limits<std::int64_t>::max(),
                                                   "takes a round number from 1"))
        ->needs(state);
    std::string scriptFile;
    app.add_option("--script", scriptFile,
                   "a file of scripted steps (replies, silences, drops, a login error, a broken encryption "
                   "handshake) to run, each once, in place of the built-in handling of the command, login or "
                   "crypto it names")
        ->type_name("FILE");
    app.add_option("--server-list-kind", options.ServerListKind,
                   "serves this server list at /svrconfig.json in place of the one naming this server: empty, "
                   "no-services, not-json, one-weight-0, weights-0-0-5, weights-0-0-0")
        ->type_name("KIND")
        ->check(toolcli::Check(gameserver::HttpsRoutes::IsServerListKind, "takes a server list's kind"));
    std::string filesRoot;
    app.add_option("--files", filesRoot, "the folder served under /files/ (default: the bundles the build packed)")
        ->type_name("DIR");
    std::string configFile;
    app.add_option("--config", configFile,
                   "the remote configuration to serve (default: the built-in one, with the bundle versions of every "
                   "machine)")
        ->type_name("FILE");
    // Its certificates.
    std::string certFile;
    std::string keyFile;
    std::string rootFile;
    CLI::Option* cert = app.add_option(
        "--cert", certFile, "the certificate chain to serve, PEM, leaf first (default: a chain made at start)");
    CLI::Option* key =
        app.add_option("--key", keyFile, "the private key of the --cert chain, PEM")->type_name("KEY.pem");
    CLI::Option* root = app.add_option("--root", rootFile, "the root of the --cert chain, PEM, handed to clients")
                            ->type_name("ROOT.pem");
    // The certificate and its key come only as a pair. The root requires the certificate and
    // through it the key, but the pair may be given without a root.
    cert->needs(key);
    key->needs(cert);
    root->needs(cert);
    std::string caOut;
    app.add_option("--ca-out", caOut, "write the root of the served chain to FILE, for clients (lumora play --ca)")
        ->type_name("FILE");
    std::string storeKeyFile;
    app.add_option("--store-key", storeKeyFile,
                   "the store's public key, PEM, that checks its receipt signatures; purchases are credited only "
                   "with it")
        ->type_name("KEY.pem");
    // The game it runs.
    std::vector<std::string> timedJackpots;
    // Each use of the option adds one text. The check parses it once to refuse bad ones early, and
    // the setup below parses it again for its numbers.
    app.add_option("--timed-jackpot", timedJackpots,
                   "MACHINE:TYPE:HOURS runs a timed progressive jackpot on a machine (TYPE 1: one pool, 2: three, "
                   "3: four) for that many hours from the start; may be given again for more")
        ->type_name("MACHINE:TYPE:HOURS")
        ->check(toolcli::Check([](const std::string& v) { return ParseTimedJackpot(v).has_value(); },
                               "takes MACHINE:TYPE:HOURS with TYPE 1 to 3 and HOURS above 0"));
    // 0 is a valid value here, so the number cannot tell whether the option was given; the kept
    // option pointer can. The same holds for --top-bar-activity and --social-bonus.
    std::int64_t drainCoins = 0;
    CLI::Option* drain =
        app.add_option("--drain-coins", drainCoins,
                       "leaves every player who logs in with more than N coins with N, so that the player soon "
                       "cannot pay for a spin and meets the bankrupt offer")
            ->type_name("N")
            ->check(toolcli::WholeNumber<std::int64_t>(0, kMostCoins, coinsWhy));
    std::int32_t topBarActivity = 0;
    CLI::Option* activity =
        app.add_option("--top-bar-activity", topBarActivity,
                       "the timed challenge of the top bar: 1 winner, 2 spin-collect, 3 lucky eggs, 4 card "
                       "challenge, 0 none (default: the challenge rules' own); other players' simulated wins and "
                       "jackpots come every fourth spin and each heartbeat, except with 0")
            ->type_name("0-4")
            ->check(toolcli::WholeNumber(0, 4, "takes 0 to 4"));
    std::string giftCodesFile;
    app.add_option("--gift-codes", giftCodesFile,
                   "honours the gift codes of a JSON list, each {\"code\", \"coins\"} with \"from\" and \"until\" "
                   "(UTC, YYYY-MM-DDTHH:MM:SSZ) where its validity is bounded; every code pays once per player "
                   "(default: every gift code is refused)")
        ->type_name("FILE");
    std::int32_t storeNow = 0;
    CLI::Option* storeNowOption =
        app.add_option("--time-limited-store-now", storeNow,
                       "opens a time-limited store at once for an hour: 1 the feature store, 2 the wheel store, 3 the "
                       "festival store")
            ->type_name("1|2|3")
            ->check(toolcli::WholeNumber(1, 3, "takes 1, 2 or 3"));
    std::int64_t purchasingProblem = 0;
    CLI::Option* purchasingProblemOption =
        app.add_option("--purchasing-problem", purchasingProblem,
                       "the store has a purchasing problem from the start for that many seconds: the check's answer "
                       "and push (\"cUCheck\") carry the time left, the configuration switches the "
                       "purchasing-problems notice on, and the client refuses purchases meanwhile")
            ->type_name("SECONDS")
            ->check(toolcli::WholeNumber<std::int64_t>(1, gameserver::SlotsGamePurchasing::LongestSeconds,
                                                       "takes a number of seconds from 1 to 2592000 (30 days)"));
    std::int64_t socialBonus = 0;
    CLI::Option* social =
        app.add_option("--social-bonus", socialBonus,
                       "the coins an account gets once when it first logs in with a social-network account (default "
                       "100,000; 0 grants none)")
            ->type_name("N")
            ->check(toolcli::WholeNumber<std::int64_t>(0, kMostCoins, coinsWhy));
    // Needs no option pointer: the default of 0 hours moves the clock by nothing, so the value is
    // applied in any case.
    std::int64_t clockAhead = 0;
    app.add_option("--clock-ahead", clockAhead,
                   "runs the server's clock HOURS ahead of the wall clock: the hourly bonus's steps, the challenges' "
                   "end, the lucky eggs' hammer reset and the login days come that much sooner (default 0)")
        ->type_name("HOURS")
        ->check(toolcli::WholeNumber<std::int64_t>(
            0, gameserver::ServerClock::MostAhead.count(),
            "takes a whole number of hours from 0 to " + std::to_string(gameserver::ServerClock::MostAhead.count())));
    // A returned value is the exit status of a run that ends here; otherwise the variables bound
    // above now hold their values.
    if (const auto exit = toolcli::Parse(app, argc, argv)) return *exit;

    // Taken before any other file is read or any signal is blocked. The replay uses the state file
    // and the round's number, and no other option has an effect on it.
    if (app.count("--replay") > 0) return ReplayRound(app, stateFile, replayRound);

    std::string storeKeyPem;
    std::vector<gameserver::SlotsGameGiftCodes::Code> giftCodes;
    // These files are read apart from the setup below so that one that cannot be read is refused
    // like a wrong argument. An empty path means that the option was not given and leaves the
    // default in place.
    try {
        if (!stateFile.empty()) options.StateFile = stateFile;
        if (!filesRoot.empty()) options.FilesRoot = filesRoot;
        if (!configFile.empty()) options.ConfigXml = ReadText(configFile);
        if (!certFile.empty()) options.CertificateChainPem = ReadText(certFile);
        if (!keyFile.empty()) options.PrivateKeyPem = ReadText(keyFile);
        if (!rootFile.empty()) options.RootCertificatePem = ReadText(rootFile);
        if (!storeKeyFile.empty()) storeKeyPem = ReadText(storeKeyFile);
        if (!giftCodesFile.empty()) giftCodes = gameserver::SlotsGameGiftCodes::Read(ReadText(giftCodesFile));
    } catch (const std::exception& e) {
        return toolcli::Refuse(app, e.what());
    }

    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Must come before any thread is started, since new threads inherit the mask. Blocked
    // everywhere, the signals wait for the sigwait below; a thread that left one unblocked could
    // take it and end the process at once, without Stop.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    try {
        // Declared first in the block and so destroyed last: what the game and the server log
        // while they are taken down still passes through it.
        const ServerLog log;
        auto game = std::make_shared<gameserver::SlotsGame>();
        // Comes before the store schedule, which notes the clock's time as its start. Moved by 4
        // hours after that, the clock would put the schedule into its second period, and the wheel
        // store would open first.
        game->Clock().MoveAhead(std::chrono::hours(clockAhead));
        for (const auto& text : timedJackpots) {
            const TimedJackpot jackpot = *ParseTimedJackpot(text);
            // The product is worked out in 64 bits because an int is too small from 597 hours on:
            // 600 hours are 2,160,000,000 ms, above the 2,147,483,647 it can hold.
            game->MachineSide().Jackpots().OpenGeneral(jackpot.Machine, jackpot.Type,
                                                       std::int64_t{jackpot.Hours} * 60 * 60 * 1000);
        }
        // Throws when the text holds no public key, which ends the program with status 1 before
        // the server listens.
        if (!storeKeyPem.empty()) game->StoreSide().SetReceiptKeyPem(storeKeyPem);
        // An empty value, not 0, stands for no draining: --drain-coins 0 takes the coins of every
        // player who logs in down to 0.
        game->OfferSide().SetDrainTo(drain->count() > 0 ? std::optional<std::int64_t>(drainCoins) : std::nullopt);
        game->StoreSide().Schedule().Every(kStorePeriod, kStoreOpen);
        // Stands in for the schedule's first store, as both begin now and last an hour. With 2
        // given, the wheel store runs in place of the feature store, and the next to open, 4 hours
        // from the start, is the wheel store again by its own turn.
        if (storeNowOption->count() > 0) game->StoreSide().Schedule().StartNow(storeNow, kStoreOpen);
        if (purchasingProblemOption->count() > 0) {
            game->StoreSide().Purchasing().Start(std::chrono::seconds(purchasingProblem));
            // Changes the text chosen above, built-in or from --config, and has to do so before
            // the server is made from the options.
            options.ConfigXml = gameserver::SlotsGamePurchasing::WithNoticeOn(options.ConfigXml);
        }
        game->BonusSide().SetGiftCodes(std::move(giftCodes));
        // Read from the final text, so the level follows a --config file too.
        game->BonusSide().SetBankruptBelow(BankruptBelow(options.ConfigXml));
        if (social->count() > 0) game->BonusSide().SetSocialBindingBonus(socialBonus);
        if (activity->count() > 0) game->EventSide().ChallengeRules().TopBarActivity = topBarActivity;
        // Other players' wins on the tickers, unless the top bar is to stay quiet.
        if (activity->count() == 0 || topBarActivity != 0)
            game->Broadcasts().EverySpins = gameserver::SlotsGameBroadcasts::DemoEverySpins;
        // The options are complete from here on. The game's parts are set up before Start because
        // the server's io thread reads them once it runs.
        gameserver::GameServer server(options, game);
        // Loaded between making and starting the server, so that the steps are in place for the
        // first connection.
        if (!scriptFile.empty()) server.Script().LoadFile(scriptFile);
        server.Start();
        if (!caOut.empty()) {
            std::ofstream out(caOut, std::ios::binary | std::ios::trunc);
            out << server.RootCertificatePem();
            // One test after writing covers a file that could not be opened as well as a failed
            // write, since the stream keeps its error state.
            if (!out) throw std::runtime_error("cannot write " + caOut);
        }
        // The ports are asked of the server, not of the options, where 0 only means that a free
        // one is to be picked.
        std::cout << "game port " << server.GamePort() << "\nsecure port " << server.SecurePort() << "\n";
        for (const auto& pin : server.AuthorityPins()) std::cout << "pin " << pin << "\n";
        // The program now waits without printing more, and output to a pipe or a file is buffered;
        // without the flush, whoever started it might not see the ports until it ends.
        std::cout.flush();
        int received = 0;
        // Sleeps until SIGINT or SIGTERM arrives, or returns at once when one came during the
        // start and is still pending. Both lead to the same orderly stop.
        sigwait(&signals, &received);
        server.Stop();
    } catch (const std::exception& e) {
        std::cerr << "lumora-server: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
