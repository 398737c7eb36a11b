#pragma once
// What the application root and the loading and transition scenes use of the subsystems above this layer: the
// game-server client and its login, the machine screen and its sounds, the guide pop-up and the attribution
// service. Each of those subsystems installs its hooks when it starts (the game-server client, for example,
// sets Login to call LoginManager::Instance->Login); the calls below go through them.
//
// Without a hook a call does the least that keeps the shell working on its own:
//   Login                 requests the transition and the loading the way the login does, and logs that no
//                         game-server client is there to log in (StandInLogin)
//   IsFacebookLogin       a flag kept here
//   JoinZoneResp_N        none: the zone has not been joined
//   IsGameVertical        a flag kept here (false: landscape)
//   GamePlayExists        whether a scene "GamePlay" is loaded
//   PlayOnShoot, MusicStop, MusicChangeDefault, Track_Loading: nothing
//   ShowGuide             keeps the guide's flag and text here (GuideIsGuideShow, GuideType)
//   SetTweenTimeScale     nothing

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "protocol/ProtoMessageFwd.h"

class ShellServices {
public:
    // ---- game-server client (ClientBase, LoginManager)
    // LoginManager::Login(IsToGame).
    static inline std::function<void(bool IsToGame)> LoginHook;
    // ClientBase::IsFacebookLogin, read and set.
    static inline std::function<bool()> IsFacebookLoginGetHook;
    static inline std::function<void(bool)> IsFacebookLoginSetHook;
    // ClientBase::JoinZoneResp_N, read and dropped.
    static inline std::function<std::shared_ptr<ProtoMessage::JoinZoneResp>()> JoinZoneRespGetHook;
    static inline std::function<void()> JoinZoneRespClearHook;

    // ---- machine screen, sounds and music (GamePlayControllers, AudioManager, MusicManager)
    // GamePlayControllers::IsGameVertical, read and set.
    static inline std::function<bool()> IsGameVerticalGetHook;
    static inline std::function<void(bool)> IsGameVerticalSetHook;
    // Whether GamePlayControllers::Instance exists.
    static inline std::function<bool()> GamePlayExistsHook;
    // AudioManager::PlayOnShoot(name, volume).
    static inline std::function<void(const std::string&, float)> PlayOnShootHook;
    // MusicManager::Stop and MusicManager::ChangeMusicDefault on MusicManager::Instance.
    static inline std::function<void()> MusicStopHook;
    static inline std::function<void()> MusicChangeDefaultHook;

    // ---- guide pop-up (GuideControllers::IsGuideShow and GuideControllers::GuideType)
    static inline std::function<void(bool IsGuideShow, const std::string& GuideType)> ShowGuideHook;
    // Kept here while no guide pop-up is installed.
    static inline bool GuideIsGuideShow = false;
    static inline std::string GuideType;

    // ---- attribution (AppsFlyerManager::Track_Loading on AppsFlyerManager::Instance)
    static inline std::function<void(std::int32_t seconds)> TrackLoadingHook;

    // ---- tween library time scale (MainController::SetGameSpeed)
    static inline std::function<void(float)> SetTweenTimeScaleHook;

    static void Login(bool IsToGame);
    static bool IsFacebookLogin();
    static void SetIsFacebookLogin(bool value);
    static std::shared_ptr<ProtoMessage::JoinZoneResp> JoinZoneResp_N();
    static void ClearJoinZoneResp_N();

    static bool IsGameVertical();
    static void SetIsGameVertical(bool value);
    static bool GamePlayExists();
    static void PlayOnShoot(const std::string& name, float volume = 1.0f);
    static void MusicStop();
    static void MusicChangeDefault();

    static void ShowGuide(bool IsGuideShow, const std::string& guideType);
    static void Track_Loading(std::int32_t seconds);
    static void SetTweenTimeScale(float scale);

    // The login's screen part alone: empties the breadcrumbs, asks for the transition (towards "GamePlay" with
    // IsToGame, else "Home") and the loading, and dispatches "LoginLoading".
    static void StandInLogin(bool IsToGame);

    // Drops every hook and the values kept here (tests).
    static void ResetAll();

private:
    static inline bool isFacebookLogin_ = false;
    static inline bool isGameVertical_ = false;
};
