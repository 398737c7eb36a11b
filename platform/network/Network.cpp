/*
 * Passes the choice of the current network to engine::Installed, with HeadlessNetwork as the
 * fallback type, and names the reachability values.
 */
#include "platform/network/Network.h"

#include <utility>

#include "platform/engine/core/Installed.h"
#include "platform/network/HeadlessNetwork.h"

namespace network {

Network& Network::Current() { return engine::Installed<Network, HeadlessNetwork>::Current(); }

void Network::Install(std::shared_ptr<Network> network) {
    engine::Installed<Network, HeadlessNetwork>::Install(std::move(network));
}

std::string_view ToString(NetworkReachability reachability) {
    switch (reachability) {
    case NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
    case NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
    // Leaves the switch for the shared return, which also gives a value outside the enumeration a
    // name.
    case NetworkReachability::NotReachable: break;
    }
    return "NotReachable";
}

}  // namespace network
