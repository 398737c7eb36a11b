#pragma once
// The language of the string tables: the device's system language as the engine names it ("English",
// "ChineseSimplified", ...), read from the device (IDevice::SystemLanguage) when first asked.

#include <string>

class CurrentLanguage {
public:
    static inline std::string language;

    static const std::string& Language();
    static void SetLanguage(std::string value) { language = std::move(value); }
};
