/*
 * Lists the five attributes of one machine's jackpot entry for the serializer; `Name` is optional
 * text and the other four are integers.
 */
#include "app/configrecords/JackpotConfig.h"

std::vector<SerializerField> JackpotConfig::Describe() {
    using F = SerializerFields<JackpotConfig>;
    return {
        F::Attribute("Name", &JackpotConfig::Name),
        F::Attribute("DefaultMaxBetMultiple", &JackpotConfig::DefaultMaxBetMultiple),
        F::Attribute("MachineCode", &JackpotConfig::MachineCode),
        F::Attribute("Count", &JackpotConfig::Count),
        F::Attribute("Index", &JackpotConfig::Index),
    };
}
