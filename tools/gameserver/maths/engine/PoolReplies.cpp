/*
 * Builds a fresh reply message from one list of pool values in each of three shapes, keeping the
 * caller's order and no state between calls, so each function fits the plain Reply pointer.
 */
#include "tools/gameserver/maths/engine/PoolReplies.h"

namespace slotmaths {

namespace {

// The iterator pair converts each element inside the vector's constructor; doubles hold whole
// numbers exactly up to 2^53.
std::vector<double> AsDoubles(const std::vector<std::int64_t>& values) { return {values.begin(), values.end()}; }

}  // namespace

std::shared_ptr<const ProtoMessage::Message> PoolReplies::Machine(const std::vector<std::int64_t>& values) {
    auto reply = std::make_shared<ProtoMessage::MachineJackpot>();
    reply->jackpot_list = values;
    reply->init_list = values;
    reply->jackpot_list_d = AsDoubles(values);
    return reply;
}

std::shared_ptr<const ProtoMessage::Message> PoolReplies::Diamond(const std::vector<std::int64_t>& values) {
    auto reply = std::make_shared<ProtoMessage::DiamondJackpot>();
    reply->init_list = values;
    reply->init_list_1 = values;
    // One zero per value keeps this list as long as the seeds: three values give 0, 0, 0.
    reply->jackpot_list.assign(values.size(), 0);
    return reply;
}

std::shared_ptr<const ProtoMessage::Message> PoolReplies::Tree(const std::vector<std::int64_t>& values) {
    auto reply = std::make_shared<ProtoMessage::TreeJackpot>();
    reply->jackpot_list = values;
    reply->jackpot_list_d = AsDoubles(values);
    return reply;
}

}  // namespace slotmaths
