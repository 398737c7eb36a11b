/*
 * Lists which XML attributes and child elements fill the symbol records. SymbolsData takes the run
 * of SymbolData elements, and each of those takes its settings from attributes.
 */
#include "slots/engine/data/SymbolsData.h"

std::vector<SerializerField> SymbolRewardData::Describe() {
    using F = SerializerFields<SymbolRewardData>;
    return {F::Attribute("Count", &SymbolRewardData::Count),
            F::Attribute("BonusAmount", &SymbolRewardData::BonusAmount)};
}

std::vector<SerializerField> SymbolData::Describe() {
    using S = ::SymbolData;
    using F = SerializerFields<S>;
    // SymbolRewardData has no entry, so reading the text leaves that list unset; SlotData::Read
    // makes it and fills it from the definition. Adding an entry would have no lasting effect on
    // the rows, as they are cleared before the copy.
    return {F::Attribute("Id", &S::Id),
            F::Attribute("Name", &S::Name),
            F::Attribute("NName", &S::NName),
            F::Attribute("SpriteName", &S::SpriteName),
            F::Attribute("Type", &S::Type),
            F::Attribute("Width", &S::Width),
            F::Attribute("Height", &S::Height),
            F::Attribute("X", &S::X),
            F::Attribute("Y", &S::Y),
            F::Attribute("EffectWildGet", &S::EffectWildGet),
            F::Attribute("EffectWildGet_Animations", &S::EffectWildGet_Animations),
            F::Attribute("EffectScaterGet", &S::EffectScaterGet),
            F::Attribute("EffectScaterGet_Animations", &S::EffectScaterGet_Animations),
            F::Attribute("EffectGetKeep", &S::EffectGetKeep),
            F::Attribute("Effect", &S::Effect),
            F::Attribute("Effect_Animations", &S::Effect_Animations),
            F::Attribute("EffectChangeFreeSpin", &S::EffectChangeFreeSpin),
            F::Attribute("EffectBig", &S::EffectBig),
            F::Attribute("EffectBig_Animations", &S::EffectBig_Animations),
            F::Attribute("EffectBigNeedCount", &S::EffectBigNeedCount)};
}

std::vector<SerializerField> SymbolsData::Describe() {
    using F = SerializerFields<::SymbolsData>;
    // The leading :: picks the class at global scope, and &::SymbolsData::SymbolData is its list
    // field, not the record type of that name.
    return {F::Element("SymbolData", &::SymbolsData::SymbolData)};
}
