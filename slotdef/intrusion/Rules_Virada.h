#pragma once
// Machine 41, Virada: five reels of three rows, 25 pay lines, a wild (WildId) and a scatter (ScatterId) that pays
// anywhere. Pays are multiples of the line bet, scatter pays multiples of the whole bet.
//
// Wild columns and the extra row: the server names, one spin ahead, the reels that the next spin covers with a
// whole wild column (the announcement rides on every spin reply and on the room reply), and a spin may add an extra
// row of one to MaxExtraRow symbols under the reels whose scatters count with the window's, for the scatter pay and
// the free-spin trigger.
//
// Free spins: three scatters or more in the base game win 10 free spins and open a step wheel of Sectors sectors,
// one wheel per step from 0 to Steps - 1, each sector equally likely. A sector holds an item: "10FS" .. "25FS" set
// the free spins played, "MINOR", "MAJOR" and "GRAND" pay that jackpot's pool (one of Tiers, at the series' bet)
// in place of free spins, and a whole number is a multiplier step: it adds that many whole bets to the feature's
// win and moves the wheel to its next step. A multiplier on the last step closes the wheel and the free spins won
// by the trigger are played. The feature's win is paid with the wheel's last spin.
//
// The pools: three jackpot pools (minor, major, grand), asked for and answered by JackpotPools.

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "slotdef/FeatureRecord.h"
#include "slotdef/PoolRecord.h"

namespace slotdef {

class Rules_Virada {
public:
    static constexpr int Code = 41;
    static constexpr std::int32_t WildId = 11;
    static constexpr std::int32_t ScatterId = 12;
    // The longest extra row the scene lays out.
    static constexpr int MaxExtraRow = 7;

    // The scatters a spin counts for its scatter pay and its trigger: the window's and the extra row's. The pay is
    // that count's pay row as every scatter's is read (slotdef::PayRowOf), so that the trigger's tip shows the
    // count and the pay the server paid.
    static constexpr std::int32_t ScatterCount(std::int32_t windowScatters, std::span<const std::int32_t> extraRow) {
        return windowScatters + static_cast<std::int32_t>(std::count(extraRow.begin(), extraRow.end(), ScatterId));
    }

    static constexpr int Sectors = 20;
    static constexpr std::int32_t Steps = 5;
    // The free-spin type of a series the wheel has settled; 0 while its wheel is open.
    static constexpr std::int32_t WheelSettledType = 1;

    enum class Kind { Multiplier, FreeSpins, Jackpot };
    // Jackpot tiers in the pool lists' order.
    enum class Tier { Minor = 0, Major = 1, Grand = 2 };
    static constexpr int Tiers = 3;
    // Its jackpot pools: how the client asks for them and reads the answer (PoolRecord).
    static constexpr PoolRecord JackpotPools{
        .Name = "virada", .Command = "viradaJackpot", .Event = "ViradaGetJackPot", .Tiers = Tiers};
    // Its feature command (FeatureRecord): the step wheel's configuration.
    static constexpr FeatureRecord FeatureConfig{.Command = "viradaFeatureConfig",
                                                 .Logged = FeatureRecord::Log::WithText};
    // Its feature command (FeatureRecord): a turn of the step wheel.
    static constexpr FeatureRecord Feature{.Command = "viradaFeature", .Logged = FeatureRecord::Log::WithText};

    struct Item {
        Kind What = Kind::Multiplier;
        // Free spins, the multiplier's whole bets, or the jackpot tier's index.
        std::int32_t Value = 1;
    };

    // What a sector's text means. Anything that is none of the names and no whole number is a multiplier of 1.
    static constexpr Item ItemOf(std::string_view text) {
        constexpr std::array<std::string_view, 3> tiers = {"MINOR", "MAJOR", "GRAND"};
        for (std::size_t i = 0; i < tiers.size(); ++i)
            if (text == tiers[i]) return {Kind::Jackpot, static_cast<std::int32_t>(i)};
        if (text.size() > 2 && text.substr(text.size() - 2) == "FS") {
            const auto spins = WholeNumber(text.substr(0, text.size() - 2));
            if (spins > 0) return {Kind::FreeSpins, spins};
        }
        const auto number = WholeNumber(text);
        return {Kind::Multiplier, number >= 0 ? number : 1};
    }

    // The sector texts of each step, separated by ",".
    static constexpr std::array<std::string_view, Steps> SpinMap = {
        "10FS,2,12FS,3,10FS,2,10FS,3,10FS,5,12FS,2,15FS,3,10FS,2,12FS,4,10FS,3",
        "12FS,3,15FS,5,12FS,3,MINOR,4,12FS,6,15FS,3,18FS,5,12FS,3,12FS,4,12FS,5",
        "15FS,5,18FS,8,15FS,5,MINOR,6,15FS,8,18FS,5,25FS,6,15FS,5,15FS,8,18FS,6",
        "18FS,8,25FS,10,18FS,8,MAJOR,10,18FS,12,25FS,8,25FS,10,18FS,8,18FS,12,25FS,10",
        "25FS,10,25FS,15,GRAND,10,25FS,20,25FS,15,25FS,10,25FS,20,25FS,15,25FS,10,25FS,20",
    };

    // The item of `sector` on the wheel of `step`; a multiplier of 1 outside the map.
    static constexpr Item ItemAt(std::int32_t step, std::int32_t sector) {
        if (step < 0 || step >= Steps || sector < 0) return {};
        std::string_view rest = SpinMap[static_cast<std::size_t>(step)];
        for (std::int32_t i = 0;; ++i) {
            const auto comma = rest.find(',');
            if (i == sector) return ItemOf(rest.substr(0, comma));
            if (comma == std::string_view::npos) return {};
            rest.remove_prefix(comma + 1);
        }
    }

private:
    // A whole number of decimal digits only; -1 for anything else.
    static constexpr std::int32_t WholeNumber(std::string_view text) {
        if (text.empty() || text.size() > 6) return -1;
        std::int32_t value = 0;
        for (const char c : text) {
            if (c < '0' || c > '9') return -1;
            value = value * 10 + (c - '0');
        }
        return value;
    }
};

}  // namespace slotdef
