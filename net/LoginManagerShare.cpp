// The share and limited-login operations of LoginManager. Nothing in the client calls them yet; they are kept
// ready for the feed share and the limited login of the social network.

#include <algorithm>

#include "app/log/Debugger.h"
#include "app/player/UserModel.h"
#include "app/text/StringFormat.h"
#include "net/LoginManager.h"
#include "platform/social/SocialSdk.h"

using AppUtilities::Debugger;
using social::SocialSdk;

namespace {
// Seconds of real time, so a paused or slowed game clock does not stretch the wait.
constexpr float kShareProcessDelay = 0.2f;
}

// Posts the link to the feed with the current session's token and leaves the outcome to
// FB_ShareCallback. Without a session the post still goes out, with an empty access_token. The
// Message argument is not used: the form's message field stays empty.
void LoginManager::FB_FeedShare(const std::string& linkUrl, const std::string& picUrl, const std::string& name,
                                const std::string& description, const std::string& /*Message*/) {
    const auto token = SocialSdk::CurrentAccessToken();
    std::map<std::string, std::string> form{
        {"access_token", token ? token->TokenString : std::string()},
        {"description", description},
        {"format", "json"},
        {"picture", picUrl},
        {"ref", ""},
        {"link", linkUrl},
        {"name", name},
        {"message", ""},
    };
    // The reply can arrive after this component is gone, so the callback holds a Ref and tests it
    // before the call.
    engine::Ref<LoginManager> self(this);
    SocialSdk::API(
        "/feed", social::HttpMethod::POST,
        [self](std::shared_ptr<social::GraphResult> r) {
            if (self != nullptr) self->FB_ShareCallback(std::move(r));
        },
        form);
}

// Cancelled is tested before Error. An absent Error and an empty one both count as success.
void LoginManager::FB_ShareCallback(std::shared_ptr<social::GraphResult> result) {
    if (!result) return;
    if (result->Cancelled) {
        Debugger::Log("FacebookShare cancelled. ");
    } else if (!result->Error || result->Error->empty()) {
        Debugger::Log("FacebookShare was successful: {0}", result->RawResult);
    } else {
        Debugger::Log("Error in FacebookShare: {0}", *result->Error);
    }
}

// The strings are taken by value because the routine resumes after its caller has returned;
// references could dangle by then.
engine::Routine LoginManager::FB_ShareProcess(std::string /*linkUrl*/, std::string picUrl, std::string /*name*/,
                                              std::string /*description*/, std::string /*Message*/) {
    co_await engine::WaitForSecondsRealtime(kShareProcessDelay);
    Debugger::Log("FacebookShareProcess Url ; {0}", picUrl);
}

// Decides by the session's current token, not by the result: a null result without an error still
// reaches the permission check. The flag is only raised here, never lowered.
void LoginManager::FB_LoginPublicCallback(std::shared_ptr<social::LoginResult> fbResult) {
    if (fbResult && fbResult->Error && !fbResult->Error->empty()) {
        Debugger::Log("LoginPublicCallback Error : {0}", *fbResult->Error);
        return;
    }
    const auto token = SocialSdk::CurrentAccessToken();
    // The emptiness test must come before front(), which is undefined on an empty vector.
    if (token && !FB_SharePermissions.empty() &&
        std::find(token->Permissions.begin(), token->Permissions.end(), FB_SharePermissions.front()) !=
            token->Permissions.end()) {
        FB_IsGetPublicAction = true;
        Debugger::Log("LoginPublicCallback IsGetPublicAction : {0}", std::string("true"));
    }
}

void LoginManager::FB_OnLoginHandleLimitedLoginResult(std::shared_ptr<social::LoginResult> result) {
    // The null test comes first because the other two read through the pointer. An Error that is
    // present but empty is no failure.
    const bool failed = !result || (result->Error && !result->Error->empty()) || result->Cancelled;
    if (failed) {
        if (!result) {
            Debugger::Log("FB_OnLoginHandleLimitedLoginResult result null");
        } else if (result->Error && !result->Error->empty()) {
            Debugger::Log("FB_OnLoginHandleLimitedLoginResult result error{0}", *result->Error);
        } else {
            Debugger::Log("FB_OnLoginHandleLimitedLoginResult Cancelled");
        }
        FB_IsLoginError = true;
        FB_LoginOut();
        if (const auto record = UserModel::Instance()) record->FacebookLoginedUserId = "";
        return;
    }
    // Set even when the SDK has no profile yet; FB_LimitedUserInfo then reports the missing
    // profile as an error.
    FB_IsLogined = true;
    if (const auto profile = SocialSdk::CurrentProfile()) {
        FB_StoreUserId(profile->UserID);
        if (const auto record = UserModel::Instance()) record->FacebookAccessToken = "";
    }
}

// Reads the profile the SDK already holds instead of sending a request. Each path raises
// FB_IsProfileError or FB_IsProfileComplete, the two flags FB_Login_Process polls.
void LoginManager::FB_LimitedUserInfo() {
    if (!SocialSdk::IsInitialized() || !FB_IsLogined) {
        Debugger::Log("FB_LimitedUserInfo error  FB.IsInitialized{0} FB_IsLogined{1} ", SocialSdk::IsInitialized(),
                      FB_IsLogined);
        FB_IsProfileError = true;
        return;
    }
    const auto profile = SocialSdk::CurrentProfile();
    if (!profile) {
        Debugger::Log("FB_OnLoginHandleLimitedLoginResult profile null");
        FB_IsProfileError = true;
        return;
    }
    FB_StoreUserId(profile->UserID);
    if (const auto record = UserModel::Instance()) {
        record->FacebookName = profile->Name;
        record->FacebookEmail = profile->Email;
        record->FacebookAccessToken = "";
    }
    FB_IsLogined = true;
    FB_IsProfileError = false;
    FB_IsProfileComplete = true;
}
