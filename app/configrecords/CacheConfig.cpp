/*
 * Ties the `ExpirationDelay` XML attribute to the integer field that holds it.
 */
#include "app/configrecords/CacheConfig.h"

std::vector<SerializerField> CacheConfig::Describe() {
    using F = SerializerFields<CacheConfig>;
    return {
        F::Attribute("ExpirationDelay", &CacheConfig::ExpirationDelay),
    };
}
