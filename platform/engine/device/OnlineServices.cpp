/*
 * Queues set-up requests and completes them all in a frame step. InitializeAsync hands the caller
 * an operation shared with the queue; FinishPending later fills in its outcome, which the caller
 * polls.
 */
#include "platform/engine/device/OnlineServices.h"

#include <utility>
#include <vector>

#include "platform/engine/time/FrameServices.h"

namespace engine {
namespace {

struct Pending {
    std::shared_ptr<OnlineServices::Initialization> operation;
    std::string environment;
};

struct State {
    bool initialized = false;
    std::string environment;
    std::optional<std::string> failure;
    std::vector<Pending> pending;
    int step = 0;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

void OnlineServices::FinishPending() {
    State& s = S();
    auto pending = std::move(s.pending);
    s.pending.clear();
    for (auto& item : pending) {
        // The failure is read now, not at the request, so SetFailure still affects requests
        // already waiting. A failure leaves an earlier success and its environment in place.
        item.operation->error_ = s.failure;
        if (!s.failure) {
            s.initialized = true;
            s.environment = item.environment;
        }
        item.operation->done_ = true;
    }
}

std::shared_ptr<OnlineServices::Initialization> OnlineServices::InitializeAsync(std::string environment) {
    State& s = S();
    // Zero means no step is registered yet; Reset keeps the number, so later requests add no
    // second one.
    if (s.step == 0) s.step = FrameServices::Add([] { FinishPending(); });
    auto operation = std::make_shared<Initialization>();
    s.pending.push_back({operation, std::move(environment)});
    return operation;
}

bool OnlineServices::isInitialized() { return S().initialized; }
const std::string& OnlineServices::environment() { return S().environment; }
void OnlineServices::SetFailure(std::optional<std::string> message) { S().failure = std::move(message); }

void OnlineServices::Reset() {
    State& s = S();
    s.initialized = false;
    s.environment.clear();
    s.failure.reset();
    // Operations dropped here never become done for callers still holding them.
    s.pending.clear();
}

}  // namespace engine
