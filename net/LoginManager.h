#pragma once
// The one component that starts the login and restarts it after a lost connection. Every login goes through
// Login: it abandons the routines of an earlier attempt, resets the game-server client, asks for the
// transition and the loading scenes (towards the lobby, or straight into the first machine for a new player)
// and runs the guest routine, which ends in the connect sequence: a fresh socket client, the login request
// filled, and the client's connection chain started. IsLogining holds from Login until the zone is joined
// ("LoginLoadingComplete").
//
// A login asked for with ClientBase::IsFacebookLogin set runs the social routine instead: the social network's
// session (or its login dialog), the player's profile, then the connect sequence with the social identity; any
// failure falls back to the guest routine. The access token stays with the social client: it is never logged
// nor written into the player record.
//
// When it wakes it becomes Instance and installs itself as the shell's login (ILoginService: Login and the social
// log-out that a zone reply naming a social id asks for); it uninstalls itself when it is destroyed.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/bus/IEventData.h"
#include "app/services/ILoginService.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/time/Routine.h"

namespace engine {
class Texture2D;
}
namespace social {
class LoginResult;
class GraphResult;
}  // namespace social

class LoginManager : public engine::Component, public ILoginService {
public:
    using EventResult = std::shared_ptr<IEventData>;

    static inline engine::Ref<LoginManager> Instance;
    static inline bool IsLogining = false;

    // Social-network login state, reset by each guest login.
    static inline bool FB_IsLoginStart = false;
    static inline bool FB_IsLoginError = false;
    static inline bool FB_IsLogined = false;
    static inline bool FB_IsGetPublicAction = false;
    std::vector<std::string> FB_SharePermissions{"publish_actions"};
    bool FB_IsProfileError = false;
    bool FB_IsProfileComplete = false;
    std::vector<std::string> FB_SharePhotoURLs;
    // The player's profile picture once downloaded; null before.
    static inline std::shared_ptr<engine::Texture2D> FacebookAvatarMe;
    // The profile-picture address of a user id, normal size: NetSettings::SocialGraphHost and the picture path,
    // with {0} for the user id.
    static std::string FacebookAvatarUrl();
    // Picture downloads: https only, at most this many bytes, within this time.
    static constexpr std::size_t AvatarMaxBytes = 1024 * 1024;
    static constexpr int AvatarTimeoutMs = 10000;

    void Awake() override;
    void Start() override {}
    void OnDestroy() override;

    // Starts or restarts the login; IsToGame sends the player into the first machine instead of the lobby.
    void Login(bool IsToGame) override;
    // Drops the profile picture (FacebookAvatarMe) and logs the social network's SDK out (FB_LoginOut).
    void FacebookLogOut() override;
    EventResult OnConnectionLoginLoadingComplete(EventResult eventData);
    engine::Routine GuestLoginProcess();
    // The connect sequence: disconnects a logged-in client, waits, builds a fresh socket client, fills the
    // login request and starts the connection chain.
    engine::Routine OnSFSLoginStartProcess();
    EventResult OnSFSLoginStart(EventResult eventData);
    // For a guest login, clears the social-network identity of the player record.
    void Login_StateReset();
    void FB_StateReset();

    // ---- social network
    engine::Routine FB_Login_Process();
    void FB_Intial();
    void FB_Login();
    void FB_OnLoginHandleResult(std::shared_ptr<social::LoginResult> result);
    static void FB_LoginOut();
    void FB_UserInfo();
    void FB_OnProfileCallback(std::shared_ptr<social::GraphResult> result);
    void FBUserInfo_Avater();
    // The current session's access token for the login request's verification; empty when none.
    static std::string FB_LoginAccessToken();
    void FB_FeedShare(const std::string& linkUrl, const std::string& picUrl, const std::string& name,
                      const std::string& description, const std::string& Message);
    void FB_ShareCallback(std::shared_ptr<social::GraphResult> result);
    engine::Routine FB_ShareProcess(std::string linkUrl, std::string picUrl, std::string name, std::string description,
                                    std::string Message);
    void FB_LoginPublicCallback(std::shared_ptr<social::LoginResult> fbResult);
    void FB_OnLoginHandleLimitedLoginResult(std::shared_ptr<social::LoginResult> result);
    void FB_LimitedUserInfo();

private:
    // The new player's way into machine 1: the game scene's start state, the room, the loading and transition.
    void PrepareFirstMachine();
    // Stores the user id and its picture address in the player record.
    static void FB_StoreUserId(const std::string& userId);
    // Sets FB_IsGetPublicAction when the current token holds the share permission.
    void FB_CheckSharePermission();
    engine::Routine FBUserInfo_AvaterProcess(std::string url);
};
