/*
 * Pairs the maintenance switch and its notice text with the attributes `IsServerUpdate` and
 * `ServerUpdateTip`.
 */
#include "app/configrecords/ServerConfig.h"

std::vector<SerializerField> ServerConfig::Describe() {
    using F = SerializerFields<ServerConfig>;
    return {
        F::Attribute("IsServerUpdate", &ServerConfig::IsServerUpdate),
        F::Attribute("ServerUpdateTip", &ServerConfig::ServerUpdateTip),
    };
}
