/*
 * Declares two nested records, a set of rates and counts and the list that holds such sets beside
 * an on/off switch. Numbers start at 0 and the switch off.
 */
#pragma once
// The reel intrusion settings of a machine definition, read by the intrusion machines with ReelsIntrudeData.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "app/player/XmlRecord.h"

class ReelIntrude : public XmlRecord<ReelIntrude> {
public:
    static constexpr std::string_view XmlClassName = "ReelIntrude";

    float SpinIntrudeRate = 0.0f;
    std::int32_t SpinIntrudeMin = 0;
    std::int32_t SpinIntrudeMax = 0;
    std::int32_t SpinIntrudeCount = 0;
    float SpinIntrudeExRate = 0.0f;
    std::int32_t StopUnIntrudeCount = 0;
    std::int32_t StopIntrudeCount = 0;
    float StopIntrudeExRate = 0.0f;

    static std::vector<SerializerField> Describe();
};

class ReelsIntrude : public XmlRecord<ReelsIntrude> {
public:
    static constexpr std::string_view XmlClassName = "ReelsIntrude";

    bool Enable = false;
    // Empty optional until a list is set. The leading :: reaches the record type, whose name this
    // member shares.
    std::optional<std::vector<std::shared_ptr<::ReelIntrude>>> ReelIntrude;

    static std::vector<SerializerField> Describe();
};
