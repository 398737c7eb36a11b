#pragma once
// A machine's pool command and the reply its client reads: the command's pools (its name and how many, from the
// machine's pool record, slotdef::PoolRecord), and the shape of the reply that lists their values (smallest first, as
// reported at the rooms' first bet step). A built machine's entry names its own (MachineEntry::Pools); the pool
// commands of machines not built yet are staged (StagedPools) until their machines' entries take them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "protocol/ProtoMessages.h"
#include "slotdef/PoolRecord.h"

namespace slotmaths {

struct PoolReplies {
    using Reply = std::shared_ptr<const ProtoMessage::Message> (*)(const std::vector<std::int64_t>& values);

    // The values as the reply's jackpot_list, in the machine's own message.
    template <class Message>
    static std::shared_ptr<const ProtoMessage::Message> Plain(const std::vector<std::int64_t>& values) {
        auto reply = std::make_shared<Message>();
        reply->jackpot_list = values;
        return reply;
    }
    // MachineJackpot: the values as jackpot_list and init_list, and as doubles.
    static std::shared_ptr<const ProtoMessage::Message> Machine(const std::vector<std::int64_t>& values);
    // DiamondJackpot: each value whole as its seed (init_list, init_list_1), with a growth (jackpot_list) of 0. Its
    // machines show a seed in proportion to the bet and a growth at every bet alike, and a pool pays in proportion
    // to the bet: only a pool that is all seed shows at every bet what it pays there.
    static std::shared_ptr<const ProtoMessage::Message> Diamond(const std::vector<std::int64_t>& values);
    // TreeJackpot: the values as jackpot_list and as doubles.
    static std::shared_ptr<const ProtoMessage::Message> Tree(const std::vector<std::int64_t>& values);
};

struct PoolCommand {
    // Empty for a machine without pools of its own.
    std::string Name{};
    int Pools = 4;
    PoolReplies::Reply Reply = nullptr;
    // Ten-thousandths of every paid bet each pool grows by (GrowingPools): what the machine's maths budgets for
    // its jackpots above their bases. By default 0.25 % a pool, 1 % for four: a machine certified at its bases
    // somewhere in the band's middle stays below its top.
    std::int64_t Share = DefaultShare;
    static constexpr std::int64_t DefaultShare = 25;

    // A machine's pool command from its pool record (its command and tier count), answered by `reply`.
    static PoolCommand Of(const slotdef::PoolRecord& record, PoolReplies::Reply reply,
                          std::int64_t share = DefaultShare) {
        return {std::string(record.Command), record.Tiers, reply, share};
    }
};

// The pool commands of machines not built yet, each with its reply.
const std::vector<PoolCommand>& StagedPools();

}  // namespace slotmaths
