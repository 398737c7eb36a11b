#pragma once
// What the game-server client calls in the subsystems above it: the social-network session of the login manager
// and the attribution wrapper. Each owner installs its hooks when it starts; a call without a hook does nothing.

#include <cstdint>
#include <functional>
#include <string>

class ClientServices {
public:
    // LoginManager: drop the player's social-network picture (FacebookAvatarMe) and log the SDK out (FB_LoginOut).
    static inline std::function<void()> FacebookLogOutHook;

    // AppsFlyerManager::Track_LoginSucess, TrackLogin_Facebook and Track_Level.
    static inline std::function<void()> Track_LoginSucessHook;
    static inline std::function<void(const std::string& userId, const std::string& userName, const std::string& FBID,
                                     const std::string& FBEmail)>
        TrackLogin_FacebookHook;
    static inline std::function<void(std::int32_t level)> Track_LevelHook;

    static void FacebookLogOut();
    static void Track_LoginSucess();
    static void TrackLogin_Facebook(const std::string& userId, const std::string& userName, const std::string& FBID,
                                    const std::string& FBEmail);
    static void Track_Level(std::int32_t level);

    static void ResetAll();
};
