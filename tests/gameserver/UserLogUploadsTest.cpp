// The local server's store of user-log uploads: a good form is kept (and written under its folder), and every
// malformed or unsafe form is refused without touching the disk.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/gameserver/HttpsServer.h"
#include "tools/gameserver/UserLogUploads.h"

namespace {

using gameserver::UserLogUploads;

// Feeds whole form bodies to an upload store that writes into a fresh folder, then checks the
// reply's status, the list of kept uploads and the disk. Each test has a folder of its own, so an
// empty folder proves that nothing was written. The last test needs no folder and checks how the
// HTTPS server reads request headers.
class UserLogUploadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumora-uploads-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs the string's writable buffer, and it
        // makes the folder itself.
        folder = ::mkdtemp(pattern.data());
    }
    void TearDown() override {
        std::error_code ignored;
        // With an error code passed in, a failed removal does not throw out of TearDown.
        std::filesystem::remove_all(folder, ignored);
    }
    std::filesystem::path folder;
};

TEST_F(UserLogUploadsTest, AGoodFormIsKeptAndWrittenUnderBucketAndFolder) {
    UserLogUploads uploads(folder);
    const auto reply = uploads.Accept(
        "bucket=logs&folder=Android_UserLog&name=u-1_20260310120000000.txt"
        "&content=AB%2Bc%3D%3D");
    EXPECT_EQ(reply.Status, 200);
    ASSERT_EQ(uploads.Uploads().size(), 1u);
    // The escapes are decoded before the content is kept: %2B becomes a plus and each %3D an
    // equals sign.
    EXPECT_EQ(uploads.Uploads()[0].Content, "AB+c==");
    std::ifstream in(folder / "logs" / "Android_UserLog" / "u-1_20260310120000000.txt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "AB+c==");
}

TEST_F(UserLogUploadsTest, MalformedOrUnsafeFormsAreRefused) {
    // One byte over the limit. The letter A needs no escape, so the content is equally long before
    // and after decoding.
    const std::string big(UserLogUploads::ContentMaxBytes + 1, 'A');
    const struct {
        const char* sentence;
        std::string body;
    } cases[] = {
        {"a name that climbs out of the folder", "bucket=b&folder=f&name=..%2F..%2Fx&content=c"},
        {"a bucket that is a parent folder", "bucket=..&folder=f&name=n&content=c"},
        {"a folder with a slash", "bucket=b&folder=a%2Fb&name=n&content=c"},
        {"a missing field", "bucket=b&folder=f&name=n"},
        {"a repeated field", "bucket=b&folder=f&name=n&content=c&content=d"},
        {"an unknown field", "bucket=b&folder=f&name=n&content=c&extra=1"},
        {"a broken escape", "bucket=b&folder=f&name=n&content=%G1"},
        {"not a form", "just text"},
        {"content over the limit", "bucket=b&folder=f&name=n&content=" + big},
    };
    // One store takes all the cases, so the two checks after the loop cover every refusal,
    // including that no bucket or folder directory was left behind.
    UserLogUploads uploads(folder);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sentence);
        EXPECT_EQ(uploads.Accept(c.body).Status, 400);
    }
    EXPECT_TRUE(uploads.Uploads().empty());
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST(HttpsServerPostTest, ContentLengthAndPostPathsAreRead) {
    EXPECT_EQ(gameserver::HttpsServer::ContentLength("POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 12"), 12u);
    // The header's name is matched in any case, and the space after the colon may be missing.
    EXPECT_EQ(gameserver::HttpsServer::ContentLength("POST / HTTP/1.1\r\ncontent-length:7\r\nA: b"), 7u);
    // Digits followed by something else give no length at all, rather than 1.
    EXPECT_FALSE(gameserver::HttpsServer::ContentLength("POST / HTTP/1.1\r\nContent-Length: 1x"));
    EXPECT_FALSE(gameserver::HttpsServer::ContentLength("POST / HTTP/1.1\r\nHost: x"));
    EXPECT_EQ(gameserver::HttpsServer::RequestPath("POST /userlog/upload HTTP/1.1", "POST"), "/userlog/upload");
    // Without the second argument a POST line does not match, and the path comes back empty.
    EXPECT_EQ(gameserver::HttpsServer::RequestPath("POST /userlog/upload HTTP/1.1"), "");
}

}  // namespace
