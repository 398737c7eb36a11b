#pragma once
// The symbols of a machine definition: each symbol's picture settings, effect names and pay rows. The pay rows
// are the definition's (SlotData::Read copies them from slotdef::Definition; the text's rows are not read here).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/player/XmlRecord.h"

// One pay row of a symbol: `Count` symbols pay `BonusAmount` times the bet.
class SymbolRewardData : public XmlRecord<SymbolRewardData> {
public:
    static constexpr std::string_view XmlClassName = "SymbolRewardData";

    std::int32_t Count = 0;
    std::int32_t BonusAmount = 0;

    static std::vector<SerializerField> Describe();
};

class SymbolData : public XmlRecord<SymbolData> {
public:
    static constexpr std::string_view XmlClassName = "SymbolData";

    // Symbol type codes.
    static constexpr std::int32_t kTypePlain = 0;
    static constexpr std::int32_t kTypeWild = 1;
    static constexpr std::int32_t kTypeScatter = 2;
    // A wild on lines that also counts as a scatter.
    static constexpr std::int32_t kTypeWildScatter = 12;

    // The id used by strips, results and pay data.
    std::int32_t Id = 0;
    std::string Name;
    // A second name; a value chip's is "prefix_multiplier_weight" (ChipSymbolStatistics).
    std::string NName;
    // Not read.
    std::string SpriteName;
    // 0 plain, 1 wild, 2 scatter, 12 wild-scatter; other values are a machine's own symbols. The same as the
    // definition's type of the id.
    std::int32_t Type = 0;
    // The cell's size and offset for this symbol (SymbolController::Intial).
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t X = 0;
    std::int32_t Y = 0;
    // Landing effects in the bundle and their animation names.
    std::string EffectWildGet;
    std::string EffectWildGet_Animations;
    std::string EffectScaterGet;
    std::string EffectScaterGet_Animations;
    // The landing effect stays, frozen, after it has played.
    bool EffectGetKeep = false;
    // The win effect and its animation names; also the sticky effect of sticky wilds.
    std::string Effect;
    std::string Effect_Animations;
    // A wild or wild-scatter shows another picture per free-spin type ("9_2").
    bool EffectChangeFreeSpin = false;
    // The big line effect of this symbol; EffectBig_Animations is not read.
    std::string EffectBig;
    std::string EffectBig_Animations;
    // How many reels a win of this symbol must span for the big line effect.
    std::int32_t EffectBigNeedCount = 0;
    // The definition's pay rows of the id, in definition order.
    std::optional<std::vector<std::shared_ptr<::SymbolRewardData>>> SymbolRewardData;

    static std::vector<SerializerField> Describe();
};

class SymbolsData : public XmlRecord<SymbolsData> {
public:
    static constexpr std::string_view XmlClassName = "SymbolsData";

    std::optional<std::vector<std::shared_ptr<::SymbolData>>> SymbolData;

    static std::vector<SerializerField> Describe();
};
