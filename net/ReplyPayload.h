#pragma once
// Reading the payload "b" of a game-server reply. Included by the reply handlers only (it brings the protocol
// readers in).

#include <cctype>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/text/LowerCase.h"
#include "platform/realtime/ParamObject.h"
#include "protocol/PickAnswer.h"
#include "protocol/ProtoLoader.h"

class ReplyPayload {
public:
    // The message of type T under "b"; null when there is no parameter object or no "b" byte array. Bytes that
    // do not decode raise ProtoMessage::DecodeError (the router logs and drops the reply).
    template <class T>
    static std::shared_ptr<T> Message(const realtime::ParamObjectPtr& params) {
        if (!params) return nullptr;
        const auto bytes = params->GetByteArray("b");
        if (!bytes) return nullptr;
        return ProtoLoader::DeserializeObject<T>(*bytes);
    }

    // As Message, for a reply that replaces a stored one: read into spare, the record the stored reply before
    // it left, when nothing but spare holds it (its sub-records are reused only when nothing else holds them
    // either, see ProtoLoader::DeserializeInto), otherwise into a new record. Returns the new reply and leaves
    // spare empty on success; the caller stores the reply and keeps the one it replaces as the next spare, so
    // that the same reply again and again decodes without allocating. The stored reply is never written to,
    // so a failed decode leaves it as it was and a holder of it sees no change.
    template <class T>
    static std::shared_ptr<T> Message(const realtime::ParamObjectPtr& params, std::shared_ptr<T>& spare) {
        if (!params) return nullptr;
        const auto bytes = params->GetByteArray("b");
        if (!bytes) return nullptr;
        if (!spare || spare.use_count() != 1) {
            spare.reset();
            return ProtoLoader::DeserializeObject<T>(*bytes);
        }
        ProtoLoader::DeserializeInto(*spare, *bytes);
        return std::move(spare);
    }

    // The text answer under "b": the text itself when it reads "ok" in any letter case, otherwise "error" (also
    // when "b" holds no text); nothing when there is no "b".
    static std::optional<std::string> PickAnswer(const realtime::ParamObjectPtr& params) {
        if (!params) return std::nullopt;
        const auto bytes = params->GetByteArray("b");
        if (!bytes) return std::nullopt;
        const auto text = ProtoLoader::DeserializeObject<std::string>(*bytes);
        if (text && LowerCase(*text) == "ok") return *text;
        return std::string("error");
    }
    // The item a pick's text answer names beside its text (PickAnswer), from 0; none when it names none or there is
    // no "b".
    static std::optional<std::int32_t> PickItem(const realtime::ParamObjectPtr& params) {
        if (!params) return std::nullopt;
        const auto bytes = params->GetByteArray("b");
        if (!bytes) return std::nullopt;
        return PickAnswer::ItemOf(*bytes);
    }
};
