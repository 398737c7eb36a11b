// lumora: the game client, headless. `lumora play` boots the application and runs it frame by frame, printing a
// transcript of what the player would see. Without --server it plays against an embedded lumora-server on
// loopback ports, with the server's own certificate authority trusted and pinned.

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "app/bus/Dispatcher.h"
#include "app/config/ConfigSettingModel.h"
#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "app/player/UserModel.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/scenes/MainController.h"
#include "app/services/IGameScreen.h"
#include "app/services/ServiceSlot.h"
#include "app/text/NumberFormatter.h"
#include "bonuses/BonusScenes.h"
#include "events/LumoraEventsScene.h"
#include "events/TopBarChallengePages.h"
#include "lobby/bundles/AssetBundleManager.h"
#include "lobby/bundles/URLSetting.h"
#include "lobby/home/HomeScene.h"
#include "net/CerCheck_Util.h"
#include "net/ClientGameSlot.h"
#include "net/DeviceAccount.h"
#include "net/LoginManager.h"
#include "net/NetSettings.h"
#include "net/NetworkPingManager.h"
#include "platform/attribution/HeadlessAttributionSdk.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/device/Application.h"
#include "platform/engine/device/WebRequest.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/SceneManager.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/time/NetworkClock.h"
#include "platform/engine/time/Time.h"
#include "platform/https/Certificate.h"
#include "platform/realtime/Client.h"
#include "platform/realtime/TlsPins.h"
#include "platform/securestore/DeviceKey.h"
#include "platform/securestore/SecureStore.h"
#include "platform/social/SocialSdk.h"
#include "platform/store/HeadlessStore.h"
#include "platform/store/Store.h"
#include "replay/ReplayScene.h"
#include "services/root/PlatformServices.h"
#include "slots/engine/SlotMachineController.h"
#include "slots/scene/GamePlayScene.h"
#include "slots/scene/GameScreenService.h"
#include "store/StoreScenes.h"
#include "store/StoreScenesService.h"
#include "store/purchase/PurchaseService.h"
#include "tools/cli/ToolFiles.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/ScriptStep.h"
#include "tools/gameserver/game/SlotsGame.h"
#include "tools/gameserver/store/SqliteFile.h"
#include "tools/lumora/BonusPlayer.h"
#include "tools/lumora/CardPagePlayer.h"
#include "tools/lumora/ChainPlayer.h"
#include "tools/lumora/ClockHold.h"
#include "tools/lumora/ComponentClasses.h"
#include "tools/lumora/DataFolderLock.h"
#include "tools/lumora/InboxPlayer.h"
#include "tools/lumora/LobbyBarPlayer.h"
#include "tools/lumora/LocalServerSettle.h"
#include "tools/lumora/LostConnectionPlayer.h"
#include "tools/lumora/MachineList.h"
#include "tools/lumora/OfferPlayer.h"
#include "tools/lumora/Options.h"
#include "tools/lumora/Player.h"
#include "tools/lumora/PlayerScript.h"
#include "tools/lumora/SessionExit.h"
#include "tools/lumora/SessionPage.h"
#include "tools/lumora/SessionRecord.h"
#include "tools/lumora/SocialPlayer.h"
#include "tools/lumora/Transcript.h"
#include "ui/audio/AudioManager.h"
#include "ui/audio/MusicManager.h"
#include "ui/topbar/TopBar.h"

namespace {

// The signal that asked the session to end (Ctrl-C's SIGINT, or SIGTERM), or 0.
volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int signal) {
    if (interrupted != 0) std::_Exit(128 + signal);
    interrupted = signal;
}

constexpr float kFrameSeconds = 1.0f / 45.0f;
constexpr const char* kFirstScene = "Main";
// The look at a screen the player has nothing to do on (the lobby) before the session ends: three seconds.
constexpr int kLookFrames = 135;
constexpr const char* kInterruptedWhy = "interrupted: the session ended before the player was done";
// At most this long (twenty seconds) the session waits at its end for the top bar's coins to finish counting, so the
// transcript's last coin line is the balance the player ends with.
constexpr int kSettleFrames = 900;
// A session that stays put this long on the wall clock is stuck.
constexpr std::chrono::seconds kStallLimit{90};
// The wall clock is asked whether the session is stuck once in this many frames (a second's worth at speed 1),
// not in every frame.
constexpr int kStallCheckFrames = 45;
// The shortest wall-clock length of a frame that runs with the game clock held, at any speed. The game's
// frame-counted steps (a machine's build, a scene's hand-over) go on in held frames; at a high speed a hold of a
// few milliseconds ran thousands of them, so how far those steps got while the clock stood followed how long the
// server took, and a seeded session's lines could fall in another order (the machine ready before the guide or
// after it). Paced, a hold runs about as many frames as it lasts milliseconds, as at the speed of real time.
// A held frame ends sooner when the network has something for the next frame (HeldFrameWait). Against the embedded
// server the pace no longer decides what a frame finds: every frame first waits until the server owes the game
// nothing (LocalServerSettle), so a hold runs as many frames as the game's own steps take, and its frames run
// without the pace.
constexpr std::chrono::milliseconds kHeldFrameWall{1};

// The wall-clock end of a frame run with the game clock held. It waits until kHeldFrameWall after the frame's
// start, as the fixed pace does, but wakes as soon as the network has something for the next frame to take in:
// while HTTPS transfers run (the start-up's downloads), their connections' traffic; otherwise the socket's next
// event. A hold thus runs about as many frames as at the fixed pace for the same network steps (one for each step
// of the network, one for each millisecond it keeps silent), but lasts no longer than the network takes. An
// event already queued ends the frame at once, the next frame handing it on; if it is still queued a frame later
// (nothing took it in), the frame waits out kHeldFrameWall as the pace does.
//
// After the start-up (`afterStartup`), a frame for which nothing is on its way ends at once: every command the
// client sent has its answer in, the connection stands and the server has sent something since the client last
// did, so the frames left in the hold are the game's own steps in taking the answers in (a spin's result reaches
// the reels, and the reply watchdog stands down, some frames after it came), as many whatever the network's
// timing; waiting a millisecond in each only made every spin a few milliseconds longer.
class HeldFrameWait {
public:
    void After(std::chrono::steady_clock::time_point frameStart, bool afterStartup) {
        const auto end = frameStart + kHeldFrameWall;
        const auto left = [end] { return end - std::chrono::steady_clock::now(); };
        if (engine::WebRequest::ActiveCount() > 0) {
            if (left() > std::chrono::steady_clock::duration::zero()) engine::WebRequest::WaitForTraffic(left());
            return;
        }
        const ClientGameSlot* client = ClientGameSlot::Instance.get();
        realtime::Client* socket = client != nullptr ? client->SocketClient.get() : nullptr;
        if (socket != nullptr && !socket->WaitForEvents(std::chrono::steady_clock::duration::zero())) {
            undrained_ = false;
            if (afterStartup && NothingOnItsWay(*client, *socket)) return;
            if (left() > std::chrono::steady_clock::duration::zero()) socket->WaitForEvents(left());
            return;
        }
        if (socket != nullptr && !undrained_) {
            undrained_ = true;
            return;
        }
        std::this_thread::sleep_until(end);
    }

    // Follows the socket's traffic; run after every frame's step, held or not.
    void Observe() {
        const ClientGameSlot* client = ClientGameSlot::Instance.get();
        const realtime::Client* socket = client != nullptr ? client->SocketClient.get() : nullptr;
        if (socket == nullptr) return;
        const realtime::ConnectionProgress now = socket->Progress();
        // A new connection counts from zero again.
        if (now.framesSent < sent_ || now.framesHandedOn < handed_) sent_ = handedAtSend_ = 0;
        // Taken when a frame sees a send: the frames handed on by then may all be older than the send.
        if (now.framesSent != sent_) handedAtSend_ = now.framesHandedOn;
        sent_ = now.framesSent;
        handed_ = now.framesHandedOn;
    }

private:
    bool NothingOnItsWay(const ClientGameSlot& client, const realtime::Client& socket) const {
        return client.IsConnectedLogined && socket.IsConnected() && handed_ > handedAtSend_ &&
               !client.AwaitsAnswer(ClockHold::AnswerPatience);
    }

    bool undrained_ = false;
    std::uint64_t sent_ = 0;
    std::uint64_t handed_ = 0;
    std::uint64_t handedAtSend_ = 0;
};

// Marks the player record as past the first machine's guide. It wakes after the root, which opens the record,
// and before the root starts and picks the login.
class PastGuide : public engine::Component {
public:
    void Awake() override {
        if (const auto record = UserModel::Instance()) record->NeedNewUserGuide = false;
    }
};

void RegisterScenes(bool pastGuide) {
    DeclareComponentClasses();
    MainController::RegisterScenes();
    engine::ComponentRegistry::Register<Dispatcher>("Dispatcher");
    engine::ComponentRegistry::Register<AppUtilities::Debugger>("Debugger");
    engine::ComponentRegistry::Register<ClientGameSlot>("ClientGameSlot");
    engine::ComponentRegistry::Register<LoginManager>("LoginManager");
    engine::ComponentRegistry::Register<NetworkPingManager>("NetworkPingManager");
    engine::ComponentRegistry::Register<PurchaseService>("PurchaseService");
    // The first scene carries the bus, the application root, the platform services, the purchase service, the
    // game-server client, the login, the server ping and the bundle downloads for the whole run.
    PlatformServices::Register();
    engine::SceneManager::Register(kFirstScene, [pastGuide](engine::GameObject& root) {
        root.AddComponent<Dispatcher>();
        root.AddComponent<AppUtilities::Debugger>();
        MainController::BuildRoot(root);
        PlatformServices::BuildRoot(root);
        root.AddComponent<PurchaseService>();
        if (pastGuide) root.AddComponent<PastGuide>();
        root.AddComponent<ClientGameSlot>();
        root.AddComponent<LoginManager>();
        root.AddComponent<NetworkPingManager>();
        // The bundle downloads of the machines and their tiles, for the whole run.
        root.AddComponent<AssetBundles::AssetBundleManager>();
        // The sound effects and the music, each on an object with its own source.
        engine::GameObject* effects = engine::GameObject::Create("AudioManager", &root);
        effects->AddComponent<audio::AudioSource>();
        effects->AddComponent<AudioManager>();
        engine::GameObject* music = engine::GameObject::Create("MusicManager", &root);
        music->AddComponent<audio::AudioSource>()->loop = true;
        music->AddComponent<MusicManager>();
    });
    // The machine screen, and the start state of entering a machine that the login sets before it opens.
    GamePlayScene::Register();
    ServiceSlot<IGameScreen>::Install(&GameScreenService::Shared());
    // The store scenes, and their state, which the machine screen and the top bar read.
    StoreScenes::Register();
    StoreScenesService::Install();
    // The lobby and its favourites editor.
    HomeScene::Register();
    // The events scene and its pages, which the top bar's challenge bars open and take their page copies from.
    LumoraEventsScene::Register();
    TopBarChallengePages::Install();
    // The guide scene, the bonus pages on the lobby and the new-player guide on the machine screen.
    BonusScenes::Register();
    // The still picture of a broadcast win.
    ReplayScene::Register();
}

void Pin(const std::vector<std::string>& pins) {
    CerCheck_Util::RootCAFPs = {};
    for (std::size_t i = 0; i < pins.size() && i < CerCheck_Util::RootCAFPs.size(); ++i)
        CerCheck_Util::RootCAFPs[i] = pins[i];
    NetSettings::SocketPinnedKeys = pins;
}

std::string ReadText(const std::string& path) { return toolcli::ReadFile(path); }

// Why `file`, which the session writes at its end, cannot be written ("cannot write the page X: ..."), found out
// before the session starts (a file made only to find that out goes again); none when it can, or none is named.
std::optional<std::string> Unwritable(const std::string& file, const std::string& what) {
    if (file.empty()) return std::nullopt;
    std::error_code missing;
    const bool existed = std::filesystem::exists(file, missing);
    if (!std::ofstream(file, std::ios::app)) return "cannot write " + what + " " + file + ": " + std::strerror(errno);
    if (!existed) std::filesystem::remove(file, missing);
    return std::nullopt;
}

// The configuration text with the user-log section's upload address replaced (the text as it was when it does
// not parse or has no such section).
std::string WithUserLogUrl(const std::string& configXml, const std::string& url) {
    pugi::xml_document document;
    if (!document.load_string(configXml.c_str(), pugi::parse_default | pugi::parse_declaration)) return configXml;
    pugi::xml_node section = document.child("ConfigSetting").child("S3Config_UserLog");
    if (!section) return configXml;
    pugi::xml_attribute address = section.attribute("Url");
    if (!address) address = section.append_attribute("Url");
    address.set_value(url.c_str());
    std::ostringstream text;
    document.save(text, "  ");
    return text.str();
}

// The conversion data the stand-in attribution network reports for the chosen media source.
std::string ConversionData(const std::string& mediaSource) {
    if (mediaSource == "Organic") return R"({"af_status":"Organic"})";
    nlohmann::json data;
    data["af_status"] = "Non-organic";
    data["media_source"] = mediaSource;
    return data.dump();
}

// A signing key of the store stand-in made for this session only: the private key (PEM) the store signs its
// receipts with and the public key (PEM) the embedded server checks them with.
struct StoreSigningKey {
    std::string PrivatePem;
    std::string PublicPem;
};

std::string PemOf(EVP_PKEY* key, bool privatePart) {
    BIO* out = BIO_new(BIO_s_mem());
    if (out == nullptr) return {};
    const int written = privatePart ? PEM_write_bio_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr)
                                    : PEM_write_bio_PUBKEY(out, key);
    char* data = nullptr;
    const long size = BIO_get_mem_data(out, &data);
    std::string text = written == 1 && size > 0 ? std::string(data, static_cast<std::size_t>(size)) : std::string();
    BIO_free(out);
    return text;
}

StoreSigningKey MakeStoreSigningKey() {
    EVP_PKEY* key = EVP_RSA_gen(2048);
    if (key == nullptr) throw std::runtime_error("cannot make the store stand-in's signing key");
    StoreSigningKey made{PemOf(key, true), PemOf(key, false)};
    EVP_PKEY_free(key);
    if (made.PrivatePem.empty() || made.PublicPem.empty())
        throw std::runtime_error("cannot write the store stand-in's signing key");
    return made;
}

// The store stand-in of the session: it sells whatever the catalogue names, at the catalogue's prices, and signs
// its receipts with `privatePem` when given (else no server credits them).
void InstallStore(const std::string& privatePem) {
    auto shop = std::make_shared<store::HeadlessStore>();
    shop->sellsEveryProduct = true;
    shop->signingKeyPem = privatePem;
    store::Store::Install(shop);
}

// The embedded server: loopback, free ports, its accounts and its test authority kept in the data folder so that
// the next run with the same folder finds the player again and starts without making keys, and the built-in
// configuration as the remote one.
// `game` is the game it serves.
std::unique_ptr<gameserver::GameServer> StartEmbeddedServer(const Options& options, Transcript& transcript, bool buys,
                                                            std::shared_ptr<gameserver::SlotsGame>& game) {
    game = std::make_shared<gameserver::SlotsGame>();
    if (options.seed) {
        game->MachineSide().Seed(*options.seed);
        game->StoreSide().WheelStore().Seed(*options.seed);
    }
    if (options.clockAheadHours) game->Clock().MoveAhead(std::chrono::hours(*options.clockAheadHours));
    game->OfferSide().SetDrainTo(options.drainCoins);
    game->BonusSide().SetGiftCodes(options.giftCodes);
    if (options.timeLimitedStore)
        game->StoreSide().Schedule().StartNow(*options.timeLimitedStore, std::chrono::hours(1));
    if (options.topBarActivity) game->EventSide().ChallengeRules().TopBarActivity = *options.topBarActivity;
    // Other players' wins on the tickers; none without top bar activity (they arrive in real time, between the
    // spins' lines).
    if (options.topBarActivity != 0) game->Broadcasts().EverySpins = gameserver::SlotsGameBroadcasts::DemoEverySpins;
    // A session that buys coins gets a store whose receipts this server credits.
    if (buys) {
        const StoreSigningKey key = MakeStoreSigningKey();
        game->StoreSide().SetReceiptKeyPem(key.PublicPem);
        InstallStore(key.PrivatePem);
    }
    gameserver::ServerOptions server;
    server.Host = "127.0.0.1";
    server.GamePort = 0;
    server.SecurePort = 0;
    server.StateFile = std::filesystem::path(options.dataDir) / "lumora-server-players";
    server.AuthorityFile = std::filesystem::path(options.dataDir) / "lumora-server-authority.pem";
    server.UserLogFolder = std::filesystem::path(options.dataDir) / "lumora-server-userlogs";
    // The machine bundles the build packed, downloaded by the machines that are not built into the app.
    server.FilesRoot = LUMORA_BUNDLES_DIR;
    if (auto config = engine::Resources::LoadText(std::string(ConfigSettingModel::BuiltInResource))) {
        server.ConfigXml = *config;
    }
    if (options.purchasingProblem) {
        game->StoreSide().Purchasing().Start(std::chrono::seconds(*options.purchasingProblem));
        server.ConfigXml = gameserver::SlotsGamePurchasing::WithNoticeOn(server.ConfigXml);
    }
    // The stand-in social network answers the server's token checks, as the real network's token check would.
    server.SocialTokenCheck = &social::SocialSdk::TokenOwner;
    server.ServerListKind = options.servedList;
    auto embedded = std::make_unique<gameserver::GameServer>(server, game);
    if (!options.serverScript.empty()) embedded->Script().LoadFile(options.serverScript);
    embedded->Start();

    const std::string https = "https://127.0.0.1:" + std::to_string(embedded->SecurePort());
    // The user log goes to this server's upload route; the configuration is served again with that address.
    server.ConfigXml = WithUserLogUrl(server.ConfigXml, https + gameserver::UserLogUploads::UploadPath);
    embedded->SetConfigXml(server.ConfigXml);
    NetSettings::ServerListUrl = https + "/svrconfig.json";
    NetSettings::ConfigSettingHost = https;
    NetSettings::DefaultHost = "127.0.0.1";
    NetSettings::HttpsTrustedCaPem = embedded->RootCertificatePem();
    NetSettings::SocketTrustedCaPem = embedded->RootCertificatePem();
    URLSetting::DownloadRoot = https + "/files/";
    URLSetting::TrustedCaPem = embedded->RootCertificatePem();
    Pin(embedded->AuthorityPins());
    transcript.Line("embedded lumora-server on 127.0.0.1: game port " + std::to_string(embedded->GamePort()) +
                    ", HTTPS port " + std::to_string(embedded->SecurePort()) + " (its own test authority)");
    if (options.clockAheadHours)
        transcript.Line("the server's clock runs " + std::to_string(*options.clockAheadHours) +
                        (*options.clockAheadHours == 1 ? " hour" : " hours") + " ahead of the wall clock");
    return embedded;
}

void UseServer(const Options& options, Transcript& transcript) {
    const auto colon = options.server.rfind(':');
    std::string host = options.server.substr(0, colon);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    const std::string https = "https://" + options.server;
    NetSettings::ServerListUrl = options.serverList.empty() ? https + "/svrconfig.json" : options.serverList;
    NetSettings::ConfigSettingHost = options.configHost.empty() ? https : options.configHost;
    NetSettings::DefaultHost = host;
    // That server only: a server list that cannot be had ends the start-up rather than trying another host.
    NetSettings::ServerListOnly = true;
    URLSetting::DownloadRoot = https + "/files/";
    if (!options.caFile.empty()) {
        const std::string pem = ReadText(options.caFile);
        std::vector<std::string> pins;
        for (const auto& certificate : https::Certificate::FromPem(pem))
            pins.push_back(realtime::TlsPins::FingerprintOfDer(certificate.RawData()));
        if (pins.empty()) throw std::runtime_error(options.caFile + " holds no certificate");
        NetSettings::HttpsTrustedCaPem = pem;
        NetSettings::SocketTrustedCaPem = pem;
        URLSetting::TrustedCaPem = pem;
        Pin(pins);
    } else {
        // The system's authorities, and the built-in pins for both connections.
        std::vector<std::string> pins;
        for (const auto& pin : CerCheck_Util::RootCAFPs)
            if (!pin.empty()) pins.push_back(pin);
        NetSettings::SocketPinnedKeys = pins;
    }
    transcript.Line("playing against " + options.server + " (server list " + NetSettings::ServerListUrl + ")");
}

// The player's actions: the script's, or the default session's spins.
std::optional<std::string> PlayerActions(const Options& options, std::vector<PlayerAction>& actions) {
    if (options.scriptFile.empty()) {
        actions = PlayerScript::Spins(options.spins >= 0 ? options.spins : Options::DefaultSpins);
        return std::nullopt;
    }
    std::string text;
    try {
        text = ReadText(options.scriptFile);
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
    if (auto error = PlayerScript::Parse(text, actions)) return options.scriptFile + ": " + *error;
    // Only the embedded server's clock is the session's to move.
    const auto away = std::find_if(actions.begin(), actions.end(),
                                   [](const PlayerAction& action) { return action.kind == PlayerAction::Kind::Clock; });
    if (away != actions.end() && !options.server.empty())
        return options.scriptFile + ": line " + std::to_string(away->line) +
               ": \"clock\" goes with the embedded server";
    return std::nullopt;
}

// How a player whose account this device can no longer prove goes on.
constexpr std::string_view kNewGuestWay = "play on as a new guest with a new data folder (--data-dir ANOTHER_FOLDER)";

// The credential kept for the server needs the device key that sealed it: without the key the account cannot be
// proven, and a login would make a new one. Why the session cannot start, or none.
std::optional<std::string> UnreadableCredential() {
    const securestore::SecureStore store(NetSettings::CredentialPath());
    if (store.ReadProblem().empty()) return std::nullopt;
    return "the device credential " + store.File().string() + " cannot be read: " + store.ReadProblem() +
           " (the device key: " + securestore::DeviceKey::DefaultFile().string() + "); put that key back, or " +
           std::string(kNewGuestWay);
}

// A login the server refused for the player the data folder names, whose credential the device no longer holds
// (its file gone): what is lost and how to go on. None for any other failure.
std::optional<std::string> LostCredential(const std::string& failure) {
    if (failure != "the start-up failed: " + StartupFailureInWords("OnSfsLoginErr")) return std::nullopt;
    const auto record = UserModel::Instance();
    const std::string id = record ? record->UserID.value_or("") : std::string();
    const securestore::SecureStore store(NetSettings::CredentialPath());
    if (id.empty() || store.Get(DeviceAccount::CredentialKey)) return std::nullopt;
    return failure + ": the credential of player " + id + " is lost (" + store.File().string() +
           " holds none), so the server cannot tell this device is that player's; to go on, " +
           std::string(kNewGuestWay);
}

// The plan the player plays (the script's actions, or the default session's spins), and the seed of the game's
// draws. A plan that does not read ends the session before anything starts.
std::optional<SessionEnd> ReadPlan(const Options& options, std::vector<PlayerAction>& actions) {
    if (auto error = PlayerActions(options, actions)) return SessionEnd::Failed(SessionExit::BadCommand, *error);
    if (options.seed) engine::Random::InitState(*options.seed);
    return std::nullopt;
}

// The transcript as the options ask for it, and the recorder of the session's page when one is asked for. The page
// and the summary are written at the session's end; a file that cannot be written stops the session before it
// starts (and one made only to find that out goes again).
std::optional<SessionEnd> OpenTranscript(const Options& options, Transcript& transcript,
                                         std::optional<SessionRecorder>& recorder) {
    transcript.SetQuiet(options.quiet);
    transcript.SetStamped(!options.seed);
    transcript.SetVerbose(options.verbose);
    transcript.SetBatched(true);
    for (const auto& [file, what] :
         {std::pair{&options.htmlFile, "the page"}, std::pair{&options.summaryJsonFile, "the summary"}}) {
        if (auto why = Unwritable(*file, what)) return SessionEnd::Failed(SessionExit::StartupFailed, *why);
    }
    if (!options.htmlFile.empty()) {
        recorder.emplace(&Options::MachineName);
        transcript.Record(&*recorder);
    }
    return std::nullopt;
}

// The data folder made and locked for this session, the game's stores kept there, and the player's credential
// found readable.
std::optional<SessionEnd> OpenDataFolder(const Options& options, Transcript& transcript,
                                         std::optional<DataFolderLock>& lock) {
    std::error_code ec;
    // The data folder holds the player's record: only its owner may list or read it.
    if (std::filesystem::create_directories(options.dataDir, ec)) ::chmod(options.dataDir.c_str(), 0700);
    if (ec) {
        return SessionEnd::Failed(SessionExit::StartupFailed,
                                  "cannot use data folder " + options.dataDir + ": " + ec.message());
    }
    // One session at a time on a data folder: a second one would write the same stores under the first.
    std::string why;
    auto taken = DataFolderLock::Take(options.dataDir, why);
    if (!taken) return SessionEnd::Failed(SessionExit::FolderInUse, why);
    lock.emplace(std::move(*taken));
    transcript.NoteClock(options.speed);
    engine::Application::SetPersistentDataPath(options.dataDir);
    // Another server's account is kept apart from the embedded server's.
    NetSettings::AccountServer = options.server;
    if (auto unreadable = UnreadableCredential()) return SessionEnd::Failed(SessionExit::StartupFailed, *unreadable);
    transcript.Line("lumora starting (data folder " + options.dataDir + ")");
    return std::nullopt;
}

// The server the session plays against: the embedded one (`embedded`, serving `game`), or the one --server names.
std::optional<SessionEnd> StartServer(const Options& options, const std::vector<PlayerAction>& actions,
                                      Transcript& transcript, std::unique_ptr<gameserver::GameServer>& embedded,
                                      std::shared_ptr<gameserver::SlotsGame>& game) {
    try {
        const bool buys = std::any_of(actions.begin(), actions.end(), [](const PlayerAction& action) {
            return action.kind == PlayerAction::Kind::Buy;
        });
        InstallStore({});
        if (options.server.empty()) {
            embedded = StartEmbeddedServer(options, transcript, buys, game);
        } else {
            UseServer(options, transcript);
        }
    } catch (const gameserver::DiskFull& e) {
        engine::Debug::SetListener({});
        return SessionEnd::Failed(SessionExit::StoreFull, e.what());
    } catch (const std::exception& e) {
        return SessionEnd::Failed(SessionExit::StartupFailed, e.what());
    }
    return std::nullopt;
}

// The session's players, each answering its own part of the screens.
struct SessionPlayers {
    SocialPlayer& social;
    LostConnectionPlayer& reconnecting;
    OfferPlayer& offers;
    Player& player;
    BonusPlayer& bonuses;
    ChainPlayer& chain;
    InboxPlayer& inbox;
    CardPagePlayer& cards;
    LobbyBarPlayer& lobbyBar;

    // One frame's turn of the players that wait while the clock is held for the network.
    void Observe() {
        // The social-login tip waits while a bonus page is open over the lobby (the player answers that first).
        social.Observe(!bonuses.Busy());
        offers.Observe();
        // A bonus open in the lobby is answered before the player goes on.
        bonuses.Observe();
        // So is the lobby's pop-up chain after login; the inbox is read once the chain has let go, and its
        // reading goes on while its own scene keeps the lobby busy.
        chain.Observe();
        // The card challenge's page, wherever it opens, is played before anything else goes on.
        cards.Observe();
        const bool lobbyBusy = bonuses.Busy() || chain.Busy() || cards.Busy();
        if (inbox.Busy() || !lobbyBusy) inbox.Observe();
        if (lobbyBar.Busy() || (!lobbyBusy && !inbox.Busy())) lobbyBar.Observe();
        // A page of the script's over the lobby keeps the lobby busy: the player goes on with it.
        if (player.OnLobbyPage() || (!lobbyBusy && !inbox.Busy() && !inbox.HoldsPlayer() && !lobbyBar.HoldsPlayer()))
            player.Observe();
    }
};

// The frames of the session, until the player is done and the coins have settled, the frames given run out, the
// start-up fails or the session stalls. How the frames ended (played, or why not).
SessionEnd RunFrames(const Options& options, Transcript& transcript, SessionPlayers& players,
                     const StartupWatch& startup, const ClockHold& hold, std::optional<LocalServerSettle>& settle) {
    Player& player = players.player;
    using Clock = std::chrono::steady_clock;
    const auto frameLength = std::chrono::duration<double>(options.speed > 0 ? kFrameSeconds / options.speed : 0.0);
    auto next = Clock::now();
    // Without --frames the session runs until the player is done; it gives up when the player makes no progress
    // for a wall-clock while (the network's waits follow the wall clock).
    auto lastProgress = Clock::now();
    auto progress = std::make_tuple(false, 0, false);
    int tail = -1;
    int settleFrames = kSettleFrames;
    HeldFrameWait heldWait;
    SessionEnd end;
    for (int frame = 0; (!options.framesGiven || frame < options.frames) && !engine::Application::isQuitRequested();
         ++frame) {
        if (settle) settle->Await();
        // A seeded session's game clock stands still while the game waits on the network (ClockHold).
        const ClockHold::Frame held = hold.Next(player.AllSpins());
        const bool playerHeld = held.player;
        const bool clockHeld = held.clock;
        // Only a held frame's wait after it reads when the frame began.
        const bool heldPace = clockHeld && !settle;
        const auto frameStart = heldPace ? Clock::now() : Clock::time_point();
        engine::Engine::Step(clockHeld ? 0.0f : kFrameSeconds);
        heldWait.Observe();
        transcript.Observe();
        players.reconnecting.Observe();
        // Every player waits while the clock is held for the network: their pauses count frames, and a held
        // moment lasts as many frames as the network takes.
        if (!playerHeld) players.Observe();
        if (player.Done() && tail < 0 && !players.inbox.Pending() && !players.lobbyBar.Busy())
            tail = player.Played() ? 0 : kLookFrames;
        if (tail > 0) {
            --tail;
        } else if (tail == 0 && (!options.framesGiven || player.StoreFull() || interrupted != 0)) {
            // The frames given run on past the plan's end, but not past a full store or Ctrl-C: those end the
            // session once the spin under way has shown its coins.
            const bool settled =
                (TopBar::Instance == nullptr || TopBar::Instance->CoinsSettled()) && !Player::AwaitingResult();
            if (settled || settleFrames-- == 0) break;
        }
        if (startup.Failure()) {
            const auto lost = LostCredential(*startup.Failure());
            if (lost) transcript.Line(*lost);
            end = SessionEnd::Failed(SessionExit::StartupFailed, lost ? *lost : *startup.Failure());
            break;
        }
        if (interrupted != 0) player.Interrupt(kInterruptedWhy);
        const auto now = std::make_tuple(player.Played(), player.AllSpins(), player.Done());
        if (now != progress) {
            progress = now;
            lastProgress = Clock::now();
        } else if (!options.framesGiven && frame % kStallCheckFrames == 0 &&
                   Clock::now() - lastProgress > kStallLimit) {
            const std::string stopped =
                "the session stopped: nothing moved on for " +
                std::to_string(std::chrono::duration_cast<std::chrono::seconds>(kStallLimit).count()) + " s";
            transcript.Summary(stopped);
            end = SessionEnd::Failed(SessionExit::Unfinished, stopped);
            break;
        }
        transcript.EndFrame();
        if (options.speed > 0) {
            next += std::chrono::duration_cast<Clock::duration>(frameLength);
            std::this_thread::sleep_until(next);
        }
        // Against the embedded server the next frame's settle waits for whatever the network owes it: no pace.
        if (heldPace) {
            heldWait.After(frameStart, player.AllSpins() > 0);
            next = std::max(next, Clock::now());
        }
    }
    return end;
}

// The session's end as the player left it (interrupted, quit or stopped with the plan unplayed), its last lines and
// summary, and its page and summary file when asked for. The session's end, a file that could not be written
// among its reasons.
SessionEnd Summarize(const Options& options, const Player& player, const StartupWatch& startup, Transcript& transcript,
                     std::optional<SessionRecorder>& recorder, SessionEnd end) {
    if (interrupted != 0) end = SessionEnd::Failed(SessionExit::Interrupted, kInterruptedWhy);
    // The app quit (the player's quit dialog) before the player was done.
    if (end.exit == SessionExit::Played && !options.framesGiven && !player.Done())
        end = SessionEnd::Failed(SessionExit::Unfinished, "the app quit before the player was done");
    // The frames given ran out while the game waited on a server that did not answer: the plan was not played.
    if (end.exit == SessionExit::Played && options.framesGiven && !player.Done() &&
        (player.WaitsOnServer() || startup.WaitsOnServer())) {
        const std::string why =
            "the frames given ran out while the game server did not answer; the plan was not played";
        transcript.Line(why);
        end = SessionEnd::Failed(SessionExit::Unfinished, why);
    }
    if (end.exit == SessionExit::Played && player.StoreFull())
        end = SessionEnd::Failed(SessionExit::StoreFull, player.FinishedWhy());
    // The player stopped with the plan unplayed (the machine screen closed for good, the machine refused to play).
    if (end.exit == SessionExit::Played && player.Unfinished())
        end = SessionEnd::Failed(SessionExit::Unfinished, *player.Unfinished());
    // A panel's gift the player did not collect: the server paid it all the same.
    if (transcript.Ledger().SettlePanels()) transcript.WriteCoins();
    if (options.seed)
        transcript.Line("session over");
    else
        transcript.Line("session over after " + std::to_string(engine::Time::frameCount()) + " frames");
    const std::string summary = player.Summary();
    transcript.Summary(summary);
    // The screens the shutdown takes down (a lobby's favourites view) are no longer the player's to see.
    transcript.SetQuiet(true);
    if (recorder) {
        recorder->Summary(summary);
        transcript.Record(nullptr);
        const std::string title = "lumora session at machine " + std::to_string(options.machine) + " " +
                                  Options::MachineName(options.machine) +
                                  (options.seed ? ", seed " + std::to_string(*options.seed) : std::string());
        std::string why;
        if (!SessionPage::Write(recorder->Record(), title, options.htmlFile, why) && end.exit == SessionExit::Played)
            end = SessionEnd::Failed(SessionExit::StartupFailed, why);
    }
    if (!options.summaryJsonFile.empty()) {
        const std::string ended = !end.why.empty()                ? end.why
                                  : !player.FinishedWhy().empty() ? player.FinishedWhy()
                                                                  : "the frames given ran out";
        std::string why;
        if (!player.Figures().WriteJson(options.summaryJsonFile, end.Status(), ended, why) &&
            end.exit == SessionExit::Played)
            end = SessionEnd::Failed(SessionExit::StartupFailed, why);
    }
    return end;
}

// The game booted and played with its players until the session ends, then summed up and shut down (the app, the
// engine, the embedded server), before the players go.
SessionEnd PlaySession(const Options& options, std::vector<PlayerAction> actions, Transcript& transcript,
                       std::optional<SessionRecorder>& recorder, gameserver::GameServer* embedded,
                       std::shared_ptr<gameserver::SlotsGame>& game) {
    // The server answers in wall-clock time, whatever --speed makes of the frames.
    engine::NetworkClock::SetSource(&engine::NetworkClock::WallSeconds);
    RegisterScenes(options.pastGuide);
    NetSettings::FirstMachineCode = options.machine;
    NetSettings::FirstMachineName = Options::MachineName(options.machine);
    auto attributionNetwork = std::make_shared<attribution::HeadlessAttributionSdk>();
    attributionNetwork->conversionData = ConversionData(options.mediaSource);
    attribution::AttributionSdk::Install(attributionNetwork);
    SocialPlayer social(options.social, transcript);
    social.Begin();
    LostConnectionPlayer reconnecting(transcript);
    OfferPlayer offers(transcript);
    Player player(transcript, std::move(actions), options.spins, options.seed, options.machine);
    // The player away: the server's clock moves on, and the server closes the connection the player left idle.
    if (embedded)
        player.OnAway([embedded, &game, &transcript](std::chrono::seconds by) {
            game->Clock().MoveAhead(by);
            const auto record = UserModel::Instance();
            const std::string id = record ? record->UserID.value_or("") : std::string();
            if (!embedded->Push(id, {gameserver::ScriptStep::Fault(gameserver::ScriptStep::Kind::Drop),
                                     gameserver::ScriptStep::Fault(gameserver::ScriptStep::Kind::Logout)}))
                transcript.Line("the server has no connection of player " + id + " to close");
        });
    BonusPlayer bonuses(transcript);
    StartupWatch startup;
    // The embedded server answers every heartbeat with another player's win unless top bar activity is off.
    // At --speed 0 the frames do not wait for the wall clock: unheld, a wait on the network would run the game
    // clock on by as many frames as the machine can step meanwhile.
    const ClockHold hold(options.seed.has_value() || options.speed <= 0,
                         options.server.empty() && options.topBarActivity != 0, startup);
    // Held or not, such a session's frames each wait until the embedded server has answered what the game sent.
    std::optional<LocalServerSettle> settle;
    if (embedded && (options.seed.has_value() || options.speed <= 0)) settle.emplace(*embedded);
    ChainPlayer chain(
        transcript, options.giftCode,
        [attributionNetwork](const std::string& link) { attributionNetwork->OpenWithLink(link); },
        options.social == "none", [&hold, &player] { return hold.HoldsForBundles(player.AllSpins()); });
    InboxPlayer inbox(transcript, options.inbox);
    CardPagePlayer cards(transcript);
    transcript.Describe(kFirstScene, "");
    LobbyBarPlayer lobbyBar(transcript, options.lobbyBar);
    transcript.Describe(ConfigSceneModel::Home, "lobby");
    transcript.Describe(ConfigSceneModel::GamePlay, "machine screen");
    transcript.Describe(ConfigSceneModel::Store, "coin store");
    transcript.Describe(ConfigSceneModel::StoreSpecial, "special offer");
    transcript.Describe(ConfigSceneModel::Inbox, "inbox");
    transcript.Describe(ConfigSceneModel::BroadcastMessage, "broadcast list");
    engine::SceneManager::LoadSceneAsync(kFirstScene);

    SessionPlayers players{social, reconnecting, offers, player, bonuses, chain, inbox, cards, lobbyBar};
    const SessionEnd end = Summarize(options, player, startup, transcript, recorder,
                                     RunFrames(options, transcript, players, startup, hold, settle));
    if (MainController::Instance != nullptr) MainController::Instance->OnApplicationExit();
    engine::Engine::Reset();
    if (embedded) embedded->Stop();
    engine::Debug::SetListener({});
    return end;
}

SessionEnd Play(const Options& options) {
    std::vector<PlayerAction> actions;
    if (auto refused = ReadPlan(options, actions)) return *refused;
    Transcript transcript(stdout);
    std::optional<SessionRecorder> recorder;
    if (auto refused = OpenTranscript(options, transcript, recorder)) return *refused;
    engine::Debug::SetListener(
        [&transcript](engine::LogType type, std::string_view message) { transcript.Logged(type, message); });
    std::optional<DataFolderLock> lock;
    std::unique_ptr<gameserver::GameServer> embedded;
    std::shared_ptr<gameserver::SlotsGame> game;
    auto refused = OpenDataFolder(options, transcript, lock);
    if (!refused) refused = StartServer(options, actions, transcript, embedded, game);
    if (refused) {
        engine::Debug::SetListener({});
        return *refused;
    }
    return PlaySession(options, std::move(actions), transcript, recorder, embedded.get(), game);
}

}  // namespace

int main(int argc, char** argv) {
    // Ctrl-C ends the session after its frame, as its plan's end does: the session's last lines, its summary and
    // its page are written (a second Ctrl-C ends the program at once).
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    Options options;
    if (const auto status = Options::Parse(argc, argv, options)) return *status;
    if (options.command == Options::Command::Machines) {
        const auto machines = machinelist::All();
        const std::string text = options.json ? machinelist::Json(machines) : machinelist::Table(machines);
        std::fwrite(text.data(), 1, text.size(), stdout);
        return 0;
    }
    return Play(options).Report();
}
