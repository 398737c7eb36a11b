#pragma once
// The social network's interstitial: never shown (ShowInterstitial answers false) and never loaded; its
// callbacks only log through Debugger::Log and keep isLoaded. Static Instance set when it wakes. Main thread only.

#include <string>

#include "platform/engine/objects/Component.h"

class FacebookInterstitialAd : public engine::Component {
public:
    static inline FacebookInterstitialAd* Instance = nullptr;
    static inline std::string InterstitialAdId;
    static inline bool IsAdEverShow = false;
    static inline bool IsAdShow = false;
    bool isLoaded = false;

    bool ShowInterstitial() { return false; }
    void LoadInterstitial() {}
    void InterstitialAdDidLoad();
    void InterstitialAdDidFailWithError(const std::string& error);
    void InterstitialAdWillLogImpression();
    void InterstitialAdDidClick();
    void InterstitialAdDidClose();

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
};
