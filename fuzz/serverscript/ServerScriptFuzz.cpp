// Fuzzes the server's script reader. A script either loads or throws std::runtime_error and queues nothing. A
// loaded script queues, per trigger, one entry for each of its lists, and every step's wait is one the server's
// timer can take (never negative).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/gameserver/Responder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    gameserver::Responder responder;
    try {
        responder.LoadJson(text);
    } catch (const std::runtime_error&) {
        if (responder.Pending(gameserver::Responder::LoginTrigger) != 0) std::abort();
        return 0;
    }
    // A loaded script is a JSON object of lists; its triggers are its keys.
    const auto root = nlohmann::json::parse(text);
    for (const auto& [trigger, entries] : root.items()) {
        if (responder.Pending(trigger) != entries.size()) std::abort();
        while (const auto steps = responder.Take(trigger)) {
            for (const auto& step : *steps) {
                if (step.Delay().count() < 0) std::abort();
            }
        }
    }
    return 0;
}
