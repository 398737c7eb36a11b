/*
 * Keeps two whole numbers, a lowest level and a spacing in levels, both 0 until set, which
 * Describe exposes as attributes.
 */
#pragma once
// Configuration section: when to suggest the social login.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/player/XmlRecord.h"

class FacebookLoginGuide : public XmlRecord<FacebookLoginGuide> {
public:
    static constexpr std::string_view XmlClassName = "FacebookLoginGuide";

    std::int32_t MinLevel = 0;
    std::int32_t LevelSpace = 0;

    static std::vector<SerializerField> Describe();
};
