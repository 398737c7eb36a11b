/*
 * Maps the jackpot event's one stored value to an XML attribute for SerializerHelper.
 */
#include "app/player/LumoraEventData_Jackpot.h"

std::vector<SerializerField> LumoraEventData_Jackpot::Describe() {
    using F = SerializerFields<LumoraEventData_Jackpot>;
    return {
        F::Attribute("DownloadVersion", &LumoraEventData_Jackpot::DownloadVersion),
    };
}
