/*
 * Runs one server ping at a time and turns its round trip into a grade that goes out on the bus.
 * The server event fills the shared Svr_NetworkEventData_N, Update counts frame time in
 * pingDelayRequest and starts the ping routine, and the routine hands its result to Report. The
 * routine also writes pingDelayRequest: the value it leaves there decides how soon the next ping
 * comes. A ping needs a known address; a missing network is reported even without one.
 */
#include "net/NetworkPingManager.h"

#include <charconv>

#include "app/bus/Dispatcher.h"
#include "app/text/StringFormat.h"
#include "net/NetEvents.h"
#include "platform/engine/time/Time.h"
#include "platform/network/Network.h"

using Handler = Dispatcher::DispatchEventHandler;

namespace {

constexpr float kNoNetworkReportDelay = 2.0f;
constexpr float kPingPoll = 0.2f;

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        // Empty parts are kept and an empty text gives one empty part, so DeriveIP can call
        // front() on the result.
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}

bool IsInt32(const std::string& text) {
    std::int32_t value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars accepts a minus sign but no plus.
    if (first != last && *first == '+') ++first;
    const auto [ptr, ec] = std::from_chars(first, last, value);
    return first != last && ec == std::errc() && ptr == last;
}

}  // namespace

void NetworkPingManager::Start() {
    Dispatcher::Register("Svr_GetServerUrlPort", Handler(this, &NetworkPingManager::OnSvr_GetServerUrlPort));
    registered_ = true;
}

void NetworkPingManager::OnDestroy() {
    // Without a Start there is no handler to take off the bus.
    if (registered_)
        Dispatcher::Unregister("Svr_GetServerUrlPort", Handler(this, &NetworkPingManager::OnSvr_GetServerUrlPort));
    registered_ = false;
}

std::string NetworkPingManager::DeriveIP(const std::string& url) {
    const auto labels = Split(url, '.');
    const auto pieces = Split(labels.front(), '-');
    if (pieces.size() > 4) {
        return StringFormat::Format("{0}.{1}.{2}.{3}", {pieces[1], pieces[2], pieces[3], pieces[4]});
    }
    if (labels.size() == 4) {
        for (const auto& label : labels) {
            if (!IsInt32(label)) return {};
        }
        return url;
    }
    return {};
}

NetworkPingManager::EventResult NetworkPingManager::OnSvr_GetServerUrlPort(EventResult eventData) {
    auto server = std::dynamic_pointer_cast<Svr_NetworkEventData>(eventData);
    if (!server) return nullptr;
    // The first record is adopted and later ones are copied into it, so whoever holds it sees the
    // new server.
    if (Svr_NetworkEventData_N) {
        Svr_NetworkEventData_N->Port = server->Port;
        Svr_NetworkEventData_N->Url = server->Url;
    } else {
        Svr_NetworkEventData_N = server;
    }
    const std::string ip = DeriveIP(Svr_NetworkEventData_N->Url.value_or(""));
    if (!ip.empty()) Svr_NetworkEventData_N->IP = ip;
    return nullptr;
}

void NetworkPingManager::Report(bool isConnect, std::int32_t time, std::int32_t threshold) {
    // The network can be missing before any server is known, so there may be no record yet.
    if (!Svr_NetworkEventData_N) Svr_NetworkEventData_N = std::make_shared<Svr_NetworkEventData>();
    Svr_NetworkEventData_N->IsConnect = isConnect;
    Svr_NetworkEventData_N->Time = time;
    Svr_NetworkEventData_N->Threshold = threshold;
    Dispatcher::Dispatch(NetEvents::Svr_RequestServerState, Svr_NetworkEventData_N);
}

void NetworkPingManager::Update() {
    pingDelayRequest += engine::Time::unscaledDeltaTime();
    if (pingDelayRequest > kNoNetworkReportDelay &&
        network::Network::Current().internetReachability() == network::NetworkReachability::NotReachable) {
        pingDelayRequest = 0;
        Report(false, 0, -1);
        return;
    }
    if (pingDelayRequest > static_cast<float>(PingRequestFrequency) && Svr_NetworkEventData_N &&
        !Svr_NetworkEventData_N->IP.value_or("").empty()) {
        pingDelayRequest = 0;
        StartCoroutine(RequestNetworkIP());
    }
}

engine::Routine NetworkPingManager::RequestNetworkIP() {
    // A start while a ping is still in flight ends here, which keeps pingServer to a single owner.
    if (pingServer || !Svr_NetworkEventData_N || Svr_NetworkEventData_N->IP.value_or("").empty()) co_return;
    pingServer = network::Network::Current().StartPing(*Svr_NetworkEventData_N->IP);
    while (!pingServer->isDone()) {
        pingUnBackDelay += engine::Time::unscaledDeltaTime();
        if (pingUnBackDelay > PingBackDelaySet) {
            pingUnBackDelay = 0;
            pingServer.reset();
            pingDelayRequest = static_cast<float>(PingRequestFrequency - 2);
            co_return;
        }
        co_await engine::WaitForSecondsRealtime(kPingPoll);
        // Other code can run during the wait and clear the public pingServer.
        if (!pingServer) co_return;
    }
    if (pingUnBackDelay > 0) pingUnBackDelay = 0;
    const std::int32_t t = pingServer->time();
    if (AlarmThresholdArray.empty()) {
        pingServer.reset();
        co_return;
    }
    const auto count = static_cast<std::int32_t>(AlarmThresholdArray.size());
    // Goes from the highest threshold down, which needs AlarmThresholdArray in ascending order:
    // with 1000, 2000 and 3000, a time of 2500 fails at k = 3 and is reported as 2.
    for (std::int32_t k = count; k >= 1; --k) {
        if (t >= AlarmThresholdArray[static_cast<std::size_t>(k - 1)]) {
            Report(true, t, k);
            pingServer.reset();
            // A head start for the timer: with a frequency of 10, the top grade sets 8 and the
            // next ping comes after about 2 s, a lower one sets 7 and waits about 3 s.
            pingDelayRequest = static_cast<float>(PingRequestFrequency - (k == count ? 2 : 3));
            co_return;
        }
    }
    Report(true, t, 0);
    pingServer.reset();
    pingDelayRequest = 0;
}
