#pragma once
// How a `lumora` run ends: its exit status, and the one line on the standard error that says why when the player
// did not do what was planned. StartupWatch hears the game-server client's start-up steps and tells when the
// first login has failed for good.

#include <memory>
#include <optional>
#include <string>

#include "app/bus/Dispatcher.h"

enum class SessionExit : int {
    Played = 0,        // the player did what was planned (or ran the frames given)
    StartupFailed = 1, // the session could not start: data folder, device key, server, certificate, login
    BadCommand = 2,    // an option or the script is not understood, or the script cannot be read
    FolderInUse = 3,   // another session has the data folder
    Unfinished = 4,    // the session stopped before the player was done (a stall, or the app quit)
    StoreFull = 5,     // the server's store keeps nothing (a full disk): a spin refused as not stored, or the
                       // embedded server's stores could not be opened for writing
    Interrupted = 130, // Ctrl-C or a termination signal ended the session (128 + SIGINT, as shells report it)
};

// A failed start-up step as the client names it ("OnSfsLoginErr"), in the player's words ("the game server refused
// the login"); a reason already in words stays as it is.
std::string StartupFailureInWords(const std::string& reason);

// The exit status and its line; the line is empty for Played.
struct SessionEnd {
    SessionExit exit = SessionExit::Played;
    std::string why;

    static SessionEnd Failed(SessionExit exit, std::string why) { return {exit, std::move(why)}; }
    int Status() const { return static_cast<int>(exit); }
    // Writes "lumora: <why>" on the standard error when there is a reason, and gives the status.
    int Report() const;
};

// The first login's start-up: a failed step of the game connection (not reached, certificate refused, login or
// zone refused) ends it at once, since nothing tries it again before a player taps; the configuration download,
// which retries on its own, ends it after ConfigAttempts failures in a row. Once the zone has been joined, later
// losses belong to the session (the lost-connection dialog and its reconnect).
class StartupWatch {
public:
    static constexpr int ConfigAttempts = 3;

    StartupWatch();
    ~StartupWatch();
    StartupWatch(const StartupWatch&) = delete;
    StartupWatch& operator=(const StartupWatch&) = delete;

    // Why the start-up failed for good; none while it goes on or once the zone is joined.
    const std::optional<std::string>& Failure() const { return failure_; }
    // The first login's start-up waits on the server: from its connect call (the configuration fetch) until the
    // zone is joined or the start-up has failed for good.
    bool WaitsOnServer() const { return connecting_ && !joined_ && !failure_; }

private:
    void OnStep(const std::shared_ptr<IEventData>& data);

    bool connecting_ = false;
    bool joined_ = false;
    int configFailures_ = 0;
    std::optional<std::string> failure_;
    Dispatcher::DispatchEventHandler handler_;
};
