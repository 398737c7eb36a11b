#include "app/locale/CurrentLanguage.h"

const std::string& CurrentLanguage::Language() {
    if (language.empty()) language = SystemLanguageSource ? SystemLanguageSource() : std::string("English");
    return language;
}
