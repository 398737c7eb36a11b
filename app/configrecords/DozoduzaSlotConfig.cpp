/*
 * Describes the record's single setting, the integer attribute `MaxChoicesCount`, to the XML
 * serializer.
 */
#include "app/configrecords/DozoduzaSlotConfig.h"

std::vector<SerializerField> DozoduzaSlotConfig::Describe() {
    using F = SerializerFields<DozoduzaSlotConfig>;
    return {
        F::Attribute("MaxChoicesCount", &DozoduzaSlotConfig::MaxChoicesCount),
    };
}
