#pragma once
// An attribution network without a device. It records what the client sends; its callbacks are the driver's:
//   Start            hands `conversionData` to the receiver when it is set (or `conversionError` as a failure)
//   OpenWithLink     the app was opened through an attributed link: onAppOpenAttribution with its data
// Callbacks run at once, on the caller's (main) thread.

#include <optional>
#include <string>
#include <vector>

#include "platform/attribution/AttributionSdk.h"

namespace attribution {

class HeadlessAttributionSdk : public AttributionSdk {
public:
    class SentEvent {
    public:
        std::string name;
        EventValues values;
    };

    std::optional<std::string> conversionData;
    std::optional<std::string> conversionError;

    std::string devKey;
    std::string appId;
    bool started = false;
    std::string customerUserId;
    std::vector<SentEvent> events;

    void Init(const std::string& key, const std::string& id, ConversionReceiver* receiver) override;
    void Start() override;
    void SetCustomerUserId(const std::string& id) override { customerUserId = id; }
    void SendEvent(const std::string& name, const EventValues& values) override { events.push_back({name, values}); }

    void OpenWithLink(const std::string& attributionData);

private:
    ConversionReceiver* receiver_ = nullptr;
};

}  // namespace attribution
