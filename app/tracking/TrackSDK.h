/*
 * Groups the price and level event settings as child elements of one XML record.
 */
#pragma once
// The attribution events of one analytics service.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/tracking/TrackLevel.h"
#include "app/tracking/TrackPrice.h"
#include "app/player/XmlRecord.h"

class TrackSDK : public XmlRecord<TrackSDK> {
public:
    static constexpr std::string_view XmlClassName = "TrackSDK";

    // Both pointers start out null, so test them before use.
    std::shared_ptr<::TrackPrice> Price;
    std::shared_ptr<::TrackLevel> Level;

    static std::vector<SerializerField> Describe();
};
