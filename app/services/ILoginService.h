#pragma once
// The game-server client's login, as the application root and the loading scene ask for it, and the social
// log-out that the client's zone reply asks of it. Implemented by LoginManager, which installs itself
// (ServiceSlot<ILoginService>) when it wakes and uninstalls itself when it is destroyed; valid while it lives.
// Main thread only.
//
// Without a login manager:
//   Login          the screen part of the login alone (StandInLogin), with a warning that no game-server client
//                  is there to log in
//   FacebookLogOut nothing

class ILoginService {
public:
    virtual ~ILoginService() = default;

    // Starts a login, towards the first machine with IsToGame, else towards the lobby.
    virtual void Login(bool IsToGame);
    // Forgets the player's social identity: the profile picture goes and the social network's SDK logs out.
    virtual void FacebookLogOut() {}

    // The login's screen part alone: empties the breadcrumbs, asks for the transition (towards "GamePlay" with
    // IsToGame, else "Home") and the loading, and dispatches "LoginLoading".
    static void StandInLogin(bool IsToGame);
};
