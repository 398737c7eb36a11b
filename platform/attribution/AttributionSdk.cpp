#include "platform/attribution/AttributionSdk.h"

#include <nlohmann/json.hpp>

#include "platform/attribution/HeadlessAttributionSdk.h"

namespace attribution {
namespace {

std::shared_ptr<AttributionSdk>& Slot() {
    static std::shared_ptr<AttributionSdk> current = std::make_shared<HeadlessAttributionSdk>();
    return current;
}

}  // namespace

AttributionSdk& AttributionSdk::Current() { return *Slot(); }

void AttributionSdk::Install(std::shared_ptr<AttributionSdk> sdk) {
    Slot() = sdk ? std::move(sdk) : std::make_shared<HeadlessAttributionSdk>();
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
