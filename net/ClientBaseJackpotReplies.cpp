// The jackpot pool replies of the game-server client: every answer becomes a new JackpotResultEventData of the
// lists its machine's pool record reads, queued under the record's event; nothing is stored. The general jackpot's
// answer is named from the source tag of the request it answers.
#include <string>
#include <string_view>

#include "app/bus/Dispatcher.h"
#include "app/payloads/JackpotResultEventData.h"
#include "net/ClientBase.h"
#include "net/NetEvents.h"
#include "net/ReplyPayload.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/PoolRecord.h"

namespace {

using Params = ClientBase::ParamObjectPtr;
using Pools = std::shared_ptr<JackpotResultEventData>;
using Record = slotdef::PoolRecord;

constexpr std::string_view GeneralGetJackPot = "GeneralGetJackPot";

// The lists of the answer's message that the record reads; null when "b" is missing.
template <class T>
Pools Read(const Params& params, const Record& record) {
    const auto reply = ReplyPayload::Message<T>(params);
    if (!reply) return nullptr;
    auto data = std::make_shared<JackpotResultEventData>();
    data->JackpotList = reply->jackpot_list;
    if (record.AnswerCode != 0) data->MachineCode = record.AnswerCode;
    if constexpr (requires { reply->init_list; }) {
        if (record.BaseList) data->JackpotIntialList = reply->init_list;
    }
    if constexpr (requires { reply->init_list_1; }) {
        if (record.SecondBaseList) data->JackpotIntialList_1 = reply->init_list_1;
    }
    if constexpr (requires { reply->jackpot_list_d; }) {
        if (record.Doubles) data->JackpotList_D = reply->jackpot_list_d;
    }
    return data;
}

Pools Answer(const Params& params, const Record& record) {
    using namespace ProtoMessage;
    switch (record.Answer) {
    // Every message of jackpot_list alone reads alike.
    case Record::Message::OneList: return Read<ZorediJackpot>(params, record);
    case Record::Message::Diamond: return Read<DiamondJackpot>(params, record);
    case Record::Message::Machine: return Read<MachineJackpot>(params, record);
    case Record::Message::Tree: return Read<TreeJackpot>(params, record);
    }
    return nullptr;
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
    const Record* record = Record::ForCommand(cmd);
    if (record == nullptr) return;
    if (auto data = Answer(params, *record)) Dispatcher::Dispatch(record->Event, std::move(data));
}
