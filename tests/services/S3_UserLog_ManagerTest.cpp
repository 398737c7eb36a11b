// The user log: its stored form, what it takes and masks, the store as it grows, appends from many threads, and
// the upload with its failure count.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>

#include "ServicesTestSupport.h"
#include "app/log/Debugger.h"
#include "services/userlog/S3_UserLog_Manager.h"

namespace servicestest {
namespace {

// A transport that answers as the test says, on the calling thread or on a thread of its own.
class ScriptedTransport : public UserLogTransport {
public:
    // Keeps the request, then calls completed before returning in both modes. With onWorker the
    // call comes from another thread, which is joined at once, so a test meets the foreign thread
    // but no race with its own reads of urls and bodies. The join also leaves the member free for
    // the next Post, since assigning to a thread that is still joinable ends the program.
    void Post(const std::string& url, std::string body, std::chrono::milliseconds, Completed completed) override {
        urls.push_back(url);
        bodies.push_back(std::move(body));
        if (onWorker) {
            worker = std::thread([completed, ok = succeed] { completed(ok, ok ? "Completed" : "refused"); });
            worker.join();
        } else {
            completed(succeed, succeed ? "Completed" : "refused");
        }
    }
    bool succeed = false;
    bool onWorker = false;
    std::vector<std::string> urls;
    std::vector<std::string> bodies;
    std::thread worker;
};

// Sets up an upload configuration and a scripted transport that refuses unless told otherwise.
// Nothing is awake until a test calls Wake, so a test can first change the settings, the user or
// the stored file.
class S3_UserLog_ManagerTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // The bucket name holds & and =, which would split the form body if they were sent as they
        // are; the upload test relies on it.
        Configure(
            "<S3Config_UserLog IsUpload=\"true\" Url=\"https://logs.test/upload\" Bucket=\"b&x=1\" "
            "LengthMax=\"100000\" Timeout=\"30\" />");
        transport = std::make_shared<ScriptedTransport>();
    }

    S3_UserLog_Manager& Wake() {
        keeper = root->AddComponent<S3_UserLog_Manager>();
        // The transport goes in before the first frame, so that no upload can start without it.
        keeper->SetTransport(transport);
        Frames(1);
        return *keeper;
    }

    // Read in binary so that the text compares byte for byte; a file that does not exist reads as
    // an empty string.
    std::string FileText() const {
        std::ifstream in(folder / "userlog.txt", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::shared_ptr<ScriptedTransport> transport;
    S3_UserLog_Manager* keeper = nullptr;
};

TEST(UserLogCodecTest, TheStoredFormIsTwoCharactersAndBase64OfTheLzfBlock) {
    const std::string stored = S3_UserLog_Manager::UserLog_Compress("abc");
    // LZF puts one control byte before the three literal characters. Base64 writes those four
    // bytes as 8 characters, and the two in front make 10.
    ASSERT_EQ(stored.size(), 10u);
    EXPECT_EQ(stored.substr(2), "AmFiYw==");
    // The two leading characters are not fixed, so only their kind is checked: a digit or a
    // capital letter.
    for (char c : stored.substr(0, 2)) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c)) || std::isupper(c));
    EXPECT_EQ(S3_UserLog_Manager::UserLog_Decompress(stored), "abc");

    std::string long_text;
    // Many near-equal lines make the compressor use back references, which "abc" is too short for,
    // and the multi-byte letters must come through whole.
    for (int i = 0; i < 5000; ++i) long_text += "#### Warning line " + std::to_string(i % 17) + " ünïcode\n";
    EXPECT_EQ(S3_UserLog_Manager::UserLog_Decompress(S3_UserLog_Manager::UserLog_Compress(long_text)), long_text);
}

TEST(UserLogCodecTest, TextThatDoesNotDecodeIsAnEmptyLog) {
    for (const char* damaged : {"Q7", "AB!!!notbase64", "XXAAAA", "X", "ZZ/////w=="}) {
        SCOPED_TRACE(damaged);
        EXPECT_EQ(S3_UserLog_Manager::UserLog_Decompress(damaged), "");
    }
    // Empty stays empty: not even the two leading characters are written.
    EXPECT_EQ(S3_UserLog_Manager::UserLog_Compress(""), "");
}

TEST(UserLogCodecTest, GiftCodesAreMasked) {
    // The code ends at the &, so the parameter after it stays readable, while - and _ belong to
    // the code.
    EXPECT_EQ(S3_UserLog_Manager::MaskSecrets("Receiver:slotsoflumora://?giftcode=AB-12_x&x=1"),
              "Receiver:slotsoflumora://?giftcode=***&x=1");
    // The name is matched in any case, and the code may follow it in JSON quotes or after a plain
    // blank.
    EXPECT_EQ(S3_UserLog_Manager::MaskSecrets(R"({"GiftCode":"Q9"} item giftcode Z7)"),
              R"({"GiftCode":"***"} item giftcode ***)");
    EXPECT_EQ(S3_UserLog_Manager::MaskSecrets("no code here"), "no code here");
}

TEST_F(S3_UserLog_ManagerTest, TakesEngineAndFacadeLinesOnlyWhileUploadIsOn) {
    Wake();
    engine::Debug::LogWarning("first ?giftcode=SECRET1");
    keeper->UserLog_Receive("facade line");
    EXPECT_NE(keeper->UserLogText().find("#### Warning "), std::string::npos);
    EXPECT_NE(keeper->UserLogText().find("first ?giftcode=***\n"), std::string::npos);
    EXPECT_NE(keeper->UserLogText().find("facade line\n"), std::string::npos);
    EXPECT_EQ(keeper->UserLogText().find("SECRET1"), std::string::npos);

    // Switched off while the manager is already awake, so it has to follow the current setting and
    // not the one it woke with.
    Configure("<S3Config_UserLog IsUpload=\"false\" LengthMax=\"100000\" />");
    Frames(1);
    const std::string before = keeper->UserLogText();
    engine::Debug::LogWarning("not taken");
    keeper->UserLog_Receive("not taken either");
    EXPECT_EQ(keeper->UserLogText(), before);
}

TEST_F(S3_UserLog_ManagerTest, ARepeatedErrorIsTakenOnceUntilTwentyNewerOnesPushItOut) {
    Wake();
    engine::Debug::LogError("boom");
    engine::Debug::LogError("boom");
    EXPECT_EQ(keeper->UserLog_Exception(), (std::vector<std::string>{"boom"}));
    // Twenty different errors fill the list of recent ones and push "boom" out, so the next "boom"
    // counts as new. It pushes out "other 0" in turn, and the list stays at 20.
    for (int i = 0; i < 20; ++i) engine::Debug::LogError("other " + std::to_string(i));
    engine::Debug::LogError("boom");
    const std::string text = keeper->UserLogText();
    std::size_t count = 0;
    for (auto at = text.find(" boom\n"); at != std::string::npos; at = text.find(" boom\n", at + 1)) ++count;
    // Three were logged: the first and the last are in the text, the second was dropped as a
    // repeat.
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(keeper->UserLog_Exception().size(), 20u);
}

TEST_F(S3_UserLog_ManagerTest, TheLogIsTrimmedFromTheFrontInStepsOfAHundred) {
    Configure("<S3Config_UserLog IsUpload=\"true\" LengthMax=\"250\" />");
    Wake();
    // Thirty lines of 28 or 29 characters, line ends included, make 860, more than three times the
    // limit, so trimming has to happen several times and must spare the newest line.
    for (int i = 0; i < 30; ++i) keeper->UserLog_Receive("line " + std::to_string(i) + " ....................");
    EXPECT_LE(keeper->UserLogText().size(), 250u);
    EXPECT_NE(keeper->UserLogText().find("line 29"), std::string::npos);
}

TEST_F(S3_UserLog_ManagerTest, TheLogIsStoredAsItGrowsAndLoadedAtTheNextWaking) {
    Wake();
    keeper->UserLog_Receive("kept across a crash");
    Seconds(S3_UserLog_Manager::SaveIntervalSeconds + 0.1f);
    // No destruction: the file already holds the line, as after a crash.
    EXPECT_EQ(S3_UserLog_Manager::UserLog_Decompress(FileText()), keeper->UserLogText());
    EXPECT_NE(keeper->UserLogText().find("kept across a crash"), std::string::npos);

    engine::Object::Destroy(keeper);
    Frames(1);
    S3_UserLog_Manager& again = Wake();
    EXPECT_NE(again.UserLogText().find("kept across a crash"), std::string::npos);
}

TEST_F(S3_UserLog_ManagerTest, ADamagedFileStartsAnEmptyLog) {
    // Written before Wake, as the stored log is read at waking. The temporary stream closes at the
    // end of the statement, so the file is complete by then.
    std::ofstream(folder / "userlog.txt") << "Q7";
    EXPECT_EQ(Wake().UserLogText(), "");
}

TEST_F(S3_UserLog_ManagerTest, AppendsFromManyThreadsNeverInterleave) {
    Wake();
    engine::Debug::SetListener([](engine::LogType, std::string_view) {});  // the fixture's list is one thread's
    constexpr int kThreads = 4;
    constexpr int kLines = 300;
    std::atomic<bool> stop{false};
    // Reads without pause while the others append, so that reading has to be as thread-safe as
    // writing.
    std::thread reader([this, &stop] {
        while (!stop.load()) (void)keeper->UserLogText();
    });
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t)
        writers.emplace_back([t] {
            // Warnings and not errors: a repeated error would be dropped and the count at the end
            // would not hold.
            for (int i = 0; i < kLines; ++i) engine::Debug::LogWarning("thread" + std::to_string(t) + "-line");
        });
    for (int i = 0; i < 50; ++i) keeper->UserLog_Receive("main-line");
    // The writers are joined before the reader is told to stop, so reading overlaps the whole of
    // the writing.
    for (auto& w : writers) w.join();
    stop.store(true);
    reader.join();

    const std::string text = keeper->UserLogText();
    std::size_t lines = 0;
    std::size_t start = 0;
    for (auto end = text.find('\n'); end != std::string::npos; start = end + 1, end = text.find('\n', start)) {
        const std::string line = text.substr(start, end - start);
        ++lines;
        // A line torn by another thread would lose its beginning or its end, so both are checked
        // for the engine's lines.
        const bool whole = line == "main-line" || (line.rfind("#### Warning ", 0) == 0 && line.size() > 5 &&
                                                   line.substr(line.size() - 5) == "-line");
        EXPECT_TRUE(whole) << line;
    }
    // At least 4 * 300 + 50 = 1250, as the log may hold other lines too. The fixture's limit of
    // 100000 leaves 80 characters a line; longer lines would be trimmed away and fail this.
    EXPECT_GE(lines, static_cast<std::size_t>(kThreads * kLines + 50));
}

TEST_F(S3_UserLog_ManagerTest, TheUploadEscapesEveryFieldAndSucceeds) {
    transport->succeed = true;
    transport->onWorker = true;
    // With no user id the name is built from the device id, whose & and = must be escaped as well.
    user().UserID = "";
    user().DeviceID = "dev&name=x";
    // 28 December 2026, 13:04:05 appears in the name as 20261228130405 followed by three digits of
    // milliseconds, 000.
    device.utcNowTicks = LocalDateTime::FromParts(2026, 12, 28, 13, 4, 5).TicksSinceEpoch();
    Wake();
    keeper->UserLog_Receive("support line");
    keeper->Upload();
    Frames(8);
    ASSERT_EQ(transport->bodies.size(), 1u);
    const std::string& body = transport->bodies.front();
    EXPECT_EQ(transport->urls.front(), "https://logs.test/upload");
    EXPECT_EQ(body.rfind("bucket=b%26x%3D1&folder=", 0), 0u) << body;
    // The name's stamp is the UTC clock's reading, year first.
    EXPECT_NE(body.find("&name=dev%26name%3Dx_20261228130405000"), std::string::npos) << body;
    // Three separators mean four fields; an unescaped & in any value would raise the count.
    EXPECT_EQ(std::count(body.begin(), body.end(), '&'), 3);
    EXPECT_FALSE(user().UserLog_NeedUpload);
    EXPECT_FALSE(keeper->Upload_IsProcess());
    EXPECT_TRUE(Warned("S3 TrackProcess Upload Complete!"));
}

TEST_F(S3_UserLog_ManagerTest, ThreeFailedUploadsInARowDropTheOwedUpload) {
    Wake();
    keeper->Upload();
    Frames(8);
    EXPECT_TRUE(user().UserLog_NeedUpload);
    EXPECT_EQ(user().UserLog_Fail_Count, 1);
    // The first failure leaves the upload owed and the count at 1. Each retry gets 3.5 s to run;
    // the second failure makes the count 2, and the third clears both the count and the debt.
    keeper->Upload_Re();
    Seconds(3.5f);
    EXPECT_EQ(user().UserLog_Fail_Count, 2);
    keeper->Upload_Re();
    Seconds(3.5f);
    EXPECT_FALSE(user().UserLog_NeedUpload);
    EXPECT_EQ(user().UserLog_Fail_Count, 0);
    EXPECT_EQ(transport->bodies.size(), 3u);
    EXPECT_TRUE(Warned("S3 TrackProcess Upload Fail !"));
}

TEST_F(S3_UserLog_ManagerTest, AnUploadAskedWhileUploadsAreOffStaysOwed) {
    Configure("<S3Config_UserLog IsUpload=\"false\" />");
    Wake();
    keeper->Upload();
    Frames(8);
    // The request is remembered though nothing is posted, and it does not count as a failure that
    // could drop the debt.
    EXPECT_TRUE(user().UserLog_NeedUpload);
    EXPECT_TRUE(transport->bodies.empty());
    EXPECT_TRUE(Warned("S3_UserLog_Manager S3Config_UserLog.IsUpload false"));
}

}  // namespace
}  // namespace servicestest
