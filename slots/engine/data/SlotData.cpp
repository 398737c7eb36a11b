/*
 * Builds a machine definition from its XML text and answers lookups on it. Read parses the text
 * twice, once through slotdef::Definition for what decides results and once into the records. It
 * then makes the missing lists, reconciles the records with the parsed rules and checks the
 * limits, in that order, because the later steps dereference the lists. A reason from one of these
 * steps ends the read with a logged error and null. Many lookups go through First or Last, which
 * put up with missing records, lists and entries.
 */
#include "slots/engine/data/SlotData.h"

#include <optional>

#include "app/log/Debugger.h"
#include "app/player/SerializerHelper.h"
#include "slots/engine/data/SlotDataLimits.h"

namespace {

// A list that was read keeps its entries; an unset one becomes empty, so later steps can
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
        // The symbol list has to be made first, as the loop dereferences it.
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

// The scatter settings and rules the screen reads must be the definition's: a rule with a count is one of its
// rules, one without names the spins of a free-spin type, both in definition order.
std::optional<std::string> ScattersFrom(const slotdef::Definition& rules, const ScatersData& scatters) {
    if (scatters.IsLeftToRight != rules.ScatterLeftToRight || scatters.MinCount != rules.ScatterMinCount ||
        scatters.FreeSpinMinCount != rules.ScatterFreeSpinMinCount ||
        scatters.ExtraFreeSpinCount != rules.ExtraFreeSpinCount) {
        return std::string("ScatersData's counts are not the definition's");
    }
    // Two positions advance separately, one per list: records with Count 3, 0 and 4 are compared
    // with Rules[0], FreeSpinTypes[0] and Rules[1].
    std::size_t rule = 0;
    std::size_t type = 0;
    for (const auto& entry : *scatters.ScaterData) {
        if (!entry) continue;
        const bool counted = entry->Count != 0;
        const auto& list = counted ? rules.Rules : rules.FreeSpinTypes;
        std::size_t& at = counted ? rule : type;
        // The size test comes first, so a record beyond the end of its list is refused before
        // list[at] is read.
        if (at >= list.size() || list[at].Type != entry->Type || list[at].Count != entry->Count ||
            list[at].Awarded != entry->FreeSpinCount) {
            // The sum is how many records have matched so far, so the number in the message is
            // zero-based and leaves out null entries.
            return "ScaterData " + std::to_string(rule + type) + " is not the definition's rule";
        }
        ++at;
    }
    return std::nullopt;
}

// Takes the records' share of what decides results from `rules`: each symbol's pay rows are the definition's of
// its id, and a field that the records read too (a symbol's Type, a reel's Count, the ways and sticky flags, the
// bets, the gift flag, the scatter counts and rules) must be the definition's. The reason the records disagree,
// or none.
std::optional<std::string> TakeFrom(const slotdef::Definition& rules, SlotData& data) {
    // Needs CompleteLists to have run. Pay rows are rewritten as the loop goes, so a refusal
    // further on leaves `data` partly changed; Read then drops it.
    if (data.SymbolsData) {
        for (const auto& symbol : *data.SymbolsData->SymbolData) {
            if (!symbol) continue;
            const slotdef::Definition::Symbol* own = rules.SymbolOf(symbol->Id);
            if (own == nullptr)
                return "SymbolData " + std::to_string(symbol->Id) + " is not a symbol of the definition";
            if (symbol->Type != own->Type) {
                return "SymbolData " + std::to_string(symbol->Id) + " has Type " + std::to_string(symbol->Type) +
                       ", but the symbol's type is " + std::to_string(own->Type);
            }
            auto& rows = *symbol->SymbolRewardData;
            // Emptied before filling, so the symbol ends with exactly the definition's rows in
            // their order: rows of (3, 10) and (5, 100) give two new records with those Counts and
            // BonusAmounts.
            rows.clear();
            for (const auto& row : own->Rows) {
                auto record = std::make_shared<SymbolRewardData>();
                record->Count = row.Count;
                record->BonusAmount = row.Pay;
                rows.push_back(std::move(record));
            }
        }
    }
    // Every symbol the strips and results may name has its record.
    for (const auto& symbol : rules.Symbols()) {
        // The loop above goes from record to definition, this one the other way. Without
        // SymbolsData the lookup finds nothing, so the first symbol of the definition is refused.
        if (!data.SymbolDataGet_Id(symbol.Id)) {
            return "symbol " + std::to_string(symbol.Id) + " of the definition has no SymbolData record";
        }
    }
    if (data.ReelsData) {
        const auto& reels = *data.ReelsData->ReelData;
        // Sizes are compared first because rules.Reels[r] below is indexed by the position in the
        // record list.
        if (reels.size() != rules.Reels.size()) return std::string("ReelsData does not hold the definition's reels");
        for (std::size_t r = 0; r < reels.size(); ++r) {
            if (reels[r] && reels[r]->Count != rules.Reels[r].Rows) {
                return "the Count of ReelData " + std::to_string(r) + " is not the definition's";
            }
        }
    }
    if (data.RewardsData && (data.RewardsData->AllLine != rules.AllLine || data.RewardsData->Sticky != rules.Sticky)) {
        return std::string("RewardsData AllLine or Sticky is not the definition's");
    }
    // A BaseBet the text leaves out reads 0 here and 1 there.
    if (data.BetData &&
        ((data.BetData->BaseBet != rules.BaseBet && !(data.BetData->BaseBet == 0 && rules.BaseBet == 1)) ||
         data.BetData->BetLineDefault != rules.BetLineDefault)) {
        return std::string("BetData's bets are not the definition's");
    }
    if (data.GiftSymbolsData && data.GiftSymbolsData->Gift != rules.Gift) {
        return std::string("GiftSymbolsData Gift is not the definition's");
    }
    if (data.ScatersData) return ScattersFrom(rules, *data.ScatersData);
    return std::nullopt;
}

}  // namespace

std::vector<SerializerField> SlotData::Describe() {
    using F = SerializerFields<SlotData>;
    // Definition has no entry, as it is not filled from an element; Read sets it.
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

std::shared_ptr<SlotData> SlotData::Read(std::string_view text, std::string_view source) {
    std::shared_ptr<const slotdef::Definition> rules;
    try {
        // Parse reports a refused text by throwing DefinitionError, which ends here as a logged
        // reason; another kind of exception would pass through to the caller.
        rules = std::make_shared<const slotdef::Definition>(slotdef::Definition::Parse(text));
    } catch (const slotdef::DefinitionError& refused) {
        AppUtilities::Debugger::Error("Machine definition {0} is refused: {1}", std::string(source),
                                      std::string(refused.what()));
        return nullptr;
    }
    auto data = std::make_shared<SlotData>();
    std::string why;
    if (!SerializerHelper::DeserializeInto(*data, text, &why)) {
        AppUtilities::Debugger::Error("Machine definition {0} cannot be read: {1}", std::string(source), why);
        return nullptr;
    }
    // Has to come before TakeFrom and Check, which dereference the lists.
    CompleteLists(*data);
    // Has to come before Check, which parses the extra strips against data->Definition.
    data->Definition = rules;
    std::optional<std::string> refused = TakeFrom(*rules, *data);
    // The limits are checked once the records agree, so the log gets the first reason found.
    if (!refused) refused = SlotDataLimits::Check(*data);
    if (refused) {
        AppUtilities::Debugger::Error("Machine definition {0} is refused: {1}", std::string(source), *refused);
        return nullptr;
    }
    return data;
}

namespace {

// The first and the last entry of a list (none for a missing list) that `fits`.
template <class R, class Fits>
std::shared_ptr<R> First(const std::optional<std::vector<std::shared_ptr<R>>>* list, Fits fits) {
    // Three things can be missing: the record (a null pointer), its list (an empty optional) and a
    // single entry (null). Each counts as no match.
    if (list != nullptr && *list) {
        for (const auto& entry : **list) {
            if (entry && fits(*entry)) return entry;
        }
    }
    return nullptr;
}

// Scans to the end and keeps overwriting, so a later entry wins: with ids 10 and 11 both of type
// 2, SymbolDataGet_Type(2) returns 11.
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

// The pointer leads into the SymbolsData record and is not a copy, so it is good only while that
// record lives. Rules and Specials work the same way.
const std::optional<std::vector<std::shared_ptr<SymbolData>>>* SlotData::Symbols() const {
    return SymbolsData ? &SymbolsData->SymbolData : nullptr;
}

const std::optional<std::vector<std::shared_ptr<ScaterData>>>* SlotData::Rules() const {
    return ScatersData ? &ScatersData->ScaterData : nullptr;
}

const std::optional<std::vector<std::shared_ptr<ScaterSpecialData>>>* SlotData::Specials() const {
    return ScatersData ? &ScatersData->ScaterSpecialData : nullptr;
}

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

std::shared_ptr<SymbolData> SlotData::SymbolDataGet_Type(std::int32_t Type) const {
    return Last(Symbols(), [Type](const ::SymbolData& symbol) { return symbol.Type == Type; });
}

std::shared_ptr<SymbolData> SlotData::ScatterPaySymbol() const {
    // A type 2 symbol is returned even without pay rows. The test for rows applies to the
    // wild-scatters alone, where a later one without rows does not replace an earlier one with
    // them.
    if (auto scatter = SymbolDataGet_Type(::SymbolData::kTypeScatter)) return scatter;
    return Last(Symbols(), [](const ::SymbolData& symbol) {
        return symbol.Type == ::SymbolData::kTypeWildScatter && symbol.SymbolRewardData &&
               !symbol.SymbolRewardData->empty();
    });
}

std::shared_ptr<SymbolData> SlotData::SymbolDataGet_BigEffect() const {
    return First(Symbols(), [](const ::SymbolData& symbol) {
        return symbol.Type == ::SymbolData::kTypePlain && !symbol.EffectBig.empty();
    });
}

std::shared_ptr<SymbolRewardData> SlotData::SymbolRewardDataGet_Count(const ::SymbolData* inSymbolData,
                                                                      std::int32_t Count) {
    if (inSymbolData == nullptr || !inSymbolData->SymbolRewardData || inSymbolData->SymbolRewardData->empty()) {
        return nullptr;
    }
    // The server pays scatter and anywhere counts by the same reading, so that the tip shows what is paid.
    const auto& rows = *inSymbolData->SymbolRewardData;
    // PayRowOf answers with a position in `rows`; a null record shows it no count. With rows of 3,
    // 4 and 5, a Count of 4 gives the second row, 6 gives the row of 5, and 2 gives nullptr, since
    // the first row's 3 is not below it.
    const auto row = slotdef::PayRowOf(rows, Count, [](const std::shared_ptr<::SymbolRewardData>& record) {
        return record ? std::optional<std::int32_t>(record->Count) : std::nullopt;
    });
    return row ? rows[*row] : nullptr;
}

std::int32_t SlotData::ScatterCellsPaid(const ::SymbolData* scatter, std::int32_t Count) {
    const auto pay = SymbolRewardDataGet_Count(scatter, Count);
    // With a top row of 5, six cells give 5 and five cells give -1. A missing row, or one whose
    // Count is 0 or less, gives -1 too, so -1 alone does not show that the scatters pay.
    return pay && pay->Count > 0 && pay->Count < Count ? pay->Count : -1;
}

std::shared_ptr<ScaterData> SlotData::ScaterDataGet_Type(std::int32_t Type) const {
    return Last(Rules(), [Type](const ::ScaterData& rule) { return rule.Type == Type; });
}

std::shared_ptr<ScaterData> SlotData::ScaterDataGet_FreeSpinCount(std::int32_t FreeSpinCount) const {
    return Last(Rules(), [FreeSpinCount](const ::ScaterData& rule) { return rule.FreeSpinCount == FreeSpinCount; });
}

// The order of the entries matters, as the first one that reaches `Count` ends the scan: Param1
// values of 5, 10 and 20 give the entry of 10 for a Count of 7 and nullptr for 25.
std::shared_ptr<ScaterSpecialData> SlotData::ScaterSpecialDataGet_Count_Davazidero(std::int32_t Count) const {
    return First(Specials(), [Count](const ::ScaterSpecialData& entry) { return entry.Param1 >= Count; });
}

std::shared_ptr<ScaterSpecialData> SlotData::ScaterSpecialDataGet_Index_Bigtop(std::int32_t index) const {
    const auto* specials = Specials();
    // A negative index is turned away before the cast to an unsigned type. Null entries keep their
    // place in the count, unlike in First, so the result can be null for an index inside the range
    // as well.
    if (specials == nullptr || !*specials || index < 0 || static_cast<std::size_t>(index) >= (*specials)->size()) {
        return nullptr;
    }
    return (**specials)[static_cast<std::size_t>(index)];
}

std::shared_ptr<ScaterSpecialData> SlotData::ScaterSpecialDataGet_IndexType_Revaviveder(std::int32_t index,
                                                                                        std::string_view type) const {
    return ScaterSpecialDataGet(index, type);
}

std::shared_ptr<ScaterSpecialData> SlotData::ScaterSpecialDataGet(std::int32_t index, std::string_view type) const {
    return First(Specials(), [index, type](const ::ScaterSpecialData& entry) {
        // Both tests must hold on the same entry; entries that share a Param1 are told apart by
        // Param3.
        return entry.Param1 == index && entry.Param3 == type;
    });
}
