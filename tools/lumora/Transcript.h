#pragma once
// The readable record of a session: what the player would see and how the start-up goes, one line per change,
// stamped with the game clock's unscaled seconds. It is the engine's screen listener while it lives: scenes and
// pop-ups opened and closed and texts shown are written as they are reported, by the names the player knows them
// by; the loading screen's forms, bar and tips, the launch count and the guide pop-up are read from their owners
// once a frame (Observe). A place that shows again the text it shows already writes nothing; a machine's download
// is written in quarters.
//
// A pop-up of a pool jackpot won is followed by the pools the machine shows then ("pools shown: Minor $1,200, ..."),
// so that the pool's label and the jackpot's pay can be compared.
//
// What a player would not see (the client's log warnings, texts at places the transcript has no name for, the
// scenes that show nothing of their own) is written only when verbose.
//
// Coins: every coin update is booked in the ledger (CoinLedger), and a coins line follows every change of the
// balance: the transcript writes it once a frame unless a spin is running or the holder of the coins (the player,
// during a spin's presentation or a purchase) writes its own at the end. What the machine's registry entry says of
// its coins names them: a prize it plays as a spin by its cause, and jackpots that a spin's own coin update pays
// with its win are booked as jackpots when the spin ends.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/objects/ScreenListener.h"
#include "tools/lumora/CoinLedger.h"

class ClientGameSlot;
class SessionRecorder;

class Transcript : public engine::IScreenListener {
public:
    explicit Transcript(std::FILE* out);
    ~Transcript() override;
    Transcript(const Transcript&) = delete;
    Transcript& operator=(const Transcript&) = delete;

    void Line(std::string_view text);
    // A line written also when quiet.
    void Summary(std::string_view text);
    // Quiet: only summaries are written. Unstamped: lines carry no clock (whose readings follow when the
    // server's replies come) and the server ping's lines are left out (when they come and what they say follow the
    // network's speed), so that a seeded session writes the same lines each run.
    void SetQuiet(bool quiet) { quiet_ = quiet; }
    void SetStamped(bool stamped) { stamped_ = stamped; }
    // Verbose: the lines a player would not see are written too.
    void SetVerbose(bool verbose) { verbose_ = verbose; }
    // A line written only when verbose.
    void Detail(std::string_view text);
    // Batched: lines are flushed by EndFrame (20 ms of the wall clock after the last flush at the most), by a
    // summary and by the transcript's end, not one by one: one write carries many lines.
    void SetBatched(bool batched);
    // The frame's end: a batched transcript flushes what it holds once 20 ms have passed since its last flush.
    void EndFrame();
    void Flush();
    // Writes which clock the stamps read when the frames run `speed` times as fast as the wall clock (0: as fast
    // as they go), or that there is none.
    void NoteClock(double speed);
    // A line of the client's log: an error is written always, anything else only when verbose.
    void Logged(engine::LogType type, std::string_view message);

    CoinLedger& Ledger() { return coins_; }
    // Why the start-up last failed, as its step reported it; empty when none did.
    const std::string& StartupFailure() const { return startupFailure_; }
    // While held, a change of the coins waits for the holder's own line.
    void HoldCoins(bool held) { coinsHeld_ = held; }
    // The coins line for the changes since the last one, after `indent`.
    void WriteCoins(std::string_view indent = {});
    // What the player calls the pop-up the screen reports as `name` ("TipBigWin": "the big-win pop-up"); the
    // name itself when it has no other.
    static std::string PopupName(std::string_view name);
    // A screen text as it reads: its rich-text markup ("<size=50>COINS</size>") left out, a run of spaces one.
    static std::string AsRead(std::string_view text);
    // "machine 16 (VurivuzOdarazed)": a machine by its code and the name its registry entry gives it.
    static std::string MachineName(int code);
    // The machine's name alone ("VurivuzOdarazed"), from its registry entry's class; empty for a code none added.
    static std::string RegistryName(int code);
    // The pop-ups the screen reports open (the big-win pop-up from its first showing to its close), oldest
    // first; scenes and the loading screen's pop-ups, which have their own players, are not among them.
    const std::vector<std::string>& OpenPopups() const { return popups_; }
    // While set, the session's record hears the texts, pop-ups and coins lines the transcript writes; null: none.
    void Record(SessionRecorder* recorder) { recorder_ = recorder; }
    SessionRecorder* Recorder() const { return recorder_; }
    // The name a place of the screen has in its lines ("win line tip" for the line tip's texts); none for a place
    // whose texts have no line of their own.
    static std::optional<std::string> PlaceName(std::string_view where);
    // Compares the session with the last frame and writes the changes.
    void Observe();
    // What a scene stands for, added to its "opened" line; an empty text marks a scene that shows nothing of its
    // own, whose lines are written only when verbose.
    void Describe(const std::string& sceneName, std::string what) { descriptions_[sceneName] = std::move(what); }

    // The screen listener: a scene's lines name it as a scene, with what it stands for; a pop-up is written by
    // its name, a text after the name of its place (only when verbose where the place has none).
    void Opened(std::string_view name) override;
    void Closed(std::string_view name) override;
    void Shown(std::string_view where, std::string_view text) override;

private:
    void ObserveLoading();
    // The name of a scene's "opened" line, empty when it has none; false for a scene that shows nothing of its own.
    bool SceneWhat(const std::string& name, std::string& what) const;
    // A machine's download, as its tile reports it: a line per quarter, and its end.
    void DownloadShown(std::string_view where, std::string_view text);
    void ObserveStartup();
    // A spin of the machine on screen has ended: the jackpots its own coin update paid with its win are booked as
    // jackpots.
    void SpinEnded();
    // The machine screen's start-up: the machine's room joined, then the machine built.
    void ObserveMachine();
    std::string ShownAt(std::string_view where) const;
    void Step(int step, const ClientGameSlot& client);
    void CatchUpLogin();
    // The server ping's reports: a line when the connection's class changes.
    void OnServerState(const std::shared_ptr<IEventData>& data);
    // The game-server client's start-up steps: a line per step reached, and per failed step.
    void OnStartupStep(const std::shared_ptr<IEventData>& data);

    void Write(std::string_view text);
    void PopupOpened(std::string_view name);
    void PopupClosed(std::string_view name);

    std::FILE* out_;
    bool batched_ = false;
    bool unflushed_ = false;
    std::chrono::steady_clock::time_point lastFlush_{};
    SessionRecorder* recorder_ = nullptr;
    bool quiet_ = false;
    bool stamped_ = true;
    bool verbose_ = false;
    bool coinsHeld_ = false;
    bool spinRunning_ = false;  // a spin of the machine on screen was running at the last look
    CoinLedger coins_;
    // The quarters of each download written so far.
    std::map<std::string, int, std::less<>> downloadQuarters_;
    std::string guideOpen_;  // the guide pop-up's line name while it shows
    std::vector<std::string> popups_;
    // The screen's own objects among them (no name of the player's): one that is gone or hidden without a close
    // (a lobby entry left behind as the machine screen opens) holds nobody.
    std::vector<std::string> unnamedPopups_;
    std::map<std::string, std::string> descriptions_;
    std::int32_t launchCount_ = 0;
    std::string loadingForm_;
    int barTenths_ = -1;
    // The last text shown at each place: for the pop-ups whose line names what they show, and so that a text shown
    // again is not written again (a pop-up's close forgets its text).
    std::map<std::string, std::string, std::less<>> shown_;
    std::int32_t gameStep_ = 0;  // the last start-up step heard
    // The login's line written ahead of its step's event (CatchUpLogin); the event then writes nothing.
    bool loginWritten_ = false;
    // The configuration was downloaded: it stays in force for every later login of the session.
    bool configDownloaded_ = false;
    std::string startupFailure_;
    // The zone was joined once in this session: a later failed login is a reconnect's.
    bool zoneJoined_ = false;
    // The scenes open with a line of their own, and what they show.
    std::map<std::string, std::string, std::less<>> openScenes_;
    std::string userIdAtStart_;
    bool guideShown_ = false;
    bool roomJoined_ = false;
    bool machineReady_ = false;
    std::optional<std::int32_t> pingClass_;
    Dispatcher::DispatchEventHandler serverStateHandler_;
    Dispatcher::DispatchEventHandler startupStepHandler_;
    // The server's purchase checks ("cUCheck"): a line for each.
    Dispatcher::DispatchEventHandler purchaseCheckHandler_;
    // The coin display's updates: a bet handed back for a spin without a result is counted in the ledger.
    Dispatcher::DispatchEventHandler coinDisplayHandler_;
};
