#pragma once
// The social network's client: initialisation, the session (logged-in state and access token), the interactive
// login with read permissions, log-out, graph requests and the profile of a limited login. There is no device
// here: the outcome of every call is set by the driver or a test through the Set... operations. Callbacks are
// delivered on the main thread: initialisation and graph requests answer inside the call that starts them, an
// interactive login (the dialog) stays open until CompleteLogin reports its result.
//
// The access token string is handed to callers only through AccessToken::TokenString; its description
// (ToString) never contains it, so it may be logged.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace social {

class AccessToken {
public:
    std::string TokenString;
    std::string UserId;
    std::vector<std::string> Permissions;

    // "AccessToken(UserId=..., Permissions=[a, b])": the token string itself is left out.
    std::string ToString() const;
};

class Profile {
public:
    std::string UserID;
    std::string Name;
    std::string Email;
};

using AccessTokenPtr = std::shared_ptr<AccessToken>;

class LoginResult {
public:
    std::optional<std::string> Error;
    bool Cancelled = false;
    std::optional<std::map<std::string, std::string>> ResultDictionary;
    AccessTokenPtr AccessToken;
};

class GraphResult {
public:
    std::optional<std::string> Error;
    bool Cancelled = false;
    std::optional<std::map<std::string, std::string>> ResultDictionary;
    std::string RawResult;
};

enum class HttpMethod { GET, POST };

class SocialSdk {
public:
    using InitDelegate = std::function<void()>;
    using HideUnityDelegate = std::function<void(bool isGameShown)>;
    using LoginCallback = std::function<void(std::shared_ptr<LoginResult>)>;
    using GraphCallback = std::function<void(std::shared_ptr<GraphResult>)>;

    static bool IsInitialized();
    static void Init(InitDelegate onInitComplete, HideUnityDelegate onHideUnity);
    static bool IsLoggedIn();
    static std::shared_ptr<AccessToken> CurrentAccessToken();
    static void SetCurrentAccessToken(std::shared_ptr<AccessToken> token);
    static void LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginCallback callback);
    static void LogOut();
    static void API(const std::string& path, HttpMethod method, GraphCallback callback,
                    const std::map<std::string, std::string>& formData = {});
    static std::shared_ptr<Profile> CurrentProfile();

    // ---- driver and test side
    // Whether Init completes (default true); when false the client never reports itself initialised.
    static void SetInitCompletes(bool completes);
    // The session found at start: logged in or not, and the current token (may be null while logged in).
    static void SetSession(bool loggedIn, std::shared_ptr<AccessToken> token);
    static void SetCurrentProfile(std::shared_ptr<Profile> profile);
    // The answer to graph requests for a path (without its query); an unknown path answers with an error.
    static void SetGraphResult(const std::string& path, GraphResult result);
    // True while an interactive login waits for its result.
    static bool IsLoginDialogOpen();
    // The permissions the last interactive login asked for.
    static const std::vector<std::string>& RequestedPermissions();
    // Closes the login dialog with `result`: a result with a token and no error or cancel logs in with that token.
    static void CompleteLogin(std::shared_ptr<LoginResult> result);
    // Every graph request made so far: path (with query) and method; form fields are not kept.
    static const std::vector<std::pair<std::string, HttpMethod>>& GraphRequests();

    // ---- the social network's side
    // What the network's token check tells a game server: the user id of an access token it issued (the tokens of
    // SetSession and of a successful CompleteLogin), none for any other text. Safe to call from any thread.
    static std::optional<std::string> TokenOwner(const std::string& tokenString);

    // Back to a fresh, uninitialised client with no session, and no issued tokens.
    static void Reset();
};

}  // namespace social
