// The jackpot pool replies of the game-server client: every answer becomes a new JackpotResultEventData queued
// under its machine's event name; nothing is stored. The general jackpot's answer is named from the source tag of
// the request it answers.
#include <string>
#include <string_view>
#include <unordered_map>

#include "app/bus/Dispatcher.h"
#include "app/payloads/JackpotResultEventData.h"
#include "net/ClientBase.h"
#include "net/NetEvents.h"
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
        {"risingJackpot", {NetEvents::VureridUvavuGetJackPot, Plain<MachineJackpot>}},
        {"rozivoZazazJackpot", {NetEvents::RozivoZazazGetJackPot, Plain<RozivoZazazJackpot>}},
        {"zorediJackpot", {NetEvents::ZorediGetJackPot, Plain<ZorediJackpot>}},
        {"deduzezeJackpot", {NetEvents::DidaverUridaGetJackPot, Plain<DeduzezeJackpot>}},
        {"evilJackpot", {NetEvents::VozirudoveGetJackPot, EvilPools<DiamondJackpot>}},
        {"zoveDovoJackpot", {NetEvents::RurozerorGetJackPot, Plain<MachineJackpot>}},
        {"zeduzaJackpot", {NetEvents::ZeduzaJackpot, Plain<ZeduzaJackpot>}},
        {"queenJackpot", {NetEvents::DeraVozudGetJackPot, Plain<QueenJackpot>}},
        {"raiderJackpot", {NetEvents::ZavoriZadozazoGetJackPot, Plain<MachineJackpot>}},
        {"diamondJackpot", {NetEvents::DiamondGetJackPot, WithInitial<DiamondJackpot>}},
        {"vuzadOredeJackpot", {NetEvents::VuzadOredeGetJackPot, Plain<MachineJackpot>}},
        {"treeJackpot", {NetEvents::RurozevuzuraGetJackPot, WithDoubles<TreeJackpot>}},
        {"tigerJackpot", {NetEvents::ZuvurIdadodivGetJackPot, Plain<TigerJackpot>}},
        {"bullJackpot", {NetEvents::VaraziroriGetJackPot, Plain<BullJackpot>}},
        {"blessingJackpot", {NetEvents::ZuvidararurudozGetJackPot, Plain<BlessingJackpot>}},
        {"northKingJackpot", {NetEvents::DareVazezOvu_GetJackPot, Plain<MachineJackpot>}},
        {"duzEzareJackpot", {NetEvents::DuzezareGetJackPot, Plain<DuzEzareJackpot>}},
        {"eternityJackpot", {NetEvents::VurivuzOdarazedGetJackPot, Plain<EternityJackpot>}},
        {"vivuveJackpot", {NetEvents::VivuveGetJackpot, Plain<MachineJackpot>}},
        {"zidudJackpot", {NetEvents::ReDedUvGetJackPot, Plain<ZidudJackpot>}},
        {"zivudirJackpot", {NetEvents::DuzuRoza_GetJackPot, ZivudirPools<MachineJackpot>}},
        {"reriDoviJackpot", {NetEvents::ReriDoviGetJackPot, Plain<ReriDoviJackpot>}},
        {"starJackpot", {NetEvents::RivaveRizeGetJackpot, Plain<MachineJackpot>}},
        {"eggJackpot", {NetEvents::RudareduZareroGetJackPot, Plain<MachineJackpot>}},
        {"underGoldJackpot", {NetEvents::VevarivodavizGetJackPot, Plain<MachineJackpot>}},
        {"revevoJackpot", {NetEvents::RevevoGetJackPot, Plain<RevevoJackpot>}},
        {"phoenixJackpot", {NetEvents::VozudIzAriviGetJackPot, Plain<BlessingJackpot>}},
        {"bowlJackpot", {NetEvents::L88zuzevaduGetJackPot, Plain<BowlJackpot>}},
        {"egyptJackpot", {NetEvents::DavizivuGetJackpot, Plain<MachineJackpot>}},
        {"dozivuvJackpot", {NetEvents::DazezuvivudGetJackPot, Plain<DozivuvJackpot>}},
        {"chargeJackpot", {NetEvents::ReziVizuraGetJackPot, WithDoubles<MachineJackpot>}},
        {"davevuJackpot", {NetEvents::DavevuGetJackpot, WithInitial<DiamondJackpot>}},
        {"hatJackpot", {NetEvents::RevavivederGetJackPot, Plain<HatJackpot>}},
        {"viradaJackpot", {NetEvents::ViradaGetJackPot, Plain<ViradaJackpot>}},
        {"wheelDragonJackpot", {NetEvents::ZirudarAvidozaru_GetJackPot, WithDoubles<MachineJackpot>}},
        {"lightningJackpot", {NetEvents::Ravivezo_GetJackPot, Plain<MachineJackpot>}},
        {"dadivaruvaJackpot", {NetEvents::DadivaruvaGetJackpot, Plain<DadivaruvaJackpot>}},
        {"toothJackpot", {NetEvents::VizoZozuvGetJackPot, Plain<ToothJackpot>}},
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
