#include "platform/network/Network.h"

#include <utility>

#include "platform/network/HeadlessNetwork.h"

namespace network {
namespace {

std::shared_ptr<Network>& Slot() {
    static std::shared_ptr<Network> current = std::make_shared<HeadlessNetwork>();
    return current;
}

}  // namespace

Network& Network::Current() { return *Slot(); }

void Network::Install(std::shared_ptr<Network> network) {
    Slot() = network ? std::move(network) : std::make_shared<HeadlessNetwork>();
}

std::string_view ToString(NetworkReachability reachability) {
    switch (reachability) {
    case NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
    case NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
    case NetworkReachability::NotReachable: break;
    }
    return "NotReachable";
}

}  // namespace network
