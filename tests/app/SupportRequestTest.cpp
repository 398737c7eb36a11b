// The support request: one at a time, ping and upload first, then one mail link composed from fixed inputs.

#include "ShellTestSupport.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>

#include "app/locale/CurrentLanguage.h"
#include "app/locale/LanguageService.h"
#include "app/log/IUserLogCollector.h"
#include "app/text/LocalDateTime.h"
#include "platform/android/AndroidBridge.h"
#include "platform/android/HeadlessAndroidBridge.h"
#include "platform/engine/time/Time.h"
#include "platform/network/HeadlessNetwork.h"
#include "platform/network/Network.h"
#include "tests/app/FakeDevice.h"

namespace shelltest {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// 1/32 s is exact in binary, so the seconds since start print the same on every run.
constexpr float kStep = 1.0f / 32.0f;

// Gives every input of the support mail a fixed value, so that a test can compare the whole link.
// The doubles are members of the fixture and are installed by address or shared pointer, which
// keeps them alive for as long as the shell may call them.
class SupportRequestTest : public ShellTest {
protected:
    // The base set-up runs first, then the doubles for platform, network, device and log upload
    // are installed, before a test boots the scene that uses them.
    void SetUp() override {
        ShellTest::SetUp();
        bridge = std::make_shared<android::HeadlessAndroidBridge>();
        bridge->operatingSystem = "Android OS 13 / API-33";
        bridge->deviceType = android::DeviceType::Handheld;
        bridge->deviceModel = "Pixel 7";
        android::AndroidBridge::Install(bridge);
        net = std::make_shared<network::HeadlessNetwork>();
        // The answer time is given in seconds: 0.047 shows up in the mail as 47ms.
        net->SetDefaultPingOutcome({true, 0.047});
        network::Network::Install(net);
        device.deviceId = "dev-42";
        device.country = "US";
        device.systemLanguage = "English";
        device.localNow = LocalDateTime::FromParts(2024, 3, 5, 7, 8, 9);
        ServiceSlot<IDevice>::Install(&device);
        Language::LanguageService::Reset();
        ServiceSlot<IUserLogCollector>::Install(&collector);
    }

    void TearDown() override {
        // The shell is taken down while the bridge and network are still installed; only then are
        // they removed. The language is static state, so it is cleared by hand to keep it from
        // reaching the next test.
        ShellTest::TearDown();
        android::AndroidBridge::Install(nullptr);
        network::Network::Install(nullptr);
        CurrentLanguage::language.clear();
    }

    // Boots with frames of kStep and a player record of the given social identity.
    void BootPlayer(const std::string& facebookId, const std::string& email, const std::string& name) {
        // The login double has to be in place before the scene loads. The one frame that follows
        // lets the scene start, after which the player record must exist.
        ServiceSlot<ILoginService>::Install(&recordingLogin);
        engine::SceneManager::LoadSceneAsync("Main");
        Step(1);
        auto user = UserModel::Instance();
        ASSERT_NE(user, nullptr);
        user->UserID = "1234567";
        user->FacebookUserId = facebookId;
        user->FacebookEmail = email;
        user->FacebookName = name;
        // Deliberately differs from the device's "US", so a mail that shows US proves that the
        // request read the country again.
        user->Country = "stale";
        // The step number and the step message end up in the "Other" line of the mail, as in
        // "_3_[1-0.5][2-1.2]".
        MainController::GameStep = 3;
        MainController::GameStepMsg = "[1-0.5][2-1.2]";
    }

    static void Step(int frames) { engine::Engine::StepFrames(frames, kStep); }

    static const std::vector<std::string>& Links() { return engine::Application::openedURLs(); }

    std::shared_ptr<android::HeadlessAndroidBridge> bridge;
    std::shared_ptr<network::HeadlessNetwork> net;
    // A collector whose upload counts and, while startsUpload holds, runs until the test ends it.
    class RecordingCollector : public IUserLogCollector {
    public:
        explicit RecordingCollector(SupportRequestTest& test) : test_(test) {}
        void Upload() override {
            // Counted before the early return, so that a call is seen even when no upload is to
            // start.
            ++test_.uploads;
            if (!startsUpload) return;
            test_.uploading = true;
            // Records how many links were open at the moment of the upload; 0 proves that the
            // upload came before the mail.
            test_.linksAtUpload = engine::Application::openedURLs().size();
        }
        bool Upload_IsProcess() const override { return test_.uploading; }
        bool startsUpload = true;

    private:
        SupportRequestTest& test_;
    };

    int uploads = 0;
    bool uploading = false;
    // Starts at a value the tests do not expect, so a check for 0 cannot pass when no upload was
    // started.
    std::size_t linksAtUpload = 99;
    testdevice::FakeDevice device;
    // The collector keeps a reference to the fixture and touches the counters above only when it
    // is called, not while it is constructed.
    RecordingCollector collector{*this};
};

// Already escaped, because it is compared with the link itself and not with decoded text.
const std::string kSubject = "Quintaro%20-%20Support";

// The body of the mail for the fixed inputs, before escaping, with the ping item and the upload word given.
std::string Body(const std::string& facebook, const std::string& other, const std::string& uploading) {
    // Nine empty lines leave the player room to write above the data. The spaces before the line
    // ends are part of the expected text; the Phone line is the one data line without such a
    // space.
    return "\n\n\n\n\n\n\n\n\n"
           "------PLEASE DO NOT DELETE THE FOLLOWING-------\n"
           "Version : 4.47.0 \n"
           "UserID : 1234567 \n"
           "FB Info : " +
           facebook +
           " \n"
           "Phone : Android OS 13 / API-33-Handheld-Pixel 7-dev-42\n"
           "Region : US \n"
           "Language : English \n"
           "Time : 2024/03/05 07:08:09 \n"
           "Other : " +
           other +
           " \n"
           "LogUploading : " +
           uploading + " \n";
}

// Follows one request frame by frame through ping, upload and mail, and then makes a second one to
// show what carries over. The scene boot has already used frame 1, so the steps of 5, 1, 95 and 1
// end at frames 6, 7, 102 and 103.
TEST_F(SupportRequestTest, OneRequestOpensOneMailAfterThePingAndTheUpload) {
    BootPlayer("", "", "");
    Root().OnSupport();
    Root().OnSupport();  // a second press while the first runs does nothing
    EXPECT_TRUE(Root().Support_IsProcess);
    EXPECT_THAT(net->pingedAddresses(), ElementsAre(std::string(MainController::SupportPingAddress)));
    // Pressed between frames 1 and 2: two frames, then 0.1 s counted from frame 4 on, so the upload comes in
    // frame 7 and the mail 3 s later, in frame 103.
    Step(5);
    EXPECT_EQ(uploads, 0) << "the upload waits two frames and 0.1 s";
    Step(1);
    EXPECT_EQ(uploads, 1);
    EXPECT_EQ(linksAtUpload, 0u);
    Step(95);
    EXPECT_THAT(Links(), IsEmpty()) << "the mail waits 3 s after the upload";
    Step(1);
    ASSERT_EQ(Links().size(), 1u);
    EXPECT_FALSE(Root().Support_IsProcess);
    // 103 frames of 1/32 s make exactly 3.21875 s, which is why the floats can be compared for
    // equality.
    EXPECT_EQ(engine::Time::realtimeSinceStartup(), 3.21875f);

    // Spaces become %20, line ends %0A, colons %3A, slashes %2F and bars %7C, while hyphens, dots
    // and underscores stay as they are. The last line says True because the recorded upload is
    // still running when the mail is composed.
    const std::string expected =
        "mailto:support@quintaro.example?subject=" + kSubject +
        "&body="
        "%0A%0A%0A%0A%0A%0A%0A%0A%0A"
        "------PLEASE%20DO%20NOT%20DELETE%20THE%20FOLLOWING-------%0A"
        "Version%20%3A%204.47.0%20%0A"
        "UserID%20%3A%201234567%20%0A"
        "FB%20Info%20%3A%20unknown%20%0A"
        "Phone%20%3A%20Android%20OS%2013%20%2F%20API-33-Handheld-Pixel%207-dev-42%0A"
        "Region%20%3A%20US%20%0A"
        "Language%20%3A%20English%20%0A"
        "Time%20%3A%202024%2F03%2F05%2007%3A08%3A09%20%0A"
        "Other%20%3A%20ReachableViaLocalAreaNetwork_3_%5B1-0.5%5D%5B2-1.2%5D-Startup3.21875s-Ping%7CTrue%7C47ms%20%0A"
        "LogUploading%20%3A%20True%20%0A";
    EXPECT_EQ(Links()[0], expected);
    // The start time and the ping result are appended to the static message itself, not just to
    // the mail. That is how they come to appear again in the next request.
    EXPECT_EQ(MainController::GameStepMsg, "[1-0.5][2-1.2]-Startup3.21875s-Ping|True|47ms");
    EXPECT_EQ(UserModel::Instance()->Country, "US") << "the region is refreshed";
    EXPECT_THAT(logLines, Contains(HasSubstr(expected)));
    // A space must be written as %20; a plus sign would be read literally by mail programs that do
    // not treat it as a space.
    EXPECT_THAT(Links()[0], Not(HasSubstr("+")));

    // A second request reports the first one's items again, followed by its own.
    // This time the upload ends before the mail is composed.
    collector.startsUpload = false;
    // Ends the first upload by hand. With startsUpload off the collector leaves this flag alone,
    // so it would otherwise still be true.
    uploading = false;
    Root().OnSupport();
    // A request needs 102 frames from the press to the mail, so 110 are enough for it to finish.
    Step(110);
    EXPECT_EQ(uploads, 2);
    ASSERT_EQ(Links().size(), 2u);
    // The trailing "-Startup" belongs to the second request, which shows that its items come after
    // those of the first.
    EXPECT_THAT(Links()[1], HasSubstr("-Startup3.21875s-Ping%7CTrue%7C47ms-Startup"));
    EXPECT_THAT(Links()[1], HasSubstr("LogUploading%20%3A%20False%20%0A"));
}

// Checks that an unreachable network still leads to a mail, with the ping shown as False and
// 1500ms although the double's default outcome is a successful 47 ms.
TEST_F(SupportRequestTest, WithoutNetworkThePingIsReportedUnansweredWith1500ms) {
    net->SetReachability(network::NetworkReachability::NotReachable);
    BootPlayer("", "", "");
    Root().OnSupport();
    Step(110);
    ASSERT_EQ(Links().size(), 1u);
    EXPECT_THAT(Links()[0], HasSubstr("Other%20%3A%20NotReachable_3_"));
    EXPECT_THAT(Links()[0], HasSubstr("-Ping%7CFalse%7C1500ms%20%0A"));
}

// Calls the composing step directly, without the request around it. The link is there at once,
// with no frames in between, and holds no start time or ping item; the upload word is False
// because no upload was started.
TEST_F(SupportRequestTest, TheSocialIdentityShowsAsMailAndIdOrNameAtTheSocialDomain) {
    struct Case {
        const char* id;
        const char* email;
        const char* name;
        const char* shown;
    };
    // The id decides first: without one the result is "unknown", even if mail and name are set.
    // With an id, the mail address is preferred, and the name at the social domain is used when
    // the address is empty.
    const Case cases[] = {
        {"", "someone@example.com", "Ann", "unknown"},
        {"10203", "ann@example.com", "Ann", "ann@example.com[10203]"},
        {"10203", "", "Ann Lee", "Ann Lee@facebook.com[10203]"},
    };
    BootPlayer("", "", "");
    for (const Case& c : cases) {
        auto user = UserModel::Instance();
        user->FacebookUserId = c.id;
        user->FacebookEmail = c.email;
        user->FacebookName = c.name;
        Root().Support();
        const std::string& link = Links().back();
        // "&body=" has six characters, so this is the index of the first character of the body.
        const std::size_t from = link.find("&body=") + 6;
        std::string body;
        // Undo the escaping of the body to compare its lines.
        for (std::size_t i = from; i < link.size(); ++i) {
            // "%2F" gives 0x2F, which is '/'. Skipping two more characters, together with the
            // loop's own step, moves past all three. Bytes are decoded one at a time, and a plus
            // sign would stay a plus sign.
            if (link[i] == '%') {
                body.push_back(static_cast<char>(std::stoi(link.substr(i + 1, 2), nullptr, 16)));
                i += 2;
            } else {
                body.push_back(link[i]);
            }
        }
        EXPECT_EQ(body, Body(c.shown, "ReachableViaLocalAreaNetwork_3_[1-0.5][2-1.2]", "False")) << c.shown;
    }
}

// A '&' or '?' in the player's data would otherwise be taken as part of the link's own structure
// and cut the body short. Non-ASCII text is escaped per UTF-8 byte, so "ë" becomes %C3%AB, and the
// plus in the mail address becomes %2B.
TEST_F(SupportRequestTest, ReservedAndNonAsciiCharactersAreEscapedAndPlusSignsKeptApart) {
    BootPlayer("77", "a+b@example.com", "");
    UserModel::Instance()->UserID = "Zoë & co?";
    Root().Support();
    ASSERT_EQ(Links().size(), 1u);
    EXPECT_THAT(Links()[0], HasSubstr("UserID%20%3A%20Zo%C3%AB%20%26%20co%3F%20%0A"));
    EXPECT_THAT(Links()[0], HasSubstr("a%2Bb%40example.com%5B77%5D"));
    EXPECT_EQ(Links()[0].find('+'), std::string::npos);
}

}  // namespace
}  // namespace shelltest
