#pragma once
// One step of the game-server client's start-up chain ("StartupStep"), raised once per step as it is reached:
// 1 configuration fetch, 2 configuration in force, 3 server chosen, 4 connecting, 5 connected, 6 logged in,
// 10 zone joined. A failed step carries the reason (the breadcrumb's suffix without its leading underscore) and
// the number of the step it failed at; a failed configuration download (step 1, retried) says why in words, with
// no breadcrumb. The breadcrumbs (MainController::GameStep and GameStepMsg) are written
// alongside, unchanged.

#include "app/bus/IEventData.h"

#include <cstdint>
#include <optional>
#include <string>

class StartupStepEventData : public IEventData {
public:
    std::int32_t Step = 0;
    // Set when the step failed, e.g. "OnSfsConnectionErr", or "the configuration download failed: timed out (...);
    // retrying".
    std::optional<std::string> FailureReason;
    // Set with a failure after which this attempt goes no further by itself (nothing is retried); only a new
    // login (the lost-connection screen's reconnect) tries again. A driver may end the program on it.
    bool IsFinal = false;
};
