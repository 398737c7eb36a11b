// What one peer may make the server hold: the answers of a peer that never reads them, the unfinished frames of
// peers that stop halfway, the logins a connection may get wrong, the new guests of one address, and the lines a
// peer can make the log repeat. Measured by the server's own counts (GameServer::Load), never by the process's
// memory; every wait is bounded and ends as soon as its condition holds.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/StreamGuest.h"
#include "platform/realtime/AsioSupport.h"
#include "platform/realtime/FrameCodec.h"
#include "platform/realtime/FramedStream.h"
#include "platform/realtime/Wire.h"
#include "protocol/ProtoMessages.h"
#include "tests/realtime/Loopback.h"
#include "tools/gameserver/NewGuests.h"
#include "tools/gameserver/RepeatedLines.h"
#include "tools/gameserver/game/SlotsGame.h"

using loopback::PumpUntil;
using loopback::Recorder;
using realtime::Client;
using realtime::EventType;
using realtime::FrameCodec;
using realtime::ParamObject;
using realtime::ParamObjectPtr;
using realtime::Request;
using realtime::Wire;

namespace {

constexpr auto Bound = std::chrono::seconds(20);

using bench::Encode;
using bench::StreamGuest;

Request SpinRequest() { return bench::Spin(100, 25); }

// A player on the realtime client, logged in as a guest and in machine 1.
struct Player {
    Client client;
    Recorder events;

    bool Enter(realtime::ConnectionSettings settings, const std::string& from) {
        settings.LocalAddress = from;
        events.Attach(client);
        const auto* login = loopback::ConnectAndLogin(client, events, settings, "", "");
        if (login == nullptr || login->Type() != EventType::Login) return false;
        client.Send(bench::JoinMachine(1));
        return PumpUntil(client, [&] { return Answers("joinRoom") > 0; });
    }
    std::size_t Answers(const std::string& command) const {
        std::size_t n = 0;
        for (const auto& e : events.events)
            n += e.Type() == EventType::ExtensionResponse && e.GetString("cmd") == command;
        return n;
    }
};

class ConnectionBoundsTest : public ::testing::Test {
protected:
    void StartServer(const std::function<void(gameserver::ServerOptions&)>& adjust = {}) {
        auto options = loopback::Options();
        if (adjust) adjust(options);
        server = std::make_unique<gameserver::GameServer>(options, std::make_shared<gameserver::SlotsGame>());
        server->Start();
        settings = loopback::Settings(*server);
    }

    // Waits on the server's progress until `done` holds; false when it does not within the bound.
    bool Until(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + Bound;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            server->WaitForProgress(std::chrono::milliseconds(20));
        }
        return true;
    }

    std::uint64_t RequestsRead(int port) {
        const auto counts = server->ProgressOf(port);
        return counts ? counts->requestsRead : 0;
    }

    // The deaf peer and the player beside it (APeerThatNeverReadsIsHeldToItsBoundAndWaitsOnNoOne).
    void NeverReading() {
        const auto& options = server->Options();
        StreamGuest deaf(server->GamePort(), "127.0.0.2", true);
        ASSERT_TRUE(deaf.Enter(true));
        // Far more answers than the sockets and the bound hold between them.
        const realtime::Bytes spin = Encode(SpinRequest());
        realtime::Bytes spins;
        for (int i = 0; i < 40'000; ++i) spins.insert(spins.end(), spin.begin(), spin.end());
        deaf.Send(std::move(spins));
        ASSERT_TRUE(Until([&] { return server->Load().waitingForReaders == 1; }));
        ASSERT_TRUE(Until([&] { return server->Load().unwrittenBytes > options.MaxUnreadBytes; }));

        // What one request's answers add past the bound (a spin's few messages).
        constexpr std::size_t OneRequest = 64 * 1024;
        EXPECT_LE(server->Load().mostUnwrittenBytes, options.MaxUnreadBytes + OneRequest);

        Player player;
        ASSERT_TRUE(player.Enter(settings, "127.0.0.3"));
        const std::uint64_t deafRead = RequestsRead(deaf.LocalPort());
        for (std::size_t spun = 1; spun <= 5; ++spun) {
            player.client.Send(SpinRequest());
            ASSERT_TRUE(PumpUntil(player.client, [&] { return player.Answers("spin") == spun; }));
            EXPECT_EQ(RequestsRead(deaf.LocalPort()), deafRead) << "a spin of the deaf peer was played meanwhile";
        }
        EXPECT_LE(server->Load().mostUnwrittenBytes, options.MaxUnreadBytes + OneRequest);

        // Messages sent unasked (half a largest frame each) past the closing bound close it.
        std::vector<gameserver::ScriptStep> pushes(
            options.MaxUnreadBytesBeforeClose / (options.MaxFrameSize / 2) + 1,
            gameserver::ScriptStep::Message("push", std::vector<std::uint8_t>(options.MaxFrameSize / 2, 7)));
        ASSERT_TRUE(server->Push(deaf.PlayerId(), std::move(pushes)));
        // It reads nothing, so the server's count tells it has gone.
        EXPECT_TRUE(Until([&] { return !server->ProgressOf(deaf.LocalPort()); }));
        EXPECT_TRUE(Until([&] {
            const auto load = server->Load();
            return load.unwrittenBytes == 0 && load.waitingForReaders == 0 && load.memoryGivenBack >= 1;
        }));
        EXPECT_LE(server->Load().mostUnwrittenBytes, options.MaxUnreadBytesBeforeClose);
        player.client.Send(SpinRequest());
        EXPECT_TRUE(PumpUntil(player.client, [&] { return player.Answers("spin") == 6; }));
    }

    std::unique_ptr<gameserver::GameServer> server;
    realtime::ConnectionSettings settings;
};

}  // namespace

// A guest writes spin after spin and reads none of the answers. Once its unread answers pass the bound, the server
// reads none of its requests (it plays nothing more for it) and holds no more than the bound and one request's
// answers; a player beside it is answered meanwhile with no spin of the other's played in between. The unasked
// messages that still come for it past the closing bound close it; what it held is then counted back to nothing
// and handed back to the system.
TEST_F(ConnectionBoundsTest, APeerThatNeverReadsIsHeldToItsBoundAndWaitsOnNoOne) {
    const auto folder = std::filesystem::temp_directory_path() / ("lumora-bounds-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // With the accounts in memory the answers go to the stream at once; kept in a file, they wait for its commits
    // first, and count as unread meanwhile.
    for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "accounts in a file" : "accounts in memory");
        // The sockets' own room small and fixed: what the peer leaves unread is soon the server's to count, and
        // the system takes no more of it later.
        StartServer([&](gameserver::ServerOptions& options) {
            options.SocketSendBytes = 16 * 1024;
            if (stored) options.StateFile = folder / "players.db";
        });
        NeverReading();
    }
    server.reset();
    std::filesystem::remove_all(folder);
}

// A peer that stopped reading with its answers at the bound reads again: its requests are read again too, and
// every spin it sent is answered.
TEST_F(ConnectionBoundsTest, APeerThatReadsAgainIsServedAgain) {
    StartServer([](gameserver::ServerOptions& options) { options.SocketSendBytes = 16 * 1024; });
    StreamGuest slow(server->GamePort(), "127.0.0.2", true);
    ASSERT_TRUE(slow.Enter(true));
    constexpr std::size_t Spins = 4000;
    const realtime::Bytes spin = Encode(SpinRequest());
    realtime::Bytes spins;
    for (std::size_t i = 0; i < Spins; ++i) spins.insert(spins.end(), spin.begin(), spin.end());
    slow.Send(std::move(spins));
    ASSERT_TRUE(Until([&] { return server->Load().waitingForReaders == 1; }));
    const std::uint64_t read = RequestsRead(slow.LocalPort());
    EXPECT_LT(read, Spins);
    slow.ReadAgain();
    EXPECT_TRUE(slow.SpinsAnswered(Spins));
    EXPECT_GT(RequestsRead(slow.LocalPort()), read);
    EXPECT_EQ(server->Load().waitingForReaders, 0u);
}

// Logged-in peers that each send part of a large frame and wait: between them they hold the budget at most, and
// those that would go beyond it are closed; once they are gone the budget is whole again for the next.
TEST_F(ConnectionBoundsTest, UnfinishedFramesOfEveryConnectionShareOneBudget) {
    constexpr std::size_t Budget = 1024 * 1024;
    StartServer([](gameserver::ServerOptions& options) { options.MaxWaitingFrameBytes = Budget; });
    // A header announcing most of a largest frame, and 400 KiB of its body: more than a third of the budget
    // beyond each connection's free room, less than all of it.
    const auto header = [](std::uint32_t size) {
        return realtime::Bytes{static_cast<std::uint8_t>(size >> 24), static_cast<std::uint8_t>(size >> 16),
                               static_cast<std::uint8_t>(size >> 8), static_cast<std::uint8_t>(size)};
    };
    realtime::Bytes part = header(900 * 1024);
    part.resize(part.size() + 400 * 1024, 0);
    std::vector<std::unique_ptr<StreamGuest>> held;
    std::size_t closed = 0;
    // The peer's part is held (true) or the peer is closed (false).
    const auto sendPart = [&](const std::string& from) {
        auto peer = std::make_unique<StreamGuest>(server->GamePort(), from.c_str());
        EXPECT_TRUE(peer->Enter(false)) << from;
        const std::size_t before = server->Load().waitingFrameBytes;
        peer->Send(part);
        const int port = peer->LocalPort();
        EXPECT_TRUE(Until([&] { return server->Load().waitingFrameBytes > before || !server->ProgressOf(port); }))
            << from;
        EXPECT_LE(server->Load().waitingFrameBytes, Budget);
        if (!server->ProgressOf(port)) return false;
        held.push_back(std::move(peer));
        return true;
    };
    for (int i = 0; i < 4; ++i) closed += sendPart("127.0.0." + std::to_string(2 + i)) ? 0 : 1;
    EXPECT_GE(held.size(), 1u);
    EXPECT_GE(closed, 1u);
    held.clear();
    EXPECT_TRUE(Until([&] { return server->Load().waitingFrameBytes == 0; }));
    EXPECT_TRUE(sendPart("127.0.0.10"));
}

// A connection that keeps getting its login wrong is closed after the last refusal it may have, which it still
// reads; every refusal before leaves it open.
TEST_F(ConnectionBoundsTest, AConnectionIsClosedAfterItsLastFailedLogin) {
    StartServer();
    const int most = server->Options().MaxFailedLogins;
    const auto account = server->Players().Create("device");
    Client client;
    Recorder events;
    events.Attach(client);
    const auto* first = loopback::ConnectAndLogin(client, events, settings, account.record.Id, "wrong");
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->Type(), EventType::LoginError);
    for (int tried = 2; tried <= most; ++tried) {
        EXPECT_EQ(events.Count(EventType::ConnectionLost), 0u) << tried - 1 << " refused";
        client.Send(Request::Login(account.record.Id, "wrong", settings.Zone, nullptr));
        ASSERT_TRUE(
            PumpUntil(client, [&] { return events.Count(EventType::LoginError) == static_cast<std::size_t>(tried); }));
    }
    EXPECT_TRUE(PumpUntil(client, [&] { return events.Count(EventType::ConnectionLost) > 0; }));
    EXPECT_EQ(events.Last(EventType::LoginError)->GetInt("errorCode"), 3);
    // The right credential on a new connection is let in.
    Client again;
    Recorder againEvents;
    againEvents.Attach(again);
    const auto* login = loopback::ConnectAndLogin(again, againEvents, settings, account.record.Id, account.credential);
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->Type(), EventType::Login);
}

// One address makes its share of new guests and is then refused with the error that says so, whatever name its
// logins give, while another address and a returning player of the first are let in.
TEST_F(ConnectionBoundsTest, OneAddressMakesItsShareOfNewGuestsAndNoMore) {
    StartServer([](gameserver::ServerOptions& options) {
        options.NewGuestsPerAddress = 3;
        options.NewGuestWindowSeconds = 3600;
    });
    const auto logIn = [&](const std::string& from, const std::string& user = "", const std::string& password = "") {
        Client client;
        Recorder events;
        events.Attach(client);
        auto from_ = settings;
        from_.LocalAddress = from;
        const auto* answer = loopback::ConnectAndLogin(client, events, from_, user, password);
        std::optional<realtime::Event> event;
        if (answer != nullptr) event = *answer;
        client.Disconnect();
        return event;
    };
    std::string credential;
    std::string name;
    for (int i = 0; i < 3; ++i) {
        const auto answer = logIn("127.0.0.7");
        ASSERT_TRUE(answer && answer->Type() == EventType::Login) << "guest " << i;
    }
    // Past the share, neither a login without a name nor one naming a player the store does not know (which would
    // make an account too) is let in.
    for (const std::string& user : {std::string(), std::string("999999999")}) {
        const auto refused = logIn("127.0.0.7", user);
        ASSERT_TRUE(refused) << "user \"" << user << "\"";
        EXPECT_EQ(refused->Type(), EventType::LoginError) << "user \"" << user << "\"";
        EXPECT_EQ(refused->GetInt("errorCode"), 8) << "user \"" << user << "\"";
    }
    const auto elsewhere = logIn("127.0.0.8");
    ASSERT_TRUE(elsewhere);
    EXPECT_EQ(elsewhere->Type(), EventType::Login);
    const auto account = server->Players().Create("device");
    const auto returning = logIn("127.0.0.7", account.record.Id, account.credential);
    ASSERT_TRUE(returning);
    EXPECT_EQ(returning->Type(), EventType::Login);
}

// The share of an address comes back over the window, one guest at a time; a limit of 0 takes every guest.
TEST(NewGuests, TheShareComesBackOverTheWindow) {
    using namespace std::chrono_literals;
    const auto start = gameserver::NewGuests::Clock::time_point{} + 1h;
    gameserver::NewGuests guests(2, 60s);
    struct Step {
        std::chrono::seconds at;
        const char* address;
        bool admitted;
    };
    const Step steps[] = {
        {0s, "a", true},  {0s, "a", true},   {0s, "a", false}, {0s, "b", true},  {29s, "a", false},
        {30s, "a", true}, {30s, "a", false}, {90s, "a", true}, {90s, "a", true}, {90s, "a", false},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(guests.Admit(step.address, start + step.at), step.admitted)
            << step.address << " at " << step.at.count() << " s";
    }
    gameserver::NewGuests unlimited(0, 60s);
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(unlimited.Admit("a", start));
}

// Lines of one kind (the same but for numbers and quoted texts) write their share of a window; the rest are
// counted and told in a note once the window ends; other kinds keep their own shares, and kinds beyond the table
// share one.
TEST(RepeatedLines, EachKindWritesItsShareAndANoteOfTheRest) {
    using namespace std::chrono_literals;
    const auto start = gameserver::RepeatedLines::Clock::time_point{} + 1h;
    gameserver::RepeatedLines lines({2, 10s, 2});
    struct Step {
        std::chrono::seconds at;
        const char* line;
        bool written;
        std::vector<std::string> notes;
    };
    const Step steps[] = {
        {0s, "login refused for player 17", true, {}},
        {1s, "login refused for player 2048", true, {}},
        {2s, "login refused for player 5", false, {}},
        {3s, "login refused for player 6", false, {}},
        {3s, "\"abc\" before encryption refused", true, {}},
        {3s, "\"xyz\" before encryption refused", true, {}},
        {4s, "\"q\" before encryption refused", false, {}},
        // The table holds two kinds: a third shares the count of the others beyond it.
        {4s, "a third kind", true, {}},
        {4s, "a fourth kind", true, {}},
        {4s, "a fifth kind", false, {}},
        // The first kind's window has ended: its note, and a new window.
        {10s, "login refused for player 9", true, {"2 more lines like this left out: login refused for player 17"}},
        {11s, "login refused for player 1", true, {}},
        {11s, "login refused for player 1", false, {}},
    };
    for (const auto& step : steps) {
        const auto written = lines.Take(step.line, start + step.at);
        EXPECT_EQ(written.line, step.written) << step.line;
        auto notes = written.notes;
        std::sort(notes.begin(), notes.end());
        auto expected = step.notes;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(notes, expected) << step.line;
    }
    auto flushed = lines.Flush();
    std::sort(flushed.begin(), flushed.end());
    const std::vector<std::string> expected{
        "1 more line like this left out: \"abc\" before encryption refused",
        "1 more line like this left out: a third kind",
        "1 more line like this left out: login refused for player 9",
    };
    EXPECT_EQ(flushed, expected);
    EXPECT_TRUE(lines.Flush().empty());
}
