#pragma once
// What the tile strips ask of the tile jackpot bar (HomeJackpotBar): put a bar under a tile's machine button when
// its machine shows one. The jackpot bar's owner implements it and installs itself (ServiceSlot<ITileJackpotBars>);
// without one no tile carries a bar. Main thread only.

#include <memory>

namespace ProtoMessage {
class MachineInfo;
}
class SlotMachineItem;

class ITileJackpotBars {
public:
    virtual ~ITileJackpotBars() = default;
    // Called once per built tile of either strip, after the tile's Intial.
    virtual void Attach(SlotMachineItem& /*tile*/, const std::shared_ptr<ProtoMessage::MachineInfo>& /*machine*/) {}
};
