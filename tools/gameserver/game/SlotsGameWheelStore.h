#pragma once
// The wheel store of the local server (the time-limited store of kind 2): while it runs, the item list carries its
// twelve coin multipliers, one per segment of the store's wheel in segment order, and its promotion id, and marks
// the catalogue packs from SpinFromItem on with a spin. A purchase of such a pack made in the wheel store (an order
// with has_spin and the store's promotion id) draws one segment with the server's own random source; its coins are
// the pack's coins times that segment's multiplier, credited and stored with the order as one, and the order's
// answer names the segment. Runs on the server's io thread.

#include <array>
#include <cstdint>
#include <optional>

#include "protocol/ProtoMessageFwd.h"
#include "tools/gameserver/maths/engine/SpinRandom.h"

namespace gameserver {

class SlotsGameWheelStore {
public:
    static constexpr std::int32_t PromoteId = 402;
    static constexpr std::size_t Segments = 12;
    static constexpr std::array<double, Segments> Multipliers = {2, 1.5, 3, 1.2, 5, 1.5, 2, 1.2, 10, 1.5, 2.5, 1.2};
    // The catalogue packs from this item id on come with a spin; the cheaper ones do not.
    static constexpr std::int32_t SpinFromItem = 2;
    // The segment of an order that has no wheel result.
    static constexpr std::int32_t NoSegment = -1;

    SlotsGameWheelStore();
    // The draws from now on follow this seed.
    void Seed(std::uint64_t seed) { random_ = slotmaths::SpinRandom(seed); }
    // The next order's segment is this one (0 to 11; others are ignored) instead of a draw; for tests, which play
    // each segment on purpose.
    void ForceNext(std::int32_t segment) {
        if (segment >= 0 && segment < static_cast<std::int32_t>(Segments)) forced_ = segment;
    }

    // The wheel store's part of the item list: with `running`, the multipliers, the promotion id and the packs'
    // spins; without, none of them.
    static void Describe(ProtoMessage::ItemsResp& items, bool running);
    // The segment an order of a pack with a spin wins.
    std::int32_t Draw();
    // The coins of a pack of `coins` that won `segment`.
    static std::int64_t Coins(std::int64_t coins, std::int32_t segment);

private:
    slotmaths::SpinRandom random_;
    std::optional<std::int32_t> forced_;
};

}  // namespace gameserver
