#pragma once
// The scatter rules of a machine definition and the free-form parameters of machine features.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/player/XmlRecord.h"

// A scatter rule read by some machines (SlotData::ScaterDataGet_Type, ScaterDataGet_FreeSpinCount).
class ScaterData : public XmlRecord<ScaterData> {
public:
    static constexpr std::string_view XmlClassName = "ScaterData";

    std::int32_t Type = 0;
    // Not read.
    bool IsNeedFreeSpin = false;
    std::int32_t Count = 0;
    // A multiplier.
    std::int32_t Multipler = 0;
    std::int32_t FreeSpinCount = 0;

    static std::vector<SerializerField> Describe();
};

// Not read.
class ScaterWildData : public XmlRecord<ScaterWildData> {
public:
    static constexpr std::string_view XmlClassName = "ScaterWildData";

    std::int32_t BonusScale = 0;
    double Probability = 0.0;

    static std::vector<SerializerField> Describe();
};

// Free-form parameters of a machine feature, read through the SlotData lookups.
class ScaterSpecialData : public XmlRecord<ScaterSpecialData> {
public:
    static constexpr std::string_view XmlClassName = "ScaterSpecialData";

    std::int32_t Param1 = 0;
    std::int32_t Param2 = 0;
    std::string Param3;

    static std::vector<SerializerField> Describe();
};

class ScatersData : public XmlRecord<ScatersData> {
public:
    static constexpr std::string_view XmlClassName = "ScatersData";

    // Scatters count only in an unbroken run of reels from the first.
    bool IsLeftToRight = false;
    // Scatters needed to trigger during free spins, and otherwise.
    std::int32_t FreeSpinMinCount = 0;
    std::int32_t MinCount = 0;
    // Read by one machine.
    std::int32_t ExtraFreeSpinCount = 0;
    std::optional<std::vector<std::shared_ptr<::ScaterData>>> ScaterData;
    std::optional<std::vector<std::shared_ptr<::ScaterWildData>>> ScaterWildData;
    std::optional<std::vector<std::shared_ptr<::ScaterSpecialData>>> ScaterSpecialData;

    static std::vector<SerializerField> Describe();
};
