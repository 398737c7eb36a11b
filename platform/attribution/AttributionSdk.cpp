#include "platform/attribution/AttributionSdk.h"

#include <nlohmann/json.hpp>

#include "platform/attribution/HeadlessAttributionSdk.h"
#include "platform/engine/core/Installed.h"

namespace attribution {

AttributionSdk& AttributionSdk::Current() {
    return engine::Installed<AttributionSdk, HeadlessAttributionSdk>::Current();
}

void AttributionSdk::Install(std::shared_ptr<AttributionSdk> sdk) {
    engine::Installed<AttributionSdk, HeadlessAttributionSdk>::Install(std::move(sdk));
}

std::map<std::string, std::optional<std::string>> AttributionSdk::CallbackStringToDictionary(const std::string& text) {
    std::map<std::string, std::optional<std::string>> values;
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return values;
    for (const auto& [key, value] : parsed.items()) {
        if (value.is_null())
            values[key] = std::nullopt;
        else if (value.is_string())
            values[key] = value.get<std::string>();
        else
            values[key] = value.dump();
    }
    return values;
}

}  // namespace attribution
