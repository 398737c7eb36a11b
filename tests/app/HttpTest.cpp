/*
 * Runs the HTTP code against a small server on the same machine, so real transfers are tested
 * without outside hosts. A test starts a request with a callback and then steps engine frames
 * until the result is in, because callbacks arrive during a frame while the transfer runs in real
 * time. The fixture resets the engine around a test and creates the Http component that the static
 * download calls rely on. Some tests go below Http to WebRequest for timeouts, aborts, limits and
 * settling.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/runtime/Http.h"
#include "platform/engine/Engine.h"
#include "platform/engine/device/WebRequest.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Texture2D.h"
#include "tests/app/LocalHttpServer.h"

namespace {

// Engine time for one step, separate from the real-time limit in StepUntil.
constexpr float kFrame = 1.0f / 45.0f;

// Steps frames until `done` holds. The server answers in real time on its own thread, so the frame count is
// not known in advance; a generous wall-clock bound keeps a broken transfer from hanging the suite.
bool StepUntil(const std::function<bool()>& done) {
    // steady_clock does not jump when the system time is changed, so the limit is 20 real seconds.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Tested before stepping, so a condition that already holds costs no frame. False means that
    // time ran out, which is why callers wrap this in ASSERT_TRUE.
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        engine::Engine::Step(kFrame);
    }
    return true;
}

struct TextResult {
    // A count and not a flag, so a callback that fires twice is noticed.
    int calls = 0;
    HttpRequest::Error error;
    std::optional<std::string> content;
};

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops what an earlier test left in the engine. The single step below gives the new
        // component a frame before requests start.
        engine::Engine::Reset();
        engine::GameObject::Create("Http")->AddComponent<Http>();
        engine::Engine::Step(kFrame);
    }
    void TearDown() override { engine::Engine::Reset(); }

    HttpRequest::StringCallback Collect(TextResult& result) {
        // Holds a reference, so the TextResult must live until the callback has run; the tests
        // wait for that before it goes out of scope.
        return [&result](const HttpRequest::Error& error, const std::optional<std::string>& content) {
            ++result.calls;
            result.error = error;
            result.content = content;
        };
    }

    // As a fixture member it is built before SetUp and destroyed after TearDown, so it outlasts
    // the engine state of the test.
    app_test::LocalHttpServer server;
};

TEST(HttpUrls, AbsoluteAddresses) {
    // Only the schemes http and https count, in any letter case. Another scheme, no scheme or no
    // text gives false.
    EXPECT_TRUE(Http::IsAbsoluteUri(std::string("HTTPS://example.com")));
    EXPECT_TRUE(Http::IsAbsoluteUri(std::string("http://example.com/a")));
    EXPECT_FALSE(Http::IsAbsoluteUri(std::string("ftp://example.com")));
    EXPECT_FALSE(Http::IsAbsoluteUri(std::string("example.com")));
    EXPECT_FALSE(Http::IsAbsoluteUri(std::nullopt));
}

TEST(HttpUrls, CreateUrl) {
    // Scheme and host become lower case, and a missing path becomes "/".
    EXPECT_EQ(Http::CreateUrl("HTTP://Example.COM", std::nullopt), "http://example.com/");
    // Port 80 is the default for http and is dropped. An empty parameter set keeps the query
    // already in the address.
    EXPECT_EQ(Http::CreateUrl("http://example.com:80/list?x=1", Http::QueryParameters{}),
              "http://example.com/list?x=1");
    // 8443 is not the default port of https, so it stays, and the space in the path is escaped.
    EXPECT_EQ(Http::CreateUrl("https://example.com:8443/a b", std::nullopt), "https://example.com:8443/a%20b");
    // Parameters replace the old query, so old=1 is gone, and they go in front of the fragment.
    EXPECT_EQ(Http::CreateUrl("http://example.com/list?old=1#top", Http::QueryParameters{{"a", "1"}, {"b", "2"}}),
              "http://example.com/list?a=1&b=2#top");
    // Outside text stays inside its value.
    EXPECT_EQ(Http::CreateUrl("http://example.com/q", Http::QueryParameters{{"name", "a&admin=1 #x"}, {"k=", "é"}}),
              "http://example.com/q?name=a%26admin%3D1%20%23x&k%3D=%C3%A9");
}

TEST_F(HttpTest, DownloadsTextAndImages) {
    TextResult hello;
    Http::DownloadStringAsync(server.Url("/hello"), Collect(hello));
    // A request counts as pending from this call until its callback has run.
    EXPECT_EQ(Http::PendingCount(), 1u);
    ASSERT_TRUE(StepUntil([&] { return hello.calls > 0; }));
    EXPECT_EQ(hello.calls, 1);
    EXPECT_FALSE(hello.error.has_value());
    EXPECT_EQ(hello.content, "hello world");
    EXPECT_EQ(Http::PendingCount(), 0u);

    int imageCalls = 0;
    std::shared_ptr<engine::Texture2D> image;
    Http::DownloadImageAsync(server.Url("/image.png"),
                             [&](const HttpRequest::Error& error, const std::shared_ptr<engine::Texture2D>& texture) {
                                 ++imageCalls;
                                 EXPECT_FALSE(error.has_value());
                                 image = texture;
                             });
    ASSERT_TRUE(StepUntil([&] { return imageCalls > 0; }));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width(), 3);
    EXPECT_EQ(image->height(), 2);
}

TEST_F(HttpTest, PostsBodyAndHeaders) {
    TextResult echo;
    const std::string body = "coins=5&name=x";
    // Giving a body makes this a POST. The reply lists method, X-Test, Content-Type and body with
    // "|" between them.
    Http::DownloadStringAsync(server.Url("/echo"), Collect(echo), std::vector<std::uint8_t>(body.begin(), body.end()),
                              Http::Headers{{"X-Test", "yes"}, {"Content-Type", "text/plain"}});
    ASSERT_TRUE(StepUntil([&] { return echo.calls > 0; }));
    EXPECT_EQ(echo.content, "POST|yes|text/plain|coins=5&name=x");

    TextResult get;
    // Without a body the method is GET, and the last two parts of the reply are empty.
    Http::DownloadStringAsync(server.Url("/echo"), Collect(get), std::nullopt, Http::Headers{{"X-Test", "get"}});
    ASSERT_TRUE(StepUntil([&] { return get.calls > 0; }));
    EXPECT_EQ(get.content, "GET|get||");
}

TEST_F(HttpTest, FailuresReachTheCallbackOnce) {
    TextResult missing;
    Http::DownloadStringAsync(server.Url("/missing"), Collect(missing));
    ASSERT_TRUE(StepUntil([&] { return missing.calls > 0; }));
    // Extra frames give a wrongly repeated callback the chance to show up in the count.
    engine::Engine::StepFrames(3, kFrame);
    EXPECT_EQ(missing.calls, 1);
    // For an HTTP error status the error text is the status line, and the content stays unset.
    EXPECT_EQ(missing.error, "HTTP/1.1 404 Not Found");
    EXPECT_FALSE(missing.content.has_value());
    EXPECT_EQ(Http::PendingCount(), 0u);

    // Nothing listens on port 1 of the loopback address.
    TextResult refused;
    Http::DownloadStringAsync("http://127.0.0.1:1/none", Collect(refused));
    ASSERT_TRUE(StepUntil([&] { return refused.calls > 0; }));
    // Only the presence of an error is checked here, not its wording.
    EXPECT_TRUE(refused.error.has_value());
    EXPECT_FALSE(refused.content.has_value());

    int imageCalls = 0;
    Http::DownloadImageAsync(server.Url("/missing"),
                             [&](const HttpRequest::Error& error, const std::shared_ptr<engine::Texture2D>& texture) {
                                 ++imageCalls;
                                 EXPECT_TRUE(error.has_value());
                                 EXPECT_EQ(texture, nullptr);
                             });
    ASSERT_TRUE(StepUntil([&] { return imageCalls > 0; }));
}

TEST_F(HttpTest, StalledServerTimesOut) {
    auto www = engine::WebRequest::Get(server.Url("/stall"));
    // Far below the 20 seconds that StepUntil allows, so it is the request's own timeout that ends
    // the wait.
    www->SetTimeout(std::chrono::milliseconds(200));
    int calls = 0;
    www->SendWebRequest([&](engine::WebRequest& done) {
        ++calls;
        EXPECT_EQ(done.result(), engine::WebRequest::Result::ConnectionError);
        ASSERT_TRUE(done.error().has_value());
        EXPECT_NE(done.error()->find("timed out"), std::string::npos) << *done.error();
    });
    ASSERT_TRUE(StepUntil([&] { return www->isDone(); }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(engine::WebRequest::ActiveCount(), 0);
}

TEST(WebRequestAtExit, ARequestStillRunningWhenTheProcessEndsIsAbortedSafely) {
    // A static object that aborts its running request when it is destroyed, made before the first request: at exit
    // it goes after the requests' own registry. That registry was a static of its own and was gone by then, so the
    // abort touched freed memory (seen when a test ended with a bundle download in flight). A fresh process runs
    // the case, so that no earlier test has made the registry first.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // std::exit runs the destructors of static objects, so Holder aborts its request during exit;
    // a crash there would end the process with something other than code 0. The server is reached
    // through a pointer that is not deleted, so it still exists at that moment.
    EXPECT_EXIT(
        {
            struct Holder {
                std::shared_ptr<engine::WebRequest> request;
                ~Holder() {
                    if (request) request->Abort();
                }
            };
            static Holder holder;
            static auto* server = new app_test::LocalHttpServer;
            holder.request = engine::WebRequest::Get(server->Url("/stall"));
            holder.request->SendWebRequest();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(HttpTest, WebRequestDetails) {
    auto www = engine::WebRequest::Get(server.Url("/hello?x=1"));
    www->SendWebRequest();
    www->SetRequestHeader("X-Late", "1");  // refused once sent
    ASSERT_TRUE(StepUntil([&] { return www->isDone(); }));
    EXPECT_EQ(www->responseCode(), 200);
    EXPECT_EQ(www->GetResponseHeader("x-served-by"), "local");
    EXPECT_FALSE(www->GetResponseHeader("X-None").has_value());

    auto aborted = engine::WebRequest::Get(server.Url("/stall"));
    int calls = 0;
    aborted->SendWebRequest([&](engine::WebRequest&) { ++calls; });
    // One frame passes first, so the abort meets a request that has been started.
    engine::Engine::Step(kFrame);
    aborted->Abort();
    // Abort marks the request as done at once. The callback is counted after one more frame and
    // must have run exactly once.
    EXPECT_TRUE(aborted->isDone());
    EXPECT_EQ(aborted->error(), "Request aborted");
    engine::Engine::Step(kFrame);
    EXPECT_EQ(calls, 1);

    // A body limit ends the transfer once passed; an https-only request refuses a plain address.
    struct Limit {
        std::size_t maxBytes;
        bool httpsOnly;
        std::optional<std::string> error;
    };
    // "hello world" has 11 bytes, so a limit of 11 lets it through and a limit of 5 ends it with
    // an error: the limit itself is still allowed.
    for (const Limit& c : {Limit{11, false, std::nullopt}, Limit{5, false, "Response larger than 5 bytes"},
                           Limit{0, true, std::nullopt}}) {
        auto limited = engine::WebRequest::Get(server.Url("/hello"));
        limited->SetMaxBytes(c.maxBytes);
        limited->SetHttpsOnly(c.httpsOnly);
        limited->SendWebRequest();
        ASSERT_TRUE(StepUntil([&] { return limited->isDone(); }));
        if (c.httpsOnly) {
            EXPECT_EQ(limited->result(), engine::WebRequest::Result::ConnectionError);
        } else {
            EXPECT_EQ(limited->error(), c.error) << c.maxBytes;
        }
        // A failed request gives empty text, not the part that had arrived before the limit was
        // passed.
        EXPECT_EQ(limited->text(), c.error || c.httpsOnly ? "" : "hello world") << c.maxBytes;
    }

    // Only http and https are spoken.
    auto file = engine::WebRequest::Get("file:///etc/hostname");
    // Another scheme does not make the call throw: the request ends as done, with an error and no
    // data.
    file->SendWebRequest();
    ASSERT_TRUE(StepUntil([&] { return file->isDone(); }));
    EXPECT_TRUE(file->error().has_value());
    EXPECT_TRUE(file->data().empty());
}

// Settling outside the frame step finishes the transfers and leaves their callbacks to the next frame; a transfer
// that does not end in time is reported and keeps running.
TEST_F(HttpTest, SettleFinishesTransfersAndLeavesTheirCallbacksToTheNextFrame) {
    auto www = engine::WebRequest::Get(server.Url("/hello"));
    int calls = 0;
    www->SendWebRequest([&](engine::WebRequest&) { ++calls; });
    // Waits without stepping frames; true means that the transfers ended within the given time.
    ASSERT_TRUE(engine::WebRequest::Settle(std::chrono::seconds(20)));
    EXPECT_TRUE(www->isDone());
    EXPECT_EQ(www->text(), "hello world");
    EXPECT_EQ(calls, 0);
    // A finished request stays active until a frame has delivered its callback, so the count is
    // still 1 here and drops to 0 after the step.
    EXPECT_EQ(engine::WebRequest::ActiveCount(), 1);
    engine::Engine::Step(kFrame);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(engine::WebRequest::ActiveCount(), 0);

    auto stalled = engine::WebRequest::Get(server.Url("/stall"));
    stalled->SendWebRequest();
    EXPECT_FALSE(engine::WebRequest::Settle(std::chrono::milliseconds(20)));
    EXPECT_FALSE(stalled->isDone());
    // The request is still running after the failed Settle, so it is ended here and given a frame
    // to finish.
    stalled->Abort();
    engine::Engine::Step(kFrame);
}

TEST(HttpWithoutComponent, FailsThroughTheCallback) {
    // Leaves the engine without an Http component, which the fixture would otherwise have created.
    engine::Engine::Reset();
    TextResult result;
    Http::DownloadStringAsync("http://127.0.0.1:1/",
                              [&](const HttpRequest::Error& error, const std::optional<std::string>& content) {
                                  ++result.calls;
                                  result.error = error;
                                  result.content = content;
                              });
    // No frame was stepped, so the callback ran inside the download call itself. Callers must be
    // ready for it before that call returns.
    EXPECT_EQ(result.calls, 1);
    EXPECT_TRUE(result.error.has_value());
    EXPECT_EQ(Http::PendingCount(), 0u);
}

TEST(HttpRequests, NewRequestsGetFreshGuids) {
    const HttpRequest a, b;
    // The text form of a GUID has 36 characters in groups of 8, 4, 4, 4 and 12. Index 8 is the
    // first hyphen, and index 14 starts the third group with the version digit, 4 for random ones.
    EXPECT_EQ(a.Id.size(), 36u);
    EXPECT_NE(a.Id, b.Id);
    EXPECT_EQ(a.Id[8], '-');
    EXPECT_EQ(a.Id[14], '4');
    EXPECT_EQ(a.Timeout, HttpRequest::DefaultTimeout);
}

}  // namespace
