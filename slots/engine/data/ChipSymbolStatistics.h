#pragma once
// A machine's table of value chips: symbols that carry a coin value as a multiple of the bet, read from the chip
// symbols of the machine definition, with a weighted random pick for the chips shown where the server's result
// fixes none (symbols scrolling by). A machine builds it at its build: Intial, Add for each chip symbol, Refresh;
// and Refresh again after adding chips later. Machines derive their own tables from it.
//
// A chip symbol's NName is "prefix_multiplier_weight": the multiplier is a whole number or a decimal ("2.5": value
// 2.5, whole part 2), the weight a whole number. A symbol whose NName has two parts or fewer becomes a chip of
// value and weight 0; one whose numbers cannot be read (or whose value lies beyond a 64-bit whole number) is left
// out, logged.
//
// The pick draws r uniformly from 0 to ProbabilitySum - 1 from the engine's random source and takes the first chip
// whose running sum exceeds r, so a chip of weight w comes up with probability w / ProbabilitySum. Chips added
// since the last Refresh take no part in it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class SymbolData;

class ChipSymbolData {
public:
    std::int32_t Id = 0;
    std::string Name;
    // The value as a whole multiple of the bet, and with its fraction.
    std::int64_t Multiplier = 0;
    double MultiplierD = 0.0;
    // The chip's weight in the random pick.
    std::int32_t Probability = 0;
    // The weight in the second pick of the tables that keep two (0 in the others).
    std::int32_t Probability2 = 0;
};

class ChipSymbolStatistics {
public:
    virtual ~ChipSymbolStatistics() = default;

    // The sum of all weights at the last Refresh; the running sums in chip order (entry k: chips 0 to k).
    std::int32_t ProbabilitySum = 0;
    std::vector<std::int32_t> ProbabilityList;
    // The chips in the order they were added.
    std::vector<std::shared_ptr<ChipSymbolData>> ChipSymbolDatas;

    // An empty table.
    virtual void Intial();
    // Empty weight sums.
    virtual void IntialData();
    // Adds one chip from a symbol of the definition (nothing for null); the running sums are not touched.
    virtual void Add(const std::shared_ptr<SymbolData>& inSymbolData);
    // Rebuilds the running sums from the chips in list order. Should the weights add up beyond the 32-bit range, the
    // sums stop there (logged) and the later chips are not drawn.
    virtual void Refresh();
    // The first chip with that id, or null.
    virtual std::shared_ptr<ChipSymbolData> ChipSymbolData_Id(std::int32_t Id) const;
    // A chip drawn by weight; the first chip when no running sum exceeds the draw (all weights 0, or chips added
    // since the last Refresh); null for an empty table.
    virtual std::shared_ptr<ChipSymbolData> ChipSymbolData_Random() const;

protected:
    // Reads the numbers of a chip from its NName parts; false leaves the chip out. Parts too few for the numbers
    // leave them 0.
    virtual bool ReadNumbers(const std::vector<std::string_view>& parts, ChipSymbolData& chip) const;

public:
    // A chip's NName cut at every "_" (an empty text gives one empty part).
    static std::vector<std::string_view> NameParts(std::string_view nname);
    // The position a weighted draw lands on: r from 0 to sum - 1 from the engine's random source, the first entry
    // of the running sums above r; 0 when none is.
    // Fills runningSums with the running sums of one weight over the chips, stopping (logged) before a sum beyond
    // the 32-bit range; returns the last sum.
    static std::int32_t RunningSums(const std::vector<std::shared_ptr<ChipSymbolData>>& chips,
                                    std::int32_t ChipSymbolData::*weight, std::vector<std::int32_t>& runningSums);
    static std::size_t DrawPosition(const std::vector<std::int32_t>& runningSums, std::int32_t sum);
};
