#pragma once
// The base of the pop-up effects that animate one UI element: its rectangle (RectBase) and the alpha it fades,
// GpBase's colour alpha or, without a graphic, CgBase's. Main thread only.

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/tween/TweenManager.h"
#include "ui/effects/curves/AlphaTarget.h"
#include "ui/effects/popup/TipEffect.h"

namespace Utils::Effect {

class ElementEffect : public TipEffect {
public:
    using TipEffect::OnHide;
    using TipEffect::OnShow;
    using TipEffect::Unload;

    engine::Ref<engine::RectTransform> RectBase;
    engine::Ref<engine::CanvasGroup> CgBase;
    engine::Ref<engine::Graphic> GpBase;

protected:
    effects::AlphaTarget Alpha() const { return {GpBase, CgBase}; }
    bool HasTarget() const { return RectBase != nullptr || Alpha().exists(); }
    // Stops the tweens of the element and of both alpha targets, without completing them.
    void KillTargets() const {
        if (RectBase != nullptr) tween::TweenManager::Kill(RectBase->transform());
        effects::KillBoth(GpBase, CgBase);
    }
};

}  // namespace Utils::Effect
