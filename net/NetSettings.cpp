#include "net/NetSettings.h"

#include "net/CerCheck_Util.h"
#include "platform/engine/device/Application.h"

std::filesystem::path NetSettings::CredentialPath() {
    if (!CredentialFile.empty()) return CredentialFile;
    return std::filesystem::path(engine::Application::persistentDataPath()) / "credential";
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
    CredentialFile.clear();
    FirstMachineCode = 1;
    FirstMachineName = "Roverad";
    CerCheck_Util::RootCAFPs = CerCheck_Util::BuiltInRootCAFPs;
}
