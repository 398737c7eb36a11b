// Fuzzes the machine definition reader: any input is refused or gives a definition that keeps to the limits, whose
// records agree with the definition layer's reading of the same text, and on which every lookup, the strips as the
// engine stores them and the chip table run without fault.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Random.h"
#include "slots/engine/data/ChipSymbolStatistics.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/data/SlotDataLimits.h"
#include "slots/engine/SpinResultDecoding.h"

namespace {

// Aborting by hand keeps the checks alive in builds where NDEBUG would compile assert away.
void Require(bool condition) {
    if (!condition) std::abort();
}

// The null checks come first because everything after them dereferences those parts.
void CheckLimits(const SlotData& data) {
    Require(data.Config && data.BetData && data.SymbolsData && data.ScatersData && data.ReelsData && data.RewardsData);
    Require(data.Definition != nullptr);
    const auto& reels = *data.ReelsData->ReelData;
    // The equal sizes are what allow the loop below to use one index for both the records and the
    // definition's reels.
    Require(!reels.empty() && reels.size() <= SlotDataLimits::kMaxReels &&
            reels.size() == data.Definition->Reels.size());
    for (std::size_t r = 0; r < reels.size(); ++r) {
        Require(reels[r]->Count >= 1 && reels[r]->Count <= SlotDataLimits::kMaxRowsPerReel);
        Require(reels[r]->Count == data.Definition->Reels[r].Rows);
        Require(data.Definition->Reels[r].Strip.size() <= SlotDataLimits::kMaxStripLength);
    }
    Require(data.SymbolsData->SymbolData->size() <= SlotDataLimits::kMaxSymbols);
    for (const auto& symbol : *data.SymbolsData->SymbolData) {
        // The type is held twice, in the record and in the definition, and both must give the same
        // answer for an id.
        Require(data.Definition->TypeOf(symbol->Id) == symbol->Type);
        Require(symbol->SymbolRewardData->size() <= SlotDataLimits::kMaxPayRowsPerSymbol);
    }
    Require(data.Config->GroupSymbolCount >= 1 && data.Config->GroupSymbolCount <= SlotDataLimits::kMaxCellsPerReel);
}

// Stores the strips through the engine's own routine, with the reel count taken from the
// definition that CheckLimits has already matched to the records.
void UseStrips(const SlotData& data) {
    SpinResultDecoding::StripDic normal, free;
    SpinResultDecoding::StoreStrips(data, static_cast<std::int32_t>(data.Definition->Reels.size()), normal, free);
    for (const auto& [reel, strip] : normal) {
        // Every id of a strip the definition accepts has its symbol record.
        for (const auto& symbol : strip) Require(symbol != nullptr);
    }
}

// Lookups with a known answer are checked; the others only have to return, so their results are
// dropped.
void UseLookups(const SlotData& data) {
    ChipSymbolStatistics chips;
    chips.Intial();
    for (const auto& symbol : *data.SymbolsData->SymbolData) {
        Require(data.SymbolDataGet_Id(symbol->Id) != nullptr);
        Require(!data.SymbolDataListGet_Id(symbol->Id).empty());
        Require(data.SymbolDataGet_Type(symbol->Type) != nullptr);
        // The counts run from below zero to 1073741824, far past any reel count, so a lookup that
        // used the count as an index unchecked would show.
        for (const std::int32_t count : {-1, 0, 3, 5, 1 << 30}) SlotData::SymbolRewardDataGet_Count(symbol, count);
        chips.Add(symbol);
    }
    chips.Refresh();
    for (int i = 0; i < 8; ++i) chips.ChipSymbolData_Random();
    data.SymbolDataGet_BigEffect();
    data.ScaterDataGet_Type(2);
    data.ScaterDataGet_FreeSpinCount(8);
    // Valid indexes are 0 to specials - 1: with two records, 2 and -1 must give null and 1 must
    // give a record. With none, only the two null cases apply.
    const auto specials = static_cast<std::int32_t>(data.ScatersData->ScaterSpecialData->size());
    Require(data.ScaterSpecialDataGet_Index_Bigtop(specials) == nullptr);
    Require(data.ScaterSpecialDataGet_Index_Bigtop(-1) == nullptr);
    if (specials > 0) Require(data.ScaterSpecialDataGet_Index_Bigtop(specials - 1) != nullptr);
    data.ScaterSpecialDataGet_Count_Davazidero(3);
    data.ScaterSpecialDataGet(1, "Wild");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Seeding from the input's length gives the same random draws whenever the same input is run
    // again.
    engine::Random::InitState(size);
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto definition = SlotData::Read(input, "fuzz");
    if (!definition) return 0;
    CheckLimits(*definition);
    UseLookups(*definition);
    UseStrips(*definition);
    return 0;
}
