#include "app/config/NetConfigSettingManager.h"

#include "app/config/ConfigSettingModel.h"
#include "app/log/Debugger.h"
#include "app/runtime/Utility.h"
#include "app/text/LocalDateTime.h"
#include "app/text/StringFormat.h"
#include "platform/engine/device/WebRequest.h"

void NetConfigSettingManager::Awake() { Instance = this; }

void NetConfigSettingManager::Start() { StartCoroutine(FetchConfigSetting()); }

void NetConfigSettingManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

std::string NetConfigSettingManager::AppendTicks(std::string_view url, std::int64_t ticks) {
    std::string address(url);
    address += address.find('?') == std::string::npos ? "?t=" : "&t=";
    address += std::to_string(ticks);
    return address;
}

engine::Routine NetConfigSettingManager::FetchConfigSetting() {
    const std::string address = StringFormat::Format(URLConfigSetting, Utility::GetPlatformName());
    co_await engine::WaitForEndOfFrame();
    auto request = engine::WebRequest::Get(AppendTicks(address, LocalDateTime::UtcNowTicks()));
    request->SendWebRequest();
    // Polled once a frame: a WaitUntil condition holding the request would be destroyed twice by g++ 12's
    // coroutine code for temporaries of the co_await expression.
    while (!request->isDone()) co_await engine::NextFrame();
    try {
        if (request->error()) {
            AppUtilities::Debugger::Warn("ConfigSetting fetch failed: {0}", *request->error());
        } else if (!request->data().empty()) {
            const std::string text = request->text();
            ConfigSettingModel::SetFromNet(ConfigSettingModel::Parse(text, address));
        }
    } catch (...) {
        // The configuration in force stays; nothing of the fetch reaches the caller.
    }
    request.reset();
}
