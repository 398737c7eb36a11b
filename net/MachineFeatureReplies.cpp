#include "net/MachineFeatureReplies.h"

#include <unordered_map>

#include "app/payloads/FeatureSelectEventData.h"
#include "app/payloads/JackpotSelectEventData.h"
#include "app/services/ServiceSlot.h"
#include "net/IMachineScreen.h"

namespace {

std::unordered_map<std::string, MachineFeatureReplies::Handler>& Table() {
    static std::unordered_map<std::string, MachineFeatureReplies::Handler> table;
    return table;
}

// A pick answered with text: event with a new Data whose field holds the passed-on text.
template <class Data, class Field>
MachineFeatureReplies::Handler TextAnswer(std::string event, Field Data::*field) {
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
    const auto& table = Table();
    const auto found = table.find(std::string(command));
    return found == table.end() ? nullptr : &found->second;
}

MachineFeatureReplies::Handler MachineFeatureReplies::JackpotSelect(std::string event) {
    return TextAnswer(std::move(event), &JackpotSelectEventData::JackpotSelectResult_N);
}

MachineFeatureReplies::Handler MachineFeatureReplies::FeatureSelect(std::string event) {
    return TextAnswer(std::move(event), &FeatureSelectEventData::Result_N);
}

void MachineFeatureReplies::TellScreen(const std::string& command) {
    ServiceSlot<IMachineScreen>::Get().OnFeatureAnswer(command);
}
