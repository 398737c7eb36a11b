/*
 * Keeps a manifest version, 0 until set, beside the list of promotion records.
 */
#pragma once
// Configuration section: the promotions.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/configrecords/PromoteConfig.h"
#include "app/player/XmlRecord.h"

class PromotesConfig : public XmlRecord<PromotesConfig> {
public:
    static constexpr std::string_view XmlClassName = "PromotesConfig";

    std::int32_t ManifestVersion = 0;
    // The leading `::` names the record class, which this member's own name would otherwise clash
    // with.
    std::optional<std::vector<std::shared_ptr<::PromoteConfig>>> PromoteConfig;

    static std::vector<SerializerField> Describe();
};
