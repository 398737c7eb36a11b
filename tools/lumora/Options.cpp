#include "tools/lumora/Options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "machines/classic/ClassicMachines.h"
#include "machines/kit/MachineRegistry.h"
#include "tools/lumora/SocialPlayer.h"

namespace {

template <class T>
bool ParseNumber(const std::string& text, T& value) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [end, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && end == last;
}

// Machine 1, and every machine whose controller class a machine group adds.
std::vector<int> PlayableCodes() {
    ClassicMachines::Declare();
    std::vector<int> codes{Options::DefaultMachine};
    for (const auto& entry : MachineRegistry::All()) {
        if (entry.Code != Options::DefaultMachine) codes.push_back(entry.Code);
    }
    return codes;
}

}  // namespace

bool Options::IsPlayable(int code) {
    const auto codes = PlayableCodes();
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

std::string Options::PlayableList() {
    std::string list = "machines";
    for (const int code : PlayableCodes()) list += " " + std::to_string(code);
    return list;
}

std::string Options::MachineName(int code) {
    if (code == DefaultMachine) return "Roverad";
    const auto className = MachineRegistry::ClassOf(code).value_or("");
    const auto cut = className.find('_');
    return cut == std::string::npos ? className : className.substr(cut + 1);
}

const char* Options::Usage() {
    return "usage: lumora play [--spins N] [--script FILE] [--machine CODE] [--seed N] [--quiet]\n"
           "                   [--frames N] [--speed X] [--data-dir DIR] [--social OUTCOME] [--past-guide]\n"
           "                   [--media-source NAME] [--drain-coins N] [--top-bar-activity 0-4] [--gift-code CODE]\n"
           "                   [--time-limited-store 1|2] [--lobby-bar] [--inbox]\n"
           "                   [--server HOST:PORT [--server-list URL] [--config-host URL] [--ca FILE]]\n"
           "  --spins N           paid spins to play (default 10 without a script; with one, a cap)\n"
           "  --script FILE       the player's actions, one a line: tap NAME, spin, bet up, bet down,\n"
           "                      wait SECONDS, auto N, buy ROW (buy the coin store's row ROW, 1 the top),\n"
           "                      leave\n"
           "  --machine CODE      the machine to play (default 1): a new player is taken into it after login;\n"
           "                      one who opens in the lobby taps its tile, waits for its download and\n"
           "                      enters it\n"
           "  --seed N            seeds the client's random source and the embedded server's slot maths, holds\n"
           "                      the game clock while a spin waits for the server and leaves the clock off\n"
           "                      the lines: the same seed, data folder and script give the same transcript\n"
           "  --quiet             print only the summary\n"
           "  --top-bar-activity N  the embedded server's timed challenge in the top bar: 1 winner,\n"
           "                      2 spin-collect, 3 lucky eggs, 4 card challenge, 0 none, which also\n"
           "                      keeps other players' broadcast wins off the tickers (default: the\n"
           "                      server's own)\n"
           "  --frames N          frames to run (45 a second); default: until the player is done\n"
           "  --speed X           times faster than real time; 0 runs as fast as possible (default 1)\n"
           "  --data-dir DIR      folder of the player record and settings (default ./data)\n"
           "  --server HOST:PORT  play against that server's HTTPS side instead of the embedded server: the\n"
           "                      server list and the configuration come from https://HOST:PORT, and HOST is\n"
           "                      the default game server\n"
           "  --server-list URL   the server list's address (default https://HOST:PORT/svrconfig.json)\n"
           "  --config-host URL   the configuration's host (default https://HOST:PORT)\n"
           "  --ca FILE           PEM of the authority to trust for that server, whose keys become the pins\n"
           "                      (lumora-server --ca-out writes it); default: the system's authorities\n"
           "  --social OUTCOME    the social network's side: none (default: no session, a dialog nobody\n"
           "                      answers), session (a kept, valid session), login (the player logs in on the\n"
           "                      dialog), cancel, error, no-token (a session without a token), profile-error;\n"
           "                      with an answer chosen the player also taps the loading screen's social-login\n"
           "                      button when it is offered\n"
           "  --past-guide        the player counts as past the first machine's guide (a new player is taken\n"
           "                      into the first machine): the lobby opens and\n"
           "                      the social-login tip is offered\n"
           "  --media-source NAME the install's media source the attribution network reports: Organic\n"
           "                      (default) or the name of a paid source; interstitials are loaded only for\n"
           "                      the sources the configuration lists\n"
           "  --drain-coins N     the embedded server leaves the player at most N coins at login: a spin the\n"
           "                      player cannot pay for opens the bankrupt offer, which the player declines\n"
           "  --gift-code CODE    the app is opened through a gift link with CODE once the lobby shows; the\n"
           "                      lobby redeems it after the daily bonus\n"
           "  --inbox             in the lobby the player first reads the inbox, collects its coin gifts and\n"
           "                      looks at the broadcast list of other players' wins\n"
           "  --time-limited-store K  the embedded server opens a time-limited store at start for an\n"
           "                      hour (1 the feature store, 2 the wheel store): its entry shows in the lobby\n"
           "  --lobby-bar         in the lobby the player taps the bottom bar's Buy (and closes the store), its\n"
           "                      video bonus and its social-login button\n";
}

std::optional<std::string> Options::Parse(const std::vector<std::string>& args, Options& out) {
    if (args.empty()) return std::string("no command given");
    out.command = args[0];
    if (out.command != "play") return "unknown command \"" + out.command + "\"";
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--inbox" || flag == "--lobby-bar") {
            (flag == "--inbox" ? out.inbox : out.lobbyBar) = true;
            continue;
        }
        if (flag == "--past-guide" || flag == "--quiet") {
            (flag == "--quiet" ? out.quiet : out.pastGuide) = true;
            continue;
        }
        if (i + 1 >= args.size()) return "missing value after " + flag;
        const std::string& value = args[++i];
        if (flag == "--frames") {
            if (!ParseNumber(value, out.frames) || out.frames < 0) return "--frames takes a whole number >= 0";
            out.framesGiven = true;
        } else if (flag == "--spins") {
            if (!ParseNumber(value, out.spins) || out.spins < 0) return "--spins takes a whole number >= 0";
        } else if (flag == "--machine") {
            if (!ParseNumber(value, out.machine) || out.machine < 1) return "--machine takes a machine code >= 1";
            if (!IsPlayable(out.machine)) return "--machine " + value + ": no such machine (" + PlayableList() + ")";
        } else if (flag == "--top-bar-activity") {
            int activity = 0;
            if (!ParseNumber(value, activity) || activity < 0 || activity > 4)
                return std::string("--top-bar-activity takes 0 to 4");
            out.topBarActivity = activity;
        } else if (flag == "--time-limited-store") {
            int kind = 0;
            if (!ParseNumber(value, kind) || kind < 1 || kind > 2)
                return std::string("--time-limited-store takes 1 or 2");
            out.timeLimitedStore = kind;
        } else if (flag == "--script") {
            if (value.empty()) return std::string("--script takes a file");
            out.scriptFile = value;
        } else if (flag == "--seed") {
            std::uint64_t seed = 0;
            if (!ParseNumber(value, seed)) return "--seed takes a whole number >= 0";
            out.seed = seed;
        } else if (flag == "--speed") {
            if (!ParseNumber(value, out.speed) || !std::isfinite(out.speed) || out.speed < 0)
                return "--speed takes a number >= 0";
        } else if (flag == "--data-dir") {
            if (value.empty()) return std::string("--data-dir takes a folder");
            out.dataDir = value;
        } else if (flag == "--server") {
            const auto colon = value.rfind(':');
            int port = 0;
            if (colon == std::string::npos || colon == 0 || !ParseNumber(value.substr(colon + 1), port) || port < 1 ||
                port > 65535 || value.find_first_of("/?#@ ") != std::string::npos) {
                return std::string("--server takes HOST:PORT");
            }
            out.server = value;
        } else if (flag == "--server-list") {
            if (value.rfind("https://", 0) != 0) return std::string("--server-list takes an https:// address");
            out.serverList = value;
        } else if (flag == "--config-host") {
            if (value.rfind("https://", 0) != 0) return std::string("--config-host takes an https:// address");
            out.configHost = value;
        } else if (flag == "--social") {
            if (!SocialPlayer::IsOutcome(value)) return std::string("--social takes ") + SocialPlayer::Outcomes();
            out.social = value;
        } else if (flag == "--gift-code") {
            if (value.empty() || value.size() > 64) return std::string("--gift-code takes a code");
            out.giftCode = value;
        } else if (flag == "--media-source") {
            if (value.empty() || value.size() > 64) return std::string("--media-source takes a name");
            out.mediaSource = value;
        } else if (flag == "--drain-coins") {
            std::int64_t coins = 0;
            if (!ParseNumber(value, coins) || coins < 0) return std::string("--drain-coins takes a whole number >= 0");
            out.drainCoins = coins;
        } else if (flag == "--ca") {
            if (value.empty()) return std::string("--ca takes a file");
            out.caFile = value;
        } else {
            return "unknown option " + flag;
        }
    }
    if (!out.server.empty() && out.drainCoins) return std::string("--drain-coins goes with the embedded server");
    if (out.server.empty() && (!out.serverList.empty() || !out.configHost.empty() || !out.caFile.empty())) {
        return std::string("--server-list, --config-host and --ca go with --server");
    }
    return std::nullopt;
}
