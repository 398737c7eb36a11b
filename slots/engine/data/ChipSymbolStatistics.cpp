/*
 * Turns chip symbols into a weighted table and draws from it. Add cuts a symbol's NName into parts
 * and stores a chip only once its numbers are read; Refresh then turns the weights into running
 * sums, which ChipSymbolData_Random searches with a random number. Positions in ProbabilityList
 * match positions in ChipSymbolDatas, so changing the chips calls for another Refresh.
 */
#include "slots/engine/data/ChipSymbolStatistics.h"

#include <cmath>
#include <limits>
#include <string_view>

#include "app/log/Debugger.h"
#include "app/player/XmlValue.h"
#include "platform/engine/core/Random.h"
#include "slots/engine/data/SymbolsData.h"

namespace {

// Reads the value part of a chip's NName: a decimal keeps its fraction, a whole number is exact.
bool ReadMultiplier(std::string_view text, std::int64_t& whole, double& value) {
    // The whole part is rounded down, not toward zero: "2.5" gives 2, "-2.5" gives -3.
    if (text.find('.') != std::string_view::npos) {
        if (!XmlText::ToDouble(text, value) || !std::isfinite(value)) return false;
        const double floor = std::floor(value);
        // Beyond the 64-bit range the whole part has no value (and converting it would be undefined).
        constexpr double kLimit = 9223372036854775808.0;  // 2^63
        if (floor < -kLimit || floor >= kLimit) return false;
        whole = static_cast<std::int64_t>(floor);
        return true;
    }
    // Parsed as an integer first, since a double cannot hold every whole number above 2^53
    // exactly.
    if (!XmlText::ToInt64(text, whole)) return false;
    value = static_cast<double>(whole);
    return true;
}

}  // namespace

void ChipSymbolStatistics::Intial() {
    IntialData();
    ChipSymbolDatas.clear();
}

// Leaves the chips in place, which Refresh relies on: it calls this and then sums the same chips
// again.
void ChipSymbolStatistics::IntialData() {
    ProbabilitySum = 0;
    ProbabilityList.clear();
}

void ChipSymbolStatistics::Add(const std::shared_ptr<SymbolData>& inSymbolData) {
    if (!inSymbolData) return;
    auto chip = std::make_shared<ChipSymbolData>();
    chip->Id = inSymbolData->Id;
    chip->Name = inSymbolData->Name;
    // The chip joins the table only after this succeeds, so a half-filled one is never drawn.
    if (!ReadNumbers(NameParts(inSymbolData->NName), *chip)) {
        AppUtilities::Debugger::Warn("ChipSymbolStatistics: symbol {0} has the unreadable chip name \"{1}\"",
                                     static_cast<std::int64_t>(chip->Id), inSymbolData->NName);
        return;
    }
    ChipSymbolDatas.push_back(std::move(chip));
}

bool ChipSymbolStatistics::ReadNumbers(const std::vector<std::string_view>& parts, ChipSymbolData& chip) const {
    // "chip_5_20" gives multiplier 5 and weight 20; parts after the third are ignored here.
    if (parts.size() <= 2) return true;
    return ReadMultiplier(parts[1], chip.Multiplier, chip.MultiplierD) && XmlText::ToInt32(parts[2], chip.Probability);
}

void ChipSymbolStatistics::Refresh() {
    IntialData();
    ProbabilitySum = RunningSums(ChipSymbolDatas, &ChipSymbolData::Probability, ProbabilityList);
}

std::int32_t ChipSymbolStatistics::RunningSums(const std::vector<std::shared_ptr<ChipSymbolData>>& chips,
                                               std::int32_t ChipSymbolData::*weight,
                                               std::vector<std::int32_t>& runningSums) {
    runningSums.clear();
    // Summed in 64 bits so that the range check sees the true total before it is narrowed.
    std::int64_t sum = 0;
    for (const auto& chip : chips) {
        // A null chip adds 0 but still gets an entry, which keeps the positions aligned. It cannot
        // push the sum out of range, so the warning below always has a chip to name.
        const std::int64_t next = sum + (chip ? (*chip).*weight : 0);
        if (next > std::numeric_limits<std::int32_t>::max() || next < std::numeric_limits<std::int32_t>::min()) {
            AppUtilities::Debugger::Warn(
                "ChipSymbolStatistics: the chip weights add up beyond a 32-bit sum ({0}); chip {1} and later "
                "are not drawn",
                static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()),
                static_cast<std::int64_t>(chip->Id));
            break;
        }
        sum = next;
        runningSums.push_back(static_cast<std::int32_t>(sum));
    }
    return static_cast<std::int32_t>(sum);
}

std::shared_ptr<ChipSymbolData> ChipSymbolStatistics::ChipSymbolData_Id(std::int32_t Id) const {
    for (const auto& chip : ChipSymbolDatas) {
        if (chip && chip->Id == Id) return chip;
    }
    return nullptr;
}

std::shared_ptr<ChipSymbolData> ChipSymbolStatistics::ChipSymbolData_Random() const {
    if (ChipSymbolDatas.empty()) return nullptr;
    std::size_t position = DrawPosition(ProbabilityList, ProbabilitySum);
    // The sums may be longer than the list if chips were removed since Refresh.
    if (position >= ChipSymbolDatas.size()) position = 0;
    return ChipSymbolDatas[position];
}

// The parts are views into nname, so its text must outlive them.
std::vector<std::string_view> ChipSymbolStatistics::NameParts(std::string_view nname) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t cut = nname.find('_', start);
        parts.push_back(nname.substr(start, cut == std::string_view::npos ? nname.npos : cut - start));
        if (cut == std::string_view::npos) break;
        start = cut + 1;
    }
    return parts;
}

std::size_t ChipSymbolStatistics::DrawPosition(const std::vector<std::int32_t>& runningSums, std::int32_t sum) {
    const int r = engine::Random::Range(0, sum);
    for (std::size_t i = 0; i < runningSums.size(); ++i) {
        // Weights 10, 0, 20 give sums 10, 10, 30: r = 9 picks entry 0 and r = 10 picks entry 2.
        // The strict comparison is what passes over the weight of 0.
        if (runningSums[i] > r) return i;
    }
    return 0;
}
