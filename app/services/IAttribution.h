#pragma once
// The attribution reports (AppsFlyerManager): the loading time from the loading scene, the login, level,
// reward and spin reports from the game-server client, the first machine from the game scene, the rating from
// the top bar and the rating pop-up, and a confirmed purchase from the store. The attribution wrapper implements it and
// installs itself (ServiceSlot<IAttribution>) when it wakes and uninstalls itself when it is destroyed; valid while it
// lives. Main thread only.
//
// Without an attribution wrapper every report does nothing.

#include <cstdint>
#include <string>

class IAttribution {
public:
    virtual ~IAttribution() = default;

    // The loading scene has shown for this many seconds.
    virtual void Track_Loading(std::int32_t /*seconds*/) {}
    virtual void Track_LoginSucess() {}
    virtual void TrackLogin_Facebook(const std::string& /*userId*/, const std::string& /*userName*/,
                                     const std::string& /*FBID*/, const std::string& /*FBEmail*/) {}
    virtual void Track_Level(std::int32_t /*level*/) {}
    virtual void Track_Rewardedvideo() {}
    virtual void Track_BankruptBonus() {}
    // After a spin is sent, and after the first spin's answer.
    virtual void Track_ClickSpin() {}
    virtual void Track_FirstSpinSuccess() {}
    // The first machine has loaded for a player who still needs the new-player guide.
    virtual void Track_RoveradSuccess() {}
    virtual void Track_RateUs() {}
    // A confirmed purchase, in this order: the customer id, the purchase (price as decimal text, count, product)
    // and the price event.
    virtual void SetUserID(const std::string& /*id*/) {}
    virtual void TrackIAP(const std::string& /*price*/, const std::string& /*count*/,
                          const std::string& /*ProductId*/) {}
    virtual void Track_Price(double /*price*/) {}
};
