#pragma once
// How the device can reach the internet right now.

#include <string_view>

namespace network {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// "NotReachable", "ReachableViaCarrierDataNetwork" or "ReachableViaLocalAreaNetwork".
std::string_view ToString(NetworkReachability reachability);

}  // namespace network
