/*
 * Caches the text widget and holds a language-change entry, keyed by its own address, from Start
 * until OnDestroy.
 */
#include "app/locale/FontHelper.h"

#include "app/locale/LanguageService.h"
#include "platform/engine/objects/GameObject.h"

namespace Style {

void FontHelper::Start() {
    text = GetComponent<engine::Text>();
    Language::LanguageService::JoinChanged(this, [] {});
}

void FontHelper::OnDestroy() { Language::LanguageService::LeaveChanged(this); }

}  // namespace Style
