#pragma once
// The machine's background picture, set by the machine controller for the base game and for free spins. One live
// instance, reached through Instance (set when its object wakes, cleared when it is destroyed).

#include <memory>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/ui/Image.h"

class SlotBgController : public engine::Component {
public:
    static SlotBgController* Instance;

    // Not used by the code.
    engine::Ref<engine::Image> Bg_V;
    // The background picture.
    engine::Ref<engine::Image> BgPic;

    bool IsBgFullSize() const { return isBgFullSize_; }

    // Shows `bgSprite` in BgPic in opaque white; at the sprite's own size once SetBgFullSize has run.
    void SetBg(const std::shared_ptr<engine::Sprite>& bgSprite);
    // Makes BgPic fill its parent: both rectangle offsets 0.
    void SetBgRectOffset();
    // From now on the picture shows at the sprite's own size, centred in its parent at local position 0, and with
    // the game scene's middle container's scale when that container is scaled below 1 horizontally.
    void SetBgFullSize();

    void Awake() override;
    void OnDestroy() override;

private:
    bool isBgFullSize_ = false;
};
