/*
 * Holds two lists of records: the one last received and the one in play. Taking a room or reply
 * replaces only the first, so CurrentOf keeps its answers until SpinStarts copies it over.
 */
#include "machines/kit/grid/MultiGridAhead.h"

#include <algorithm>

#include "protocol/ProtoMessages.h"

namespace {

// Lives as long as the program, so CurrentOf can return a reference even without a record.
const MultiGridAhead::Record kNone;

}  // namespace

void MultiGridAhead::TakeRoom(const ProtoMessage::JoinRoomResp& room) { next_ = room.rudev_intrusion_result_list; }

void MultiGridAhead::TakeReply(const ProtoMessage::SpinResp& reply) { next_ = reply.rudev_intrusion_result_list; }

std::vector<std::int32_t> MultiGridAhead::SpinStarts(std::size_t grids) {
    current_.assign(std::max<std::size_t>(grids, 1), nullptr);
    for (std::size_t grid = 0; grid < current_.size() && grid < next_.size(); ++grid) current_[grid] = next_[grid];
    const auto named = static_cast<std::size_t>(
        std::count_if(current_.begin(), current_.end(), [](const Record& record) { return record != nullptr; }));
    std::vector<std::int32_t> playing;
    // With three grids, two records give 0 and 1; none gives 0.
    for (std::size_t grid = 0; grid < std::max<std::size_t>(named, 1); ++grid)
        playing.push_back(static_cast<std::int32_t>(grid));
    return playing;
}

const MultiGridAhead::Record& MultiGridAhead::CurrentOf(std::int32_t grid) const {
    if (grid < 0 || static_cast<std::size_t>(grid) >= current_.size()) return kNone;
    return current_[static_cast<std::size_t>(grid)];
}
