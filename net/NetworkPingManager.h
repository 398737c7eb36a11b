#pragma once
// The connection-quality indicator: pings the chosen game server every PingRequestFrequency seconds (sooner
// after a slow answer or a time-out), classifies the round trip against AlarmThresholdArray and reports each
// result, and about every 2 s a lack of network, as "Svr_RequestServerState" with one reused
// Svr_NetworkEventData. The server comes from "Svr_GetServerUrlPort"; its address is derived from the host name.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/bus/IEventData.h"
#include "app/replies/Svr_NetworkEventData.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/time/Routine.h"

namespace network {
class Ping;
}

class NetworkPingManager : public engine::Component {
public:
    using EventResult = std::shared_ptr<IEventData>;

    std::int32_t PingRequestFrequency = 10;
    float PingBackDelaySet = 4.0f;
    std::vector<std::int32_t> AlarmThresholdArray{1000, 2000, 3000};

    float pingDelayRequest = 0;
    float pingUnBackDelay = 0;
    std::shared_ptr<network::Ping> pingServer;
    std::shared_ptr<Svr_NetworkEventData> Svr_NetworkEventData_N;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    EventResult OnSvr_GetServerUrlPort(EventResult eventData);
    engine::Routine RequestNetworkIP();

    // The address carried by a host name: "a.b.c.d" itself, or pieces 2 to 5 of a first label such as
    // "prefix-a-b-c-d"; empty when neither.
    static std::string DeriveIP(const std::string& url);

private:
    void Report(bool isConnect, std::int32_t time, std::int32_t threshold);
    bool registered_ = false;
};
