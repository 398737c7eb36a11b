/*
 * Keeps two tables, feature commands to handlers and coin-update causes to handlers, and builds
 * the handlers that machines put into them. A feature handler decodes the reply's parameters,
 * fills a new payload and dispatches it under the event name given when it was built. A cause
 * handler receives an update already decoded and dispatches a prize, parks a coin change or does
 * nothing. The built handlers live as long as the tables, so whatever they capture by reference
 * must live as long too.
 */
#include "net/MachineFeatureReplies.h"

#include <unordered_map>

#include "app/payloads/FeatureGameEventData.h"
#include "app/payloads/FeatureSelectEventData.h"
#include "app/payloads/JackpotSelectEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_JackpotBonusEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "net/ClientBase.h"
#include "net/IMachineScreen.h"
#include "net/NetEvents.h"
#include "protocol/ProtoMessages.h"

namespace {

// Built on first use, so an entry can be added during static initialisation, whatever the order of
// the source files.
std::unordered_map<std::string, MachineFeatureReplies::Handler>& Table() {
    static std::unordered_map<std::string, MachineFeatureReplies::Handler> table;
    return table;
}

std::unordered_map<std::string, MachineFeatureReplies::CoinCause>& Causes() {
    static std::unordered_map<std::string, MachineFeatureReplies::CoinCause> causes;
    return causes;
}

// The key is copied into a string because the map is searched by std::string. The returned pointer
// survives later insertions, but adding the same key again changes the handler it points to.
template <class Value>
const Value* FindIn(const std::unordered_map<std::string, Value>& table, std::string_view key) {
    const auto found = table.find(std::string(key));
    return found == table.end() ? nullptr : &found->second;
}

// A pick answered with text: event with a new Data whose field holds the passed-on text.
template <class Data, class Field>
MachineFeatureReplies::Handler TextAnswer(std::string event, Field Data::*field) {
    // The field is a pointer to member, so one maker serves payload classes whose text fields have
    // different names.
    return [event = std::move(event), field](const realtime::ParamObjectPtr& params) {
        const auto answer = ReplyPayload::PickAnswer(params);
        if (!answer) return;
        auto data = std::make_shared<Data>();
        (*data).*field = *answer;
        Dispatcher::Dispatch(event, data);
    };
}

}  // namespace

void MachineFeatureReplies::Add(std::string command, Handler handler) {
    Table()[std::move(command)] = std::move(handler);
}

const MachineFeatureReplies::Handler* MachineFeatureReplies::Find(std::string_view command) {
    return FindIn(Table(), command);
}

void MachineFeatureReplies::AddCoinCause(std::string cause, CoinCause handler) {
    Causes()[std::move(cause)] = std::move(handler);
}

const MachineFeatureReplies::CoinCause* MachineFeatureReplies::FindCoinCause(std::string_view cause) {
    return FindIn(Causes(), cause);
}

// The record shares the update message instead of copying it, so a later write to that message
// would show in each record made from it.
std::shared_ptr<Svr_ChipsUpdateEventData> MachineFeatureReplies::CoinChange(const Update& update, bool isToTar,
                                                                            bool isAmountAddEffect) {
    auto change = std::make_shared<Svr_ChipsUpdateEventData>();
    change->UpdateChipsResp_N = update;
    change->IsToTar = isToTar;
    change->IsAmountAddEffect = isAmountAddEffect;
    return change;
}

MachineFeatureReplies::CoinCause MachineFeatureReplies::Prize(bool isAmountAddEffect) {
    return [isAmountAddEffect](ClientBase&, const Update& update) {
        auto prize = std::make_shared<Svr_JackpotBonusEventData>();
        prize->Svr_ChipsUpdateEventData_N = CoinChange(update, false, isAmountAddEffect);
        Dispatcher::Dispatch(NetEvents::Svr_JackpotBonusCollect, prize);
    };
}

// For example, with 1000 in the stored spin's update and an award ending at 1500, the stored spin
// then shows 1500 while the message received with the spin still says 1000.
void MachineFeatureReplies::CarryToStoredSpin(Svr_SpinEventData* stored, const ProtoMessage::UpdateChipsResp& award) {
    if (stored == nullptr || !stored->Svr_ChipsUpdateEventData_N ||
        !stored->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N)
        return;
    auto carried = std::make_shared<Svr_ChipsUpdateEventData>(*stored->Svr_ChipsUpdateEventData_N);
    // The copy above duplicates only the record, whose pointer still leads to the received
    // message. The message needs its own copy before finalChips is written.
    carried->UpdateChipsResp_N =
        std::make_shared<ProtoMessage::UpdateChipsResp>(*stored->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N);
    carried->UpdateChipsResp_N->finalChips = award.finalChips;
    stored->Svr_ChipsUpdateEventData_N = std::move(carried);
}

// The pending result can sit in both the room reply and the last spin, so both are cleared; either
// may be absent.
void MachineFeatureReplies::ClearPendingPick(PendingPick pick) {
    // Generic because the two replies are different types that share these field names.
    const auto clear = [pick](auto& message) {
        if (pick == PendingPick::Deduzeze) {
            message.deduzeze_jackpot_result.reset();
        } else {
            message.jackpot_select_result.reset();
        }
    };
    if (ClientBase::JoinRoomResp_N) clear(*ClientBase::JoinRoomResp_N);
    if (ClientBase::Svr_SpinEventData_N && ClientBase::Svr_SpinEventData_N->SpinResp_N) {
        clear(*ClientBase::Svr_SpinEventData_N->SpinResp_N);
    }
}

MachineFeatureReplies::CoinCause MachineFeatureReplies::PickPrize(PendingPick pick) {
    return [pick, prize = Prize(true)](ClientBase& client, const Update& update) {
        // Cleared before the prize is dispatched, so a listener that reads either reply no longer
        // finds the pick pending.
        ClearPendingPick(pick);
        prize(client, update);
    };
}

// Not the same as leaving the cause out: FindCoinCause finds this entry, so the update is not
// taken for a plain coin change.
MachineFeatureReplies::CoinCause MachineFeatureReplies::Nothing() {
    return [](ClientBase&, const Update&) {};
}

MachineFeatureReplies::CoinCause MachineFeatureReplies::Parked(std::shared_ptr<Svr_ChipsUpdateEventData>& parked,
                                                               bool isAmountAddEffect) {
    // Holds a reference to the machine's own pointer, which must outlive the table entry.
    return [&parked, isAmountAddEffect](ClientBase&, const Update& update) {
        parked = CoinChange(update, false, isAmountAddEffect);
    };
}

// Differs from FeatureSelect in also passing on the item. An answer without text sends no event,
// even if it names an item.
MachineFeatureReplies::Handler MachineFeatureReplies::JackpotSelect(std::string event) {
    return [event = std::move(event)](const realtime::ParamObjectPtr& params) {
        const auto answer = ReplyPayload::PickAnswer(params);
        if (!answer) return;
        auto data = std::make_shared<JackpotSelectEventData>();
        data->JackpotSelectResult_N = *answer;
        data->Item = ReplyPayload::PickItem(params);
        Dispatcher::Dispatch(event, data);
    };
}

MachineFeatureReplies::Handler MachineFeatureReplies::FeatureSelect(std::string event) {
    return TextAnswer(std::move(event), &FeatureSelectEventData::Result_N);
}

MachineFeatureReplies::Handler MachineFeatureReplies::HatFeature(std::string event) {
    return Decoded<ProtoMessage::HatFeatureResp>(std::move(event),
                                                 [](const std::shared_ptr<ProtoMessage::HatFeatureResp>& reply) {
                                                     auto data = std::make_shared<FeatureGameEventData>();
                                                     // Both lists are set even when the reply's are
                                                     // empty, so listeners get an empty list, not an
                                                     // unset one.
                                                     data->AmountIntList1 = ListOf(reply->result);
                                                     data->JackpotResult = ListOf(reply->jackpot_result);
                                                     return data;
                                                 });
}

// Defined here so that the templates in the header need neither the screen interface nor its
// service slot. Kept calls it after storing the reply, so the screen can read the new one.
void MachineFeatureReplies::TellScreen(const std::string& command) {
    ServiceSlot<IMachineScreen>::Get().OnFeatureAnswer(command);
}
