#pragma once
// Configuration section: the bundle manifest version (no reader).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/player/XmlRecord.h"

class BundleManifest : public XmlRecord<BundleManifest> {
public:
    static constexpr std::string_view XmlClassName = "BundleManifest";

    std::int32_t Version = 0;

    static std::vector<SerializerField> Describe();
};
