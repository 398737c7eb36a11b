#pragma once
// A scene component that fetches the remote configuration when its object starts and hands it to
// ConfigSettingModel::SetFromNet. One request, no retry; a failed request or a document that does not parse
// leaves the current configuration in force (the reason is logged).
//
// The address templates name the cloud file store; "{0}" is replaced by the platform name. The store's host is
// a setting: the local game server and the tests point them elsewhere.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/objects/Component.h"

class NetConfigSettingManager : public engine::Component {
public:
    static inline NetConfigSettingManager* Instance = nullptr;
    static inline std::string URLConfigSetting = "https://cdn.quintaro.example/slots/{0}_1/ConfigSetting.xml";
    static inline std::string URLConfigSettingTest = "https://cdn.quintaro.example/slots/test_{0}_1/ConfigSetting.xml";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The address with the cache-defeating parameter t: "?t=" + ticks, or "&t=" when it already has a query.
    static std::string AppendTicks(std::string_view url, std::int64_t ticks);

private:
    engine::Routine FetchConfigSetting();
};
