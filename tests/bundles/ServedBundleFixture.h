#pragma once
// The bundle tests against the local server over HTTPS: a server serving the packed bundles (testpaths::BundlesDir)
// whose root certificate the bundle manager trusts, the manager's download root on its file route, and a live
// manager. Await steps frames (without sleeping) until an operation is done.

#include <memory>
#include <string>
#include <utility>

#include "BundleTestSupport.h"
#include "lobby/bundles/AssetBundleManager.h"
#include "lobby/bundles/URLSetting.h"
#include "net/ClientBase.h"
#include "platform/engine/objects/GameObject.h"
#include "tests/TestPaths.h"
#include "tests/realtime/Loopback.h"
#include "tools/gameserver/GameServer.h"

namespace bundles_test {

class ServedBundleFixture : public BundleFixture {
protected:
    void SetUp() override {
        BundleFixture::SetUp();
        auto options = loopback::Options();
        options.FilesRoot = testpaths::BundlesDir();
        server = std::make_unique<gameserver::GameServer>(options);
        server->Start();
        AssetBundles::AssetBundleManager::ResetAll();
        ClientBase::ResetAll();
        saved = {URLSetting::DownloadRoot, URLSetting::TrustedCaPem};
        URLSetting::DownloadRoot = "https://127.0.0.1:" + std::to_string(server->SecurePort()) + "/files/";
        URLSetting::TrustedCaPem = server->RootCertificatePem();
        engine::GameObject::Create("AssetBundleManager")->AddComponent<AssetBundles::AssetBundleManager>();
        Frames(1);
    }
    void TearDown() override {
        AssetBundles::AssetBundleManager::ResetAll();
        URLSetting::DownloadRoot = saved.first;
        URLSetting::TrustedCaPem = saved.second;
        server.reset();
        BundleFixture::TearDown();
    }

    // Steps frames until the operation is done; false when it never is.
    static bool Await(AssetBundles::AssetBundleLoadOperation& operation) {
        for (int frame = 0; frame < 200000; ++frame) {
            if (operation.IsDone()) return true;
            Frames(1);
        }
        return false;
    }

    std::unique_ptr<gameserver::GameServer> server;
    std::pair<std::string, std::string> saved;
};

}  // namespace bundles_test
