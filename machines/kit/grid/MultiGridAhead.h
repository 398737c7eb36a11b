#pragma once
// The grids of a multi-grid host's spin, named by the server one spin ahead: the room reply's list of intrusion
// records names the first spin's grids, every spin reply's the spin after it. A list of n records plays grids 0 to
// n - 1, grid i taking record i as its own for that spin; an empty or missing list plays grid 0 alone, a list
// longer than the grids plays them all.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace ProtoMessage {
class JoinRoomResp;
class RudevIntusionResultResp;
class SpinResp;
}  // namespace ProtoMessage

class MultiGridAhead {
public:
    using Record = std::shared_ptr<ProtoMessage::RudevIntusionResultResp>;

    void TakeRoom(const ProtoMessage::JoinRoomResp& room);
    void TakeReply(const ProtoMessage::SpinResp& reply);
    // At a spin request that starts a spin: the named records become the spin's, and the grids that play it
    // (MultiGridHost::PlayingGrids) for a host of `grids` grids.
    std::vector<std::int32_t> SpinStarts(std::size_t grids);
    // The spin's record of grid `grid`, or null.
    const Record& CurrentOf(std::int32_t grid) const;

private:
    std::vector<Record> next_, current_;
};
