/*
 * Puts the native-ad view back to its empty look and lets a refresh notify its listener first.
 * Every wired part is reset on its own, so a scene may leave some out.
 */
#include "services/inert/FacebookNativeAd.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/GameObject.h"

namespace {

void Clear(engine::Button* button) {
    if (button == nullptr) return;
    button->interactable = false;
    button->onClick.RemoveAllListeners();
}

}  // namespace

void FacebookNativeAd::IntialLoad() {
    engine::Debug::Log(" FacebookNativeAd IntialLoad");
    OnIntial();
}

void FacebookNativeAd::RefreshLoad() {
    // The static action may be empty, and calling an empty std::function throws.
    if (RefreshAction) RefreshAction();
    OnIntial();
}

void FacebookNativeAd::OnIntial() {
    // The pick indexes MaskColors directly, so these bounds have to change together with its size.
    // The mask and the cover text share the colour.
    const engine::Color mask = MaskColors[static_cast<std::size_t>(engine::Random::Range(0, 5))];
    if (MaskIma) MaskIma->color = mask;
    if (coverImage) coverImage->sprite = nullptr;
    Clear(coverBtn);
    if (coverTex) {
        coverTex->gameObject()->SetActive(true);
        coverTex->color = mask;
    }
    if (closeBtn) closeBtn->gameObject()->SetActive(false);
    if (iconImage) iconImage->sprite = nullptr;
    if (title) title->text.clear();
    if (socialContext) socialContext->text.clear();
    Clear(TexMaskBtn);
    if (callToAction) callToAction->text.clear();
    if (callToActionButton) {
        callToActionButton->gameObject()->SetActive(false);
        callToActionButton->onClick.RemoveAllListeners();
    }
}
