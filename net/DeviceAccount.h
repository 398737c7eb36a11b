#pragma once
// The account the device holds on the game server it plays against (NetSettings::AccountServer): the user id and
// the credential that server issued at the first login, kept together in secure storage
// (NetSettings::CredentialPath(), one file per server), never in the player record or a log.
//
// The stored pair is what a login proves, so a player record that was lost or could not be read does not cost
// the account: the login finds it again by its credential. The app's own server's store written before the user
// id was kept beside the credential holds the credential alone; the first login (against any server) puts the
// player record's user id beside it, since a login rewrites both.

#include <optional>
#include <string>

class DeviceAccount {
public:
    std::string UserId;      // empty: the device has no account there yet (a guest login makes one)
    std::string Credential;  // empty when none is kept

    // The account to log in with; `recordUserId` is the player record's user id, which counts only for the app's
    // own server when its store keeps no user id.
    static DeviceAccount ForLogin(const std::string& recordUserId);

    // Keeps what an accepted login answered: its user id, and the credential when the answer issued one. A
    // credential kept for another account is not dropped: a store that held a credential without its user id
    // keeps it under UnclaimedKey. False (and a log line) when the store could not be written.
    static bool Keep(const std::string& userId, const std::string& issuedCredential);

    static constexpr const char* UserKey = "user";
    static constexpr const char* CredentialKey = "credential";
    static constexpr const char* UnclaimedKey = "credential.unclaimed";
};
