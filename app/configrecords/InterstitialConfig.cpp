/*
 * Pairs one placement's attributes with their fields: an optional text for `Name`, integers for
 * `Pby` and `Params`.
 */
#include "app/configrecords/InterstitialConfig.h"

std::vector<SerializerField> InterstitialConfig::Describe() {
    using F = SerializerFields<InterstitialConfig>;
    return {
        F::Attribute("Name", &InterstitialConfig::Name),
        F::Attribute("Pby", &InterstitialConfig::Pby),
        F::Attribute("Params", &InterstitialConfig::Params),
    };
}
