/*
 * Lists the notice's two stored members as XML attributes; the quoted names are what saved records
 * are matched by.
 */
#include "app/player/LumoraEventData_LuckyEggsChallenge.h"

std::vector<SerializerField> LumoraEventData_LuckyEggsChallenge::Describe() {
    using F = SerializerFields<LumoraEventData_LuckyEggsChallenge>;
    return {
        F::Attribute("IsOpened", &LumoraEventData_LuckyEggsChallenge::IsOpened),
        F::Attribute("DownloadVersion", &LumoraEventData_LuckyEggsChallenge::DownloadVersion),
    };
}
