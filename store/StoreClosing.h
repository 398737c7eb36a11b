#pragma once
// What closing a coin store or a time-limited store does next: the welcome offer when it is due, else the
// "close_shop" interstitial through the top bar. Main thread only.
//
// The welcome offer is due when the game-server client exists, it lists exactly one promotion for the display
// scene "welcomeoffer_closestore_1", the configuration has the promotion "WelcomeOffer" and that promotion's
// bundle (kind "Promote", its name in lower case, its version) is in the device cache. The player record gets
// an entry for the promotion on the way. The offer goes to the special-offer scene with its product: the main
// catalogue's for the promotion's item, else the special-offer catalogue's.

#include <string>

class StoreClosing {
public:
    static constexpr const char* WelcomeOfferScene = "welcomeoffer_closestore_1";
    static constexpr const char* WelcomeOffer = "WelcomeOffer";
    static constexpr const char* CloseShopPlacement = "close_shop";
    static constexpr float CloseShopWait = 0.01f;

    // Opens the welcome offer when it is due (true), else does nothing (false).
    static bool OpenWelcomeOffer();
    // Asks the top bar, when there is one, for the "close_shop" interstitial.
    static void AskCloseShopInterstitial();
    // A bundle name as the download manager keys it: the text in lower case.
    static std::string BundleName(const std::string& promoteName);
};
