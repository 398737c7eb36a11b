#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "platform/realtime/AsioSupport.h"
#include "tests/realtime/Loopback.h"
#include "tools/gameserver/HttpsRoutes.h"
#include "tools/gameserver/HttpsServer.h"

namespace {

struct Answer {
    int status = 0;
    std::string body;
    int verifiedChain = 0;
};

// The requests' text sent over one TLS connection that trusts only the given root, as the client's HTTPS
// requests do; the answer holds all that came back until the server closed the connection.
Answer Exchange(int port, const std::string& request, const std::string& rootPem) {
    asio::io_context io;
    asio::ssl::context tls(asio::ssl::context::tls_client);
    tls.add_certificate_authority(asio::buffer(rootPem));
    tls.set_verify_mode(asio::ssl::verify_peer);
    asio::ssl::stream<asio::ip::tcp::socket> stream(io, tls);
    SSL_set1_host(stream.native_handle(), "localhost");
    stream.next_layer().connect({asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)});
    stream.handshake(asio::ssl::stream_base::client);
    Answer answer;
    answer.verifiedChain = sk_X509_num(SSL_get0_verified_chain(stream.native_handle()));
    asio::write(stream, asio::buffer(request));
    std::string response;
    std::error_code ec;
    char buffer[4096];
    for (;;) {
        const auto n = stream.read_some(asio::buffer(buffer), ec);
        response.append(buffer, n);
        if (ec) break;
    }
    answer.status = std::stoi(response.substr(9, 3));
    answer.body = response.substr(response.find("\r\n\r\n") + 4);
    return answer;
}

Answer Get(int port, const std::string& target, const std::string& rootPem) {
    return Exchange(port, "GET " + target + " HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n", rootPem);
}

class HttpsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() / ("lumora-https-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "served" / "android_1" / "ASTC");
        std::ofstream(root / "served" / "android_1" / "ASTC" / "slotmachine_3") << "bundle bytes";
        std::ofstream(root / "secret.txt") << "outside";
        std::filesystem::create_symlink(root / "secret.txt", root / "served" / "link");
        auto options = loopback::Options();
        options.FilesRoot = root / "served";
        options.ConfigXml = "<ConfigSetting Version=\"7\" />";
        server = std::make_unique<gameserver::GameServer>(options);
        server->Start();
    }
    void TearDown() override {
        server.reset();
        std::filesystem::remove_all(root);
    }

    Answer Fetch(const std::string& target) { return Get(server->SecurePort(), target, server->RootCertificatePem()); }

    std::filesystem::path root;
    std::unique_ptr<gameserver::GameServer> server;
};

}  // namespace

TEST_F(HttpsTest, ServesTheServerListWithAChainOfThree) {
    const auto answer = Fetch("/svrconfig.json?t=638000000000000000");
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.verifiedChain, 3);
    const auto list = nlohmann::json::parse(answer.body);
    ASSERT_EQ(list.at("Services").size(), 1u);
    const auto& entry = list["Services"][0];
    EXPECT_EQ(entry.at("host"), "127.0.0.1");
    EXPECT_EQ(entry.at("sfsPort"), server->GamePort());
    EXPECT_EQ(entry.at("wssPort"), server->SecurePort());
    EXPECT_EQ(entry.at("weight"), 100);
    EXPECT_TRUE(list.at("Gs").is_array());
}

// The served document byte for byte: the keys in their order, the ports and the weight as numbers, the advertised
// host (not the listening one) as text.
TEST(ServerList, NamesTheAdvertisedHostAndBothPortsInTheirOrder) {
    auto options = loopback::Options();
    options.AdvertisedHost = "games.example.net";
    gameserver::GameServer server(options);
    server.Start();
    const std::string expected = R"({"Gs":[],"Services":[{"host":"games.example.net","sfsPort":)" +
                                 std::to_string(server.GamePort()) + R"(,"sfsEncrypt":"tls","wssPort":)" +
                                 std::to_string(server.SecurePort()) + R"(,"weight":100}]})";
    EXPECT_EQ(server.ServerListJson(), expected);
    EXPECT_EQ(Get(server.SecurePort(), "/svrconfig.json", server.RootCertificatePem()).body, expected);
}

// Each kind of server list served in place of the one naming the server, as written, at game port 9000 and secure
// port 9001; an unknown kind serves the list naming the server.
TEST(ServerList, EachKindServesItsDocument) {
    const std::string nowhere1 = R"({"host":"nowhere-1.invalid","sfsPort":9000,"sfsEncrypt":"tls","wssPort":9001,)";
    const std::string nowhere2 = R"({"host":"nowhere-2.invalid","sfsPort":9000,"sfsEncrypt":"tls","wssPort":9001,)";
    const std::string own = R"({"host":"127.0.0.1","sfsPort":9000,"sfsEncrypt":"tls","wssPort":9001,)";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", R"({"Gs":[],"Services":[)" + own + R"("weight":100}]})"},
        {"empty", R"({"Gs":[],"Services":[]})"},
        {"no-services", "{}"},
        {"not-json", "<html>busy</html>"},
        {"one-weight-0", R"({"Gs":[],"Services":[)" + own + R"("weight":0}]})"},
        {"weights-0-0-5", R"({"Gs":[],"Services":[)" + nowhere1 + R"("weight":0},)" + nowhere2 + R"("weight":0},)" +
                              own + R"("weight":5}]})"},
        {"weights-0-0-0", R"({"Gs":[],"Services":[)" + own + R"("weight":0},)" + nowhere1 + R"("weight":0},)" +
                              nowhere2 + R"("weight":0}]})"},
        {"weights-1-1", R"({"Gs":[],"Services":[)" + own + R"("weight":100}]})"},
    };
    for (const auto& [kind, body] : cases) {
        gameserver::ServerOptions options;
        options.ServerListKind = kind;
        const auto reply = gameserver::HttpsRoutes(options, 9000, 9001).Route("/svrconfig.json");
        EXPECT_EQ(reply.Status, 200) << kind;
        EXPECT_EQ(reply.Body, body) << kind;
        EXPECT_EQ(gameserver::HttpsRoutes::IsServerListKind(kind), !kind.empty() && kind != "weights-1-1") << kind;
    }
}

TEST_F(HttpsTest, ServesTheConfigurationAndFiles) {
    const auto config = Fetch("/slots/android_1/ConfigSetting.xml?t=1");
    EXPECT_EQ(config.status, 200);
    EXPECT_EQ(config.body, "<ConfigSetting Version=\"7\" />");
    const auto bundle = Fetch("/files/android_1/ASTC/slotmachine_3");
    EXPECT_EQ(bundle.status, 200);
    EXPECT_EQ(bundle.body, "bundle bytes");
}

// An HTTP/1.1 connection serves request after request (here sent back to back) until one asks to close it; a
// failed request closes it too.
TEST_F(HttpsTest, KeepsAConnectionForTheNextRequestUntilAskedToClose) {
    const std::string get = "GET /files/android_1/ASTC/slotmachine_3 HTTP/1.1\r\nHost: localhost\r\n";
    const auto kept = Exchange(server->SecurePort(), get + "\r\n" + get + "Connection: close\r\n\r\n" + get + "\r\n",
                               server->RootCertificatePem());
    EXPECT_EQ(kept.status, 200);
    EXPECT_TRUE(kept.body.starts_with("bundle bytesHTTP/1.1 200 OK")) << kept.body;
    EXPECT_TRUE(kept.body.ends_with("Connection: close\r\n\r\nbundle bytes")) << kept.body;

    const auto failed = Exchange(server->SecurePort(), "GET /none HTTP/1.1\r\n\r\n" + get + "\r\n",
                                 server->RootCertificatePem());
    EXPECT_EQ(failed.status, 404);
    EXPECT_EQ(failed.body.find("bundle bytes"), std::string::npos) << failed.body;
}

// Connections are handshaken and read on threads of their own while the routes run on the io thread: many at once,
// and a peer that connects and stays silent meanwhile, each get their own answer.
TEST_F(HttpsTest, AnswersManyConnectionsAtOnceBesideASilentOne) {
    asio::io_context io;
    asio::ip::tcp::socket silent(io);
    silent.connect({asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(server->SecurePort())});
    std::vector<std::thread> clients;
    std::vector<Answer> answers(16);
    for (std::size_t i = 0; i < answers.size(); ++i) {
        clients.emplace_back([&, i] {
            answers[i] =
                Fetch(i % 2 == 0 ? "/files/android_1/ASTC/slotmachine_3" : "/slots/android_1/ConfigSetting.xml");
        });
    }
    for (auto& client : clients) client.join();
    for (std::size_t i = 0; i < answers.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(answers[i].status, 200);
        EXPECT_EQ(answers[i].body, i % 2 == 0 ? "bundle bytes" : "<ConfigSetting Version=\"7\" />");
    }
}

TEST_F(HttpsTest, RefusesPathsOutsideTheServedFolder) {
    // The last three stay inside the folder and name a file that is there: the dot parts alone refuse them.
    for (const char* target :
         {"/files/../secret.txt", "/files/%2e%2e/secret.txt", "/files/android_1/../../secret.txt", "/files/link",
          "/files//etc/passwd", "/files/android_1/ASTC", "/slots/a/b_1/ConfigSetting.xml",
          "/slots/android/ConfigSetting.xml", "/other", "/files/android_1/../android_1/ASTC/slotmachine_3",
          "/files/android_1/./ASTC/slotmachine_3", "/files/android_1/ASTC//slotmachine_3"}) {
        SCOPED_TRACE(target);
        const auto answer = Fetch(target);
        EXPECT_EQ(answer.status, 404);
        EXPECT_EQ(answer.body.find("outside"), std::string::npos);
    }
}

TEST(HttpsRequestLine, PathIsDecodedAndStripped) {
    using gameserver::HttpsServer;
    EXPECT_EQ(HttpsServer::RequestPath("GET /a%20b?x=1 HTTP/1.1"), "/a b");
    EXPECT_EQ(HttpsServer::RequestPath("GET /a#frag HTTP/1.0"), "/a");
    for (const char* bad : {"POST /a HTTP/1.1", "GET a HTTP/1.1", "GET /a%2 HTTP/1.1", "GET /a%00 HTTP/1.1", "GET /a",
                            "GET /a FTP/1.0", "GET /a%0a.txt HTTP/1.1", "GET /a%7F HTTP/1.1", "GET /a\tb HTTP/1.1"}) {
        EXPECT_EQ(HttpsServer::RequestPath(bad), "") << bad;
    }
    // A raw NUL would cut the file name short where the file system reads it: "a.txt\0.png" must not be a.txt.
    EXPECT_EQ(HttpsServer::RequestPath(std::string("GET /files/a.txt\0.png HTTP/1.1", 30)), "");
}
