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

    static std::vector<SerializerField> Describe() {
        using F = SerializerFields<ScaterData>;
        return {F::Attribute("Type", &ScaterData::Type), F::Attribute("IsNeedFreeSpin", &ScaterData::IsNeedFreeSpin),
                F::Attribute("Count", &ScaterData::Count), F::Attribute("Multipler", &ScaterData::Multipler),
                F::Attribute("FreeSpinCount", &ScaterData::FreeSpinCount)};
    }
};

// Not read.
class ScaterWildData : public XmlRecord<ScaterWildData> {
public:
    static constexpr std::string_view XmlClassName = "ScaterWildData";

    std::int32_t BonusScale = 0;
    double Probability = 0.0;

    static std::vector<SerializerField> Describe() {
        using F = SerializerFields<ScaterWildData>;
        return {F::Attribute("BonusScale", &ScaterWildData::BonusScale),
                F::Attribute("Probability", &ScaterWildData::Probability)};
    }
};

// Free-form parameters of a machine feature, read through the SlotData lookups.
class ScaterSpecialData : public XmlRecord<ScaterSpecialData> {
public:
    static constexpr std::string_view XmlClassName = "ScaterSpecialData";

    std::int32_t Param1 = 0;
    std::int32_t Param2 = 0;
    std::string Param3;

    static std::vector<SerializerField> Describe() {
        using F = SerializerFields<ScaterSpecialData>;
        return {F::Attribute("Param1", &ScaterSpecialData::Param1), F::Attribute("Param2", &ScaterSpecialData::Param2),
                F::Attribute("Param3", &ScaterSpecialData::Param3)};
    }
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

    static std::vector<SerializerField> Describe() {
        using S = ::ScatersData;
        using F = SerializerFields<S>;
        return {F::Attribute("IsLeftToRight", &S::IsLeftToRight),
                F::Attribute("FreeSpinMinCount", &S::FreeSpinMinCount),
                F::Attribute("MinCount", &S::MinCount),
                F::Attribute("ExtraFreeSpinCount", &S::ExtraFreeSpinCount),
                F::Element("ScaterData", &S::ScaterData),
                F::Element("ScaterWildData", &S::ScaterWildData),
                F::Element("ScaterSpecialData", &S::ScaterSpecialData)};
    }
};
