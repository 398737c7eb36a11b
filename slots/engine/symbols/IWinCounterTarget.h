#pragma once
// Where flying symbols land: the win display of the machine scene's bottom bar, installed by the bottom bar when
// it wakes (ServiceSlot<IWinCounterTarget>) and uninstalled when it is destroyed. Main thread only. The default
// stands for "no bottom bar".

namespace engine {
class Transform;
}  // namespace engine

class IWinCounterTarget {
public:
    virtual ~IWinCounterTarget() = default;

    // The bottom bar's WinContainer, or null without a bottom bar.
    virtual engine::Transform* WinContainer() const { return nullptr; }
};
