// What the server answers for machines not built yet (their clients are staged in machines/upcoming): their pool
// commands and the room answers of their feature commands. A machine's rows move to its entry (MachineEntry::Pools,
// MachineEntry::RoomAnswers) when the machine is built; MachineEntryCommandsTest holds that no built
// machine's command stays here.
#include "tools/gameserver/maths/PoolReplies.h"
#include "tools/gameserver/maths/RoomAnswers.h"

namespace slotmaths {

const std::vector<PoolCommand>& StagedPools() {
    using namespace ProtoMessage;
    static const std::vector<PoolCommand> staged = {
        {"dozivuvJackpot", 4, PoolReplies::Plain<DozivuvJackpot>},
        {"zivudirJackpot", 4, PoolReplies::Machine},
    };
    return staged;
}

const std::vector<RoomAnswer>& StagedRoomAnswers() {
    using namespace ProtoMessage;
    using Request = RoomAnswer::Request;
    static const std::vector<RoomAnswer> staged = {
        RoomAnswer::Ok("dozivuvFeature"),
        RoomAnswer::Replying<ZivudirFeatureResp>("zivudirFeature",
                                                 [](ZivudirFeatureResp& r, const Request& p) {
                                                     // Playing a level starts its super spins (feature mode 3);
                                                     // going on, or a request that does not decode, starts none.
                                                     const auto request = RoomAnswer::Decoded<ZivudirFeatureReq>(p);
                                                     const bool start = request && request->start;
                                                     r.bet = start ? 100 : 0;
                                                     r.leftSpin = start ? 8 : 0;
                                                     r.feature_mode = start ? 3 : 0;
                                                 }),
    };
    return staged;
}

}  // namespace slotmaths
