#pragma once
// Command line of the lumora program.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/gameserver/game/SlotsGameGiftCodes.h"

struct Options {
    // What the command line asks for: a session (`lumora play`), or the list of the machines (`lumora machines`).
    enum class Command { Play, Machines };
    Command command = Command::Play;
    // `lumora machines --json`: the list as JSON in place of the table.
    bool json = false;

    // Frames to run; without --frames (framesGiven false) the session runs until the player is done.
    int frames = 135;
    bool framesGiven = false;
    double speed = 1.0;  // 1 = real time, 2 = twice as fast, 0 = as fast as possible
    // The data folder: --data-dir, else DefaultDataDir().
    std::string dataDir;

    // Another game server instead of the embedded one: the address of its HTTPS side (HOST:PORT). The server
    // list and the configuration are fetched there, and HOST is the default game server.
    std::string server;
    // Addresses that override what --server implies.
    std::string serverList;
    std::string configHost;
    // PEM file of the authority to trust for that server (HTTPS and game connection); its keys become the pins.
    // Without it the system's authorities are trusted and the built-in pins apply.
    std::string caFile;

    // What the social network's client finds and how the player answers its dialog (SocialPlayer::Outcomes).
    std::string social = "none";
    // The install's media source as the attribution network reports it: "Organic" (the default) reports an
    // organic install, any other name a paid install from that source.
    std::string mediaSource = "Organic";
    // A gift code the app is opened with (through an attributed link) once the lobby shows; none when empty.
    std::string giftCode;
    // The gift codes the embedded server honours (lumora-server --gift-codes), read from --gift-codes FILE; none
    // without it, so that every code is refused.
    std::vector<gameserver::SlotsGameGiftCodes::Code> giftCodes;
    // The player record counts as past the first machine's guide, so the app opens the lobby after the login.
    bool pastGuide = false;
    // In the lobby the player first reads the inbox, collects its coin gifts and looks at the broadcast list.
    bool inbox = false;
    // In the lobby the player taps the bottom bar's Buy, video-bonus and social buttons.
    bool lobbyBar = false;
    // The embedded server leaves the player with at most this many coins at login (lumora-server
    // --drain-coins), so that a spin is soon refused and the bankrupt offer shows.
    std::optional<std::int64_t> drainCoins;

    // The player: paid spins to play (-1: as the script says, or DefaultSpins without one), the machine, the
    // script file, only a summary, and the seed of the client's random source and the embedded server's maths.
    static constexpr int DefaultSpins = 10;
    static constexpr int DefaultMachine = 1;
    int spins = -1;
    int machine = DefaultMachine;
    std::string scriptFile;
    bool quiet = false;
    // Also the lines a player would not see: the client's log warnings, internal places and scenes.
    bool verbose = false;
    std::optional<std::uint64_t> seed;
    // The page of the session (SessionPage) is written to this file at its end; none when empty.
    std::string htmlFile;
    // The session's summary as JSON (SessionSummary) is written to this file at its end; none when empty.
    std::string summaryJsonFile;
    // The embedded server's timed challenge of the top bar (top_bar_activity 0 to 4; none: the server's own).
    std::optional<int> topBarActivity;
    // The embedded server opens a time-limited store of this kind at start (1 feature, 2 wheel, 3 festival) for an
    // hour.
    std::optional<int> timeLimitedStore;
    // The embedded server's clock runs this many hours ahead of the wall clock (lumora-server --clock-ahead).
    std::optional<std::int64_t> clockAheadHours;
    // The embedded server serves the server list of this kind (lumora-server --server-list-kind) in place of the
    // one naming it; none when empty.
    std::string servedList;
    // The embedded server runs this file's scripted steps (lumora-server --script: faults of the login, of the
    // encryption handshake, of commands); none when empty.
    std::string serverScript;
    // The embedded server has a purchasing problem from its start for this many seconds.
    std::optional<std::int64_t> purchasingProblem;

    // Machine 1 and the machines whose classes the machine groups add can be played; their list as text; the
    // room name of a playable machine (the theme of its class name).
    // Machine 1 first, then every machine whose controller class a machine group adds.
    static std::vector<int> PlayableCodes();
    static bool IsPlayable(int code);
    static std::string PlayableList();
    static std::string MachineName(int code);

    // The data folder of a session that names none: $XDG_DATA_HOME/lumora when XDG_DATA_HOME is an absolute path,
    // else ~/.local/share/lumora; none when neither is set.
    static std::optional<std::string> DefaultDataDir();

    // Parses the command line (argv[0] the program's name): `lumora play [options]`, `lumora machines [--json]`,
    // `lumora --help`, `lumora play --help`, `lumora help [play|machines]`, `lumora --version`. None when there is a
    // session to play or a list to print; otherwise the exit status, with what was asked for (help, version) written on
    // the standard output or the error, naming the option, the value or the command, on the standard error.
    static std::optional<int> Parse(int argc, const char* const* argv, Options& out);
};
