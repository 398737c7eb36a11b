/*
 * Serves the outside-service settings from a name-to-text map filled once from a built-in JSON
 * resource. The public getters go through Setting, which triggers Reload on first use and then
 * only searches the map. Reload can also be called directly to replace the whole map.
 */
#include "app/config/IdsModel.h"

#include <nlohmann/json.hpp>

#include <map>

#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"

namespace {

// Created on first call, so it is ready even when a getter runs during static initialisation. The
// std::less<> comparison lets find take a string_view without building a string.
std::map<std::string, std::string, std::less<>>& Settings() {
    static std::map<std::string, std::string, std::less<>> settings;
    return settings;
}

// Kept apart from the map because an empty map is also a valid loaded state.
bool& Loaded() {
    static bool loaded = false;
    return loaded;
}

std::string Setting(std::string_view name) {
    if (!Loaded()) IdsModel::Reload();
    const auto& settings = Settings();
    const auto found = settings.find(name);
    return found == settings.end() ? std::string() : found->second;
}

}  // namespace

void IdsModel::Reload() {
    auto& settings = Settings();
    settings.clear();
    // Set before reading, so a missing or unusable resource is not tried again by every getter.
    Loaded() = true;
    const auto text = engine::Resources::LoadText(SettingResource);
    if (!text) return;
    // The false argument turns parse exceptions off; malformed text gives a discarded value, which
    // fails the object check below.
    const nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
    if (!document.is_object()) {
        // The values themselves are never logged, only that the resource is unusable.
        engine::Debug::LogWarning("IdsSetting is not a JSON object");
        return;
    }
    for (const auto& [name, value] : document.items()) {
        // Values that are not text are skipped: a number under "FacebookPage" makes FacebookPage()
        // return "".
        if (value.is_string()) settings[name] = value.get<std::string>();
    }
}

std::string IdsModel::FacebookAppId() { return Setting("FacebookAppId"); }
std::string IdsModel::IronSourceAppKey() { return Setting("IronSourceAppKey"); }
std::string IdsModel::VideoAdAppId() { return Setting("VideoAdAppId"); }
std::string IdsModel::NativeAdId() { return Setting("NativeAdId"); }
std::string IdsModel::NativeAdId2() { return Setting("NativeAdId2"); }
std::string IdsModel::InterstitialId() { return Setting("InterstitialId"); }
std::string IdsModel::InterstitialId2() { return Setting("InterstitialId2"); }
std::string IdsModel::AppsFlyerDevKey() { return Setting("AppsFlyerDevKey"); }
std::string IdsModel::CrashReporterAppId() { return Setting("CrashReporterAppId"); }
std::string IdsModel::FacebookPage() { return Setting("FacebookPage"); }
std::string IdsModel::SupportUrl() { return Setting("SupportUrl"); }
std::string IdsModel::PrivacyUrl() { return Setting("PrivacyUrl"); }
