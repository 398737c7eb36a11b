#pragma once
// Reading the payload "b" of a game-server reply. Included by the reply handlers only (it brings the protocol
// readers in).

#include <cctype>
#include <memory>
#include <optional>
#include <string>

#include "platform/realtime/ParamObject.h"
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

    // The text answer under "b": the text itself when it reads "ok" in any letter case, otherwise "error" (also
    // when "b" holds no text); nothing when there is no "b".
    static std::optional<std::string> PickAnswer(const realtime::ParamObjectPtr& params) {
        if (!params) return std::nullopt;
        const auto bytes = params->GetByteArray("b");
        if (!bytes) return std::nullopt;
        const auto text = ProtoLoader::DeserializeObject<std::string>(*bytes);
        if (text && Lower(*text) == "ok") return *text;
        return std::string("error");
    }

    static std::string Lower(std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }
};
