#pragma once
// The still picture of one broadcast win in its machine (the scene "BroadcastMessage_Detail"): the broadcast list
// sets BroadcastMessage_N just before it navigates there. Only the hand-over lives here; the scene that draws the
// picture is registered by its own owner, and navigating without one is logged by the application root.

#include <memory>

namespace ProtoMessage {
class BroadcastMessage;
}

class BroadcastMessage_DetailControllers {
public:
    static constexpr const char* SceneName = "BroadcastMessage_Detail";
    static inline std::shared_ptr<ProtoMessage::BroadcastMessage> BroadcastMessage_N;
};
