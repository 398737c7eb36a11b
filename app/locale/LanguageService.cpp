/*
 * Chooses a language and serves its strings from JSON text files. Instance builds the single
 * service on first use, and Load picks the language and passes it to SetLanguage, which reads the
 * language's folder into two tables: one by file and key, one by key alone. GetFromFile searches
 * the first and GetStringByKey the second, both giving the caller's fallback for an unknown key.
 * Change listeners are kept in a list of their own, outside the service object, so they outlast
 * Reset.
 */
#include "app/locale/LanguageService.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "app/locale/CurrentLanguage.h"
#include "app/log/Debugger.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/ui/Text.h"

namespace Language {
namespace {

std::unique_ptr<LanguageService>& Slot() {
    static std::unique_ptr<LanguageService> service;
    return service;
}

std::optional<nlohmann::json> ParseObject(const std::string& text, const std::string& what) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // either, so both cases end in the warning.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object()) {
        engine::Debug::LogWarning("Localization " + what + " is not a JSON object");
        return std::nullopt;
    }
    return document;
}

// A language name is one folder name.
bool IsFolderName(const std::string& name) {
    // Refusing separators and dot names keeps the lookup inside one folder below "Localization".
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

// The text resources of one folder, as (group name, text), in file name order.
std::vector<std::pair<std::string, std::string>> LoadFolder(const std::string& folder) {
    std::vector<std::pair<std::string, std::string>> files;
    std::error_code error;
    const std::filesystem::path root = std::filesystem::path(engine::Resources::assetsRoot()) / "Localization" / folder;
    std::vector<std::filesystem::path> paths;
    // The error_code overloads do not throw, so a missing folder just yields an empty list.
    for (std::filesystem::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        const auto& path = it->path();
        const auto extension = path.extension().string();
        if (it->is_regular_file(error) && (extension == ".json" || extension == ".txt")) paths.push_back(path);
    }
    // Directory order is unspecified; sorting fixes which file wins when two define the same key.
    std::sort(paths.begin(), paths.end());
    for (const auto& path : paths) {
        if (auto text = engine::Resources::LoadText("Localization/" + folder + "/" + path.filename().string())) {
            files.emplace_back(path.stem().string(), std::move(*text));
        }
    }
    return files;
}

}  // namespace

LanguageService& LanguageService::Instance() {
    auto& service = Slot();
    if (!service) {
        // The slot is filled before Load runs, so a nested call to Instance would return this
        // object instead of building another.
        service.reset(new LanguageService());
        service->Load();
    }
    return *service;
}

void LanguageService::Reset() { Slot().reset(); }

LanguageService::LanguageService() : Languages{LanguageInfo::English}, _language("English") {}

void LanguageService::Load() {
    LanguageInfo selected = LanguageInfo::English;
    if (const auto text = engine::Resources::LoadText("LocalizationConfig")) {
        if (const auto config = ParseObject(*text, "LocalizationConfig")) {
            for (const auto& [key, value] : config->items()) {
                if (!value.is_string()) {
                    engine::Debug::LogWarning("LocalizationConfig member " + key + " is not a language name");
                    continue;
                }
                LanguageInfo entry(value.get<std::string>());
                Languages.push_back(entry);
                LanguageNames.push_back(entry.Name);
                if (key == "Default") selected = entry;
            }
        }
    }
    const std::string& device = CurrentLanguage::Language();
    // A device language in the list beats "Default", which beats the preset English: with
    // "Default" set to "French", a "German" device gets French, but an "English" one gets English.
    for (const auto& entry : Languages) {
        if (entry.Name == device) selected = entry;
    }
    SetLanguage(selected);
}

void LanguageService::JoinChanged(const void* owner, std::function<void()> callback) {
    Changed.emplace_back(owner, std::move(callback));
}

void LanguageService::LeaveChanged(const void* owner) {
    // Drops every entry of this owner, so an owner that joined twice needs only one leave.
    std::erase_if(Changed, [owner](const auto& entry) { return entry.first == owner; });
}

std::size_t LanguageService::ChangedCount() { return Changed.size(); }

void LanguageService::SetLanguage(const LanguageInfo& value) {
    if (!HasLanguage(value)) {
        if (AppUtilities::Debugger::IsDebugLog()) engine::Debug::LogError("Invalid Language " + value.Name);
    }
    // Must be set before the read, which takes the folder name from it.
    _language = value;
    ReadJosnFiles();
}

bool LanguageService::HasLanguage(const LanguageInfo& language) const {
    return std::find(Languages.begin(), Languages.end(), language) != Languages.end();
}

void LanguageService::ReadJosnFiles() {
    // Emptied first, so a language without files leaves no strings of the former one behind.
    Files.clear();
    StringsByFile.clear();
    Strings.clear();
    const auto files =
        IsFolderName(_language.Name) ? LoadFolder(_language.Name) : std::vector<std::pair<std::string, std::string>>{};
    if (files.empty()) {
        engine::Debug::LogWarning("Localization Files Not Found : " + _language.Name);
        return;
    }
    for (const auto& [name, text] : files) {
        const auto group = ParseObject(text, _language.Name + "/" + name);
        if (!group) continue;
        Files.push_back(name);
        // Files "a.json" and "a.txt" share the group "a"; the later one then overwrites equal keys
        // here.
        auto& strings = StringsByFile[name];
        for (const auto& [key, value] : group->items()) {
            if (!value.is_string()) {
                engine::Debug::LogWarning("Localization value is not a string : " + name + " : " + key);
                continue;
            }
            const std::string text = value.get<std::string>();
            strings[key] = text;
            // Unlike in the per-file table, the first value stays: if files "a" and "b" both
            // define "ok", GetStringByKey gives the one from "a".
            if (Strings.contains(key)) {
                engine::Debug::LogWarning("Duplicate string : " + name + " : " + key);
            } else {
                Strings.emplace(key, text);
            }
        }
    }
}

std::string LanguageService::GetFromFile(const std::string& groupId, const std::string& key,
                                         const std::string& fallback, const Args& args) const {
    const auto group = StringsByFile.find(groupId);
    if (group == StringsByFile.end()) {
        engine::Debug::LogWarning("Localization File Not Found : " + groupId);
        return fallback;
    }
    const auto found = group->second.find(key);
    if (found == group->second.end()) {
        engine::Debug::LogWarning("Localization Key Not Found : " + key);
        return fallback;
    }
    // Without arguments the text skips formatting, so braces in it stay as written.
    if (args.empty()) return found->second;
    try {
        return StringFormat::Format(found->second, args);
    } catch (const std::exception& error) {
        // A table string whose placeholders do not fit is shown as written.
        engine::Debug::LogWarning("Localization format failed : " + groupId + " : " + key + " : " + error.what());
        return found->second;
    }
}

std::string LanguageService::GetStringByKey(const std::string& key, const std::string& fallback) const {
    const auto found = Strings.find(key);
    if (found != Strings.end()) return found->second;
    engine::Debug::LogWarning(StringFormat::Format("Localization Key Not Found {0} : {1} ", _language.Name, key));
    return fallback;
}

void LanguageService::UpdateText(engine::GameObject* textObj, const std::string& key,
                                 const std::vector<std::string>& value) const {
    engine::Text* widget = textObj != nullptr ? textObj->GetComponent<engine::Text>() : nullptr;
    if (widget == nullptr) return;
    // An unknown key falls back to the widget's current text, which then still goes through the
    // formatting below.
    std::string text = GetStringByKey(key, widget->text);
    try {
        // Each value is argument 0 of its own pass over the previous result: "{0} coins" with "5"
        // becomes "5 coins". If a pass throws, `text` keeps the result of the last one that
        // worked.
        for (const std::string& one : value) text = StringFormat::Format(text, Args{one});
    } catch (const std::exception& error) {
        engine::Debug::LogWarning("Localization format failed : " + key + " : " + error.what());
    }
    widget->text = text;
}

}  // namespace Language
