#pragma once
// The one implementation of a platform interface that the program or a test installs, with a default standing in
// until then. The stand-ins' interfaces (the device network, the store, the ads and attribution SDKs, the
// notification centre, the Android bridge) keep their implementation here:
//
//   Network& Network::Current() { return engine::Installed<Network, HeadlessNetwork>::Current(); }
//   void Network::Install(std::shared_ptr<Network> n) { engine::Installed<Network, HeadlessNetwork>::Install(n); }
//
// Installing null puts a fresh default back. Main thread only.

#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

template <class Interface, class Default>
class Installed {
    static_assert(std::is_base_of_v<Interface, Default>, "the default must implement the interface");

public:
    static Interface& Current() { return *Slot(); }
    static void Install(std::shared_ptr<Interface> implementation) {
        Slot() = implementation ? std::move(implementation) : std::make_shared<Default>();
    }

private:
    static std::shared_ptr<Interface>& Slot() {
        static std::shared_ptr<Interface> current = std::make_shared<Default>();
        return current;
    }
};

}  // namespace engine
