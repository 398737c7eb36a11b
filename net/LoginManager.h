#pragma once
// The one component that starts the login and restarts it after a lost connection. Every login goes through
// Login: it abandons the routines of an earlier attempt, resets the game-server client, asks for the
// transition and the loading scenes (towards the lobby, or straight into the first machine for a new player)
// and runs the guest routine, which ends in the connect sequence: a fresh socket client, the login request
// filled, and the client's connection chain started. IsLogining holds from Login until the zone is joined
// ("LoginLoadingComplete").
//
// The social-network login is not part of this client: a login asked for with ClientBase::IsFacebookLogin set
// runs the guest routine (the social routine's own fallback) and logs that it did.
//
// When it wakes it becomes Instance and the application root's login (ShellServices::LoginHook).

#include <memory>

#include "app/IEventData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

class LoginManager : public engine::Component {
public:
    using EventResult = std::shared_ptr<IEventData>;

    static inline engine::Ref<LoginManager> Instance;
    static inline bool IsLogining = false;

    // Social-network login state, reset by each guest login.
    static inline bool FB_IsLoginStart = false;
    static inline bool FB_IsLoginError = false;
    static inline bool FB_IsLogined = false;
    bool FB_IsProfileError = false;
    bool FB_IsProfileComplete = false;

    void Awake() override;
    void Start() override {}
    void OnDestroy() override;

    // Starts or restarts the login; IsToGame sends the player into the first machine instead of the lobby.
    void Login(bool IsToGame);
    EventResult OnConnectionLoginLoadingComplete(EventResult eventData);
    engine::Routine GuestLoginProcess();
    // The connect sequence: disconnects a logged-in client, waits, builds a fresh socket client, fills the
    // login request and starts the connection chain.
    engine::Routine OnSFSLoginStartProcess();
    EventResult OnSFSLoginStart(EventResult eventData);
    // For a guest login, clears the social-network identity of the player record.
    void Login_StateReset();
    void FB_StateReset();

private:
    // The new player's way into machine 1: the game scene's start state, the room, the loading and transition.
    void PrepareFirstMachine();
};
