/*
 * Caches the Text component and holds a language-change subscription, keyed by this object, from
 * Start until OnDestroy.
 */
#include "app/FontHelper.h"

#include "app/LanguageService.h"
#include "platform/engine/GameObject.h"

namespace Style {

void FontHelper::Start() {
    text = GetComponent<engine::Text>();
    Language::LanguageService::JoinChanged(this, [] {});
}

void FontHelper::OnDestroy() { Language::LanguageService::LeaveChanged(this); }

}  // namespace Style
