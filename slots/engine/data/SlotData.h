#pragma once
// A machine definition: the XML text in a machine's bundle, read into records by SerializerHelper. The root
// element is `SlotData`; a scalar field is an attribute of its record's element; a record is a child element named
// as the field; a list is a run of repeated child elements named as the field, without a wrapper.
//
//   <SlotData Version="1" Name="Lumora">
//     <Config ReelSymbolCount="8" GroupSymbolCount="4" />
//     <SymbolsData><SymbolData Id="9" Type="1"><SymbolRewardData Count="5" BonusAmount="100" /></SymbolData>
//     </SymbolsData>
//     <ReelsData SymbolHeight="150"><ReelData X="0" Y="0" Count="3" Value="1.2.9.3" /></ReelsData>
//     ...
//   </SlotData>
//
// What decides a result (symbol ids and types, the reels' rows and strips, pay rows and lines, the scatter and
// free-spin rules, the bets) is read once, by the definition layer's reader (slotdef::Definition::Parse), and kept
// as `Definition`; the strips and pay lines are only there. The records here hold what the screen needs
// (positions, effects, names, feature parameters); a record field that the screen reads too (a symbol's Id and
// Type, a reel's Count, the ways and sticky flags, the bets, the gift flag, the scatter counts and rules) is
// checked to be the definition's, and each symbol's pay rows are copied from it.
//
// The definition is untrusted bundle content: Read refuses (logged, null) a text that the definition layer refuses,
// whose records do not agree with it, that lacks a record the engine needs, or whose presentation lists lie outside
// SlotDataLimits. A definition Read returns has every list of its present records made (an empty list where the
// text has no element).
//
// The lookups return null where nothing fits and never change the definition.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/player/XmlRecord.h"
#include "slotdef/Definition.h"
#include "slots/engine/data/BetData.h"
#include "slots/engine/data/Config.h"
#include "slots/engine/data/GiftSymbolsData.h"
#include "slots/engine/data/ReelsData.h"
#include "slots/engine/data/ReelsIntrude.h"
#include "slots/engine/data/RewardsData.h"
#include "slots/engine/data/ScatersData.h"
#include "slots/engine/data/SymbolsData.h"

class SlotData : public XmlRecord<SlotData> {
public:
    static constexpr std::string_view XmlClassName = "SlotData";

    // The machine's code number.
    std::int32_t Version = 0;
    // The machine's name; the build copies it to the spin record's GameName.
    std::string Name;
    std::shared_ptr<::Config> Config;
    std::shared_ptr<::BetData> BetData;
    std::shared_ptr<::SymbolsData> SymbolsData;
    std::shared_ptr<::GiftSymbolsData> GiftSymbolsData;
    std::shared_ptr<::ScatersData> ScatersData;
    std::shared_ptr<::ReelsData> ReelsData;
    std::shared_ptr<::ReelsIntrude> ReelsIntrude;
    std::shared_ptr<::RewardsData> RewardsData;
    // What decides results, as the definition layer read it from the same text. Shared by every reader of this
    // definition; a machine that plays other strips (a room's) holds a definition of its own with them.
    std::shared_ptr<const slotdef::Definition> Definition;

    static std::vector<SerializerField> Describe();

    // A new definition read from `text`; null, with the reason logged under `source`, when it cannot be used.
    static std::shared_ptr<SlotData> Read(std::string_view text, std::string_view source);

    // The first symbol with that id.
    std::shared_ptr<SymbolData> SymbolDataGet_Id(std::int32_t Id) const;
    // Every symbol with that id, in definition order (a new list, empty when none).
    std::vector<std::shared_ptr<SymbolData>> SymbolDataListGet_Id(std::int32_t Id) const;
    // The last symbol with that type.
    std::shared_ptr<SymbolData> SymbolDataGet_Type(std::int32_t Type) const;
    // The symbol whose rows pay scatters: the last scatter (type 2); on a machine with none, the last wild-scatter
    // (type 12) that has pay rows, as the server pays them; nullptr when neither.
    std::shared_ptr<SymbolData> ScatterPaySymbol() const;
    // The first plain symbol (type 0) with a big line effect.
    std::shared_ptr<SymbolData> SymbolDataGet_BigEffect() const;
    // The pay row of a symbol for a count: scanning its rows from the last to the first, the first whose Count
    // equals `Count`; failing that, when `Count` is above every row's, the row of the largest Count; failing that,
    // the symbol's first row when its Count is below `Count` (slotdef::PayRowOf).
    static std::shared_ptr<SymbolRewardData> SymbolRewardDataGet_Count(const SymbolData* inSymbolData,
                                                                       std::int32_t Count);
    static std::shared_ptr<SymbolRewardData> SymbolRewardDataGet_Count(const std::shared_ptr<SymbolData>& inSymbolData,
                                                                       std::int32_t Count) {
        return SymbolRewardDataGet_Count(inSymbolData.get(), Count);
    }
    // How many of `Count` scatter cells a scatter pay pays on: its pay row's count when the scatters are more than
    // it (six scatters take the row of five), otherwise every one (-1).
    static std::int32_t ScatterCellsPaid(const SymbolData* scatter, std::int32_t Count);
    // The last scatter rule with that type, and with that free-spin count.
    std::shared_ptr<ScaterData> ScaterDataGet_Type(std::int32_t Type) const;
    std::shared_ptr<ScaterData> ScaterDataGet_FreeSpinCount(std::int32_t FreeSpinCount) const;
    // The first special entry whose Param1 is at least `Count`.
    std::shared_ptr<ScaterSpecialData> ScaterSpecialDataGet_Count_Davazidero(std::int32_t Count) const;
    // The special entry at position `index`.
    std::shared_ptr<ScaterSpecialData> ScaterSpecialDataGet_Index_Bigtop(std::int32_t index) const;
    // The first special entry whose Param1 equals `index` and whose Param3 equals `type` exactly (case and all).
    std::shared_ptr<ScaterSpecialData> ScaterSpecialDataGet_IndexType_Revaviveder(std::int32_t index,
                                                                                  std::string_view type) const;
    std::shared_ptr<ScaterSpecialData> ScaterSpecialDataGet(std::int32_t index, std::string_view type) const;

private:
    const std::optional<std::vector<std::shared_ptr<::SymbolData>>>* Symbols() const;
    const std::optional<std::vector<std::shared_ptr<::ScaterData>>>* Rules() const;
    const std::optional<std::vector<std::shared_ptr<::ScaterSpecialData>>>* Specials() const;
};
