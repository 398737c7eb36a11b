#pragma once
// The answer the machine rooms give a machine's feature command where its machine's rules do not play it: a player
// outside that machine's room, or a machine not built yet. A built machine's entry names its own
// (MachineEntry::RoomAnswers); those of machines not built yet are staged (StagedRoomAnswers) until their machines'
// entries take them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "protocol/ProtoLoader.h"
#include "protocol/ProtoMessages.h"

namespace slotmaths {

struct RoomAnswer {
    using Request = std::vector<std::uint8_t>;
    enum class Kind {
        // A jackpot pick (its request a JackpotSelectReq, whose index decides nothing): the prize's coin update,
        // then the text "ok".
        JackpotPick,
        // The text "ok".
        Ok,
        // The message Reply makes of the request's bytes (which throws ProtoMessage::DecodeError when they do not
        // decode).
        Message,
    };

    std::string Command{};
    Kind Answer = Kind::Ok;
    std::function<std::shared_ptr<const ProtoMessage::Message>(const Request& request)> Reply{};

    static RoomAnswer JackpotPick(std::string command) { return {std::move(command), Kind::JackpotPick}; }
    static RoomAnswer Ok(std::string command) { return {std::move(command), Kind::Ok}; }
    // A message of type Reply, filled by build(reply, request).
    template <class Reply, class Build>
    static RoomAnswer Replying(std::string command, Build build) {
        return {std::move(command), Kind::Message, [build](const Request& request) {
                    auto reply = std::make_shared<Reply>();
                    build(*reply, request);
                    return std::shared_ptr<const ProtoMessage::Message>(std::move(reply));
                }};
    }
    // The request's message of type T (a default message for no bytes).
    template <class T>
    static std::shared_ptr<T> Decoded(const Request& request) {
        return ProtoLoader::DeserializeObject<T>(request);
    }
};

// The room answers of the feature commands of machines not built yet.
const std::vector<RoomAnswer>& StagedRoomAnswers();

}  // namespace slotmaths
