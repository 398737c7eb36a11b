#pragma once
// The chips of a hold-and-spin machine as the server reads them from the machine's definition, by the rules of the
// client's chip statistics (slots/engine/data/ChipSymbolStatistics): per chip id its display name (a jackpot chip's
// tier name), its multiplier (a value chip is worth multiplier x bet) and its draw weights. A chip's numbers
// stand in its symbol's NName, fields joined by '_': name_multiplier_weight, or with a second draw weight
// name_multiplier_weight_weight2 (field 0 is not read). A decimal multiplier ("0.5") keeps its fraction in
// MultiplierD and its whole part in Multiplier; Coins gives what a chip of either kind is worth. A chip whose numbers
// do not read (or whose multiplier lies outside 0 to a pay's bound, DefinitionLimits::MaxPay) is left out; one with too
// few fields is kept, worth 0 and with weights 0. Ids the definition lacks are left out.
//
// A draw takes a whole number below the weights' sum (Sum) and picks the first chip whose running sum is above
// it: a chip of weight 0 is never picked, unless every weight is 0, when the first chip always is. The sums stop
// at the 32-bit range: a chip whose weight would carry them past it is kept for lookups but never drawn.
// Immutable once read; any thread.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace slotdef {

class ChipTable {
public:
    enum class Weights { First, Second };

    struct Chip {
        std::int32_t Id = 0;
        std::string Name;
        std::int64_t Multiplier = 0;
        std::int32_t Weight = 0;
        std::int32_t Weight2 = 0;
        // The multiplier with its fraction (equal to Multiplier for a whole one).
        double MultiplierD = 0.0;
    };

    // The chips of ids first to last of the definition text (root "SlotData"), in rising id order; a chip's
    // NName holds a second weight when `weights` is Second. Bad text throws DefinitionError.
    static ChipTable Read(std::string_view xml, std::int32_t first, std::int32_t last, Weights weights = Weights::First);

    // The coins a chip of `multiplier` is worth at `bet`: multiplier x bet, a fraction rounded to the nearest whole
    // coin with a half going to the even neighbour (2.5 -> 2, 3.5 -> 4). A whole multiplier counts exactly in whole
    // numbers; a product beyond the 64-bit range stops at its top. The client's labels and its collection and the
    // server's pays all count a chip by this.
    static std::int64_t Coins(double multiplier, std::int64_t bet);

    // Appends a chip (Read does, and a test table); a chip given only its whole Multiplier takes it as MultiplierD.
    void Add(Chip chip);

    const std::vector<Chip>& Chips() const { return chips_; }
    // The chip of that id; nullptr when the table lacks it.
    const Chip* Of(std::int32_t id) const {
        if (id < 0 || id >= IndexedIds) return OfAlong(id);
        const auto at = static_cast<std::size_t>(id);
        return at < positions_.size() && positions_[at] != 0 ? &chips_[positions_[at] - 1] : nullptr;
    }
    // Whether the table has a chip of that id (Of without the chip: a loop over a window's cells may add the
    // answers up rather than branch on them).
    bool Has(std::int32_t id) const {
        if (id < 0 || id >= IndexedIds) return OfAlong(id) != nullptr;
        const auto at = static_cast<std::size_t>(id);
        return at < positions_.size() && positions_[at] != 0;
    }
    // The sum of the weights a draw of that kind takes a number below (0: every draw picks the first chip).
    std::int64_t Sum(Weights weights = Weights::First) const;
    // The chip a number r (0 <= r < Sum, 0 when Sum is 0) picks; nullptr only for an empty table.
    const Chip* Pick(std::int64_t r, Weights weights = Weights::First) const;
    // The mean of pay(chip) over a draw: every number below Sum equally likely, each giving the chip Pick gives.
    template <class Pay>
    double Mean(Pay pay, Weights weights = Weights::First) const {
        if (chips_.empty()) return 0.0;
        const auto& sums = weights == Weights::Second ? sums2_ : sums_;
        if (sums.back() == 0) return static_cast<double>(pay(chips_.front()));
        double total = 0.0;
        std::int64_t before = 0;
        for (std::size_t i = 0; i < chips_.size(); ++i) {
            const std::int64_t weight = sums[i] - before;
            before = sums[i];
            if (weight > 0) total += static_cast<double>(weight) * static_cast<double>(pay(chips_[i]));
        }
        return total / static_cast<double>(sums.back());
    }

private:
    const Chip* OfAlong(std::int32_t id) const;

    std::vector<Chip> chips_;
    // Running sums of each kind of weight, one per chip.
    std::vector<std::int64_t> sums_, sums2_;
    // Ids below IndexedIds: one more than the position of the first chip of that id, 0 for none (Of, on every
    // cell of every spin, looks up in it rather than along the table).
    static constexpr std::int32_t IndexedIds = 1024;
    std::vector<std::uint32_t> positions_;
};

}  // namespace slotdef
