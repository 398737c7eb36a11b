#pragma once
// The device's network services: reachability and echo requests ("pings"). The program and the tests install
// the implementation at start (Install); until then a HeadlessNetwork with its defaults answers.
//
//   auto ping = network::Network::Current().StartPing("203.0.113.7");
//   ... each frame: if (ping->isDone()) Use(ping->time());

#include <memory>
#include <string>

#include "platform/network/NetworkReachability.h"
#include "platform/network/Ping.h"

namespace network {

class Network {
public:
    virtual ~Network() = default;

    virtual NetworkReachability internetReachability() const = 0;
    // Starts an echo request to `address`; never null.
    virtual std::shared_ptr<Ping> StartPing(const std::string& address) = 0;

    static Network& Current();
    // Replaces the current implementation; null restores a fresh HeadlessNetwork.
    static void Install(std::shared_ptr<Network> network);
};

}  // namespace network
