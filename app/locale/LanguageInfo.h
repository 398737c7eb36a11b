#pragma once
// One language of the string tables; its name is also its folder name under "Localization/". Two entries are
// equal when their names are equal.

#include <string>

namespace Language {

class LanguageInfo {
public:
    LanguageInfo() = default;
    explicit LanguageInfo(std::string name) : Name(std::move(name)) {}

    std::string Name;

    static const LanguageInfo English;

    friend bool operator==(const LanguageInfo& a, const LanguageInfo& b) { return a.Name == b.Name; }
};

inline const LanguageInfo LanguageInfo::English{"English"};

}  // namespace Language
