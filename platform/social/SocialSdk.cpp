/*
 * Simulates the social network's client in memory, so no call here opens a connection. One
 * process-wide object holds the client's state and is reached without a lock; a second holds the
 * issued tokens behind its own mutex, because TokenOwner may run on another thread. Init has to
 * complete before a login is accepted. LogInWithReadPermissions then only parks its callback, and
 * CompleteLogin runs it later, while API answers within the call from what SetGraphResult stored.
 */
#include "platform/social/SocialSdk.h"

#include <mutex>
#include <utility>

#include "platform/engine/core/Log.h"

namespace social {
namespace {

struct State {
    bool initialized = false;
    bool initCompletes = true;
    bool loggedIn = false;
    std::shared_ptr<AccessToken> token;
    std::shared_ptr<Profile> profile;
    std::map<std::string, GraphResult> graphResults;
    SocialSdk::LoginCallback pendingLogin;
    bool dialogOpen = false;
    std::vector<std::string> requestedPermissions;
    std::vector<std::pair<std::string, HttpMethod>> graphRequests;
};

State& S() {
    static State state;
    return state;
}

// The tokens the network has issued, by token string; a game server asks about them from its own thread.
struct IssuedTokens {
    std::mutex mutex;
    std::map<std::string, std::string> owners;

    void Add(const std::shared_ptr<AccessToken>& token) {
        // SetSession may pass null here, for a client that is logged in without a token; nothing
        // is recorded then.
        if (!token || token->TokenString.empty()) return;
        std::lock_guard lock(mutex);
        // Entries outlive the session: LogOut leaves them in place, so TokenOwner keeps answering
        // for an old token until Reset.
        owners[token->TokenString] = token->UserId;
    }
};

IssuedTokens& Issued() {
    static IssuedTokens issued;
    return issued;
}

}  // namespace

std::string AccessToken::ToString() const {
    std::string text = "AccessToken(UserId=" + UserId + ", Permissions=[";
    for (std::size_t i = 0; i < Permissions.size(); ++i) {
        if (i > 0) text += ", ";
        text += Permissions[i];
    }
    return text + "])";
}

bool SocialSdk::IsInitialized() { return S().initialized; }

void SocialSdk::Init(InitDelegate onInitComplete, HideUnityDelegate onHideUnity) {
    // Neither callback runs in this case and neither is kept, so enabling completion later has no
    // effect until Init is called again.
    if (!S().initCompletes) return;
    // Set before the callbacks, so onInitComplete can start a login straight away.
    S().initialized = true;
    if (onHideUnity) onHideUnity(true);
    if (onInitComplete) onInitComplete();
}

// A session set before Init stays hidden: after SetSession(true, token) this is still false, and
// CurrentAccessToken null, until Init completes.
bool SocialSdk::IsLoggedIn() { return S().initialized && S().loggedIn; }

std::shared_ptr<AccessToken> SocialSdk::CurrentAccessToken() { return S().initialized ? S().token : nullptr; }

void SocialSdk::SetCurrentAccessToken(std::shared_ptr<AccessToken> token) {
    S().token = std::move(token);
    // Null drops the token but leaves the logged-in flag as it was. Unlike SetSession, this does
    // not add the token to the issued ones.
    if (S().token) S().loggedIn = true;
}

void SocialSdk::LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginCallback callback) {
    if (!S().initialized) {
        engine::Debug::LogWarning("social: login before initialisation");
        return;
    }
    S().requestedPermissions = permissions;
    S().pendingLogin = std::move(callback);
    S().dialogOpen = true;
}

void SocialSdk::LogOut() {
    S().loggedIn = false;
    S().token.reset();
    S().profile.reset();
}

void SocialSdk::API(const std::string& path, HttpMethod method, GraphCallback callback,
                    const std::map<std::string, std::string>& /*formData*/) {
    S().graphRequests.emplace_back(path, method);
    auto result = std::make_shared<GraphResult>();
    // Without a '?' find gives npos and substr keeps the whole path; "me?fields=id" is looked up
    // as "me".
    const std::string key = path.substr(0, path.find('?'));
    if (const auto found = S().graphResults.find(key); found != S().graphResults.end()) {
        *result = found->second;
    } else {
        result->Error = "Unknown graph path";
    }
    if (callback) callback(result);
}

std::shared_ptr<Profile> SocialSdk::CurrentProfile() { return S().profile; }

void SocialSdk::SetInitCompletes(bool completes) { S().initCompletes = completes; }

void SocialSdk::SetSession(bool loggedIn, std::shared_ptr<AccessToken> token) {
    S().loggedIn = loggedIn;
    // Must come before the move below, which leaves `token` null.
    Issued().Add(token);
    S().token = std::move(token);
}

void SocialSdk::SetCurrentProfile(std::shared_ptr<Profile> profile) { S().profile = std::move(profile); }

void SocialSdk::SetGraphResult(const std::string& path, GraphResult result) {
    S().graphResults[path] = std::move(result);
}

bool SocialSdk::IsLoginDialogOpen() { return S().dialogOpen; }

const std::vector<std::string>& SocialSdk::RequestedPermissions() { return S().requestedPermissions; }

void SocialSdk::CompleteLogin(std::shared_ptr<LoginResult> result) {
    if (!S().dialogOpen) return;
    S().dialogOpen = false;
    // A null, failed or cancelled result leaves the existing session untouched, yet the callback
    // still receives it.
    if (result && !result->Error && !result->Cancelled && result->AccessToken) {
        S().loggedIn = true;
        S().token = result->AccessToken;
        Issued().Add(result->AccessToken);
    }
    // Taken out and cleared before the call, so a callback that starts another login does not have
    // its new pending callback wiped.
    auto callback = std::move(S().pendingLogin);
    S().pendingLogin = nullptr;
    if (callback) callback(std::move(result));
}

const std::vector<std::pair<std::string, HttpMethod>>& SocialSdk::GraphRequests() { return S().graphRequests; }

std::optional<std::string> SocialSdk::TokenOwner(const std::string& tokenString) {
    std::lock_guard lock(Issued().mutex);
    const auto found = Issued().owners.find(tokenString);
    if (found == Issued().owners.end()) return std::nullopt;
    return found->second;
}

void SocialSdk::Reset() {
    S() = State{};
    std::lock_guard lock(Issued().mutex);
    Issued().owners.clear();
}

}  // namespace social
