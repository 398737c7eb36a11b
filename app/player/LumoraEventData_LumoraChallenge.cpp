/*
 * Lists the card challenge notice's two members as XML attributes, written in this order and
 * matched by name when read.
 */
#include "app/player/LumoraEventData_LumoraChallenge.h"

std::vector<SerializerField> LumoraEventData_LumoraChallenge::Describe() {
    using F = SerializerFields<LumoraEventData_LumoraChallenge>;
    return {
        F::Attribute("IsOpened", &LumoraEventData_LumoraChallenge::IsOpened),
        F::Attribute("DownloadVersion", &LumoraEventData_LumoraChallenge::DownloadVersion),
    };
}
