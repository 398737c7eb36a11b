#include "net/NetSettings.h"

#include "platform/engine/Application.h"

std::filesystem::path NetSettings::CredentialPath() {
    if (!CredentialFile.empty()) return CredentialFile;
    return std::filesystem::path(engine::Application::persistentDataPath()) / "credential";
}

void NetSettings::Reset() {
    ServerListUrl = "https://127.0.0.1:8442/svrconfig.json";
    DefaultHost = "127.0.0.1";
    SocketTrustedCaPem.clear();
    SocketServerName.clear();
    SocketPinnedKeys.clear();
    CredentialFile.clear();
}
