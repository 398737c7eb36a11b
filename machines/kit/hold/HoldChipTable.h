#pragma once
// The chip table of the hold-and-spin machines: value chips worth a whole multiple of the bet and jackpot chips that
// carry a tier's name, read from a band of chip symbols of the machine definition, drawn by weight for the generic
// chip symbol while the reels turn. A machine describes its band in a Layout and builds the table at its build; the
// broadcast replay builds a fresh one for each picture it draws.
//
// NName parts, cut at "_": part 1 the multiplier (a whole 64-bit number; a decimal with Layout::Decimals), part 2
// the weight, and with SecondWeight
// part 3 the second weight (the draw by reel). A name with fewer parts than that gives a chip of value and weights
// 0; a part that is not a whole number leaves the chip out, logged. Ids missing from the definition add nothing.
//
// Labels: a jackpot chip shows its Name (the tier picture of that sprite name), any other chip its multiplier times
// the bet; a cell marked with both a value and a tier (a bingo card's cell) shows them combined. LabelCell lays a
// chip's label over a reel cell under the chip face's picture. The feeding draw keeps a locked top tier off the reels:
// while it is locked a drawn top chip shows as one of the stand-ins, picked uniformly from 0 to 99 (two stand-ins: 0-49
// the first, 50-99 the second). Main thread.
//
//   HoldChipTable chips(layout);                       // band 16-28, jackpot chips 26, 27, 28
//   chips.Build(slotData);
//   chips.Label(chips.FeedDraw(grandLocked), bet).ApplyTo(icon, 0);

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "slots/engine/data/ChipSymbolStatistics.h"

class IconNumberAuto;
class SymbolController;
class SymbolData;
class SlotData;

class HoldChipTable : public ChipSymbolStatistics {
public:
    struct Layout {
        // The chip ids read from the definition, in rising order, both ends included.
        std::int32_t FirstChip = 0;
        std::int32_t LastChip = -1;
        // Chips that carry a jackpot tier's name instead of a value, lowest tier first.
        std::vector<std::int32_t> JackpotChips;
        // The NName has a fourth part: the weight of the second draw.
        bool SecondWeight = false;
        // The chip that a locked top tier keeps off the reels, and what shows in its place (empty: the jackpot
        // chips below the top one).
        std::int32_t LockedChip = 0;
        std::vector<std::int32_t> LockedStandIns;
        // The multiplier may carry a fraction ("0.5"): a chip is worth multiplier x bet rounded to the nearest coin,
        // a half to the even neighbour (slotdef::ChipTable::Coins, as the server pays it).
        bool Decimals = false;
        // What a value chip pays of its multiplier at a bet, where a machine counts otherwise (empty: the rounding
        // above, or the whole multiple).
        std::function<std::int64_t(double multiplier, std::int64_t bet)> Coins;
        // Chips that show their Name as a jackpot chip does yet pay their multiplier x the bet as a value chip does
        // (a jackpot chip whose pool the machine pays elsewhere).
        std::vector<std::int32_t> NamedValueChips;
        // Chips that show their face alone, with no label (a blank chip).
        std::vector<std::int32_t> Unlabelled;
        // Value labels show the short text ("999", "1.5K", "6K"; Extension::ToString_3 with "##,#.##") in place of
        // the whole number.
        bool ShortLabels = false;
    };

    // What a chip cell shows: a tier's name, or a coin value.
    struct ChipLabel {
        // The scale of a combined label's container.
        static constexpr float CombinedScale = 0.8f;
        bool IsJackpot = false;
        std::string JackpotName;
        std::int64_t Value = 0;
        // The value shows as the short text.
        bool Short = false;
        // The label of a cell marked with a value (0 none) and a tier's name (empty none).
        static ChipLabel Mark(std::int64_t value, std::string jackpotName);
        bool IsCombined() const { return IsJackpot && Value > 0; }
        // Shows the label on the widget; a jackpot name at the height y.
        void ApplyTo(IconNumberAuto& icon, float jackpotY) const;
        // The label as a text: the name, the value ("N0", or the short text), or the value and the name.
        std::string Text() const;
        // The short text of a value: below 1,000 the whole number, from it on the value in K, M, B, T, P or E
        // with at most two decimals (12,345 -> "12.35K"); the coins paid are the whole value.
        static std::string ShortText(std::int64_t value);
    };

    explicit HoldChipTable(Layout layout);

    const Layout& Band() const { return layout_; }

    std::int32_t ProbabilitySum2 = 0;
    std::vector<std::int32_t> ProbabilityList2;

    // Intial, Add for every id of the band in rising order, Refresh.
    void Build(const SlotData& slotData);
    void IntialData() override;
    void Refresh() override;

    bool IsJackpotChip(std::int32_t id) const;
    // A chip drawn by the second weights (null for an empty table).
    std::shared_ptr<ChipSymbolData> ChipSymbolData_Random2() const;
    std::shared_ptr<ChipSymbolData> ChipSymbolData_RandomByReel(bool isProbabillity2) const;
    // The draw of a spinning generic chip: by the first or second weights, with a locked top tier kept off.
    std::shared_ptr<ChipSymbolData> FeedDraw(bool topTierLocked, bool isProbabillity2 = false) const;
    // The label of a chip at a bet; a jackpot chip's label carries no value.
    ChipLabel Label(const ChipSymbolData& chip, std::int64_t bet) const;
    // The label's text of a cell showing `symbol` at `bet` ("1,200", "MINI"); empty for a symbol that is no chip.
    std::string CellText(const SymbolData& symbol, std::int64_t bet) const;
    // Shows the label of the chip `cell` shows at `bet` on the cell: the chip face's picture (the sprite named by
    // `faceId`) and a widget named `labelName` over its icon, in place of the icon's children. False, with the
    // children cleared, for a cell that shows no chip of the table.
    bool LabelCell(SymbolController& cell, std::int64_t bet, std::int32_t faceId, const std::string& labelName) const;
    // The same with the face's sprite named (a chip colour's sprite, "12_0").
    bool LabelCell(SymbolController& cell, std::int64_t bet, const std::string& faceSprite,
                   const std::string& labelName) const;
    // The coin value of a value chip at a bet (0 for a jackpot chip).
    std::int64_t Value(const ChipSymbolData& chip, std::int64_t bet) const;

protected:
    bool ReadNumbers(const std::vector<std::string_view>& parts, ChipSymbolData& chip) const override;

private:
    Layout layout_;
};
