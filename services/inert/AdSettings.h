#pragma once
// The ad-network records and components that no code of the app uses: a provider's unit ids and whether it
// serves a kind of ad, the settings that map providers by name, and components with no behaviour.

#include <map>
#include <string>

#include "platform/engine/objects/Component.h"

enum class AdType { Banner, Fullscreen, Video, Custom };
enum class AdProviderName { Admob };

class AdProvider {
public:
    AdProviderName Name = AdProviderName::Admob;
    std::string BannerUnitId;
    std::string FullscreenUnitId;
    std::string VideoUnitId;

    // True when the unit id of the kind is set; never for Custom.
    bool SupportAdType(AdType type) const {
        switch (type) {
        case AdType::Banner: return !BannerUnitId.empty();
        case AdType::Fullscreen: return !FullscreenUnitId.empty();
        case AdType::Video: return !VideoUnitId.empty();
        case AdType::Custom: break;
        }
        return false;
    }
};

class AdSettings {
public:
    std::map<AdProviderName, AdProvider> Providers;
    bool AutoRefreshBanner = false;
    int AutoRefreshBannerInterval = 60;

    // The provider stored under the name; null when none is.
    const AdProvider* operator[](AdProviderName name) const {
        const auto found = Providers.find(name);
        return found == Providers.end() ? nullptr : &found->second;
    }
};

class VungleAdManager : public engine::Component {
public:
    static inline VungleAdManager* Instance = nullptr;
};

class VoduvManager {};

class GoogleMobileAd : public engine::Component {};
