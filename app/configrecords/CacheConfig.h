/*
 * Holds the expiration delay as a 32-bit whole number that starts at 0 and is described to the
 * serializer by Describe.
 */
#pragma once
// Configuration section: bundle cache expiry.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/player/XmlRecord.h"

class CacheConfig : public XmlRecord<CacheConfig> {
public:
    static constexpr std::string_view XmlClassName = "CacheConfig";

    std::int32_t ExpirationDelay = 0;

    static std::vector<SerializerField> Describe();
};
