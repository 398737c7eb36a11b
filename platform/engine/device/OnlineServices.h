#pragma once
// The engine's online-services layer, set up once per run under an environment name. Headless the set-up
// finishes on the frame after it was asked for; a test can make it fail with a message instead.

#include <memory>
#include <optional>
#include <string>

namespace engine {

class OnlineServices {
public:
    class Initialization {
    public:
        bool isDone() const { return done_; }
        // The failure's message once done, or nothing when the set-up succeeded.
        const std::optional<std::string>& error() const { return error_; }

    private:
        friend class OnlineServices;
        bool done_ = false;
        std::optional<std::string> error_;
    };

    static std::shared_ptr<Initialization> InitializeAsync(std::string environment);
    static bool isInitialized();
    // The environment of the last successful set-up; empty before.
    static const std::string& environment();

    // ---- test controls
    // The outcome of the next set-ups: a failure with this message, or success (nothing).
    static void SetFailure(std::optional<std::string> message);
    static void Reset();

private:
    static void FinishPending();
};

}  // namespace engine
