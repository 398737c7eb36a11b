#pragma once
// Shared set-up of the game-server client tests: a private data folder with the player record's storage, the
// bus, the client component, a local game server on free loopback ports whose game side records the commands it
// receives, a capture of the log lines, and a frame loop of fixed-length frames, each stepped once the network owes
// the client nothing: what a frame takes in follows from what the game sent before it, not from the machine's load.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/bus/CommonEventData.h"
#include "app/bus/Dispatcher.h"
#include "app/config/ConfigSettingModel.h"
#include "app/log/Debugger.h"
#include "app/log/IUserLogCollector.h"
#include "app/player/IPlayerStorage.h"
#include "app/player/Storage.h"
#include "app/player/UserModel.h"
#include "app/scenes/LoadingControllers.h"
#include "app/scenes/MainController.h"
#include "app/services/AppServices.h"
#include "app/services/IAttribution.h"
#include "app/services/IGameScreen.h"
#include "app/services/IGuideService.h"
#include "app/services/ILobbyService.h"
#include "app/services/ILoginService.h"
#include "app/services/ServiceSlot.h"
#include "net/CerCheck_Util.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/NetSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/device/Application.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/https/HttpsRequest.h"
#include "platform/realtime/Client.h"
#include "protocol/ProtoLoader.h"
#include "protocol/ProtoMessages.h"
#include "tests/app/FakeDevice.h"
#include "tests/realtime/Loopback.h"
#include "tools/gameserver/game/SlotsGame.h"
#include "tools/lumora/LocalServerSettle.h"

namespace nettest {

inline constexpr float kFrame = 1.0f / 45.0f;

// One extension command as the server's game side received it.
struct ReceivedCommand {
    std::string Command;
    bool HasB = false;
    realtime::Bytes B;
};

// What a test may do to a message the game sends, on the server's io thread, before it leaves.
using OutgoingFilter = std::function<void(const std::string& command, realtime::ParamObjectPtr& params)>;

// The server's context for one command with every message sent passed through a filter first.
class FilteredZone : public gameserver::ZoneContext {
public:
    FilteredZone(gameserver::ZoneContext& zone, const OutgoingFilter& filter) : zone_(zone), filter_(filter) {}
    gameserver::PlayerRecord Player() const override { return zone_.Player(); }
    std::string PlayerId() const override { return zone_.PlayerId(); }
    gameserver::PlayerStore& Players() override { return zone_.Players(); }
    std::string SocialId() const override { return zone_.SocialId(); }
    gameserver::RoundStore* Rounds() override { return zone_.Rounds(); }
    void Send(const std::string& command, realtime::ParamObjectPtr params) override {
        filter_(command, params);
        zone_.Send(command, std::move(params));
    }
    int JoinRoom(const std::string& roomName) override { return zone_.JoinRoom(roomName); }

private:
    gameserver::ZoneContext& zone_;
    const OutgoingFilter& filter_;
};

// The built-in slots game, recording every command before it handles it; with an outgoing filter (set before
// the client logs in), the answers pass through it.
// A level above every bet step's, 100,000,000 experience from the next: a test of a machine's coins whose player
// logs in at it sees no level-up bonus among its spins' coins and may take any bet.
inline constexpr std::int32_t SeasonedLevel = 100'000;

// The account logging in is raised to `level` when below it, before the game side hears of the login.
inline void RaiseToLevel(gameserver::ZoneContext& zone, std::optional<std::int32_t> level) {
    if (!level) return;
    auto player = zone.Player();
    if (player.Level >= *level) return;
    player.Level = *level;
    player.Exp = 0;
    zone.Players().Update(player);
}

// A game side whose players log in at a level (RaiseToLevel), for a server a test starts again with its own game.
class LevelledGame : public gameserver::GameHandler {
public:
    LevelledGame(std::shared_ptr<gameserver::GameHandler> game, std::int32_t level)
        : game_(std::move(game)), level_(level) {}
    void OnLogin(gameserver::ZoneContext& zone, bool newPlayer) override {
        RaiseToLevel(zone, level_);
        game_->OnLogin(zone, newPlayer);
    }
    bool OnCommand(gameserver::ZoneContext& zone, const std::string& command,
                   const realtime::ParamObject& params) override {
        return game_->OnCommand(zone, command, params);
    }

private:
    std::shared_ptr<gameserver::GameHandler> game_;
    std::int32_t level_;
};

class RecordingGame : public gameserver::GameHandler {
public:
    void OnLogin(gameserver::ZoneContext& zone, bool newPlayer) override {
        RaiseToLevel(zone, startLevel);
        game_.OnLogin(zone, newPlayer);
    }
    // The level a player below it logs in at (set it before the client logs in); none: the level the store keeps.
    std::optional<std::int32_t> startLevel;
    bool OnCommand(gameserver::ZoneContext& zone, const std::string& command,
                   const realtime::ParamObject& params) override {
        {
            std::lock_guard lock(mutex_);
            ReceivedCommand received{command, params.ContainsKey("b"),
                                     params.GetByteArray("b").value_or(realtime::Bytes{})};
            commands_.push_back(std::move(received));
        }
        if (outgoing) {
            FilteredZone filtered(zone, outgoing);
            game_.OnCommand(filtered, command, params);
        } else {
            game_.OnCommand(zone, command, params);
        }
        return true;
    }
    OutgoingFilter outgoing;
    std::vector<ReceivedCommand> Commands() const {
        std::lock_guard lock(mutex_);
        return commands_;
    }
    // The game behind the recorder (set it up before the client logs in; its io thread reads it after).
    gameserver::SlotsGame& Game() { return game_; }
    std::vector<ReceivedCommand> Named(const std::string& command) const {
        std::vector<ReceivedCommand> result;
        for (const auto& c : Commands()) {
            if (c.Command == command) result.push_back(c);
        }
        return result;
    }

private:
    gameserver::SlotsGame game_;
    mutable std::mutex mutex_;
    std::vector<ReceivedCommand> commands_;
};

// Makes the given authority keys the pins of the HTTPS requests (unused places empty).
inline void PinAuthorities(const std::vector<std::string>& pins) {
    CerCheck_Util::RootCAFPs = {};
    for (std::size_t i = 0; i < pins.size() && i < CerCheck_Util::RootCAFPs.size(); ++i)
        CerCheck_Util::RootCAFPs[i] = pins[i];
}

inline void ResetSharedState() {
    ClientBase::ResetAll();
    ClientGameSlot::Instance = nullptr;
    MainController::GameStep = 0;
    MainController::GameStepMsg.clear();
    // No loading screen is up: a lost-connection screen an earlier test left up would keep the watchdog still.
    LoadingControllers::IsLoading = false;
    LoadingControllers::LoadingType.clear();
    LoadingControllers::IsLoginLostNeedLoadingBg = false;
}

// Forgets what the login handed to the screens above it (the game start state, the lobby's values and the guide),
// leaving the fixture's other services installed.
inline void ResetLoginScreens() {
    ServiceSlot<IGameScreen>::Reset();
    ServiceSlot<ILobbyService>::Reset();
    ServiceSlot<IGuideService>::Reset();
}

// The attribution reports as a test scripts them: each report calls its callback when the test has set one.
class ScriptedAttribution : public IAttribution {
public:
    void Track_LoginSucess() override { Call(loginSucess); }
    void TrackLogin_Facebook(const std::string& userId, const std::string& userName, const std::string& FBID,
                             const std::string& FBEmail) override {
        if (loginFacebook) loginFacebook(userId, userName, FBID, FBEmail);
    }
    void Track_Level(std::int32_t level) override {
        if (this->level) this->level(level);
    }
    void Track_Rewardedvideo() override { Call(rewardedVideo); }
    void Track_BankruptBonus() override { Call(bankruptBonus); }
    void Track_ClickSpin() override { Call(clickSpin); }
    void Track_FirstSpinSuccess() override { Call(firstSpinSuccess); }

    std::function<void()> loginSucess;
    std::function<void(const std::string&, const std::string&, const std::string&, const std::string&)> loginFacebook;
    std::function<void(std::int32_t)> level;
    std::function<void()> rewardedVideo;
    std::function<void()> bankruptBonus;
    std::function<void()> clickSpin;
    std::function<void()> firstSpinSuccess;

private:
    static void Call(const std::function<void()>& report) {
        if (report) report();
    }
};

// A login whose social log-out only counts.
class CountingLogOut : public ILoginService {
public:
    void FacebookLogOut() override { ++logOuts; }
    int logOuts = 0;
};

class NetTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumora-net-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());

        engine::Engine::Reset();
        engine::GameObject::Create("Bus")->AddComponent<Dispatcher>();
        engine::Engine::Step(kFrame);  // delivers whatever an earlier test left queued
        Dispatcher::Reset();

        engine::Application::SetPersistentDataPath(folder.string());
        storage = std::make_unique<Storage>("__data");
        UserModel::instance = nullptr;
        ResetSharedState();
        NetSettings::Reset();
        AppServices::ResetAll();
        ServiceSlot<IPlayerStorage>::Install(&rootStorage);
        device.deviceId = "device-7";
        device.country = "NZ";
        ServiceSlot<IDevice>::Install(&device);
        ServiceSlot<IUserLogCollector>::Install(&userLog);
        ServiceSlot<IAttribution>::Install(&attribution);

        auto options = loopback::Options();
        options.ResumeSeconds = 0;
        // A slow server for every test of the program, to show what a loaded machine does to them: each request
        // handled that many milliseconds after it arrives.
        if (const char* delay = std::getenv("LUMORA_TEST_REQUEST_DELAY_MS"))
            options.RequestDelay = std::chrono::milliseconds(std::atoi(delay));
        ConfigureServer(options);
        game = std::make_shared<RecordingGame>();
        server = std::make_unique<gameserver::GameServer>(options, game);
        server->Start();
        settle.emplace(*server);
        PointAtServer();
        // The configuration counts as downloaded; tests of the download clear this.
        ClientBase::IsConfigSettingSetFromNet = true;

        client = engine::GameObject::Create("Client")->AddComponent<ClientGameSlot>();
        client->url = "127.0.0.1";
        PointAtServer();
        // Within a frame too, the answer to a command sent before the socket's events are taken in is taken in
        // then.
        realtime::Client::SetBeforePump([this] { AwaitServer(); });
        ClientBase::IsDebugLog = true;
    }

    // The level the players of a server started again (RestartServer) log in at, when below it; none: their own.
    std::optional<std::int32_t> startLevel;

    // A fixture's changes to the local server's set-up, before it starts.
    virtual void ConfigureServer(gameserver::ServerOptions& /*options*/) {}

    // Starts the server again with the same options (its store too) and `handler` as its game side, on free ports
    // of its own: the old ports, free for a moment, may be taken by then (another program's connection). Points
    // the client at the new server (PointAtServer).
    void RestartServer(std::shared_ptr<gameserver::GameHandler> handler) {
        if (startLevel) handler = std::make_shared<LevelledGame>(std::move(handler), *startLevel);
        auto options = server->Options();
        options.GamePort = 0;
        options.SecurePort = 0;
        settle.reset();
        server.reset();
        server = std::make_unique<gameserver::GameServer>(options, std::move(handler));
        server->Start();
        settle.emplace(*server);
        PointAtServer();
    }

    // Points the client's trust at the server's certificate and keys, the server list and configuration
    // addresses at its HTTPS side (which serves them, the list pinned), and the client, once made, at them and at
    // the server's ports.
    void PointAtServer() {
        NetSettings::SocketTrustedCaPem = server->RootCertificatePem();
        NetSettings::SocketPinnedKeys = server->AuthorityPins();
        const std::string https = "https://127.0.0.1:" + std::to_string(server->SecurePort());
        NetSettings::ServerListUrl = https + "/svrconfig.json";
        NetSettings::ConfigSettingHost = https;
        NetSettings::HttpsTrustedCaPem = server->RootCertificatePem();
        PinAuthorities(server->AuthorityPins());
        if (client == nullptr) return;
        client->ServerUrl = NetSettings::ServerListUrl;
        client->portId = server->GamePort();
        client->httpsPort = server->SecurePort();
    }

    void TearDown() override {
        realtime::Client::SetBeforePump(nullptr);
        engine::Engine::Reset();
        client = nullptr;
        // Listeners of this test (Listen) must not hear what the next test's first frame delivers.
        *listening = false;
        listening = std::make_shared<bool>(true);
        Dispatcher::Reset();
        settle.reset();
        server.reset();
        AppServices::ResetAll();
        UserModel::instance = nullptr;
        ResetSharedState();
        NetSettings::Reset();
        storage.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // The longest one frame waits for the start-up's HTTPS requests (AwaitServer): far more than a loaded
    // machine's handshake with the local server, so only a request that hangs reaches it.
    static constexpr std::chrono::seconds kRequestPatience{60};

    // Waits, before a frame and again before the socket's events are taken in within it, until the network owes
    // the client nothing: the start-up's HTTPS requests are done, and the local server owes nothing
    // (LocalServerSettle: every web transfer finished, the socket neither connecting nor in its encryption
    // handshake, every request the client wrote handled and every message the server wrote handed to the client's
    // queue). What a frame takes in, and so the game's clock (a reply watchdog, a dialog's timer), then follows
    // from the frames stepped however slowly the server or the machine works. A dropped answer is owed by no one,
    // and its watchdog runs in game time. A network that still owes something after the patience fails the test,
    // and the frames go on without waiting.
    void AwaitServer() {
        if (!requestsHung && !https::HttpsRequest::Settle(kRequestPatience)) {
            ADD_FAILURE() << "an HTTPS request still ran after " << kRequestPatience.count() << " s";
            requestsHung = true;
        }
        if (settle && !settle->Await()) {
            ADD_FAILURE() << "the local server still owed the client an answer after "
                          << LocalServerSettle::Patience.count() << " s";
            settle.reset();
        }
    }

    // Steps fixed-length frames, each once the network owes the client nothing (AwaitServer), until done() holds,
    // for at most `seconds` of game time (by default a minute, more than any presentation or watchdog a step waits
    // on); whether it held then. done() is asked once the server has also taken in what the frame sent, so a
    // condition on the server's side (a command received) holds after the same frame however fast the server went.
    bool StepUntil(const std::function<bool()>& done, double seconds = 60.0) {
        const auto frames = static_cast<long long>(seconds / kFrame);
        for (long long frame = 0; frame < frames; ++frame) {
            AwaitServer();
            engine::Engine::Step(kFrame);
            AwaitServer();
            if (done()) return true;
        }
        return done();
    }

    // Steps `count` fixed-length frames, each once the network owes the client nothing (AwaitServer); back once
    // the server has taken in what the last one sent, as after each frame of StepUntil.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            AwaitServer();
            engine::Engine::Step(kFrame);
            AwaitServer();
        }
    }

    // Waits without stepping frames until the server's own state reaches `reached` (a disconnect the server takes
    // in on its thread, which it owes the client no answer for); at most kServerPatience of real time, which only
    // a server that hangs reaches.
    static constexpr std::chrono::seconds kServerPatience{60};
    bool ServerReaches(const std::function<bool()>& reached) const {
        const auto giveUp = std::chrono::steady_clock::now() + kServerPatience;
        while (!reached() && std::chrono::steady_clock::now() < giveUp)
            server->WaitForProgress(std::chrono::milliseconds(1));
        return reached();
    }

    // The server drops the player's connection; back once the client's io has taken in the loss and queued it,
    // which no answer of the server marks.
    void DropConnection(const std::string& playerId) {
        ASSERT_TRUE(server->Push(playerId, {gameserver::ScriptStep::Fault(gameserver::ScriptStep::Kind::Drop)}));
        ASSERT_TRUE(client->SocketClient);
        realtime::Client& socket = *client->SocketClient;
        ASSERT_TRUE(ServerReaches([&] {
            const auto progress = socket.Progress();
            return progress.restoring || progress.localPort == 0;
        }))
            << "the client did not notice the dropped connection";
        ASSERT_TRUE(socket.WaitForEvents(kServerPatience));
    }

    // Records the given events' names, in delivery order, with their payloads.
    void Listen(const std::vector<std::string>& names) {
        for (const auto& name : names) {
            Dispatcher::Register(
                name, Dispatcher::DispatchEventHandler(this, "listen:" + name,
                                                       [this, name, alive = listening](std::shared_ptr<IEventData> d) {
                                                           // A handler outliving its test hears nothing.
                                                           if (*alive) {
                                                               events.push_back(name);
                                                               payloads.push_back(d);
                                                           }
                                                           return nullptr;
                                                       }));
        }
    }

    std::size_t Count(const std::string& name) const {
        std::size_t n = 0;
        for (const auto& e : events) n += e == name ? 1 : 0;
        return n;
    }

    template <class T>
    std::shared_ptr<T> PayloadOf(const std::string& name) const {
        for (std::size_t i = 0; i < events.size(); ++i) {
            if (events[i] == name) return std::dynamic_pointer_cast<T>(payloads[i]);
        }
        return nullptr;
    }

    bool Logged(const std::string& text) const {
        for (const auto& line : logs) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    // A guest login through the whole chain, up to the zone reply's events.
    void GuestLogin() {
        client->LoginReq_Initial(false);
        client->Connection();
        ASSERT_TRUE(StepUntil([] { return ClientBase::JoinZoneResp_N != nullptr; }))
            << "the guest login to the local server did not complete (its steps: " << MainController::GameStepMsg
            << "; connected " << client->SocketClient->IsConnected() << ", encrypted "
            << client->SocketClient->IsEncrypted() << ")";
        Frames(1);
    }

    std::filesystem::path folder;
    std::unique_ptr<Storage> storage;
    std::shared_ptr<RecordingGame> game;
    std::unique_ptr<gameserver::GameServer> server;
    // The wait before each frame until `server` owes the client nothing (AwaitServer); made with the server.
    std::optional<LocalServerSettle> settle;
    bool requestsHung = false;
    ClientGameSlot* client = nullptr;
    std::vector<std::string> logs;

    // The application root's storage is the fixture's `storage`.
    class RootStorage : public IPlayerStorage {
    public:
        explicit RootStorage(NetTest& test) : test_(test) {}
        Storage* PlayerStorage() const override { return test_.storage.get(); }

    private:
        NetTest& test_;
    };
    // The user-log sink keeps the lines in `logs`.
    class LogSink : public IUserLogCollector {
    public:
        explicit LogSink(NetTest& test) : test_(test) {}
        void Action_UserLog(const std::string& line) override { test_.logs.push_back(line); }

    private:
        NetTest& test_;
    };

    RootStorage rootStorage{*this};
    LogSink userLog{*this};
    testdevice::FakeDevice device;
    ScriptedAttribution attribution;
    std::vector<std::string> events;
    std::vector<std::shared_ptr<IEventData>> payloads;
    std::shared_ptr<bool> listening = std::make_shared<bool>(true);
};

using loopback::WithMessage;

inline std::vector<std::uint8_t> Bytes(const ProtoMessage::Message& message) {
    return ProtoLoader::SerializeObject(message);
}

}  // namespace nettest
