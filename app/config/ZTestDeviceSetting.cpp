/*
 * Loads the test device list once and searches it by id.
 */
#include "app/config/ZTestDeviceSetting.h"

#include "app/log/Debugger.h"
#include "app/player/SerializerHelper.h"
#include "platform/engine/resources/Resources.h"

std::shared_ptr<ZTestDeviceSetting> ZTestDeviceSetting::Instance() {
    if (!instance) {
        auto parsed = std::make_shared<ZTestDeviceSetting>();
        std::string why;
        const auto text = engine::Resources::LoadText(BuiltInResource);
        if (!text || !SerializerHelper::DeserializeInto(*parsed, *text, &why)) {
            if (text) AppUtilities::Debugger::Warn("ZTestDeviceSetting is not used: {0}", why);
            // A failed read may have filled part of the object, so a new empty one takes its
            // place. It is stored too, and the resource is not read again.
            parsed = std::make_shared<ZTestDeviceSetting>();
        }
        instance = parsed;
    }
    return instance;
}

bool ZTestDeviceSetting::DeviceGetUUID(const std::optional<std::string>& Id) const {
    if (!TestDevices || !TestDevices->TestDevice) return false;
    for (const auto& device : *TestDevices->TestDevice) {
        // The comparison is case-sensitive, and an absent Id equals only an entry whose Id is also
        // absent.
        if (device && device->Id == Id) return true;
    }
    return false;
}

std::vector<SerializerField> ZTestDeviceSetting::Describe() {
    using F = SerializerFields<ZTestDeviceSetting>;
    return {F::Element("TestDevices", &ZTestDeviceSetting::TestDevices)};
}
