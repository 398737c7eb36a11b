// The machine feature commands of the game-server client: a choice of the player (a free-spin type, a box, a
// card, a wheel spin, a jackpot pick, a re-spin count, a feature continued or collected) sent to the machine's
// room, whose outcome the server decides. Each machine writes its commands as records in its rules header
// (slotdef/FeatureRecord.h); one sender sends them all. The screen waits on each answer: every one arms the reply
// watchdog for its own answer (CommandSpec::OwnAnswer).
//
// The message of a record is made from its fields' bytes, read as the record's message type: the request is that
// type's own encoding of the values (a zero value is left out as by any writer) and its log line shows the message
// by its type's name and fields.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "app/log/Debugger.h"
#include "app/services/IGameScreen.h"
#include "app/services/ServiceSlot.h"
#include "net/ClientBase.h"
#include "protocol/DecodeError.h"
#include "protocol/ProtoLoader.h"
#include "protocol/ProtoMessageSerializer.h"
#include "protocol/ProtoMessageTypes.h"
#include "protocol/WireInput.h"
#include "protocol/WireOutput.h"
#include "slotdef/FeatureRecord.h"

using AppUtilities::Debugger;

namespace {

using Field = slotdef::FeatureField;
using Record = slotdef::FeatureRecord;

// The registry key of a message type by its name; -1 for a name the protocol does not know.
int MessageKeyOf(std::string_view name) {
    static const auto keys = [] {
        std::unordered_map<std::string_view, int> byName;
        for (int key = 0; key < ProtoMessage::kMessageTypeCount; ++key)
            byName.emplace(ProtoMessage::MessageTypeName(key), key);
        return byName;
    }();
    const auto found = keys.find(name);
    return found == keys.end() ? -1 : found->second;
}

// One varint field: its header (wire type 0) and the value, a negative one as its 64-bit two's complement.
void PutNumber(ProtoMessage::WireOutput& output, std::int32_t tag, std::int32_t value) {
    std::uint8_t* cursor = output.Reserve(20);
    cursor = ProtoMessage::WireOutput::PutVarint(cursor, static_cast<std::uint64_t>(tag) << 3);
    cursor = ProtoMessage::WireOutput::PutVarint(cursor, static_cast<std::uint64_t>(static_cast<std::int64_t>(value)));
    output.Commit(cursor);
}

// The bytes of the record's fields as a message's writer writes them: by rising tag, a single field only when it
// is not zero, every entry of a list. The handed fields take `values` (which fit the record), the game room field
// `gameRoom`; a probe fills every single field with 1 and a list with one 1 instead.
std::vector<std::uint8_t> FieldBytes(const Record& record, std::span<const std::int32_t> values, std::int32_t gameRoom,
                                     bool probe) {
    ProtoMessage::WireOutput output;
    const auto single = [&](std::int32_t tag, std::int32_t value) {
        if (probe) value = 1;
        if (value != 0) PutNumber(output, tag, value);
    };
    std::size_t at = 0;
    for (const Field& field : record.Fields) {
        switch (field.From) {
        case Field::Source::None: break;
        case Field::Source::Number:
        case Field::Source::Flag: single(field.Tag, probe ? 1 : values[at++]); break;
        case Field::Source::Numbers:
            if (probe) PutNumber(output, field.Tag, 1);
            for (; !probe && at < values.size(); ++at) PutNumber(output, field.Tag, values[at]);
            break;
        case Field::Source::Fixed: single(field.Tag, field.Value); break;
        case Field::Source::GameRoom: single(field.Tag, gameRoom); break;
        }
    }
    return output.Take();
}

// The bytes read as a new message of the type of `key`; null when they are not that message's own fields, each a
// field of its own that it writes back as exactly these bytes.
std::shared_ptr<ProtoMessage::Message> ReadExactly(int key, const std::vector<std::uint8_t>& bytes) {
    try {
        ProtoMessage::WireInput input{std::span<const std::uint8_t>(bytes)};
        auto message = ProtoMessageSerializer().Deserialize(key, nullptr, input);
        const auto* unknown = message ? message->GetExtensionObject() : nullptr;
        if (message && (unknown == nullptr || unknown->empty()) && ProtoLoader::SerializeObject(*message) == bytes)
            return message;
    } catch (const ProtoMessage::DecodeError&) {}
    return nullptr;
}

// The record's message with the values; null, with the reason logged, when the protocol does not know the
// message's type or the type has not the record's fields as numbers (tried with every field filled, whatever the
// values, so that a zero left out does not hide a field the type lacks).
std::shared_ptr<ProtoMessage::Message> FeatureMessage(const Record& record, std::span<const std::int32_t> values) {
    const int key = MessageKeyOf(record.Message);
    if (key < 0) {
        Debugger::Error("feature command {0} not sent: the protocol has no message {1}", record.Command,
                        record.Message);
        return nullptr;
    }
    if (ReadExactly(key, FieldBytes(record, values, 0, true)) == nullptr) {
        Debugger::Error("feature command {0} not sent: the message {1} has not the record's fields", record.Command,
                        record.Message);
        return nullptr;
    }
    // The game room goes out only after a first value above zero.
    std::int32_t gameRoom = 0;
    for (const Field& field : record.Fields) {
        if (field.From == Field::Source::GameRoom && !values.empty() && values.front() > 0)
            gameRoom = ServiceSlot<IGameScreen>::Get().GameRommId();
    }
    auto message = ReadExactly(key, FieldBytes(record, values, gameRoom, false));
    if (message == nullptr) {
        Debugger::Error("feature command {0} not sent: its values do not read back as the message {1}", record.Command,
                        record.Message);
    }
    return message;
}

ClientBase::CommandLog LogOf(Record::Log log) {
    switch (log) {
    case Record::Log::None: return ClientBase::CommandLog::None;
    case Record::Log::Short: return ClientBase::CommandLog::Short;
    case Record::Log::WithText: return ClientBase::CommandLog::WithText;
    case Record::Log::WithParams: return ClientBase::CommandLog::WithParams;
    case Record::Log::Own: return ClientBase::CommandLog::Own;
    }
    return ClientBase::CommandLog::None;
}

}  // namespace

void ClientBase::SendFeature(const slotdef::FeatureRecord& record, std::span<const std::int32_t> values) {
    if (const std::string misfit = record.Misfit(values); !misfit.empty()) {
        Debugger::Error("feature command {0} not sent: {1}", record.Command, misfit);
        return;
    }
    // A choice whose screen waits (notice) waits for its own answer: another reply does not end the wait.
    const CommandSpec spec{record.Command, CommandTarget::Room, true, LogOf(record.Logged), record.OwnLine, true};
    if (*record.Message == '\0') {
        SendCommand(spec);
        return;
    }
    const auto message = FeatureMessage(record, values);
    if (message) SendCommand(spec, message.get());
}
