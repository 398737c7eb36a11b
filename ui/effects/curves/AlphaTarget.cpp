/*
 * Sets, fades and stops the alpha of a graphic or a canvas group behind one interface. The
 * constructor leaves at most one of the two pointers set, so the order of the tests below does not
 * change the outcome.
 */
#include "ui/effects/curves/AlphaTarget.h"

#include "platform/tween/GraphicTweens.h"
#include "platform/tween/TweenManager.h"

namespace effects {

void AlphaTarget::SetAlpha(float alpha) const {
    if (graphic_ != nullptr) {
        graphic_->color.a = alpha;
    } else if (group_ != nullptr) {
        group_->SetAlpha(alpha);
    }
}

// Null means there was nothing to fade, so callers must test the result before chaining onto it.
std::shared_ptr<tween::Tween> AlphaTarget::FadeTo(float end, const TweenTiming& timing) const {
    if (graphic_ != nullptr) return FadeGraphic(graphic_, end, timing);
    if (group_ != nullptr) return Timed(tween::FadeTo(group_, end, timing.duration), timing);
    return nullptr;
}

void AlphaTarget::Kill() const {
    if (graphic_ != nullptr) tween::TweenManager::Kill(graphic_);
    if (group_ != nullptr) tween::TweenManager::Kill(group_);
}

std::shared_ptr<tween::Tween> FadeGraphic(engine::Graphic* graphic, float end, const TweenTiming& timing) {
    if (graphic == nullptr) return nullptr;
    return Timed(tween::FadeColorAlpha(graphic, end, timing.duration), timing);
}

// Unlike AlphaTarget::Kill, this also reaches the group when a graphic is set, because it takes
// both references rather than the one target chosen.
void KillBoth(const engine::Ref<engine::Graphic>& graphic, const engine::Ref<engine::CanvasGroup>& group) {
    if (graphic != nullptr) tween::TweenManager::Kill(graphic.get());
    if (group != nullptr) tween::TweenManager::Kill(group.get());
}

}  // namespace effects
