#pragma once
// The bonuses' part of the lobby: the daily bonus page and the hourly wheel page laid out on the lobby, the
// after-login daily bonus, the pages the lobby bottom bar opens (IBottomBarHomePages: the hourly wheel, the inbox
// and the broadcast list; the store and the video are not the bonuses' and stay without an owner here) and the
// video-bonus offer after a daily or hourly collect.
//
// Daily: once the zone reply offers the daily bonus, every 0.2 s until the favourites strip is shut, then until no
// pop-up scene is current and the lobby has no front panel open, then, unless it has been collected or is no
// longer offered, the daily page opens and the lobby's front count goes up by one; 2 s after "BonusDailyCollect" it
// goes down again and the video-bonus offer check runs with "DailyBonus"; 2 s later, once no special-offer,
// time-limited store or events scene is left, the top bar is asked for the "claim_dailybonus" interstitial.
// Hourly: 2 s after "BonusHourlySpinCollect", and after "BonusHourlyNormalCollect" when the zone reply counts 3 or
// more hourly bonuses, the check runs with "HourlyBonus"; each asks for its interstitial ("claim_hourbonusspin",
// "claim_hourbonus") at once.
//
// Coin flights: each collect event's StartPosition (CoinGetEffectEventData) is where its burst's coins leave for the
// top bar's coin icon: the daily, hourly, hourly-wheel and, for a video watched from the lobby bottom bar
// ("BottomBarHome"), the video burst.
//
// Video-bonus offer check: for a player who has not paid, with the configuration's VideoBonusConfig, at least
// MinLogindays login days, the source allowed (IsShow_DailyBonus, IsShow_HourlyBonus), a bonus left, a video
// available and playable: the page's "Promote" bundle is fetched, and once cached and the lobby is free the
// events scene opens on "LumoraEventVideoBonus". Main thread only; all waits are real time.

#include <string>

#include "app/bus/Dispatcher.h"
#include "lobby/home/IBottomBarHomePages.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/time/Routine.h"

namespace engine {
class GameObject;
}
class BonusDaily;
class BonusHourlySpin;
class HomeControllers;
class ParticlesCoinCollect;

class BonusLobby : public engine::Component, public IBottomBarHomePages {
public:
    static constexpr float CheckSeconds = 0.2f;
    static constexpr float CollectHoldSeconds = 2.0f;
    static constexpr float VideoCheckDelaySeconds = 0.1f;
    static constexpr float VideoCachedCheckSeconds = 0.2f;
    static constexpr float VideoFreeCheckSeconds = 0.8f;
    static constexpr float InterstitialWaitSeconds = 0.01f;
    static constexpr int HourlyCountForVideoCheck = 3;
    static constexpr int CoinFlightFlyers = 12;
    static constexpr const char* VideoPlace = "BottomBarHome";

    // Lays the two pages out on the lobby root and adds the chain.
    static void Attach(engine::GameObject& homeRoot);

    engine::Ref<BonusDaily> BonusDaily_N;
    engine::Ref<BonusHourlySpin> BonusHourlySpin_N;
    engine::Ref<ParticlesCoinCollect> CoinCollectEffect_Daily, CoinCollectEffect_HourlyNormal,
        CoinCollectEffect_HourlySpin, CoinCollectEffect_Video;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // IBottomBarHomePages
    void OpenHourlyWheel() override;
    void OpenInbox() override;
    void OpenBroadcastList() override;

    using Result = Dispatcher::DispatchEventHandler::Result;
    Result OnBonusDailyCollect(std::shared_ptr<IEventData> data);
    Result OnBonusHourlyNormalCollect(std::shared_ptr<IEventData> data);
    Result OnBonusHourlySpinCollect(std::shared_ptr<IEventData> data);
    Result OnBonusVideoCollect(std::shared_ptr<IEventData> data);
    Result OnCommandRefused(std::shared_ptr<IEventData> data);

private:
    static HomeControllers* Home();
    static bool LobbyFree();
    static void Interstitial(const char* placement);
    engine::Routine DailyProcess();
    engine::Routine DailyCollected();
    engine::Routine DailyRefused();
    bool dailyRefused_ = false;
    engine::Routine HourlyCollected();
    engine::Routine VideoBonusCheck(std::string source);
};
