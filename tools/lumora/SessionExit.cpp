/*
 * Turns the client's start-up events into a verdict on the first login, and a session's end into
 * its error line and exit status. Steps reach OnStep through the Dispatcher from the watch's
 * construction to its destruction, and move the flags that Failure and WaitsOnServer read.
 */
#include "tools/lumora/SessionExit.h"

#include <cstdio>
#include <string_view>

#include "app/payloads/StartupStepEventData.h"
#include "net/NetEvents.h"

// The game connection's failed steps, as the client's breadcrumbs name them, in words.
std::string StartupFailureInWords(const std::string& reason) {
    struct Known {
        std::string_view breadcrumb;
        std::string_view words;
    };
    static constexpr Known known[] = {
        {"OnSfsConnectionErr", "the game server could not be reached"},
        {"OnCryptoInitErr", "the encryption handshake with the game server failed"},
        {"OnSfsLoginErr", "the game server refused the login"},
        {"JoinZoneErr", "the game server refused to let the player in"},
    };
    for (const auto& [breadcrumb, words] : known)
        if (reason == breadcrumb) return std::string(words);
    return reason;
}

int SessionEnd::Report() const {
    if (!why.empty()) std::fprintf(stderr, "lumora: %s\n", why.c_str());
    return Status();
}

StartupWatch::StartupWatch()
    : handler_(this, "StartupWatch", [this](std::shared_ptr<IEventData> data) {
          OnStep(data);
          return std::shared_ptr<IEventData>();
      }) {
    Dispatcher::Register(NetEvents::StartupStep, handler_);
}

// The handler captures this, so it has to leave the Dispatcher before the object goes.
StartupWatch::~StartupWatch() { Dispatcher::Unregister(NetEvents::StartupStep, handler_); }

void StartupWatch::OnStep(const std::shared_ptr<IEventData>& data) {
    const auto step = std::dynamic_pointer_cast<StartupStepEventData>(data);
    // The first verdict stands: after a join or a failure, later steps change nothing.
    if (!step || joined_ || failure_) return;
    if (!step->FailureReason) {
        connecting_ = true;
        joined_ = step->Step == 10;
        // A success past step 1 ends the row of configuration failures, so only failures in a row
        // add up.
        if (step->Step > 1) configFailures_ = 0;
        return;
    }
    std::string reason = StartupFailureInWords(*step->FailureReason);
    if (step->Step == 1) {
        if (++configFailures_ < ConfigAttempts) return;
        constexpr std::string_view retrying = "; retrying";
        // After the last attempt "; retrying" no longer holds: "X; retrying" becomes "X (3
        // attempts)".
        if (reason.ends_with(retrying)) reason.resize(reason.size() - retrying.size());
        reason += " (" + std::to_string(ConfigAttempts) + " attempts)";
    }
    failure_ = "the start-up failed: " + reason;
}
