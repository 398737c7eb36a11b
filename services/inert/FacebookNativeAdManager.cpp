/*
 * Keeps the wait between load tries: the failure callback counts errors, and the detect step
 * counts the wait down and sets the next one from that count.
 */
#include "services/inert/FacebookNativeAdManager.h"

#include <cmath>

#include "app/log/Debugger.h"

using AppUtilities::Debugger;

void FacebookNativeAdManager::Start() {
    NativeAdId_Cur_0 = NativePlacementId;
    IsNativeAdNextLoad_0 = false;
    NativeAdNextLoadDelay_0 = 0.0f;
    // The count is static and outlives the component, so a new one has to clear it here.
    NativeAdNextLoadErrorCount_0 = 0;
}

void FacebookNativeAdManager::OnNativeAdNextDidFailWithError_0(const std::string& error) {
    Debugger::Log("Native 0 ad failed to load with error: {0}", error);
    IsNativeAdNextLoad_0 = false;
    NativeAdNextLoadErrorCount_0 += 1;
    // Just the first failure sets a wait here; later ones keep what the detect step has already
    // set, such as 16 seconds after one error.
    if (NativeAdNextLoadErrorCount_0 == 1) NativeAdNextLoadDelay_0 = 4.0f;
}

void FacebookNativeAdManager::LoadNativeAdNextDetect_0(float deltaTime) {
    if (NativeAdId_Cur_0.empty() || NativeAdId_Cur_0 == "YOUR_PLACEMENT_ID" || IsNativeAdNextLoad_0) return;
    if (NativeAdNextLoadDelay_0 > 0.0f) {
        NativeAdNextLoadDelay_0 -= deltaTime;
        return;
    }
    if (NativeAdNextLoadErrorCount_0 > MaxErrors) return;
    NativeAdNextLoadDelay_0 = std::pow(2.0f, 2.0f * static_cast<float>(NativeAdNextLoadErrorCount_0 + 1));
}

void FacebookNativeAdManager::OnNativeAdNextWillLogImpression_0() { Debugger::Log("Native 0 ad logged impression."); }

void FacebookNativeAdManager::OnNativeAdNextDidClick_0() { Debugger::Log("Native 0 ad clicked."); }
