/*
 * Decides a ping's whole outcome when it starts and lets the engine's real-time clock reveal it,
 * so nothing runs between polls.
 */
#include "platform/network/HeadlessNetwork.h"

#include <cmath>
#include <utility>

#include "platform/engine/time/Time.h"

namespace network {
namespace {

class HeadlessPing : public Ping {
public:
    HeadlessPing(std::string address, bool answers, double startedAt, double replySeconds)
        : address_(std::move(address)),
          answers_(answers),
          doneAt_(startedAt + replySeconds),
          milliseconds_(static_cast<int>(std::lround(replySeconds * 1000.0))) {}

    const std::string& ip() const override { return address_; }
    bool isDone() const override { return answers_ && engine::Time::realtimeSinceStartupAsDouble() >= doneAt_; }
    int time() const override { return isDone() ? milliseconds_ : -1; }

private:
    std::string address_;
    bool answers_;
    double doneAt_;
    int milliseconds_;
};

}  // namespace

std::shared_ptr<Ping> HeadlessNetwork::StartPing(const std::string& address) {
    pinged_.push_back(address);
    const auto found = outcomes_.find(address);
    const PingOutcome outcome = found != outcomes_.end() ? found->second : defaultOutcome_;
    // Reachability is read only here, at the start: a change made later neither fails nor revives
    // a ping already under way.
    const bool answers = outcome.answers && reachability_ != NetworkReachability::NotReachable;
    // A zero or negative reply time becomes 0, so such a ping, if it answers, is done at its first
    // poll.
    const double reply = outcome.replySeconds > 0 ? outcome.replySeconds : 0.0;
    return std::make_shared<HeadlessPing>(address, answers, engine::Time::realtimeSinceStartupAsDouble(), reply);
}

}  // namespace network
