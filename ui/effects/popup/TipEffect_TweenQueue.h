#pragma once
// The first tween queue (see TweenQueueTracks.h): all its work is done in OnShow(). Hiding hides the completion
// effects and puts moved rects back at their rest positions (scale, rotation and alphas stay at their ends);
// unloading kills the targets' tweens and unloads the completion effects, restoring nothing.

#include "ui/effects/popup/TweenQueueTracks.h"

namespace Utils::Effect {

class TipEffect_TweenQueue : public TweenQueueTracks {
public:
    using TweenQueueTracks::OnHide;
    using TweenQueueTracks::OnShow;
    using TweenQueueTracks::Unload;

    void OnShow() override;
    void OnHide(bool isEffect) override;
    void Unload(bool isReset) override;
};

}  // namespace Utils::Effect
