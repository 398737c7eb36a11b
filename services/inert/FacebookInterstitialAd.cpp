/*
 * Each callback writes a log line, and just the two load results move isLoaded; an impression, a
 * click or a close leaves it as it was.
 */
#include "services/inert/FacebookInterstitialAd.h"

#include "app/log/Debugger.h"

using AppUtilities::Debugger;

void FacebookInterstitialAd::InterstitialAdDidLoad() {
    Debugger::Log("Interstitial ad loaded.");
    isLoaded = true;
}

void FacebookInterstitialAd::InterstitialAdDidFailWithError(const std::string& error) {
    Debugger::Log("Interstitial ad failed to load with error: {0}", error);
    isLoaded = false;
}

void FacebookInterstitialAd::InterstitialAdWillLogImpression() { Debugger::Log("Interstitial ad logged impression."); }

void FacebookInterstitialAd::InterstitialAdDidClick() { Debugger::Log("Interstitial ad clicked."); }

void FacebookInterstitialAd::InterstitialAdDidClose() { Debugger::Log("Interstitial ad close."); }
