#pragma once
// The scene names used with navigation and the screen geometry that layouts scale by. The reference resolution
// is 1280 x 720, turned to 720 x 1280 while the machine now open (or being entered) runs in portrait.

#include <string>

class ConfigSceneModel {
public:
    static inline const std::string Home = "Home";
    static inline const std::string QuitNativeAd = "QuitNativeAd";
    static inline const std::string Rate = "Rate";
    static inline const std::string Profile = "Profile";
    static inline const std::string Inbox = "Inbox";
    static inline const std::string Store = "Store";
    static inline const std::string StoreSpecial = "StoreSpecial";
    static inline const std::string StoreSpecialTimeLimit = "StoreSpecialTimeLimit";
    static inline const std::string BroadcastMessage = "BroadcastMessage";
    static inline const std::string BroadcastMessage_Detail = "BroadcastMessage_Detail";
    static inline const std::string LumoraEvents = "LumoraEvents";
    static inline const std::string FavoMachinesEdit = "FavoMachinesEdit";
    static inline const std::string Guide = "Guide";
    static inline const std::string GamePlay = "GamePlay";
    static inline const std::string Transition = "Transition";
    static inline const std::string Loading = "Loading";

    static constexpr float RATIO = 0.31640625f;
    static constexpr float WrH = 0.5625f;

    static float ReferenceResolutionX();
    static float ReferenceResolutionY();
    // (screen height / width) / (reference height / width): above 1 on screens relatively taller than the reference.
    static float RatioScreenOriginal();
    // RatioScreenOriginal, never below 1.
    static float RatioScreen();
    static float RatioScreenOriginal_V_WSA();
    // The unsafe band at the top of the screen in density-independent units, limited to 0..100 (a band of 0 or
    // less is returned as it is).
    static float SafeOffsetY();
};
