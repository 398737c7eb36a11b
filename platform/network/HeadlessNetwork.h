#pragma once
// A network without a device: its reachability and the outcome of each echo request are set by the driver or a
// test. A ping answers once the real time since start (engine::Time) has advanced by its outcome's reply time,
// so a frame loop stepped with a fixed frame length sees it answer in a known frame; a ping whose outcome does
// not answer, or any ping while the network is not reachable, never completes.
//
// Defaults: reachable through a local network; every ping answers in 30 ms.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/network/Network.h"

namespace network {

class HeadlessNetwork : public Network {
public:
    struct PingOutcome {
        bool answers = true;
        // Round trip in seconds; the ping is done this long after it starts and reports it in milliseconds.
        double replySeconds = 0.03;
    };

    NetworkReachability internetReachability() const override { return reachability_; }
    std::shared_ptr<Ping> StartPing(const std::string& address) override;

    void SetReachability(NetworkReachability reachability) { reachability_ = reachability; }
    // The outcome of pings to one address, and of pings to every other address.
    void SetPingOutcome(const std::string& address, PingOutcome outcome) { outcomes_[address] = outcome; }
    void SetDefaultPingOutcome(PingOutcome outcome) { defaultOutcome_ = outcome; }

    // Every address pinged so far, in order.
    const std::vector<std::string>& pingedAddresses() const { return pinged_; }

private:
    NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::map<std::string, PingOutcome> outcomes_;
    PingOutcome defaultOutcome_;
    std::vector<std::string> pinged_;
};

}  // namespace network
