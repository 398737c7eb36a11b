/*
 * Marks the item list for the wheel store, draws the winning segment and works out the coins it
 * makes of a pack; a forced segment serves one draw and is then forgotten.
 */
#include "tools/gameserver/game/SlotsGameWheelStore.h"

#include <cmath>
#include <random>

#include "protocol/ProtoMessages.h"

namespace gameserver {

SlotsGameWheelStore::SlotsGameWheelStore()
    : random_(std::random_device{}() ^ (std::uint64_t{std::random_device{}()} << 32)) {}

void SlotsGameWheelStore::Describe(ProtoMessage::ItemsResp& items, bool running) {
    items.promote_multiplier.clear();
    if (running) items.promote_multiplier.assign(Multipliers.begin(), Multipliers.end());
    items.promote_id = running ? PromoteId : 0;
    for (const auto& item : items.items) item->has_spin = running && item->id >= SpinFromItem;
}

std::int32_t SlotsGameWheelStore::Draw() {
    if (forced_) {
        const std::int32_t segment = *forced_;
        forced_.reset();
        return segment;
    }
    return static_cast<std::int32_t>(random_.Below(static_cast<std::uint32_t>(Segments)));
}

std::int64_t SlotsGameWheelStore::Coins(std::int64_t coins, std::int32_t segment) {
    // Rounds to the nearest coin, halves away from zero: 1,001 coins on segment 1 (times 1.5) make
    // 1,501.5, so 1,502.
    return static_cast<std::int64_t>(
        std::llround(static_cast<double>(coins) * Multipliers[static_cast<std::size_t>(segment)]));
}

}  // namespace gameserver
