#pragma once
// Hears every coin update the game server sends ("updatechips") once the game-server client has stored its final
// balance: the cause the server names, the change and the balance after it, in the order they came. The lumora
// program's transcript installs itself (ServiceSlot<IChipsListener>) to account for every coin the player gains
// or spends; without an owner nobody listens. Main thread only.

#include <cstdint>
#include <string>

class IChipsListener {
public:
    virtual ~IChipsListener() = default;
    virtual void ChipsUpdated(const std::string& /*command*/, std::int64_t /*changeChips*/,
                              std::int64_t /*finalChips*/) {}
};
