#pragma once
// The string tables of one language, loaded from the built-in resources when the service is first used:
// "LocalizationConfig" (a JSON object whose member values name the languages; the member "Default" names the
// default one) and per language the JSON files under "Localization/<name>/", each a group of key to string named
// after its file. The device language is selected when it is listed, else the default, else English.
//
// Look-ups never fail the caller: a missing group or key gives the caller's fallback and a warning in the
// engine's log. Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/locale/LanguageInfo.h"
#include "app/text/StringFormat.h"

namespace engine {
class GameObject;
}

namespace Language {

class LanguageService {
public:
    using Args = std::vector<StringFormat::Arg>;

    static LanguageService& Instance();
    // Drops the service; the next Instance() loads everything again.
    static void Reset();

    std::vector<LanguageInfo> Languages;
    std::vector<std::string> LanguageNames;
    std::vector<std::string> Files;
    std::map<std::string, std::map<std::string, std::string>> StringsByFile;
    std::map<std::string, std::string> Strings;

    // Text components that follow a language change join here; nothing in the app raises it.
    static void JoinChanged(const void* owner, std::function<void()> callback);
    static void LeaveChanged(const void* owner);
    static std::size_t ChangedCount();

    const LanguageInfo& Language() const { return _language; }
    // Selects the language (an unlisted one is logged as invalid while debug logging is on) and reloads the
    // tables.
    void SetLanguage(const LanguageInfo& value);
    bool HasLanguage(const LanguageInfo& language) const;

    // The string of `key` in group `groupId`, formatted with `args` when there are any.
    std::string GetFromFile(const std::string& groupId, const std::string& key, const std::string& fallback,
                            const Args& args = {}) const;
    std::string GetStringByKey(const std::string& key, const std::string& fallback) const;
    // Writes the string of `key` (the widget's text when missing) into the text widget of `textObj`, formatted
    // once per value in order, each time with that one value as "{0}".
    void UpdateText(engine::GameObject* textObj, const std::string& key, const std::vector<std::string>& value) const;

    void ReadJosnFiles();

private:
    LanguageService();
    void Load();

    LanguageInfo _language;
    static inline std::vector<std::pair<const void*, std::function<void()>>> Changed;
};

}  // namespace Language
