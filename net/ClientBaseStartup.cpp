// The start-up fetches of the game-server client: the remote configuration with its retries, the update gate,
// the server list with the choice of a game server, and the connect that ends them.
#include <nlohmann/json.hpp>

#include <climits>
#include <cmath>

#include "app/bus/Dispatcher.h"
#include "app/config/ConfigSetting.h"
#include "app/config/ConfigSettingModel.h"
#include "app/config/IdsModel.h"
#include "app/config/NetConfigSettingManager.h"
#include "app/log/Debugger.h"
#include "app/replies/Svr_NetworkEventData.h"
#include "app/runtime/Utility.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/scenes/MainController.h"
#include "app/services/IGuideService.h"
#include "app/services/ServiceSlot.h"
#include "app/text/LocalDateTime.h"
#include "app/text/StringFormat.h"
#include "net/CerCheck_Util.h"
#include "net/ClientBase.h"
#include "net/DeferredLog.h"
#include "net/NetEvents.h"
#include "net/NetSettings.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/time/NetworkClock.h"
#include "platform/https/HttpsRequest.h"

using AppUtilities::Debugger;

namespace {

constexpr float kConfigRetrySeconds = 6.0f;
constexpr float kForcedUpdatePollSeconds = 0.2f;

// A pause of `seconds` on the network clock, checked once a frame: a wait on the server that the game clock, which
// a driver may hold still or run faster than real time, does not stretch or cut short. (Sums of frame lengths
// land a hair off round values: a pause due within the margin is over.) It ends early once `over` holds, asked
// before the clock: a pause with nothing left to wait for reads no clock in the frames that follow.
engine::WaitUntil NetworkPause(float seconds, const bool& over) {
    constexpr double kMargin = 1e-6;
    const double until = engine::NetworkClock::Now() + static_cast<double>(seconds) - kMargin;
    return engine::WaitUntil([until, &over] { return over || engine::NetworkClock::Now() >= until; });
}

std::string Text(const nlohmann::json& item, const char* key) {
    const auto it = item.find(key);
    if (it == item.end() || it->is_null()) return std::string();
    if (!it->is_string()) throw std::invalid_argument(std::string("\"") + key + "\" is not a text");
    return it->get<std::string>();
}

std::int32_t Number(const nlohmann::json& item, const char* key) {
    const auto it = item.find(key);
    if (it == item.end() || it->is_null()) return 0;
    if (!it->is_number_integer()) throw std::invalid_argument(std::string("\"") + key + "\" is not a whole number");
    const auto value = it->get<std::int64_t>();
    if (value < INT32_MIN || value > INT32_MAX)
        throw std::invalid_argument(std::string("\"") + key + "\" is out of range");
    return static_cast<std::int32_t>(value);
}

// Why a configuration download failed, as the start-up step's reason says it.
const char* ConfigSettingFailureText(https::HttpsResponse::Failure failure) {
    using Failure = https::HttpsResponse::Failure;
    switch (failure) {
    case Failure::Certificate: return "certificate refused";
    case Failure::TimedOut: return "timed out";
    case Failure::TooLarge: return "too large";
    case Failure::Status: return "refused by the server";
    case Failure::Aborted: return "aborted";
    case Failure::Connection:
    case Failure::None: break;
    }
    return "no connection";
}

}  // namespace

bool ClientBase::DemandsForcedUpdate() {
    const auto config = ConfigSettingModel::Instance()->ClientUpdateConfig;
    return config && config->UpdateType == 2 && config->UpdateVersion >= IdsModel::VersionInt;
}

std::string ClientBase::URLConfigSetting() {
    return NetSettings::ConfigSettingHost + std::string(URLConfigSettingPath);
}

std::string ClientBase::URLConfigSettingTest() {
    return NetSettings::ConfigSettingHost + std::string(URLConfigSettingTestPath);
}

// ---- the configuration

engine::Routine ClientBase::ConnectionProcessStart() {
    Dispatcher::Dispatch(NetEvents::Svr_Send);
    const std::string path =
        StringFormat::Format(URLConfigSetting(), Utility::GetPlatformName() + std::string(Normal_Suffix), "");
    configRoutine_ = StartCoroutine(LoadNetConfigSetting(path));
    // Checked every frame: the fetch (LoadNetConfigSetting) marks the configuration in force on the frame it comes,
    // and the start-up goes on from there rather than idling out a poll's period.
    while (!IsConfigSettingSetFromNet) co_await engine::NextFrame();
    RecordStartupStep(2);

    const auto update = ConfigSettingModel::Instance()->ClientUpdateConfig;
    if (update && (update->UpdateType == 1 || update->UpdateType == 2) &&
        update->UpdateVersion >= IdsModel::VersionInt) {
        ServiceSlot<IGuideService>::Get().ShowGuide(
            true, "ClientUpdateGuide",
            StringFormat::Format("{0}#{1}#{2}", update->UpdateType, update->UpdateVersion,
                                 update->UpdateString.value_or(std::string())));
        if (MainController::Instance != nullptr) MainController::Instance->NavigateTo(ConfigSceneModel::Guide);
        if (update->UpdateType == 2) Dispatcher::Dispatch(NetEvents::Svr_Receive);
    }
    // A forced update holds the start-up here for as long as the configuration in force demands it.
    while (DemandsForcedUpdate()) co_await engine::WaitForSecondsRealtime(kForcedUpdatePollSeconds);
    // The server list has a handle of its own: with the configuration already in force this routine ends inside
    // Connection's StartCoroutine, whose result would overwrite a handle stored in startupRoutine_.
    serverListRoutine_ = StartCoroutine(ConnectionProcess());
}

engine::Routine ClientBase::LoadNetConfigSetting(std::string path) {
    while (!IsConfigSettingSetFromNet) {
        configFetchRoutine_ = StartCoroutine(LoadNetConfigSettingProcess(path));
        // The pause waits on the server, so it follows the network clock; the configuration's arrival ends it
        // (the loop is done), rather than a wall-clock while of frames later.
        co_await NetworkPause(kConfigRetrySeconds, IsConfigSettingSetFromNet);
        // Polled once a frame: a routine awaited here would outlive a stop of this one.
        while (configFetchRoutine_.IsRunning()) co_await engine::NextFrame();
    }
}

engine::Routine ClientBase::LoadNetConfigSettingProcess(std::string path) {
    co_await engine::WaitForEndOfFrame();
    const std::string address = NetConfigSettingManager::AppendTicks(path, LocalDateTime::UtcNowTicks());
    // The configuration server is trusted as any TLS client trusts a server: its chain and its name.
    std::shared_ptr<https::HttpsRequest> request = https::HttpsRequest::Create(address);
    request->TrustedCaPem = NetSettings::HttpsTrustedCaPem;
    request->Timeout = ConfigSettingTimeout;
    request->MaxBodyBytes = ConfigSettingMaxBytes;
    request->BeginGetResponse();
    while (!request->IsDone()) co_await engine::NextFrame();
    const https::HttpsResponse& response = request->Response();
    std::optional<std::string> failure;
    if (!response.IsCompleted) {
        Debugger::Warn("ConfigSetting download failed: {0}", response.Error);
        failure = StringFormat::Format("{0} ({1})", ConfigSettingFailureText(response.FailureKind), response.Error);
    } else {
        try {
            // A document that does not parse leaves the configuration in force; Parse logs why.
            auto setting = ConfigSettingModel::Parse(response.Body, path);
            if (setting) {
                ConfigSettingModel::SetFromNet(std::move(setting));
            } else {
                failure = std::string("not a configuration");
            }
        } catch (const std::exception& e) {
            Debugger::Warn("ConfigSetting from {0} is not used: {1}", path, std::string(e.what()));
            failure = StringFormat::Format("not a configuration ({0})", std::string(e.what()));
        }
    }
    request.reset();
    if (failure) RaiseStartupStep(1, "the configuration download failed: " + *failure + "; retrying");
}

// ---- the server list

std::optional<ClientBase::ServicesItems> ClientBase::DeserializeServicesItems(const std::string& text,
                                                                              std::string& error) {
    try {
        const nlohmann::json document = nlohmann::json::parse(text);
        if (!document.is_object()) throw std::invalid_argument("the document is not an object");
        ServicesItems items;
        if (const auto gs = document.find("Gs"); gs != document.end() && !gs->is_null()) {
            items.Gs = gs->get<std::vector<std::vector<std::string>>>();
        }
        if (const auto services = document.find("Services"); services != document.end() && !services->is_null()) {
            if (!services->is_array()) throw std::invalid_argument("\"Services\" is not a list");
            for (const auto& entry : *services) {
                if (!entry.is_object()) throw std::invalid_argument("an entry of \"Services\" is not an object");
                ServicesItem item;
                item.host = Text(entry, "host");
                item.sfsPort = Number(entry, "sfsPort");
                item.sfsEncrypt = Text(entry, "sfsEncrypt");
                item.wssPort = Number(entry, "wssPort");
                item.weight = Number(entry, "weight");
                // An entry the connection cannot use would only fail later, somewhere less clear.
                if (item.host.empty()) throw std::invalid_argument("an entry of \"Services\" has no host");
                if (item.sfsPort < 1 || item.sfsPort > 65535 || item.wssPort < 1 || item.wssPort > 65535) {
                    throw std::invalid_argument("an entry of \"Services\" has a port outside 1 to 65535");
                }
                items.Services.push_back(std::move(item));
            }
        }
        return items;
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

std::int32_t ClientBase::ServicesItem_Random(const std::vector<ServicesItem>& services) {
    if (services.empty()) return 0;
    std::vector<std::int64_t> sums;
    sums.reserve(services.size());
    std::int64_t total = 0;
    for (const auto& item : services) {
        total += item.weight;
        sums.push_back(total);
    }
    if (total < 1) return 0;
    std::int64_t r = 0;
    if (total <= INT_MAX) {
        r = engine::Random::Range(0, static_cast<int>(total));
    } else {
        r = static_cast<std::int64_t>(
            std::floor(static_cast<double>(engine::Random::Value()) * static_cast<double>(total - 1)));
    }
    for (std::size_t i = 0; i < sums.size(); ++i) {
        if (sums[i] > r) return static_cast<std::int32_t>(i);
    }
    return 0;
}

engine::Routine ClientBase::ConnectionProcess() {
    co_await engine::WaitForEndOfFrame();
    const std::string address = NetConfigSettingManager::AppendTicks(ServerUrl, LocalDateTime::UtcNowTicks());
    Debugger::Warn("ServerUrl {0}", address);

    // The request before this one ends (and its thread with it) before the fields are reused.
    serverListRequest_.reset();
    ServerUrl_Data.clear();
    ServerUrl_Complete.store(false, std::memory_order_release);

    auto request = https::HttpsRequest::Create(address);
    request->Method = "GET";
    request->ContentType = "application/x-www-form-urlencoded";
    request->TrustedCaPem = NetSettings::HttpsTrustedCaPem;
    request->ServerCertificateValidationCallback = &CerCheck_Util::ValidCertificate;
    serverListRequest_ = request;
    request->BeginGetResponse([this](const https::HttpsResponse& result) { ResponseCallback(result); });
    request.reset();

    while (!ServerUrl_Complete.load(std::memory_order_acquire)) co_await engine::NextFrame();
    DeferredLog::Flush();
    Debugger::Warn("ServerUrl_Data {0}", ServerUrl_Data);

    std::string error;
    std::optional<ServicesItems> items;
    if (!ServerUrl_Data.empty()) {
        items = DeserializeServicesItems(ServerUrl_Data, error);
        if (!items) Debugger::Warn("ConnectionProcessStart Deserialize URL error : {0}", error);
    }
    if (items && !items->Services.empty()) {
        const auto& services = items->Services;
        std::int32_t index = 0;
        if (services.size() > 1) index = ServicesItem_Random(services);
        const ServicesItem& chosen = services[static_cast<std::size_t>(index)];
        url = chosen.host;
        portId = chosen.sfsPort;
        httpsPort = chosen.wssPort;
        weight = chosen.weight;
        if (services.size() == 1) {
            Debugger::Warn(
                "ConnectionProcessStart Deserialize ServicesItems Count == 1 : url {0} portId {1} httpsPort {2} "
                "weight {3}",
                url, portId, httpsPort, weight);
        } else {
            Debugger::Warn(
                "ConnectionProcessStart Deserialize ServicesItems Count == {0}  index == {1} : url {2} portId {3} "
                "httpsPort {4} weight {5}",
                static_cast<std::int32_t>(services.size()), index, url, portId, httpsPort, weight);
        }
    } else if (NetSettings::ServerListOnly) {
        // The server named is the only one: no default host stands in for its list.
        const std::string why = ServerUrl_Data.empty() ? std::string("it could not be fetched")
                                : items                ? std::string("it names no server")
                                                       : "it does not read: " + error;
        const std::string reason = "the server list at " + ServerUrl + " is not usable (" + why +
                                   "); no other server is tried";
        Debugger::Warn("ConnectionProcessStart {0}", reason);
        RaiseStartupStep(3, reason, true);
        co_return;
    } else {
        if (items) Debugger::Warn("ConnectionProcessStart ServicesItems empty: the default server is used");
        url = NetSettings::DefaultHost;
        portId = DefaultPort;
        httpsPort = DefaultHttpsPort;
    }

    auto network = std::make_shared<Svr_NetworkEventData>();
    network->Port = portId;
    network->Url = url;
    Dispatcher::Dispatch("Svr_GetServerUrlPort", network);
    RecordStartupStep(3, false);
    SocketConnect();
    RecordStartupStep(4);
    Debugger::Warn("Connection {0} {1}", url, portId);
}

void ClientBase::ResponseCallback(const https::HttpsResponse& result) {
    try {
        if (result.IsCompleted) {
            ServerUrl_Data = result.Body;
        } else {
            DeferredLog::Warn("Connection ResponseCallback " + result.Error + " ");
        }
    } catch (const std::exception& e) {
        DeferredLog::Warn("Connection ResponseCallback " + std::string(e.what()) + " ");
    }
    ServerUrl_Complete.store(true, std::memory_order_release);
    DeferredLog::Warn("Connection ResponseCallback True ");
}
