// The user log's upload over HTTPS to the local server's upload route: stored when the server carries a pinned
// authority, refused (and counted as a failure) when it does not.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "ServicesTestSupport.h"
#include "app/runtime/Utility.h"
#include "net/CerCheck_Util.h"
#include "net/NetSettings.h"
#include "services/userlog/S3_UserLog_Manager.h"
#include "tests/realtime/Loopback.h"

namespace servicestest {
namespace {

// Each test gets a running server of its own, with that server's root certificate handed to
// NetSettings, and chooses the pins itself through Pin. The outcome of the upload therefore turns
// on the pins alone.
class UserLogUploadEndToEndTest : public ServicesTest {
protected:
    // The base set-up runs first because it resets the engine and the shared statics. The
    // configuration comes last, since its URL carries the port of the server that has just
    // started.
    void SetUp() override {
        ServicesTest::SetUp();
        server = std::make_unique<gameserver::GameServer>(loopback::Options());
        server->Start();
        NetSettings::HttpsTrustedCaPem = server->RootCertificatePem();
        Configure(
            "<S3Config_UserLog IsUpload=\"true\" Url=\"https://127.0.0.1:" + std::to_string(server->SecurePort()) +
            "/userlog/upload\" Bucket=\"support\" LengthMax=\"100000\" Timeout=\"10\" />");
    }
    // The engine is reset while the server is still up, and the server goes afterwards. The net
    // settings and the pins are static and outlive the fixture, so both are put back for later
    // tests.
    void TearDown() override {
        ServicesTest::TearDown();
        server.reset();
        NetSettings::Reset();
        CerCheck_Util::RootCAFPs = CerCheck_Util::BuiltInRootCAFPs;
    }

    // Replaces the whole table instead of adding to it, so no built-in pin stays behind to match.
    // Pins beyond the table's size are dropped, and an empty list leaves no pin set.
    void Pin(const std::vector<std::string>& pins) {
        CerCheck_Util::RootCAFPs = {};
        for (std::size_t i = 0; i < pins.size() && i < CerCheck_Util::RootCAFPs.size(); ++i)
            CerCheck_Util::RootCAFPs[i] = pins[i];
    }

    // Steps frames until done() holds or ten seconds of real time pass (the upload runs on its own thread).
    static bool StepUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            engine::Engine::Step(kFrame);
            if (done()) return true;
            std::this_thread::yield();
        }
        // A last look, for a result that arrived between the loop's last check and the deadline.
        return done();
    }

    std::unique_ptr<gameserver::GameServer> server;
};

TEST_F(UserLogUploadEndToEndTest, APinnedServerStoresTheLogUnderItsBucketAndFolder) {
    Pin(server->AuthorityPins());
    auto* keeper = root->AddComponent<S3_UserLog_Manager>();
    Frames(1);
    keeper->UserLog_Receive("the player asked for help");
    keeper->Upload();
    ASSERT_TRUE(StepUntil([] { return !user().UserLog_NeedUpload; }));
    const auto uploads = server->UserLogUploadsReceived();
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].Bucket, "support");
    EXPECT_EQ(uploads[0].Folder, Utility::GetPlatformName() + "_UserLog");
    EXPECT_EQ(uploads[0].Name.rfind("u-100_", 0), 0u);
    // The prefix has 6 characters, then come 17 more and a 4-character ending, 27 in all.
    EXPECT_EQ(uploads[0].Name.size(), std::string("u-100_").size() + 17 + 4);
    EXPECT_NE(S3_UserLog_Manager::UserLog_Decompress(uploads[0].Content).find("the player asked for help"),
              std::string::npos);
    EXPECT_EQ(user().UserLog_Fail_Count, 0);
}

TEST_F(UserLogUploadEndToEndTest, AServerWithoutAPinnedAuthorityGetsNothing) {
    Pin({});
    auto* keeper = root->AddComponent<S3_UserLog_Manager>();
    Frames(1);
    keeper->Upload();
    // Waiting for the counted failure means the attempt has ended before the server's list is
    // checked for being empty.
    ASSERT_TRUE(StepUntil([] { return user().UserLog_Fail_Count == 1; }));
    EXPECT_TRUE(user().UserLog_NeedUpload);
    EXPECT_TRUE(server->UserLogUploadsReceived().empty());
}

}  // namespace
}  // namespace servicestest
