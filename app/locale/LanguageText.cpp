#include "app/locale/LanguageText.h"

#include "platform/engine/objects/GameObject.h"

namespace Language {

engine::Text* LanguageText::Text() {
    if (text == nullptr) text = GetComponent<engine::Text>();
    return text;
}

std::string LanguageText::SetText(const std::string& file, const std::string& key, const LanguageService::Args& args) {
    engine::Text* widget = Text();
    const std::string current = widget != nullptr ? widget->text : std::string();
    const std::string shown = LanguageService::Instance().GetFromFile(file, key, current, args);
    if (widget != nullptr) widget->text = shown;
    issetText = true;
    return shown;
}

void LanguageText::ChangeLanguage() {
    if (File.empty() || Key.empty()) return;
    engine::Text* widget = Text();
    if (widget == nullptr) return;
    widget->text = LanguageService::Instance().GetFromFile(File, Key, widget->text);
}

void LanguageText::Start() {
    if (issetText) return;
    Localization = &LanguageService::Instance();
    engine::Text* widget = Text();
    if (File.empty() || Key.empty()) return;
    if (widget != nullptr) widget->text = Localization->GetFromFile(File, Key, widget->text);
    LanguageService::JoinChanged(this, [this] { ChangeLanguage(); });
}

void LanguageText::OnDestroy() { LanguageService::LeaveChanged(this); }

}  // namespace Language
