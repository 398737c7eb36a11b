/*
 * Turns the program's arguments into a filled Options record, or into an exit status when there is
 * nothing to run. Parse declares the commands and options with CLI11, whose checks judge one value
 * at a time; the rules that span several options, such as those tied to --server, run afterwards
 * on the filled record. The playable-machine helpers all draw on PlayableCodes, so the check of
 * --machine and the list printed when it fails agree. The data folder is settled last, from the
 * environment when no option names it.
 */
#include "tools/lumora/Options.h"

#include <algorithm>
#include <limits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/config/IdsModel.h"
#include "machines/groups/MachineGroups.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "tools/cli/ToolCommandLine.h"
#include "tools/cli/ToolFiles.h"
#include "tools/gameserver/game/ServerClock.h"
#include "tools/gameserver/HttpsRoutes.h"
#include "tools/gameserver/game/SlotsGamePurchasing.h"
#include "tools/lumora/SessionExit.h"
#include "tools/lumora/SocialPlayer.h"
#include "tools/lumora/Transcript.h"

namespace {

using toolcli::Check;
using toolcli::WholeNumber;

bool HttpsAddress(const std::string& value) { return value.rfind("https://", 0) == 0; }

// The authority's file name in the data folder (one account per server) stays within a file name's length.
constexpr std::size_t kMaxServerLength = 200;

// Takes the text after the last colon as the port. "game:9872" gives port 9872 and passes;
// "game:65536" has only digits but fails the range; ":9872" has no host and "game:" no port, so
// both fail.
bool HostAndPort(const std::string& value) {
    const auto colon = value.rfind(':');
    if (colon == std::string::npos || colon == 0 || value.size() > kMaxServerLength) return false;
    const std::string port = value.substr(colon + 1);
    // This test has to come before std::stoi, which throws on text without digits and on a number
    // too big for an int. Five digits at most, so 99999 is the largest value it is handed.
    if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), ::isdigit)) return false;
    const int number = std::stoi(port);
    return number >= 1 && number <= 65535 && value.find_first_of("/?#@ ") == std::string::npos;
}

// The length is counted in bytes: 64 pass and 65 do not. Names outside ASCII therefore reach the
// limit with fewer characters.
bool ShortName(const std::string& value) { return !value.empty() && value.size() <= 64; }

}  // namespace

// Builds the list anew on each call, default machine first. Declare has to run before the registry
// is read, since the groups add their machines through it, and it runs again with every call.
std::vector<int> Options::PlayableCodes() {
    MachineGroups::Declare();
    std::vector<int> codes{Options::DefaultMachine};
    for (const auto& entry : MachineRegistry::All()) {
        // The default machine already heads the list; without this test it would be listed twice
        // if a group registers it too.
        if (entry.Code != Options::DefaultMachine) codes.push_back(entry.Code);
    }
    return codes;
}

// The list is kept in a local because PlayableCodes returns a new vector each time: begin and end
// taken from two separate calls would not belong to the same range.
bool Options::IsPlayable(int code) {
    const auto codes = PlayableCodes();
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Codes 1, 4 and 7 give "machines 1 4 7", which Parse puts in brackets at the end of its refusal
// of an unknown machine.
std::string Options::PlayableList() {
    std::string list = "machines";
    for (const int code : PlayableCodes()) list += " " + std::to_string(code);
    return list;
}

std::string Options::MachineName(int code) { return Transcript::RegistryName(code); }

// Only works out the path and creates nothing. XDG_DATA_HOME=/srv/data gives /srv/data/lumora;
// without it HOME=/home/me gives /home/me/.local/share/lumora. The caller has to handle an empty
// result.
std::optional<std::string> Options::DefaultDataDir() {
    namespace fs = std::filesystem;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // The null test must come first, as a path cannot be built from a null pointer. An empty or
    // relative value is not absolute, so it counts as unset and HOME is tried next.
    if (dataHome != nullptr && fs::path(dataHome).is_absolute()) return (fs::path(dataHome) / "lumora").string();
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') return std::nullopt;
    return (fs::path(home) / ".local" / "share" / "lumora").string();
}

// Most options write straight into out, so a field keeps its default when its option is absent.
// When a status is returned, out may already be partly filled, so the caller must use it only when
// the result is empty.
std::optional<int> Options::Parse(int argc, const char* const* argv, Options& out) {
    CLI::App app("The Lumora game client, headless: plays a session and prints what the player sees.", "lumora");
    app.set_version_flag("--version", "lumora " + std::string(IdsModel::Version));
    // Exactly one command is required, so a bare `lumora` ends as a parse error and not as a
    // session with default settings.
    app.require_subcommand(1);
    CLI::App* play = app.add_subcommand("play", "play a session and print its transcript");
    CLI::App* machines = app.add_subcommand(
        "machines", "list the machines: code, name, grid, lines or ways, features, built in or downloaded");
    machines->add_flag("--json", out.json, "the list as JSON, one object a machine");
    toolcli::AddHelpCommand(app);

    // The player.
    constexpr int kMostInt = std::numeric_limits<int>::max();
    // The check refuses negative numbers, so the default of -1 in out.spins can only mean that the
    // option was not given. Zero is a valid cap.
    play->add_option("--spins", out.spins, "paid spins to play (default 10 without a script; with one, a cap)")
        ->check(WholeNumber(0, kMostInt, "takes a whole number >= 0"));
    play->add_option("--script", out.scriptFile,
                     "the player's actions, one a line: tap NAME, catch NAME (as soon as it shows), spin, bet up, "
                     "bet down, wait SECONDS, auto N, "
                     "buy ROW (buy row ROW, 1 the top, of the coin store or of the time-limited store that runs), leave")
        ->check(Check([](const std::string& v) { return !v.empty(); }, "takes a file"));
    // The check looks only at the range. Whether the code names a playable machine is decided
    // after the parse, by IsPlayable.
    play->add_option("--machine", out.machine,
                     "the machine to play (default 1): a new player is taken into it after login; one who opens in "
                     "the lobby taps its tile, waits for its download and enters it")
        ->check(WholeNumber(1, kMostInt, "takes a machine code >= 1"));
    // CLI11 holds a reference to this local and writes to it during app.parse, so it must live in
    // the function's own scope. It stands apart from out.seed because 0 is a valid seed: the
    // option's count, not the value, tells whether one was given.
    std::uint64_t seed = 0;
    CLI::Option* seedOption =
        play->add_option("--seed", seed,
                         "seeds the client's random source and the embedded server's slot maths, holds the game "
                         "clock while the game waits on the network (the start-up, the room join and the bundles "
                         "before the first spin, each spin's result, the answers the screen waits on between spins), "
                         "with the player waiting too outside a spin, and leaves the clock off the lines: the same "
                         "seed, data folder and script give the same transcript at any --speed")
            ->check(WholeNumber<std::uint64_t>(0, std::numeric_limits<std::uint64_t>::max(),
                                               "takes a whole number >= 0"));
    play->add_flag("--quiet", out.quiet, "print only the summary");
    play->add_option("--html", out.htmlFile,
                     "also write the session as one web page to FILE: each spin's grids, a multi-grid spin's each "
                     "apart under its label, with the paid cells and each chip's value, the texts shown, the dialogs "
                     "and the player's answers, the coins lines")
        ->check(Check([](const std::string& v) { return !v.empty(); }, "takes a file"));
    play->add_flag("--verbose", out.verbose,
                   "also print what a player would not see: the client's log warnings, the screen's internal places "
                   "and the scenes that show nothing of their own");
    // Here 0 is a real choice, no challenge at all, and differs from leaving the option out, which
    // keeps the server's own. The count read after the parse tells the two apart.
    int activity = 0;
    CLI::Option* activityOption =
        play->add_option("--top-bar-activity", activity,
                         "the embedded server's timed challenge in the top bar: 1 winner, 2 spin-collect, 3 lucky "
                         "eggs, 4 card challenge, 0 none, which also keeps other players' broadcast wins off the "
                         "tickers (default: the server's own)")
            ->check(WholeNumber(0, 4, "takes 0 to 4"));
    // The run.
    CLI::Option* framesOption =
        play->add_option("--frames", out.frames, "frames to run (45 a second); default: until the player is done")
            ->check(WholeNumber(0, kMostInt, "takes a whole number >= 0"));
    play->add_option("--speed", out.speed,
                     "times faster than real time; 0 runs as fast as possible (default 1)")
        ->check(Check(
            [](const std::string& v) {
                // std::stod throws on text that is no number, such as "fast", and on one too large
                // for a double, such as 1e999. Both have to become a failed check, as the
                // exception is not one the handlers around app.parse catch.
                try {
                    const double speed = std::stod(v);
                    // std::stod also reads "inf" and "nan" without throwing, so the value must be
                    // tested for being finite.
                    return std::isfinite(speed) && speed >= 0;
                } catch (const std::exception&) {
                    return false;
                }
            },
            "takes a number >= 0"));
    play->add_option("--summary-json", out.summaryJsonFile,
                     "also write the summary to FILE as JSON at the session's end (the player, the machine, the "
                     "spins, the coins' terms, the exit status and why the session ended), whole or not at all")
        ->check(Check([](const std::string& v) { return !v.empty(); }, "takes a file"));
    play->add_option("--data-dir", out.dataDir,
                     "folder of the player record and settings (default $XDG_DATA_HOME/lumora, or "
                     "~/.local/share/lumora when XDG_DATA_HOME is not set)")
        ->check(Check([](const std::string& v) { return !v.empty(); }, "takes a folder"));
    // Another server.
    play->add_option("--server", out.server,
                     "play against that server's HTTPS side instead of the embedded server: the server list and the "
                     "configuration come from https://HOST:PORT, and HOST is the default game server; its account "
                     "is kept apart from the embedded server's")
        ->check(Check(HostAndPort, "takes HOST:PORT"));
    play->add_option("--server-list", out.serverList,
                     "the server list's address (default https://HOST:PORT/svrconfig.json)")
        ->check(Check(HttpsAddress, "takes an https:// address"));
    play->add_option("--config-host", out.configHost, "the configuration's host (default https://HOST:PORT)")
        ->check(Check(HttpsAddress, "takes an https:// address"));
    // Only an empty name is refused here; the file is not opened while parsing, so a missing one
    // comes to light when it is used.
    play->add_option("--ca", out.caFile,
                     "PEM of the authority to trust for that server, whose keys become the pins (lumora-server "
                     "--ca-out writes it); default: the system's authorities")
        ->check(Check([](const std::string& v) { return !v.empty(); }, "takes a file"));
    // The platform's stand-ins and the lobby.
    play->add_option("--social", out.social,
                     "the social network's side: none (default: no session, a dialog nobody answers), session (a "
                     "kept, valid session), login (the player logs in on the dialog), cancel, error, no-token (a "
                     "session without a token), profile-error; with an answer chosen the player also taps the "
                     "loading screen's social-login button when it is offered")
        ->check(Check(SocialPlayer::IsOutcome, "takes " + SocialPlayer::Outcomes()));
    play->add_flag("--past-guide", out.pastGuide,
                   "the player counts as past the first machine's guide (a new player is taken into the first "
                   "machine): the lobby opens and the social-login tip is offered");
    play->add_option("--media-source", out.mediaSource,
                     "the install's media source the attribution network reports: Organic (default) or the name "
                     "of a paid source; interstitials are loaded only for the sources the configuration lists")
        ->check(Check(ShortName, "takes a name"));
    // A limit of 0 coins is valid and must not be confused with no limit, so the value waits here
    // until the option's count is known.
    std::int64_t drain = 0;
    CLI::Option* drainOption =
        play->add_option("--drain-coins", drain,
                         "the embedded server leaves the player at most N coins at login: a spin the player cannot "
                         "pay for opens the bankrupt offer, which the player declines")
            ->check(WholeNumber<std::int64_t>(0, std::numeric_limits<std::int64_t>::max(),
                                              "takes a whole number >= 0"));
    play->add_option("--gift-code", out.giftCode,
                     "the app is opened through a gift link with CODE once the lobby shows; the lobby redeems it "
                     "after the daily bonus. The embedded server honours only the codes of --gift-codes (without "
                     "it every code reads \"This gift has expired.\"); another server (--server) honours its own")
        ->type_name("CODE")
        ->check(Check(ShortName, "takes a code"));
    // Holds the path only until the parse is over; out receives the codes read from the file, not
    // its name.
    std::string giftCodesFile;
    CLI::Option* giftCodesOption =
        play->add_option("--gift-codes", giftCodesFile,
                         "the embedded server honours the gift codes of this JSON list, as lumora-server "
                         "--gift-codes does: each {\"code\", \"coins\"} with \"from\" and \"until\" (UTC, "
                         "YYYY-MM-DDTHH:MM:SSZ) where its validity is bounded; every code pays once per player")
            ->type_name("FILE");
    play->add_flag("--inbox", out.inbox,
                   "in the lobby the player first reads the inbox, collects its coin gifts and looks at the "
                   "broadcast list of other players' wins");
    // Bound directly to the optional, which stays empty without the option. No value in the range
    // 1 to 3 needs telling apart from an absent one.
    play->add_option("--time-limited-store", out.timeLimitedStore,
                     "the embedded server opens a time-limited store at start for an hour (1 the feature store, 2 "
                     "the wheel store, 3 the festival store): its entry shows in the lobby")
        ->check(WholeNumber(1, 3, "takes 1, 2 or 3"));
    std::int64_t clockAhead = 0;
    // count() drops the unit, so MostAhead has to be a duration in hours for this limit and the
    // refusal's text to be right.
    constexpr std::int64_t kMostAhead = gameserver::ServerClock::MostAhead.count();
    CLI::Option* clockAheadOption =
        play->add_option("--clock-ahead", clockAhead,
                         "the embedded server's clock runs HOURS ahead of the wall clock: with the same data folder, "
                         "the hourly bonus's next step, the challenges' end and the lucky eggs' hammer reset come "
                         "that much sooner")
            ->type_name("HOURS")
            ->check(WholeNumber<std::int64_t>(0, kMostAhead,
                                              "takes a whole number of hours from 0 to " + std::to_string(kMostAhead)));
    // The embedded server's faults.
    play->add_option("--served-list", out.servedList,
                     "the embedded server serves this server list in place of the one naming it: empty, "
                     "no-services, not-json (the client falls back to the default server, port 9872), one-weight-0, "
                     "weights-0-0-5, weights-0-0-0 (the client draws by weight among hosts that resolve nowhere and "
                     "the embedded server)")
        ->check(Check(gameserver::HttpsRoutes::IsServerListKind, "takes a server list's kind"));
    play->add_option("--server-script", out.serverScript,
                     "the embedded server runs this file's scripted steps once each, as lumora-server --script does: "
                     "a login error, a broken encryption handshake, a command's silence, drop or answer")
        ->check(Check([](const std::string& v) { return !v.empty(); }, "takes a file"));
    // The refusal's text spells the limit out, 30 x 86400 = 2592000 seconds, so it has to change
    // together with LongestSeconds.
    play->add_option("--purchasing-problem", out.purchasingProblem,
                     "the embedded server's store has a purchasing problem from the start for that many seconds: "
                     "the lobby shows the purchasing-problems notice and a purchase opens it in place of the store")
        ->check(WholeNumber<std::int64_t>(1, gameserver::SlotsGamePurchasing::LongestSeconds,
                                          "takes a number of seconds from 1 to 2592000 (30 days)"));
    play->add_flag("--lobby-bar", out.lobbyBar,
                   "in the lobby the player taps the bottom bar's Buy (and closes the store), its video bonus and its "
                   "social-login button");

    // Every refusal goes through here, so each has the same prefix, the same hint and the same
    // exit status. The reason is passed as an argument and not as the format, so a percent sign in
    // a user's value prints as it is.
    const auto refuse = [](const std::string& why) {
        std::fprintf(stderr, "lumora: %s\nRun `lumora play --help` for the options.\n", why.c_str());
        return static_cast<int>(SessionExit::BadCommand);
    };
    toolcli::FillHelp(app);
    try {
        // CLI::Success derives from CLI::ParseError, so its handler has to stay first; in the
        // other order --help and --version would be reported as bad commands.
        app.parse(argc, argv);
    } catch (const CLI::Success& e) {
        // --help (of the program or of `play`) and --version: written on the standard output.
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        return refuse(toolcli::Words(app, e));
    }
    // Leaves before the rules for a session, so listing the machines needs no data folder;
    // out.dataDir stays empty for this command.
    if (machines->parsed()) {
        out.command = Command::Machines;
        return std::nullopt;
    }
    // The value alone cannot show this: `--frames 135` equals the default but still asks for a
    // fixed length.
    out.framesGiven = framesOption->count() > 0;
    if (seedOption->count() > 0) out.seed = seed;
    if (activityOption->count() > 0) out.topBarActivity = activity;
    if (drainOption->count() > 0) out.drainCoins = drain;
    if (clockAheadOption->count() > 0) out.clockAheadHours = clockAhead;
    if (!IsPlayable(out.machine))
        return refuse("--machine " + std::to_string(out.machine) + ": no such machine (" + PlayableList() + ")");
    // The optional is tested for holding a value, not for being non-zero, so --drain-coins 0
    // together with --server is refused as well. The same goes for --clock-ahead 0 below.
    if (!out.server.empty() && out.drainCoins) return refuse("--drain-coins goes with the embedded server");
    if (!out.server.empty() && out.clockAheadHours) return refuse("--clock-ahead goes with the embedded server");
    if (!out.server.empty() && (!out.servedList.empty() || !out.serverScript.empty()))
        return refuse("--served-list and --server-script go with the embedded server");
    if (!out.server.empty() && out.purchasingProblem)
        return refuse("--purchasing-problem goes with the embedded server");
    if (giftCodesOption->count() > 0) {
        if (!out.server.empty()) return refuse("--gift-codes goes with the embedded server");
        // Reading the file and parsing its list both happen inside the try, so a failure of either
        // that throws a standard exception ends as a refusal with its own message. out.giftCodes
        // is assigned only once both have succeeded.
        try {
            out.giftCodes = gameserver::SlotsGameGiftCodes::Read(toolcli::ReadFile(giftCodesFile));
        } catch (const std::exception& e) {
            return refuse(e.what());
        }
    }
    // The reverse of the rules above: these three only adjust how another server is reached, so
    // without --server they are refused and not silently ignored.
    if (out.server.empty() && (!out.serverList.empty() || !out.configHost.empty() || !out.caFile.empty()))
        return refuse("--server-list, --config-host and --ca go with --server");
    // Empty can only mean that --data-dir was not given, because its check refuses an empty
    // folder. The environment is consulted only then, so a session with --data-dir runs even when
    // HOME is unset.
    if (out.dataDir.empty()) {
        const auto folder = DefaultDataDir();
        if (!folder) return refuse("no data folder: neither HOME nor XDG_DATA_HOME is set; give --data-dir");
        out.dataDir = *folder;
    }
    return std::nullopt;
}
