#pragma once
// The hand-over to the still picture of one broadcast win in its machine (the scene "BroadcastMessage_Detail"):
// the broadcast list sets BroadcastMessage_N just before it navigates there. The scene that draws the picture
// (replay/BroadcastMessage_DetailControllers) reads it; navigating without that scene registered is logged by the
// application root.

#include <memory>

namespace ProtoMessage {
class BroadcastMessage;
}

class BroadcastMessage_Detail {
public:
    static constexpr const char* SceneName = "BroadcastMessage_Detail";
    static inline std::shared_ptr<ProtoMessage::BroadcastMessage> BroadcastMessage_N;
};
