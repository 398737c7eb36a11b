#pragma once
// Settings of the game-server client that a build or a driver (the lumora program, a test) may change before
// the client starts: where the server list and the remote configuration are fetched, the default game-server
// host, the machine a new player starts in, how the TLS chains are trusted, and where the device credential that the
// server issues at the first login is kept.
//
// Trust of the HTTPS requests (configuration and server list): the chain must verify against HttpsTrustedCaPem
// (empty: the system's store) and name the host; the server list must in addition carry one of the pinned
// authority keys of CerCheck_Util::RootCAFPs (a setting too, with built-in values; Reset restores them).
//
// Trust of the game connection: the chain must verify against SocketTrustedCaPem (empty: the system's store) and
// carry one of SocketPinnedKeys (SHA-256 of a certificate's public key, lower-case hexadecimal). With no pins the
// connection is refused, so a build that plays against a server must give its pins here.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class NetSettings {
public:
    static inline const std::string BuiltInServerListUrl = "https://127.0.0.1:8442/svrconfig.json";
    static inline const std::string BuiltInConfigSettingHost = "https://127.0.0.1:8442";
    static inline const std::string BuiltInDefaultHost = "127.0.0.1";
    static inline const std::string BuiltInSocialGraphHost = "https://graph.facebook.com";

    static inline std::string ServerListUrl = BuiltInServerListUrl;
    // The configuration host; the path "/slots/<platform>_1/ConfigSetting.xml" follows it.
    static inline std::string ConfigSettingHost = BuiltInConfigSettingHost;
    static inline std::string DefaultHost = BuiltInDefaultHost;
    // Set by a driver that names its server (lumora --server): the server list is then the only source of game
    // servers. A list that cannot be fetched or names none falls back to no default host: the start-up stops at
    // step 3 with the reason (StartupStepEventData::IsFinal) and connects nowhere.
    static inline bool ServerListOnly = false;
    // The social network's graph host, in front of the profile-picture path of a user id.
    static inline std::string SocialGraphHost = BuiltInSocialGraphHost;

    static inline std::string HttpsTrustedCaPem;

    static inline std::string SocketTrustedCaPem;
    static inline std::string SocketServerName;
    static inline std::vector<std::string> SocketPinnedKeys;

    // The machine a player who still needs the new-player guide is taken into after login, and its room name.
    static inline std::int32_t FirstMachineCode = 1;
    static inline std::string FirstMachineName = "Roverad";

    // The server whose account the device holds (its authority, HOST:PORT); empty for the app's own server. Each
    // server's account is kept apart, so playing against another server never touches the account of this one.
    static inline std::string AccountServer;
    // The secure-storage file of the device credential; empty means "credential" in the app's data folder. That
    // file is the app's own server's; another AccountServer's file is its name followed by "-" and the authority,
    // each character outside A-Z a-z 0-9 . - written as "_" and two hexadecimal digits.
    static inline std::filesystem::path CredentialFile;
    static std::filesystem::path CredentialPath() { return CredentialPath(AccountServer); }
    static std::filesystem::path CredentialPath(const std::string& accountServer);

    // Restores the values above and the pins of the HTTPS requests to their built-in defaults (tests).
    static void Reset();
};
