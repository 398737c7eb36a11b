#pragma once
// A component on a text widget that shows the string of its group (`File`) and key (`Key`) in place of the
// text from the screen layout, when it starts; the layout's text stays when the string is missing.

#include <string>

#include "app/locale/LanguageService.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/ui/Text.h"

namespace Language {

class LanguageText : public engine::Component {
public:
    // Set in the screen layout; `Language` and `Value` have no reader.
    std::string Language;
    std::string File;
    std::string Key;
    std::string Value;

    LanguageService* Localization = nullptr;
    engine::Text* text = nullptr;
    bool issetText = false;

    // The text widget on the same object, looked up on first use.
    engine::Text* Text();
    // Shows the string of `file` and `key` formatted with `args` (the current text when missing) and returns it.
    std::string SetText(const std::string& file, const std::string& key, const LanguageService::Args& args = {});
    void ChangeLanguage();

    void Start() override;
    void OnDestroy() override;
};

}  // namespace Language
