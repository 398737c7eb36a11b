#pragma once
// What the lobby ticker (TopBarBroadcastMessage) and the in-machine ticker (TopBarBroadcastMessage_R) share: the
// countdown to the next look at the client's ticker queue (ClientBase::BroadcastMessages_Show), the win being
// shown, the sliding panel with the winner's picture and text, and the picture fetch: the small picture
// (OtherPlayerPicture) replaces the default only while the ticker still shows the winner it was fetched for.
// What a ticker shows is reported to the screen listener at its ShownAt place when the panel slides in, without
// its colour markup (BroadcastTexts::Plain). Waits and
// tweens run in real time. Main thread only.

#include <memory>
#include <string>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace ProtoMessage {
class BroadcastMessage;
}
namespace engine {
class Sprite;
}

class BroadcastTicker : public engine::Component {
public:
    static constexpr float BroadcastMessageDetectDelaySet = 1.0f;
    static constexpr float BroadcastMessageStayDelaySet = 5.0f;
    static constexpr float SlideSeconds = 0.6f;
    static constexpr float OwnWinWaitSeconds = 3.0f;
    static constexpr float PictureWaitSeconds = 0.2f;

    float broadcastMessageDetectDelay = 0.0f;
    bool IsBroadcasting = false;
    std::shared_ptr<ProtoMessage::BroadcastMessage> BroadcastMessage_N;
    std::string BroadcastMessage_Name;
    std::string BroadcastMessage_Avatar;
    engine::Ref<engine::RectTransform> ItemRect;
    engine::Ref<engine::Image> headIma;
    engine::Ref<engine::Text> messageTex;
    bool BroadcastMessageAvataring = false;
    std::shared_ptr<engine::Sprite> AvatarDefault;
    std::shared_ptr<engine::Sprite> BroadcastMessageAvatar;

    // A deactivated ticker's routines are stopped: the show in progress ends with them (its panel hidden), so that
    // the ticker takes the next entry when it is active again instead of waiting for a show that never ends.
    void OnDisable() override;

    // Fetches the picture at BroadcastMessage_Avatar into `headimage` for the winner `name`.
    engine::Routine OnFBUserInfo_Avater(engine::Ref<engine::Image> headimage, std::string name);

protected:
    // Ends the show of this ticker's kind that was cut off (the base: the win show).
    virtual void ShowCutOff();
    // The front entry of the ticker queue, taken out of it; null when it is empty.
    static std::shared_ptr<ProtoMessage::BroadcastMessage> TakeFirst();
    // Shows the default picture on `image`, then fetches `avatar` (its small form) for `name` when there is one
    // and waits while the fetch runs.
    engine::Routine Picture(engine::Ref<engine::Image> image, std::string avatar, std::string name);
    // Places `rect` at x `from`, shows it and slides it to x `to` with `ease`.
    static void Slide(engine::RectTransform* rect, float from, float to, bool in);
    static void Report(const char* where, const std::string& text);
};
