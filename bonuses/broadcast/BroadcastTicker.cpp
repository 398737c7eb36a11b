/*
 * Supplies the steps from which a ticker's show is put together: taking an entry, fetching its
 * picture, sliding the panel and reporting its text. The picture fetch is tied together by two
 * fields: the winner's name decides whether a late result is still wanted, and a flag tells the
 * waiting show that the fetch is over.
 */
#include "bonuses/broadcast/BroadcastTicker.h"

#include "events/OtherPlayerPicture.h"
#include "net/ClientBase.h"
#include "platform/engine/device/WebRequest.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/tween/RectTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"

std::shared_ptr<ProtoMessage::BroadcastMessage> BroadcastTicker::TakeFirst() {
    auto& queue = ClientBase::BroadcastMessages_Show;
    if (!queue || queue->empty()) return nullptr;
    // The entry is copied out before the erase, which destroys the queue's own pointer to it.
    auto first = queue->front();
    queue->erase(queue->begin());
    return first;
}

void BroadcastTicker::OnDisable() { ShowCutOff(); }

void BroadcastTicker::ShowCutOff() {
    if (ItemRect != nullptr) ItemRect->gameObject()->SetActive(false);
    IsBroadcasting = false;
    BroadcastMessageAvataring = false;
    // Zero instead of the full delay, so the queue is looked at soon after the ticker is active
    // again.
    broadcastMessageDetectDelay = 0.0f;
}

engine::Routine BroadcastTicker::OnFBUserInfo_Avater(engine::Ref<engine::Image> headimage, std::string name) {
    co_await engine::WaitForEndOfFrame();
    // The callback may run after the ticker is gone, so it holds a Ref that it can test against
    // null, not a bare this.
    engine::Ref<BroadcastTicker> self(this);
    auto request = OtherPlayerPicture::Fetch(BroadcastMessage_Avatar,
                                             [self, headimage, name](std::shared_ptr<engine::Sprite> sprite) {
                                                 // A result for an earlier winner is dropped here,
                                                 // otherwise it would replace the picture of the
                                                 // winner now shown.
                                                 if (self == nullptr || self->BroadcastMessage_Name != name) return;
                                                 self->BroadcastMessageAvatar = sprite;
                                                 if (headimage != nullptr) headimage->sprite = std::move(sprite);
                                             });
    if (request) {
        // The request stays in this routine's frame during the wait, which keeps the plain pointer
        // valid.
        engine::WebRequest* pending = request.get();
        co_await engine::WaitUntil([pending] { return pending->isDone(); });
    }
    // Reached with or without a request; left set, the flag would keep Picture waiting.
    BroadcastMessageAvataring = false;
}

// The caller must set BroadcastMessage_Name to the same name first, or the fetched picture is
// rejected.
engine::Routine BroadcastTicker::Picture(engine::Ref<engine::Image> image, std::string avatar, std::string name) {
    BroadcastMessage_Avatar = OtherPlayerPicture::SmallUrl(avatar);
    if (image != nullptr) image->sprite = AvatarDefault;
    if (BroadcastMessage_Avatar.empty()) co_return;
    // Set before the routine starts, because that routine is what clears it.
    BroadcastMessageAvataring = true;
    StartCoroutine(OnFBUserInfo_Avater(image, name));
    while (BroadcastMessageAvataring) co_await engine::WaitForSecondsRealtime(PictureWaitSeconds);
}

void BroadcastTicker::Slide(engine::RectTransform* rect, float from, float to, bool in) {
    if (rect == nullptr) return;
    rect->gameObject()->SetActive(true);
    // A tween still running on this panel would pull against the new one.
    tween::TweenManager::Kill(tween::TargetOf(rect));
    // Only a slide-in jumps to its start; a slide-out begins wherever the panel is and does not
    // use the from value.
    if (in) rect->anchoredPosition = {from, rect->anchoredPosition.y};
    tween::AnchorPosXTo(rect, to, SlideSeconds)
        ->SetEase(in ? tween::Ease::OutExpo : tween::Ease::InExpo)
        .SetUpdate(true);
}

void BroadcastTicker::Report(const char* where, const std::string& text) {
    engine::ScreenListener::Get().Shown(where, text);
}
