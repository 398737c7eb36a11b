#pragma once
// What the game-server client calls in the subsystems above it: the social-network session of the login manager,
// the attribution wrapper, and the store's purchase catalogue and offer pages. Each owner installs its hooks when
// it starts; a call without a hook does nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "protocol/ProtoMessageFwd.h"

class PromoteConfig;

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
    // AppsFlyerManager::Track_Rewardedvideo and Track_BankruptBonus.
    static inline std::function<void()> Track_RewardedvideoHook;
    static inline std::function<void()> Track_BankruptBonusHook;

    // The store and offers: whether the app root (MainController::Instance) exists and has built its purchase
    // catalogue (IsIAPIntial; false without a hook), StoreSpecialControllers::PromoteDateIntial, and the
    // festival of the time-limited store page (StoreSpecialTimeLimitControllers): its three offers in list
    // order, each of which the store pairs with its catalogue product (MainController::MarketProductGet, else
    // MarketProductGet_Special), and its configuration entry.
    static inline std::function<bool()> IsIAPIntialHook;
    static inline std::function<void()> PromoteDateIntialHook;
    static inline std::function<void(const std::vector<std::shared_ptr<ProtoMessage::PromoteInfo>>& offers,
                                     const std::shared_ptr<PromoteConfig>& config)>
        FestivalSetHook;

    static void FacebookLogOut();
    static void Track_LoginSucess();
    static void TrackLogin_Facebook(const std::string& userId, const std::string& userName, const std::string& FBID,
                                    const std::string& FBEmail);
    static void Track_Level(std::int32_t level);
    static void Track_Rewardedvideo();
    static void Track_BankruptBonus();
    static bool IsIAPIntial();
    static void PromoteDateIntial();
    static void FestivalSet(const std::vector<std::shared_ptr<ProtoMessage::PromoteInfo>>& offers,
                            const std::shared_ptr<PromoteConfig>& config);

    static void ResetAll();
};
