#pragma once
// One row of the spin-collect leader board, or the player's own row pinned below it (IsMeSticky). Intial draws the
// row from its fields: rank "Index + 1" ("#" with no diamond); ranks 1 to 3 of the list get their badge, opaque,
// with their colours and no gradient, every other row (and the own row, whatever its rank) no badge, a transparent
// badge, rank4Col and the gradient; the name (escaped, it comes from another player), the diamonds with grouping,
// and "Prize: {0}" only for a prize above 0. The avatar is the default picture for an empty address; otherwise
// its small picture is fetched after a wait staggered by rank (OtherPlayerPicture), the default staying on any
// failure. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/core/Color.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace Utils::Effects {
class GradientColorPro;
}

class SCChallengeLeaderBoardItemBe : public engine::Component {
public:
    bool IsMeSticky = false;
    std::int32_t Index = 0;
    std::string PlayerName;
    std::string AvatarUrl;
    std::int32_t Diamond = 0;
    std::int64_t Prize = 0;

    engine::Ref<engine::RectTransform> ItemRect;
    engine::Ref<engine::Image> bgIma;
    engine::Ref<engine::Image> rankIma;
    std::shared_ptr<engine::Sprite> rank1Spr, rank2Spr, rank3Spr;
    engine::Ref<engine::Text> rankTex;
    engine::Color rank1Col, rank2Col, rank3Col, rank4Col;
    engine::Ref<Utils::Effects::GradientColorPro> GradientColor_N;
    engine::Ref<engine::Image> headIma;
    std::shared_ptr<engine::Sprite> AvatarDefault;
    std::shared_ptr<engine::Sprite> Avatar2D;
    engine::Ref<engine::Text> NameTex, DianmondTex, PrizeTex;
    engine::Color Prize1Col, Prize2Col, Prize3Col, Prize4Col, Prize5Col;

    // A row cloned from the list's template takes the widgets of its own children by their names ("Highlight",
    // "Badge", "Rank", "Head", "Name", "Diamond", "Prize"): a clone's references still name the template's.
    void Awake() override;
    void Intial();
    void OnFBUserInfoAvaterRefresh();
    // The wait before the avatar request of a 0-based rank.
    static float AvatarDelay(std::int32_t index);

private:
    engine::Routine OnFBUserInfo_Avater(std::string url);
};
