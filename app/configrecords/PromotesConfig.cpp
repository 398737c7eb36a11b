/*
 * Describes `ManifestVersion` as an attribute and the promotions as `PromoteConfig` child
 * elements.
 */
#include "app/configrecords/PromotesConfig.h"

std::vector<SerializerField> PromotesConfig::Describe() {
    using F = SerializerFields<PromotesConfig>;
    return {
        F::Attribute("ManifestVersion", &PromotesConfig::ManifestVersion),
        F::Element("PromoteConfig", &PromotesConfig::PromoteConfig),
    };
}
