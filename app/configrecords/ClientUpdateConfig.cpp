/*
 * Lists three update attributes for the serializer, pairing each XML name with a member pointer,
 * so the value type follows the field.
 */
#include "app/configrecords/ClientUpdateConfig.h"

std::vector<SerializerField> ClientUpdateConfig::Describe() {
    using F = SerializerFields<ClientUpdateConfig>;
    return {
        F::Attribute("UpdateType", &ClientUpdateConfig::UpdateType),
        F::Attribute("UpdateVersion", &ClientUpdateConfig::UpdateVersion),
        F::Attribute("UpdateString", &ClientUpdateConfig::UpdateString),
    };
}
