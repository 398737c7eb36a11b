// The social-network login of LoginManager: the routine, the session and login-dialog handling, the profile
// request and the profile picture download.

#include <algorithm>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/player/UserModel.h"
#include "app/text/StringFormat.h"
#include "net/ClientGameSlot.h"
#include "net/LoginManager.h"
#include "net/NetEvents.h"
#include "net/NetSettings.h"
#include "platform/engine/device/WebRequest.h"
#include "platform/engine/resources/Texture2D.h"
#include "platform/social/SocialSdk.h"

using AppUtilities::Debugger;
using social::SocialSdk;

namespace {

constexpr float kSocialConnectLostDelay = 30.0f;
constexpr float kLogOutPoll = 0.1f;
constexpr float kProfilePoll = 0.1f;
constexpr float kProfileLogOutPoll = 0.2f;

engine::Routine Frames(int count) {
    for (int i = 0; i < count; ++i) co_await engine::NextFrame();
}

bool HasPermission(const social::AccessToken& token, const std::string& permission) {
    return std::find(token.Permissions.begin(), token.Permissions.end(), permission) != token.Permissions.end();
}

}  // namespace

// Fills {0} of the picture address with the id: user 42 gives the graph host followed by
// /42/picture?type=normal. Without a player record nothing is stored.
void LoginManager::FB_StoreUserId(const std::string& userId) {
    const auto record = UserModel::Instance();
    if (!record) return;
    record->FacebookUserId = userId;
    record->FacebookAvaterUrl = StringFormat::Format(FacebookAvatarUrl(), {userId});
}

// Looks only for the first entry of FB_SharePermissions, "publish_actions" by default. A missing
// permission leaves the flag as it was.
void LoginManager::FB_CheckSharePermission() {
    const auto token = SocialSdk::CurrentAccessToken();
    if (!token || FB_SharePermissions.empty()) return;
    for (const auto& permission : token->Permissions) Debugger::Log("#### current permission : {0}", permission);
    if (HasPermission(*token, FB_SharePermissions.front())) FB_IsGetPublicAction = true;
}

// Works by polling: the SDK callbacks only store data and set flags, and this routine reads the
// flags to choose the next step. It ends by starting one other routine, OnSFSLoginStartProcess
// once the profile is complete or GuestLoginProcess after an error, and returns at once so that
// only the new one carries the login on.
engine::Routine LoginManager::FB_Login_Process() {
    co_await Frames(2);
    Login_StateReset();
    Dispatcher::Dispatch(NetEvents::Svr_Send);
    if (ClientGameSlot::Instance != nullptr) ClientGameSlot::Instance->ConnectLostDelay = kSocialConnectLostDelay;
    co_await engine::NextFrame();

    // Runs before FB_IsLoginStart is raised and before the SDK is asked for anything, so it cannot
    // wipe an outcome of this attempt.
    FB_StateReset();
    FB_IsLoginStart = true;
    // Initialisation finishes later and its callback only logs, so the loop below polls for it.
    // The wait is needed: FB_Login does nothing while the SDK is not initialised.
    if (!SocialSdk::IsInitialized()) FB_Intial();
    co_await engine::NextFrame();
    while (!SocialSdk::IsInitialized()) co_await engine::NextFrame();

    // A session left from earlier is reused without a dialog, provided it still has a token.
    if (SocialSdk::IsLoggedIn()) {
        if (const auto token = SocialSdk::CurrentAccessToken()) {
            FB_StoreUserId(token->UserId);
            FB_IsLogined = true;
            const auto record = UserModel::Instance();
            Debugger::Log("FB.IsLoggedIn {0} CurrentAccessToken {1}  FacebookUserId  {2}", SocialSdk::IsLoggedIn(),
                          token->ToString(), record ? record->FacebookUserId.value_or("") : std::string());
        } else {
            // A session without a token cannot name the player. It is logged out first, since the
            // loop below ends only when the SDK reports no session; the error flag then leads to
            // the guest login.
            FB_LoginOut();
            FB_IsLoginError = true;
            while (SocialSdk::IsLoggedIn()) {
                Debugger::Log("FB.IsLoggedIn {0} CurrentAccessToken null   FB.LogOut()  wait", true);
                co_await engine::WaitForSecondsRealtime(kLogOutPoll);
            }
        }
    } else {
        FB_Login();
    }

    // The outcome, checked every second frame.
    while (true) {
        // Needs both the SDK's session and FB_IsLogined, which is set once the user id has been
        // stored. While neither this nor the error holds, for example with the dialog still open,
        // the loop keeps waiting.
        if (SocialSdk::IsLoggedIn() && FB_IsLogined) break;
        if (FB_IsLoginError) {
            // Follows the Svr_Send dispatched at the start, before the guest login takes over.
            Dispatcher::Dispatch(NetEvents::Svr_Receive);
            FB_IsLoginStart = false;
            StartCoroutine(GuestLoginProcess());
            co_return;
        }
        co_await Frames(2);
    }

    co_await Frames(6);
    // The answer comes through FB_OnProfileCallback, which raises one of the two flags polled
    // below.
    if (!FB_IsProfileComplete) FB_UserInfo();

    while (true) {
        if (FB_IsProfileComplete) {
            FB_IsLoginStart = false;
            co_await Frames(2);
            StartCoroutine(OnSFSLoginStartProcess());
            co_return;
        }
        if (FB_IsProfileError) {
            Debugger::Log("IsFBProfileError");
            FB_LoginOut();
            // The guest login must not start beside a live social session, so the routine waits
            // until the SDK has dropped it.
            while (SocialSdk::IsLoggedIn()) {
                Debugger::Log("IsFBProfileError FB.LogOut() Wait");
                co_await engine::WaitForSecondsRealtime(kProfileLogOutPoll);
            }
            FB_IsLoginStart = false;
            StartCoroutine(GuestLoginProcess());
            co_return;
        }
        co_await engine::WaitForSecondsRealtime(kProfilePoll);
    }
}

void LoginManager::FB_Intial() {
    if (!SocialSdk::IsInitialized()) {
        SocialSdk::Init(
            [] {
                Debugger::Log("OnInitCompleteCalled IsLoggedIn='{0}' IsInitialized='{1}'", SocialSdk::IsLoggedIn(),
                              SocialSdk::IsInitialized());
            },
            [](bool isGameShown) { Debugger::Log("Is game shown: {0}", isGameShown); });
    }
    Debugger::Log("FBIntial");
}

// Without a session it opens the login dialog, and the result arrives later in
// FB_OnLoginHandleResult. With a session and a token it sets the same state directly.
void LoginManager::FB_Login() {
    if (!SocialSdk::IsInitialized()) return;
    if (!SocialSdk::IsLoggedIn()) {
        engine::Ref<LoginManager> self(this);
        SocialSdk::LogInWithReadPermissions({"public_profile", "email"},
                                            [self](std::shared_ptr<social::LoginResult> r) {
                                                if (self != nullptr) self->FB_OnLoginHandleResult(std::move(r));
                                            });
        return;
    }
    if (const auto token = SocialSdk::CurrentAccessToken()) {
        FB_StoreUserId(token->UserId);
        FB_IsLogined = true;
        FB_CheckSharePermission();
    }
}

// Handles the dialog's answer. A missing result, an error and a cancelled dialog are treated
// alike: FB_IsLoginError is raised, which sends the waiting FB_Login_Process to the guest login.
void LoginManager::FB_OnLoginHandleResult(std::shared_ptr<social::LoginResult> result) {
    const bool failed = !result || (result->Error && !result->Error->empty()) || result->Cancelled;
    if (failed) {
        if (!result) {
            Debugger::Log("OnFBLoginHandleResult result null");
        } else if (result->Error && !result->Error->empty()) {
            Debugger::Log("OnFBLoginHandleResult result error{0}", *result->Error);
        } else {
            Debugger::Log("OnFBLoginHandleResult Cancelled");
        }
        FB_IsLoginError = true;
        FB_LoginOut();
        // Only FacebookLoginedUserId is emptied; FacebookUserId and the picture address stay in
        // the record.
        if (const auto record = UserModel::Instance()) record->FacebookLoginedUserId = "";
        return;
    }
    // Both the dictionary and the token are required before the login counts as done.
    if (result->ResultDictionary && result->AccessToken) {
        FB_StoreUserId(result->AccessToken->UserId);
        FB_IsLogined = true;
    }
    // A token the SDK already holds wins over the one in the result. The user id is then stored
    // again below from whichever token is current.
    if (!SocialSdk::CurrentAccessToken() && result->AccessToken) SocialSdk::SetCurrentAccessToken(result->AccessToken);
    const auto token = SocialSdk::CurrentAccessToken();
    if (!token) {
        Debugger::Log("OnFBLoginHandleResult the result carried no access token");
        return;
    }
    FB_StoreUserId(token->UserId);
    FB_CheckSharePermission();
}

// Does nothing without a session, so failure paths may call it without checking first.
void LoginManager::FB_LoginOut() {
    if (!SocialSdk::IsLoggedIn()) return;
    Debugger::Log("LoginManager: FB_LoginOut().");
    SocialSdk::LogOut();
}

void LoginManager::FB_UserInfo() {
    if (!SocialSdk::IsInitialized() || !SocialSdk::IsLoggedIn()) return;
    engine::Ref<LoginManager> self(this);
    SocialSdk::API("/me?fields=id,name,email,first_name,last_name,languages,gender", social::HttpMethod::GET,
                   [self](std::shared_ptr<social::GraphResult> r) {
                       if (self != nullptr) self->FB_OnProfileCallback(std::move(r));
                   });
}

// Copies name and email into the record, then raises FB_IsProfileComplete. An answer without a
// dictionary still completes the profile, because the login itself needs only the session.
void LoginManager::FB_OnProfileCallback(std::shared_ptr<social::GraphResult> result) {
    if (!result) {
        Debugger::Log("OnProfileCallback result null");
        FB_IsProfileError = true;
        return;
    }
    if (result->Error && !result->Error->empty()) {
        Debugger::Log("OnProfileCallback result error{0}", *result->Error);
        FB_IsProfileError = true;
        return;
    }
    const auto record = UserModel::Instance();
    if (record && result->ResultDictionary) {
        const auto& fields = *result->ResultDictionary;
        if (const auto name = fields.find("name"); name != fields.end()) record->FacebookName = name->second;
        // The player may decline the email permission. A missing email is stored as an empty
        // string, while a missing name leaves the stored name alone.
        const auto email = fields.find("email");
        record->FacebookEmail = email != fields.end() ? email->second : std::string();
    } else if (record && !record->FacebookEmail) {
        // With no fields to read, an email already in the record is kept and only an unset one
        // becomes empty.
        record->FacebookEmail = std::string();
    }
    FB_IsLogined = true;
    FB_IsProfileError = false;
    FB_IsProfileComplete = true;
}

std::string LoginManager::FacebookAvatarUrl() { return NetSettings::SocialGraphHost + "/{0}/picture?type=normal"; }

std::string LoginManager::FB_LoginAccessToken() {
    const auto token = SocialSdk::CurrentAccessToken();
    return token ? token->TokenString : std::string();
}

void LoginManager::FBUserInfo_Avater() {
    const auto record = UserModel::Instance();
    if (!record || !record->FacebookAvaterUrl || record->FacebookAvaterUrl->empty()) return;
    // The routine gets its own copy of the address, so a change to the record during its wait does
    // not affect it.
    StartCoroutine(FBUserInfo_AvaterProcess(*record->FacebookAvaterUrl));
}

engine::Routine LoginManager::FBUserInfo_AvaterProcess(std::string url) {
    co_await engine::WaitForEndOfFrame();
    // The address comes from the player record, which the server's replies fill: only https is fetched.
    if (!url.starts_with("https://")) {
        Debugger::Error("FBUserInfo_Avater: the picture address is not https; not fetched");
        co_return;
    }
    auto request = engine::WebRequest::Get(url);
    // The limits, 10 seconds and 1,048,576 bytes, must be set before the request is sent.
    request->SetTimeout(std::chrono::milliseconds(AvatarTimeoutMs));
    request->SetMaxBytes(AvatarMaxBytes);
    request->SetHttpsOnly(true);  // redirects too
    // Captures nothing, because it touches only static state; it therefore needs no Ref to the
    // component.
    request->SendWebRequest([](engine::WebRequest& done) {
        // No picture: the profile screen keeps its default one.
        if (done.error()) {
            Debugger::Log("FBUserInfo_Avater: no picture: {0}", *done.error());
            return;
        }
        auto texture = std::make_shared<engine::Texture2D>(2, 2);
        // Data that is no readable image leaves the previous picture in place and sends no event.
        if (!texture->LoadImage(done.data())) return;
        // Stored before the dispatch, so listeners find the new picture.
        FacebookAvatarMe = std::move(texture);
        Dispatcher::Dispatch(NetEvents::FacebookAvatarMe);
    });
}
