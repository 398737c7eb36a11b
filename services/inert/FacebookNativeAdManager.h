#pragma once
// The social network's native-ad loader. It never loads; its one behaviour is the back-off of its detect step:
// after a failure the next try waits 2^(2·(errors+1)) seconds (4, 16, 64, 256, 1024, 4096), and after more than
// MaxErrors failures it stops trying. Static Instance set when it wakes. Main thread only.

#include <cstdint>
#include <string>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"

class FacebookNativeAdManager : public engine::Component {
public:
    static inline FacebookNativeAdManager* Instance = nullptr;
    static constexpr std::int32_t MaxErrors = 5;
    // The product's native placement; a setting, empty in this build (the manager then never tries).
    static inline std::string NativePlacementId;

    std::string NativeAdId_Cur_0;
    engine::GameObject* NativeAdGo_0 = nullptr;
    float NativeAdNextLoadDelay_0 = 0.0f;
    float NativeAdNextLoadDelaySet_0 = 0.0f;
    static inline std::int32_t NativeAdNextLoadErrorCount_0 = 0;
    std::int32_t NativeAdNextErrorLoadCountSet_0 = 0;
    bool IsNativeAdNextLoad_0 = false;

    void OnNativeAdNextDidFailWithError_0(const std::string& error);
    // One step of the back-off, counted down by `deltaTime`.
    void LoadNativeAdNextDetect_0(float deltaTime);
    void OnNativeAdNextWillLogImpression_0();
    void OnNativeAdNextDidClick_0();
    void NativeAdNextLoad_0() {}
    void OnNativeAdNextDidLoad_0() {}
    void ShowNativeAd_0() {}

    void Awake() override { Instance = this; }
    void Start() override;
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
};
