// The pool commands of machines not built yet (their clients are staged in machines/upcoming). A machine's row moves
// to its entry (MachineEntry::Pools) when the machine is built; PoolCommandsTest holds that no built machine's
// command stays here.
#include "tools/gameserver/maths/PoolReplies.h"

namespace slotmaths {

const std::vector<PoolCommand>& StagedPools() {
    using namespace ProtoMessage;
    static const std::vector<PoolCommand> staged = {
        {"duzEzareJackpot", 4, PoolReplies::Plain<DuzEzareJackpot>},
        {"zidudJackpot", 4, PoolReplies::Plain<ZidudJackpot>},
        {"zeduzaJackpot", 4, PoolReplies::Plain<ZeduzaJackpot>},
        {"dozivuvJackpot", 4, PoolReplies::Plain<DozivuvJackpot>},
        {"queenJackpot", 4, PoolReplies::Plain<QueenJackpot>},
        {"treeJackpot", 4, PoolReplies::Tree},
        {"vivuveJackpot", 4, PoolReplies::Machine},
        {"egyptJackpot", 4, PoolReplies::Machine},
        {"starJackpot", 4, PoolReplies::Machine},
        {"phoenixJackpot", 4, PoolReplies::Plain<BlessingJackpot>},
        {"risingJackpot", 4, PoolReplies::Machine},
        {"eggJackpot", 4, PoolReplies::Machine},
        {"evilJackpot", 4, PoolReplies::Diamond},
        {"zivudirJackpot", 4, PoolReplies::Machine},
    };
    return staged;
}

}  // namespace slotmaths
