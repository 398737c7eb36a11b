#pragma once
// The alpha an effect fades: a UI graphic's colour alpha when the graphic is set (only the alpha changes), otherwise
// a canvas group's alpha, otherwise nothing. Targets destroyed since are skipped; every operation on an empty
// target does nothing and fades give null. Made where it is used and not kept: it holds the targets live at that
// moment.

#include <memory>

#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/tween/Tween.h"
#include "ui/effects/curves/TweenTiming.h"

namespace effects {

class AlphaTarget {
public:
    AlphaTarget(const engine::Ref<engine::Graphic>& graphic, const engine::Ref<engine::CanvasGroup>& group)
        : graphic_(graphic.get()), group_(graphic_ == nullptr ? group.get() : nullptr) {}

    bool exists() const { return graphic_ != nullptr || group_ != nullptr; }
    void SetAlpha(float alpha) const;
    // A fade from the alpha at the end of the delay to `end`.
    std::shared_ptr<tween::Tween> FadeTo(float end, const TweenTiming& timing) const;
    // Stops the fades of the one target used, without completing them.
    void Kill() const;

private:
    engine::Graphic* graphic_;
    engine::CanvasGroup* group_;
};

// Fades a graphic's colour alpha (only the alpha changes); null for a null graphic.
std::shared_ptr<tween::Tween> FadeGraphic(engine::Graphic* graphic, float end, const TweenTiming& timing);

// Stops the fades of both (each that is set) without completing them: unloading clears every target.
void KillBoth(const engine::Ref<engine::Graphic>& graphic, const engine::Ref<engine::CanvasGroup>& group);

}  // namespace effects
