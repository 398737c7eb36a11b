#pragma once
// The answers the machine rooms give the feature commands of machines not built yet (their clients are staged in
// machines/upcoming), so that such a client hears back; none pays or keeps anything. A built machine's commands are
// its rules' and are played in its room alone (MachineRules::FeatureCommands); its rows leave the stage when the
// machine is built.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "protocol/ProtoLoader.h"
#include "protocol/ProtoMessages.h"

namespace slotmaths {

struct RoomAnswer {
    using Request = std::vector<std::uint8_t>;
    enum class Kind {
        // The text "ok".
        Ok,
        // The message Reply makes of the request's bytes (which throws ProtoMessage::DecodeError when they do not
        // decode).
        Message,
    };

    std::string Command{};
    Kind Answer = Kind::Ok;
    std::function<std::shared_ptr<const ProtoMessage::Message>(const Request& request)> Reply{};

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
// The staged answer of a command; null for a command that has none.
const RoomAnswer* FindStagedRoomAnswer(std::string_view command);

}  // namespace slotmaths
