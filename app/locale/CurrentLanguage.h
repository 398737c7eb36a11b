#pragma once
// The language of the string tables: the device's system language as the engine names it ("English",
// "ChineseSimplified", ...), read when first asked. SystemLanguageSource is the device's language setting,
// installed by the platform layer; unset, the device counts as "English".

#include <functional>
#include <string>

class CurrentLanguage {
public:
    static inline std::string language;
    static inline std::function<std::string()> SystemLanguageSource;

    static const std::string& Language();
    static void SetLanguage(std::string value) { language = std::move(value); }
};
