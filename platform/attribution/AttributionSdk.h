#pragma once
// The attribution-analytics network as the client reaches it: named events with text parameters, the install's
// conversion data and the deep-link data of an app opening. The wrapper initialises it with its developer key,
// the app id and the receiver of the four callbacks, then starts it. The program and the tests install the
// implementation at start (Install); until then a HeadlessAttributionSdk with its defaults answers.
//
// Every call is made on the main thread, and the callbacks arrive on the main thread.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace attribution {

// Event parameters in the order they were added.
using EventValues = std::vector<std::pair<std::string, std::string>>;

class ConversionReceiver {
public:
    virtual ~ConversionReceiver() = default;
    virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

class AttributionSdk {
public:
    virtual ~AttributionSdk() = default;

    // The receiver must stay valid until Init is called again with another one or with null.
    virtual void Init(const std::string& devKey, const std::string& appId, ConversionReceiver* receiver) = 0;
    virtual void Start() = 0;
    virtual void SetCustomerUserId(const std::string& id) = 0;
    virtual void SendEvent(const std::string& name, const EventValues& values) = 0;

    // A callback text (a JSON object) as keys and texts; values that are not texts are written as JSON, a null
    // as absent. An empty map for text that is not a JSON object.
    static std::map<std::string, std::optional<std::string>> CallbackStringToDictionary(const std::string& text);

    static AttributionSdk& Current();
    // Replaces the current implementation; null restores a fresh HeadlessAttributionSdk.
    static void Install(std::shared_ptr<AttributionSdk> sdk);
};

}  // namespace attribution
