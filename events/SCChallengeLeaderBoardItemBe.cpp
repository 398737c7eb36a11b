/*
 * Shows one leader board entry. Awake finds the row's widgets, the owner sets the entry's values,
 * and Intial then writes them to the widgets and starts the avatar coroutine, which waits its turn
 * before it fetches.
 */
#include "events/SCChallengeLeaderBoardItemBe.h"

#include "app/text/NumberFormatter.h"
#include "events/OtherPlayerPicture.h"
#include "events/RichTextEscape.h"
#include "platform/engine/device/WebRequest.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "ui/effects/mesh/GradientColorPro.h"

namespace {

void SetShown(engine::Component* component, bool shown) {
    if (component != nullptr) component->gameObject()->SetActive(shown);
}

// Replaces the field only if the named child exists and has the widget; otherwise the bound
// reference stays.
template <class T>
void Own(engine::Ref<T>& field, engine::Transform& row, const char* name) {
    if (engine::Transform* child = row.Find(name)) {
        if (auto* widget = child->gameObject()->GetComponent<T>()) field = widget;
    }
}

}  // namespace

void SCChallengeLeaderBoardItemBe::Awake() {
    engine::Transform& row = *transform();
    Own(bgIma, row, "Highlight");
    Own(rankIma, row, "Badge");
    Own(rankTex, row, "Rank");
    Own(headIma, row, "Head");
    Own(NameTex, row, "Name");
    Own(DianmondTex, row, "Diamond");
    Own(PrizeTex, row, "Prize");
    ItemRect = gameObject()->GetComponent<engine::RectTransform>();
}

// Spreads the downloads by rank. The factor grows at each step, so the delay jumps there: index 4
// waits 0.4 s, index 5 waits 1 s, index 49 about 14.7 s and index 50 waits 20 s.
float SCChallengeLeaderBoardItemBe::AvatarDelay(std::int32_t index) {
    const auto i = static_cast<float>(index);
    if (index < 1) return 0.0f;
    if (index < 5) return i * 0.1f;
    if (index < 10) return i * 0.2f;
    if (index < 50) return i * 0.3f;
    if (index < 100) return i * 0.4f;
    if (index < 1000) return i * 0.5f;
    return i;
}

void SCChallengeLeaderBoardItemBe::Intial() {
    if (IsMeSticky) SetShown(bgIma.get(), true);
    // Index counts from 0, so index 0 shows "1"; an entry without diamonds shows "#" instead of a
    // rank.
    if (rankTex != nullptr) rankTex->text = Diamond < 1 ? "#" : std::to_string(Index + 1);
    // The first three rows get a badge, but the sticky row never does, whatever its rank.
    const bool badge = !IsMeSticky && Index >= 0 && Index < 3;
    if (rankIma != nullptr) {
        rankIma->sprite = badge ? (Index == 0 ? rank1Spr : Index == 1 ? rank2Spr : rank3Spr) : nullptr;
        // Without a sprite the image would still draw a plain rectangle, so it is made fully
        // transparent.
        rankIma->color = badge ? engine::Color::white() : engine::Color{0.0f, 0.0f, 0.0f, 0.0f};
    }
    if (rankTex != nullptr)
        rankTex->color = badge ? (Index == 0 ? rank1Col : Index == 1 ? rank2Col : rank3Col) : rank4Col;
    if (GradientColor_N != nullptr) GradientColor_N->SetEnabled(!badge);

    const std::string small = OtherPlayerPicture::SmallUrl(AvatarUrl);
    if (small.empty()) {
        if (headIma != nullptr) headIma->sprite = AvatarDefault;
    } else {
        StartCoroutine(OnFBUserInfo_Avater(small));
    }

    if (NameTex != nullptr) NameTex->text = RichTextEscape::Escape(PlayerName);
    if (DianmondTex != nullptr) DianmondTex->text = NumberFormatter::Format(static_cast<std::int64_t>(Diamond), "N0");
    if (PrizeTex != nullptr) {
        // Hides the label explicitly when there is no prize, so an earlier text does not remain
        // visible.
        SetShown(PrizeTex.get(), Prize > 0);
        if (Prize > 0) {
            PrizeTex->text = "Prize: " + NumberFormatter::Format(Prize, "N0");
            PrizeTex->color = IsMeSticky   ? Prize5Col
                              : Index == 0 ? Prize1Col
                              : Index == 1 ? Prize2Col
                              : Index == 2 ? Prize3Col
                                           : Prize4Col;
        }
    }
}

void SCChallengeLeaderBoardItemBe::OnFBUserInfoAvaterRefresh() {
    const std::string small = OtherPlayerPicture::SmallUrl(AvatarUrl);
    if (!small.empty()) StartCoroutine(OnFBUserInfo_Avater(small));
}

engine::Routine SCChallengeLeaderBoardItemBe::OnFBUserInfo_Avater(std::string url) {
    const float wait = AvatarDelay(Index);
    if (wait > 0.0f) co_await engine::WaitForSecondsRealtime(wait);
    co_await engine::WaitForEndOfFrame();
    // The answer may arrive after a list rebuild has destroyed this row; the Ref then compares
    // equal to null and the callback leaves.
    engine::Ref<SCChallengeLeaderBoardItemBe> self(this);
    auto request = OtherPlayerPicture::Fetch(url, [self](std::shared_ptr<engine::Sprite> sprite) {
        if (self == nullptr) return;
        self->Avatar2D = sprite;
        if (self->headIma != nullptr) self->headIma->sprite = std::move(sprite);
    });
    if (!request) co_return;
    // The plain pointer stays valid during the wait because `request` lives in the coroutine's
    // frame.
    engine::WebRequest* pending = request.get();
    co_await engine::WaitUntil([pending] { return pending->isDone(); });
}
