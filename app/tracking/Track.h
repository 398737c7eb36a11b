#pragma once
// Configuration section: attribution events for purchase prices and levels.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/tracking/TrackSDK.h"
#include "app/player/XmlRecord.h"

class Track : public XmlRecord<Track> {
public:
    static constexpr std::string_view XmlClassName = "Track";

    std::shared_ptr<::TrackSDK> AF;

    static std::vector<SerializerField> Describe();
};
