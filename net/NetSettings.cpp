/*
 * Works out the credential file's path anew on each call from the shared static settings, so a
 * changed CredentialFile counts from the next call, and puts those settings back to their
 * defaults.
 */
#include "net/NetSettings.h"

#include "net/CerCheck_Util.h"
#include "platform/engine/device/Application.h"

namespace {

// The authority as a file-name part that no other authority gives: letters, digits, '.' and '-' as they are, every
// other byte as "_" and its two hexadecimal digits.
std::string FileNamePart(const std::string& authority) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string part;
    // Unsigned, so that a byte above 0x7F gives c >> 4 in 0 to 15 and not a negative index into
    // hex.
    for (const unsigned char c : authority) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-') {
            part += static_cast<char>(c);
        } else {
            // '_' is itself written as "_5f", so an escape cannot be mistaken for plain text; ':'
            // becomes "_3a".
            part += '_';
            part += hex[c >> 4];
            part += hex[c & 0x0F];
        }
    }
    return part;
}

}  // namespace

std::filesystem::path NetSettings::CredentialPath(const std::string& accountServer) {
    std::filesystem::path file = CredentialFile.empty()
                                     ? std::filesystem::path(engine::Application::persistentDataPath()) / "credential"
                                     : CredentialFile;
    // += on a path adds no separator: "host:80" gives "credential-host_3a80" in the same folder.
    if (!accountServer.empty()) file += "-" + FileNamePart(accountServer);
    return file;
}

void NetSettings::Reset() {
    ServerListUrl = BuiltInServerListUrl;
    ConfigSettingHost = BuiltInConfigSettingHost;
    DefaultHost = BuiltInDefaultHost;
    ServerListOnly = false;
    SocialGraphHost = BuiltInSocialGraphHost;
    HttpsTrustedCaPem.clear();
    SocketTrustedCaPem.clear();
    SocketServerName.clear();
    SocketPinnedKeys.clear();
    AccountServer.clear();
    CredentialFile.clear();
    FirstMachineCode = 1;
    FirstMachineName = "Roverad";
    CerCheck_Util::RootCAFPs = CerCheck_Util::BuiltInRootCAFPs;
}
