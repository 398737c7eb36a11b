// The jackpot pool replies of the game-server client: every answer becomes a new JackpotResultEventData queued
// under its machine's event name; nothing is stored. The general jackpot's answer is named from the source tag of
// the request it answers.
#include <string>
#include <string_view>
#include <unordered_map>

#include "app/bus/Dispatcher.h"
#include "app/payloads/JackpotResultEventData.h"
#include "net/ClientBase.h"
#include "net/ReplyPayload.h"
#include "protocol/ProtoMessages.h"

namespace {

using Params = ClientBase::ParamObjectPtr;
using Pools = std::shared_ptr<JackpotResultEventData>;
using Decode = Pools (*)(const Params&);

constexpr std::string_view GeneralGetJackPot = "GeneralGetJackPot";

template <class T>
Pools Plain(const Params& params) {
    const auto reply = ReplyPayload::Message<T>(params);
    if (!reply) return nullptr;
    auto data = std::make_shared<JackpotResultEventData>();
    data->JackpotList = reply->jackpot_list;
    return data;
}

template <class T>
Pools WithInitial(const Params& params) {
    const auto reply = ReplyPayload::Message<T>(params);
    if (!reply) return nullptr;
    auto data = std::make_shared<JackpotResultEventData>();
    data->JackpotList = reply->jackpot_list;
    data->JackpotIntialList = reply->init_list;
    return data;
}

template <class T>
Pools EvilPools(const Params& params) {
    const auto reply = ReplyPayload::Message<T>(params);
    if (!reply) return nullptr;
    auto data = std::make_shared<JackpotResultEventData>();
    data->JackpotList = reply->jackpot_list;
    data->MachineCode = 69;
    data->JackpotIntialList = reply->init_list;
    data->JackpotIntialList_1 = reply->init_list_1;
    return data;
}

template <class T>
Pools WithDoubles(const Params& params) {
    const auto reply = ReplyPayload::Message<T>(params);
    if (!reply) return nullptr;
    auto data = std::make_shared<JackpotResultEventData>();
    data->JackpotList = reply->jackpot_list;
    data->JackpotList_D = reply->jackpot_list_d;
    return data;
}

template <class T>
Pools ZivudirPools(const Params& params) {
    const auto reply = ReplyPayload::Message<T>(params);
    if (!reply) return nullptr;
    auto data = std::make_shared<JackpotResultEventData>();
    data->JackpotList = reply->jackpot_list;
    data->MachineCode = 82;
    return data;
}

struct PoolReply {
    std::string_view Event;
    Decode Build;
};

const std::unordered_map<std::string_view, PoolReply>& PoolReplies() {
    using namespace ProtoMessage;
    static const std::unordered_map<std::string_view, PoolReply> replies = {
        {"risingJackpot", {"VureridUvavuGetJackPot", Plain<MachineJackpot>}},
        {"rozivoZazazJackpot", {"RozivoZazazGetJackPot", Plain<RozivoZazazJackpot>}},
        {"zorediJackpot", {"ZorediGetJackPot", Plain<ZorediJackpot>}},
        {"deduzezeJackpot", {"DidaverUridaGetJackPot", Plain<DeduzezeJackpot>}},
        {"evilJackpot", {"VozirudoveGetJackPot", EvilPools<DiamondJackpot>}},
        {"zoveDovoJackpot", {"RurozerorGetJackPot", Plain<MachineJackpot>}},
        {"zeduzaJackpot", {"ZeduzaJackpot", Plain<ZeduzaJackpot>}},
        {"queenJackpot", {"DeraVozudGetJackPot", Plain<QueenJackpot>}},
        {"raiderJackpot", {"ZavoriZadozazoGetJackPot", Plain<MachineJackpot>}},
        {"diamondJackpot", {"DiamondGetJackPot", WithInitial<DiamondJackpot>}},
        {"vuzadOredeJackpot", {"VuzadOredeGetJackPot", Plain<MachineJackpot>}},
        {"treeJackpot", {"RurozevuzuraGetJackPot", WithDoubles<TreeJackpot>}},
        {"tigerJackpot", {"ZuvurIdadodivGetJackPot", Plain<TigerJackpot>}},
        {"bullJackpot", {"VaraziroriGetJackPot", Plain<BullJackpot>}},
        {"blessingJackpot", {"ZuvidararurudozGetJackPot", Plain<BlessingJackpot>}},
        {"northKingJackpot", {"DareVazezOvu_GetJackPot", Plain<MachineJackpot>}},
        {"duzEzareJackpot", {"DuzezareGetJackPot", Plain<DuzEzareJackpot>}},
        {"eternityJackpot", {"VurivuzOdarazedGetJackPot", Plain<EternityJackpot>}},
        {"vivuveJackpot", {"VivuveGetJackpot", Plain<MachineJackpot>}},
        {"zidudJackpot", {"ReDedUvGetJackPot", Plain<ZidudJackpot>}},
        {"zivudirJackpot", {"DuzuRoza_GetJackPot", ZivudirPools<MachineJackpot>}},
        {"reriDoviJackpot", {"ReriDoviGetJackPot", Plain<ReriDoviJackpot>}},
        {"starJackpot", {"RivaveRizeGetJackpot", Plain<MachineJackpot>}},
        {"eggJackpot", {"RudareduZareroGetJackPot", Plain<MachineJackpot>}},
        {"underGoldJackpot", {"VevarivodavizGetJackPot", Plain<MachineJackpot>}},
        {"revevoJackpot", {"RevevoGetJackPot", Plain<RevevoJackpot>}},
        {"phoenixJackpot", {"VozudIzAriviGetJackPot", Plain<BlessingJackpot>}},
        {"bowlJackpot", {"L88zuzevaduGetJackPot", Plain<BowlJackpot>}},
        {"egyptJackpot", {"DavizivuGetJackpot", Plain<MachineJackpot>}},
        {"dozivuvJackpot", {"DazezuvivudGetJackPot", Plain<DozivuvJackpot>}},
        {"chargeJackpot", {"ReziVizuraGetJackPot", WithDoubles<MachineJackpot>}},
        {"davevuJackpot", {"DavevuGetJackpot", WithInitial<DiamondJackpot>}},
        {"hatJackpot", {"RevavivederGetJackPot", Plain<HatJackpot>}},
        {"viradaJackpot", {"ViradaGetJackPot", Plain<ViradaJackpot>}},
        {"wheelDragonJackpot", {"ZirudarAvidozaru_GetJackPot", WithDoubles<MachineJackpot>}},
        {"lightningJackpot", {"Ravivezo_GetJackPot", Plain<MachineJackpot>}},
        {"dadivaruvaJackpot", {"DadivaruvaGetJackpot", Plain<DadivaruvaJackpot>}},
        {"toothJackpot", {"VizoZozuvGetJackPot", Plain<ToothJackpot>}},
    };
    return replies;
}

}  // namespace

void ClientBase::OnJackpotPoolReply(const std::string& cmd, const ParamObjectPtr& params) {
    if (cmd == "generalJackpot") {
        const auto reply = ReplyPayload::Message<ProtoMessage::GeneralJackpotResp>(params);
        if (!reply) return;
        auto data = std::make_shared<JackpotResultEventData>();
        data->JackpotList = reply->jackpot_list;
        data->MachineCode = reply->machine_code;
        data->RoomId = reply->room_id;
        const std::string source = TakeJackpotSource(reply->room_id, reply->machine_code);
        const std::string event = source == GeneralGetJackPot
                                      ? std::string(GeneralGetJackPot)
                                      : std::string(GeneralGetJackPot) + "_" + std::to_string(reply->room_id) + "_" +
                                            std::to_string(reply->machine_code);
        Dispatcher::Dispatch(event, data);
        return;
    }
    const auto& replies = PoolReplies();
    const auto found = replies.find(cmd);
    if (found == replies.end()) return;
    if (auto data = found->second.Build(params)) Dispatcher::Dispatch(found->second.Event, std::move(data));
}
