/*
 * Turns the text of a machine definition into a SlotData record and answers lookups on it. Read
 * goes through fixed steps: a size test, the parse driven by the field list from Describe, filling
 * in absent lists, and SlotDataLimits::Check; a null result means that one of them refused the
 * text and the log holds the reason. The lookups reach the optional lists through Symbols, Rules
 * and Specials and mostly differ in which entry wins when several fit. They hand out shared
 * pointers to the stored records, not copies, so a change made through one changes the definition.
 */
#include "slots/engine/SlotData.h"

#include <optional>

#include "app/log/Debugger.h"
#include "app/player/SerializerHelper.h"
#include "slots/engine/SlotDataLimits.h"

namespace {

// A list that was read stays as it is; an absent one becomes an empty list, so later code can
// dereference the optional without a test.
template <class V>
void MakeList(std::optional<V>& list) {
    if (!list) list.emplace();
}

// Gives every present record of the definition its lists, as a definition read by the engine always has them.
void CompleteLists(SlotData& data) {
    if (data.BetData) {
        MakeList(data.BetData->BetItem);
        MakeList(data.BetData->FreeSpinItem);
    }
    if (data.SymbolsData) {
        MakeList(data.SymbolsData->SymbolData);
        // The reward rows belong to each symbol, so this pass needs the symbol list to exist
        // first.
        for (const auto& symbol : *data.SymbolsData->SymbolData) {
            if (symbol) MakeList(symbol->SymbolRewardData);
        }
    }
    if (data.ScatersData) {
        MakeList(data.ScatersData->ScaterData);
        MakeList(data.ScatersData->ScaterWildData);
        MakeList(data.ScatersData->ScaterSpecialData);
    }
    if (data.ReelsData) MakeList(data.ReelsData->ReelData);
    if (data.ReelsIntrude) MakeList(data.ReelsIntrude->ReelIntrude);
    if (data.RewardsData) MakeList(data.RewardsData->RewardData);
}

}  // namespace

std::vector<SerializerField> SlotData::Describe() {
    using F = SerializerFields<SlotData>;
    // Each entry pairs a name in the text with the member that receives it. Version and Name are
    // declared as attributes, the others as elements, and a changed string here no longer finds
    // the old text.
    return {F::Attribute("Version", &SlotData::Version),
            F::Attribute("Name", &SlotData::Name),
            F::Element("Config", &SlotData::Config),
            F::Element("BetData", &SlotData::BetData),
            F::Element("SymbolsData", &SlotData::SymbolsData),
            F::Element("GiftSymbolsData", &SlotData::GiftSymbolsData),
            F::Element("ScatersData", &SlotData::ScatersData),
            F::Element("ReelsData", &SlotData::ReelsData),
            F::Element("ReelsIntrude", &SlotData::ReelsIntrude),
            F::Element("RewardsData", &SlotData::RewardsData)};
}

// `source` only names the definition in the log messages; it has no effect on how the text is
// read.
std::shared_ptr<SlotData> SlotData::Read(std::string_view text, std::string_view source) {
    // The size is tested before the parser sees the text, so an oversized one costs no parse. A
    // text of exactly 4194304 bytes (4 << 20) still passes.
    if (text.size() > SlotDataLimits::kMaxTextBytes) {
        AppUtilities::Debugger::Error("Machine definition {0} is refused: {1} bytes, more than {2}",
                                      std::string(source), static_cast<std::int64_t>(text.size()),
                                      static_cast<std::int64_t>(SlotDataLimits::kMaxTextBytes));
        return nullptr;
    }
    auto data = std::make_shared<SlotData>();
    std::string why;
    if (!SerializerHelper::DeserializeInto(*data, text, &why)) {
        AppUtilities::Debugger::Error("Machine definition {0} cannot be read: {1}", std::string(source), why);
        return nullptr;
    }
    // Has to run before Check, which dereferences the lists of the records it finds without
    // testing them.
    CompleteLists(*data);
    // An engaged optional is the refusal here; an empty one means that the definition keeps to the
    // limits.
    if (const std::optional<std::string> refused = SlotDataLimits::Check(*data)) {
        AppUtilities::Debugger::Error("Machine definition {0} is refused: {1}", std::string(source), *refused);
        return nullptr;
    }
    return data;
}

namespace {

// The first and the last entry of a list (none for a missing list) that `fits`.
template <class R, class Fits>
std::shared_ptr<R> First(const std::optional<std::vector<std::shared_ptr<R>>>* list, Fits fits) {
    // Two kinds of absence are covered: a null pointer for a missing parent record and an empty
    // optional for a missing list.
    if (list != nullptr && *list) {
        for (const auto& entry : **list) {
            if (entry && fits(*entry)) return entry;
        }
    }
    return nullptr;
}

// Walks the whole list and overwrites its result at each match, so the latest of several wins:
// with Types 1, 2, 1 a search for 1 gives the third entry, where First would give the first.
template <class R, class Fits>
std::shared_ptr<R> Last(const std::optional<std::vector<std::shared_ptr<R>>>* list, Fits fits) {
    std::shared_ptr<R> last;
    if (list != nullptr && *list) {
        for (const auto& entry : **list) {
            if (entry && fits(*entry)) last = entry;
        }
    }
    return last;
}

}  // namespace

// The pointer leads into the record that this SlotData holds, so it must not be kept longer than
// that record. Null means that the record is absent.
const std::optional<std::vector<std::shared_ptr<SymbolData>>>* SlotData::Symbols() const {
    return SymbolsData ? &SymbolsData->SymbolData : nullptr;
}

const std::optional<std::vector<std::shared_ptr<ScaterData>>>* SlotData::Rules() const {
    return ScatersData ? &ScatersData->ScaterData : nullptr;
}

const std::optional<std::vector<std::shared_ptr<ScaterSpecialData>>>* SlotData::Specials() const {
    return ScatersData ? &ScatersData->ScaterSpecialData : nullptr;
}

// Ids may repeat. This gives the first record with the Id, while SymbolDataListGet_Id gives them
// all in list order.
std::shared_ptr<SymbolData> SlotData::SymbolDataGet_Id(std::int32_t Id) const {
    return First(Symbols(), [Id](const ::SymbolData& symbol) { return symbol.Id == Id; });
}

std::vector<std::shared_ptr<SymbolData>> SlotData::SymbolDataListGet_Id(std::int32_t Id) const {
    std::vector<std::shared_ptr<::SymbolData>> found;
    if (const auto* symbols = Symbols(); symbols != nullptr && *symbols) {
        for (const auto& symbol : **symbols) {
            if (symbol && symbol->Id == Id) found.push_back(symbol);
        }
    }
    return found;
}

// Unlike the lookup by Id, the latest record of the Type wins.
std::shared_ptr<SymbolData> SlotData::SymbolDataGet_Type(std::int32_t Type) const {
    return Last(Symbols(), [Type](const ::SymbolData& symbol) { return symbol.Type == Type; });
}

std::shared_ptr<SymbolData> SlotData::SymbolDataGet_BigEffect() const {
    return First(Symbols(), [](const ::SymbolData& symbol) {
        return symbol.Type == ::SymbolData::kTypePlain && !symbol.EffectBig.empty();
    });
}

// The exact Count is searched from the back, so a later row overrides an earlier one. Without a
// match the front row is used if its Count is below the one asked for: with rows 5, 4, 3 a Count
// of 6 gives the row for 5, and a Count of 2 gives null. The row order therefore matters.
std::shared_ptr<SymbolRewardData> SlotData::SymbolRewardDataGet_Count(const ::SymbolData* inSymbolData,
                                                                      std::int32_t Count) {
    if (inSymbolData == nullptr || !inSymbolData->SymbolRewardData || inSymbolData->SymbolRewardData->empty()) {
        return nullptr;
    }
    const auto& rows = *inSymbolData->SymbolRewardData;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (*row && (*row)->Count == Count) return *row;
    }
    const auto& first = rows.front();
    if (first && first->Count < Count) return first;
    return nullptr;
}

std::shared_ptr<ScaterData> SlotData::ScaterDataGet_Type(std::int32_t Type) const {
    return Last(Rules(), [Type](const ::ScaterData& rule) { return rule.Type == Type; });
}

std::shared_ptr<ScaterData> SlotData::ScaterDataGet_FreeSpinCount(std::int32_t FreeSpinCount) const {
    return Last(Rules(), [FreeSpinCount](const ::ScaterData& rule) { return rule.FreeSpinCount == FreeSpinCount; });
}

// A threshold search that relies on ascending Param1 values: with 3, 6, 10 a Count of 4 gives the
// entry with 6, and a Count of 11 gives null.
std::shared_ptr<ScaterSpecialData> SlotData::ScaterSpecialDataGet_Count_Davazidero(std::int32_t Count) const {
    return First(Specials(), [Count](const ::ScaterSpecialData& entry) { return entry.Param1 >= Count; });
}

// Reads by zero-based position and does not pass over null entries, so a null result can also be
// an empty place inside the list.
std::shared_ptr<ScaterSpecialData> SlotData::ScaterSpecialDataGet_Index_Bigtop(std::int32_t index) const {
    const auto* specials = Specials();
    if (specials == nullptr || !*specials || index < 0 || static_cast<std::size_t>(index) >= (*specials)->size()) {
        return nullptr;
    }
    return (**specials)[static_cast<std::size_t>(index)];
}

std::shared_ptr<ScaterSpecialData> SlotData::ScaterSpecialDataGet_IndexType_Revaviveder(std::int32_t index,
                                                                                        std::string_view type) const {
    return ScaterSpecialDataGet(index, type);
}

// Here `index` is compared with the stored Param1 and is not a position in the list; both it and
// the type must match.
std::shared_ptr<ScaterSpecialData> SlotData::ScaterSpecialDataGet(std::int32_t index, std::string_view type) const {
    return First(Specials(), [index, type](const ::ScaterSpecialData& entry) {
        return entry.Param1 == index && entry.Param3 == type;
    });
}
