/*
 * Lists the spin-collect notice's two members as XML attributes; a member left out here is neither
 * saved nor logged.
 */
#include "app/player/LumoraEventData_SpinCollectChallenge.h"

std::vector<SerializerField> LumoraEventData_SpinCollectChallenge::Describe() {
    using F = SerializerFields<LumoraEventData_SpinCollectChallenge>;
    return {
        F::Attribute("IsOpened", &LumoraEventData_SpinCollectChallenge::IsOpened),
        F::Attribute("DownloadVersion", &LumoraEventData_SpinCollectChallenge::DownloadVersion),
    };
}
