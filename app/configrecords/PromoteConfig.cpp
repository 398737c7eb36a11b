/*
 * Pairs a promotion's three attributes with their fields, two optional texts and the integer
 * `PromoteVersion`.
 */
#include "app/configrecords/PromoteConfig.h"

std::vector<SerializerField> PromoteConfig::Describe() {
    using F = SerializerFields<PromoteConfig>;
    return {
        F::Attribute("PromoteName", &PromoteConfig::PromoteName),
        F::Attribute("PromoteParams", &PromoteConfig::PromoteParams),
        F::Attribute("PromoteVersion", &PromoteConfig::PromoteVersion),
    };
}
