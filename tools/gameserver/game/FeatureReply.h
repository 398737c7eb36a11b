#pragma once
// What the local server's game handlers (zone and machine rooms, store, bonuses, inbox, challenges, machine
// features) share: the parameter objects of their answers, the decoding of a request message, and the coin update
// "updatechips" that settles a change of the player's coins before the answer it belongs to. A change of coins is
// stored first and acknowledged only once stored; one the store refuses is answered with an error and changes
// nothing.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/core/Log.h"
#include "platform/realtime/ParamObject.h"
#include "protocol/ProtoLoader.h"
#include "protocol/ProtoMessages.h"
#include "tools/gameserver/game/ZoneContext.h"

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

    // A value of the player's stored under Name in the same transaction as the coins (a claim's mark); none when
    // Name is empty.
    struct Kept {
        std::string Name;
        std::string Text;
    };

    // Stores the player's coins changed by change (never below 0), with `kept` beside them, and returns the coin
    // update named after its cause, to be sent once the answer may go. None (logged) when the store refused the
    // change: then nothing changed, and the caller answers with NotStored.
    static std::optional<ProtoMessage::UpdateChipsResp> StoreCredit(ZoneContext& zone, const std::string& cause,
                                                                    std::int64_t change, const Kept& kept = {}) {
        PlayerRecord player = zone.Player();
        const std::int64_t before = player.Chips;
        player.Chips = std::max<std::int64_t>(0, before + change);
        // A change that moves no coins stores its value alone.
        const bool stored = kept.Name.empty()        ? zone.Players().Update(player)
                            : player.Chips == before ? zone.Players().SaveValue(player.Id, kept.Name, kept.Text)
                                                     : zone.Players().UpdateWithValue(player, kept.Name, kept.Text);
        if (!stored) {
            engine::Debug::LogError("gameserver: " + cause + " of player " + player.Id + " not stored; refused");
            return std::nullopt;
        }
        ProtoMessage::UpdateChipsResp update;
        update.command = cause;
        update.changeChips = player.Chips - before;
        update.finalChips = player.Chips;
        return update;
    }

    // StoreCredit, and its coin update sent at once. False when the change was not stored (nothing was sent).
    static bool Credit(ZoneContext& zone, const std::string& cause, std::int64_t change, const Kept& kept = {}) {
        const auto update = StoreCredit(zone, cause, change, kept);
        if (update) zone.Send("updatechips", Message(*update));
        return update.has_value();
    }

    // The answer to a command whose change could not be stored.
    static realtime::ParamObjectPtr NotStored(const std::string& command) { return Error(command + " not stored"); }
};

}  // namespace gameserver
