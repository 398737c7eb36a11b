/*
 * Lists, for each scatter record, which XML attribute or child element fills which field.
 * XmlRecord's reader works from these lists, so a field without an entry keeps its default.
 */
#include "slots/engine/data/ScatersData.h"

std::vector<SerializerField> ScaterData::Describe() {
    using F = SerializerFields<ScaterData>;
    // The quoted names are the spelling expected in the XML text, "Multipler" included; changing
    // one without the definitions would stop its field from being filled.
    return {F::Attribute("Type", &ScaterData::Type), F::Attribute("IsNeedFreeSpin", &ScaterData::IsNeedFreeSpin),
            F::Attribute("Count", &ScaterData::Count), F::Attribute("Multipler", &ScaterData::Multipler),
            F::Attribute("FreeSpinCount", &ScaterData::FreeSpinCount)};
}

std::vector<SerializerField> ScaterWildData::Describe() {
    using F = SerializerFields<ScaterWildData>;
    return {F::Attribute("BonusScale", &ScaterWildData::BonusScale),
            F::Attribute("Probability", &ScaterWildData::Probability)};
}

std::vector<SerializerField> ScaterSpecialData::Describe() {
    using F = SerializerFields<ScaterSpecialData>;
    return {F::Attribute("Param1", &ScaterSpecialData::Param1), F::Attribute("Param2", &ScaterSpecialData::Param2),
            F::Attribute("Param3", &ScaterSpecialData::Param3)};
}

std::vector<SerializerField> ScatersData::Describe() {
    using S = ::ScatersData;
    using F = SerializerFields<S>;
    // The scalar settings are attributes; the last three are lists of child records, and
    // S::ScaterData here means the list field, not the record type of the same name.
    return {F::Attribute("IsLeftToRight", &S::IsLeftToRight),
            F::Attribute("FreeSpinMinCount", &S::FreeSpinMinCount),
            F::Attribute("MinCount", &S::MinCount),
            F::Attribute("ExtraFreeSpinCount", &S::ExtraFreeSpinCount),
            F::Element("ScaterData", &S::ScaterData),
            F::Element("ScaterWildData", &S::ScaterWildData),
            F::Element("ScaterSpecialData", &S::ScaterSpecialData)};
}
