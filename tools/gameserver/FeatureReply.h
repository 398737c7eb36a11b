#pragma once
// What the local server's game handlers (zone and machine rooms, store, bonuses, inbox, challenges, machine
// features) share: the parameter objects of their answers, the decoding of a request message, and the coin update
// "updatechips" that settles a change of the player's coins before the answer it belongs to.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/realtime/ParamObject.h"
#include "protocol/ProtoLoader.h"
#include "protocol/ProtoMessages.h"
#include "tools/gameserver/ZoneContext.h"

namespace gameserver {

class FeatureReply {
public:
    static realtime::ParamObjectPtr Message(const ProtoMessage::Message& message) {
        auto params = realtime::ParamObject::Create();
        params->PutByteArray("b", ProtoLoader::SerializeObject(message));
        return params;
    }

    static realtime::ParamObjectPtr Error(const std::string& text) {
        ProtoMessage::Error error;
        error.message = text;
        auto params = realtime::ParamObject::Create();
        params->PutByteArray("e", ProtoLoader::SerializeObject(error));
        return params;
    }

    // An answer without payload.
    static realtime::ParamObjectPtr None() { return realtime::ParamObject::Create(); }

    // The request message under "b" (a default message without "b"); throws ProtoMessage::DecodeError.
    template <class T>
    static std::shared_ptr<T> Request(const realtime::ParamObject& params) {
        return ProtoLoader::DeserializeObject<T>(params.GetByteArray("b").value_or(realtime::Bytes{}));
    }

    // Changes the player's coins by change (never below 0), keeps the balance and sends the coin update named
    // after its cause. Returns the new balance.
    static std::int64_t Credit(ZoneContext& zone, const std::string& cause, std::int64_t change) {
        PlayerRecord player = zone.Player();
        const std::int64_t before = player.Chips;
        player.Chips = std::max<std::int64_t>(0, before + change);
        zone.Players().Update(player);
        ProtoMessage::UpdateChipsResp update;
        update.command = cause;
        update.changeChips = player.Chips - before;
        update.finalChips = player.Chips;
        zone.Send("updatechips", Message(update));
        return player.Chips;
    }
};

}  // namespace gameserver
