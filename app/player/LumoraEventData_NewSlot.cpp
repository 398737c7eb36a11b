/*
 * Lists the notice's four members as XML attributes; renaming a quoted name would make values
 * saved under the old one be skipped on reading.
 */
#include "app/player/LumoraEventData_NewSlot.h"

std::vector<SerializerField> LumoraEventData_NewSlot::Describe() {
    using F = SerializerFields<LumoraEventData_NewSlot>;
    return {
        F::Attribute("Version", &LumoraEventData_NewSlot::Version),
        F::Attribute("PopCount", &LumoraEventData_NewSlot::PopCount),
        F::Attribute("IsPlayed", &LumoraEventData_NewSlot::IsPlayed),
        F::Attribute("DownloadVersion", &LumoraEventData_NewSlot::DownloadVersion),
    };
}
