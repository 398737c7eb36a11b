#pragma once
// Machine 57, ZuvurIdadodiv, as both sides count it: five reels of four rows on 20 pay lines, a wild (10), scatters
// (13: 3, 4 or 5 anywhere pay 2, 10 or 50 times the bet, and win no free spins) and the collect symbol (12), which pays
// no line. Pays are multiples of the line bet (the bet divided by BaseBet); lumora-rtp prints its return to player.
//
// A layer of lanterns lies over the 20 cells, one text per cell in the server's cell order (rows from the top, left to
// right): "0" none, "bonus", a jackpot tier's name ("mini", "minor", "major", "grand", any letter case) or a coin
// lantern's whole number m, worth m times the bet. The lanterns are the server's.
//
// With every spin each lantern rises by one row, the top row's leave the reels and new ones enter the bottom row (drawn
// by the server); a spin at another bet than the last drops the old lanterns first. A lantern that then rests over a
// collect symbol is collected: a coin lantern pays its coins in the spin's win, a jackpot lantern its tier's pool of
// "tigerJackpot" in proportion to the bet (listed in jackpot_result, type 0 grand .. 3 mini), a bonus lantern
// BonusFreeSpins free spins. A collected lantern stays and rises on. The free spins play a board of their own, which
// opens as a copy of the base game's; the base game's board waits meanwhile.

#include <array>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "slotdef/FeaturePathRecord.h"
#include "slotdef/PoolRecord.h"
#include "slotdef/Restated.h"

namespace slotdef {

class Rules_ZuvurIdadodiv {
public:
    static constexpr int Code = 57;
    // The feature paths its tests steer it along (FeaturePathRecord).
    static constexpr FeaturePathRecord FeaturePaths{
        FeaturePath::RetriggerOnLastFreeSpin, FeaturePath::JackpotInSeries,
        FeaturePath::LargestScatterCount,     FeaturePath::TopPoolTier,
        FeaturePath::LowestPoolTier,          FeaturePath::SeriesAtEveryBet};
    static constexpr int Reels = 5;
    static constexpr int Rows = 4;
    static constexpr int Cells = Reels * Rows;
    static constexpr std::int32_t WildId = 10;
    static constexpr std::int32_t CollectId = 12;
    static constexpr int Tiers = 4;
    // Its jackpot pools: how the client asks for them and reads the answer (PoolRecord).
    static constexpr PoolRecord JackpotPools{
        .Name = "zuvuridadodiv", .Command = "tigerJackpot", .Event = "ZuvurIdadodivGetJackPot", .Tiers = Tiers};
    static constexpr std::int32_t BonusFreeSpins = 8;

    // A lantern as a number: 0 none, above 0 a coin lantern's m, below 0 a kind of its own.
    enum Kind : std::int64_t { None = 0, Mini = -1, Minor = -2, Major = -3, Grand = -4, Bonus = -5 };

    // The server's cell number of (reel, row counted from the bottom).
    static constexpr int CellOf(int reel, int row) { return reel + Reels * (Rows - 1 - row); }

    static std::string Text(std::int64_t lantern) {
        switch (lantern) {
            case None: return "0";
            case Mini: return "mini";
            case Minor: return "minor";
            case Major: return "major";
            case Grand: return "grand";
            case Bonus: return "bonus";
            default: return lantern > 0 ? std::to_string(lantern) : "0";
        }
    }
    // The lantern of a text; none for a text that is none of the above (logged by the caller).
    static std::optional<std::int64_t> Parse(std::string_view text) {
        std::string word;
        for (const char c : text) word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (word == "0") return None;
        if (word == "mini") return Mini;
        if (word == "minor") return Minor;
        if (word == "major") return Major;
        if (word == "grand") return Grand;
        if (word == "bonus") return Bonus;
        if (word.empty() || word.size() > 9) return std::nullopt;
        std::int64_t m = 0;
        for (const char c : word) {
            if (c < '0' || c > '9') return std::nullopt;
            m = m * 10 + (c - '0');
        }
        return m;
    }
    static constexpr bool IsJackpot(std::int64_t lantern) { return lantern <= Mini && lantern >= Grand; }
    // The reply's jackpot type of a jackpot lantern (0 grand .. 3 mini) and the pool it is paid from (0 mini up).
    static constexpr std::int32_t TypeOf(std::int64_t lantern) { return static_cast<std::int32_t>(Tiers + lantern); }
    static constexpr std::int32_t PoolOfType(std::int32_t type) { return Tiers - 1 - type; }

    // ---- the server's draws for a cell entering the bottom row
    // Chance per thousand of a lantern, then its kind by weight.
    static constexpr std::uint32_t LanternPerMille = 25;
    struct Weighted {
        std::int64_t Lantern;
        std::uint32_t Weight;
    };
    static constexpr std::array<Weighted, 10> LanternWeights = {{
        {1, 3000},
        {2, 2200},
        {3, 1400},
        {5, 900},
        {10, 400},
        {Bonus, 600},
        {Mini, 60},
        {Minor, 15},
        {Major, 4},
        {Grand, 1},
    }};

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("CollectId", CollectId, SymbolType::Plain),
    };
};

}  // namespace slotdef
