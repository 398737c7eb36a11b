#pragma once
// Machine 85, Rozivozazaz, as both sides count it: five reels of four rows on 20 pay lines, a scatter (12: 3, 4 or 5
// anywhere start 8, 10 or 15 free spins, also inside free spins), a wild (13) and the free-spin placeholder (14), which
// stands on the free-spin strips of reels 2 to 4 only. Pays are multiples of the line bet (the bet divided by BaseBet),
// scatter pays multiples of the whole bet; lumora-rtp prints its return to player.
//
// Before each free spin the server names one of the placeholder reels (wild_strip, 0-based) whose placeholders play as
// the wild and a symbol (random_element, 1 to 11) that the placeholders of the other two play as (PlaceholderAs); the
// base game draws on the plain strips, which hold no placeholder.
//
// Fire tags lie on cells of the fifth reel. The server tags each visible cell of it on its own draw; a paid line whose
// counted run reaches the fifth reel on a tagged cell wins one of the four "rozivoZazazJackpot" pools, drawn by
// PoolWeights and paid in proportion to the bet. The reply names the jackpot by its line's number counted from 1
// (LinePay::index + 1) and by its tier counted from the grand (0 grand, 1 major, 2 minor, 3 mini); the pools themselves
// run from the mini up (0 mini .. 3 grand).
//
// While the reels spin the client tags the cells of the fifth reel that scroll past at random, by the bet step's group
// (FireGroups); those tags are for show only.

#include <array>
#include <cstdint>
#include <string>

#include "slotdef/FeaturePathRecord.h"
#include "slotdef/PoolRecord.h"
#include "slotdef/Restated.h"

namespace slotdef {

class Rules_Rozivozazaz {
public:
    static constexpr int Code = 85;
    // The feature paths its tests steer it along (FeaturePathRecord).
    static constexpr FeaturePathRecord FeaturePaths{
        FeaturePath::RetriggerOnLastFreeSpin, FeaturePath::JackpotInSeries,
        FeaturePath::LargestScatterCount,     FeaturePath::TopPoolTier,
        FeaturePath::LowestPoolTier,          FeaturePath::SeriesAtEveryBet};
    static constexpr int Reels = 5;
    static constexpr int Rows = 4;
    static constexpr std::int32_t ScatterId = 12;
    static constexpr std::int32_t WildId = 13;
    static constexpr std::int32_t PlaceholderId = 14;
    static constexpr std::int32_t LastPlainId = 11;
    // The reels whose free-spin placeholders the server's draw turns (indexes 1 to 3).
    static constexpr int FirstDrawnReel = 1;
    static constexpr int LastDrawnReel = 3;
    static constexpr int FireReel = 4;
    static constexpr int Tiers = 4;
    // Its jackpot pools: how the client asks for them and reads the answer (PoolRecord).
    static constexpr PoolRecord JackpotPools{
        .Name = "rozivozazaz", .Command = "rozivoZazazJackpot", .Event = "RozivoZazazGetJackPot", .Tiers = Tiers};

    // The symbol a free-spin placeholder on `reel` plays as: the wild on the named reel, the drawn symbol on the
    // other drawn reels; a placeholder elsewhere stays one.
    static std::int32_t PlaceholderAs(int reel, std::int32_t wildStrip, std::int32_t randomElement) {
        if (reel < FirstDrawnReel || reel > LastDrawnReel) return PlaceholderId;
        return reel == wildStrip ? WildId : randomElement;
    }
    static bool IsDrawnElement(std::int32_t id) { return id >= 1 && id <= LastPlainId; }
    static bool IsDrawnReel(std::int32_t reel) { return reel >= FirstDrawnReel && reel <= LastDrawnReel; }

    // The server's cell number (rows from the top) of the fifth reel's cell at `row` counted from the bottom.
    static constexpr std::int32_t FireCell(int row) { return FireReel + Reels * (Rows - 1 - row); }

    // The jackpot's line number of a pay line (LinePay::index) and back.
    static constexpr std::int32_t JackpotLineOf(std::int32_t lineIndex) { return lineIndex + 1; }
    // The reply's tier of a pool (0 mini up) and the pool of a tier (0 grand down).
    static constexpr std::int32_t TierOfPool(std::int32_t pool) { return Tiers - 1 - pool; }
    static constexpr std::int32_t PoolOfTier(std::int32_t tier) { return Tiers - 1 - tier; }

    // ---- the server's draws
    // Chance per thousand that a visible cell of the fifth reel is tagged (a wild, in free spins as in the base
    // game, more often).
    static constexpr std::uint32_t FireChancePerMille = 150;
    static constexpr std::uint32_t WildFireChancePerMille = 400;
    // The pool a jackpot line wins: weights from the mini up.
    static constexpr std::array<std::uint32_t, Tiers> PoolWeights = {{850, 120, 25, 5}};

    // ---- the client's random tags while the reels spin: one group per set of bet steps (".1.4.7." holds bet
    // steps 1, 4 and 7); every plain symbol (1 to 11) takes one chance, the wild another; other symbols none.
    struct FireGroup {
        const char* BetIndex;
        float Plain, PlainFree, Wild, WildFree;
    };
    static constexpr std::array<FireGroup, 4> FireGroups = {{
        {".0.", 0.05f, 0.0f, 0.02f, 0.15f},
        {".1.4.7.", 0.1f, 0.0f, 0.07f, 0.25f},
        {".2.5.8.", 0.2f, 0.0f, 0.15f, 0.5f},
        {".3.6.9.", 0.75f, 0.0f, 0.5f, 1.0f},
    }};
    // The group of a bet step: the first naming it; -1 for none (a step of 10 or more).
    static int FireGroupOf(std::int32_t betIndex) {
        const std::string key = "." + std::to_string(betIndex) + ".";
        for (std::size_t group = 0; group < FireGroups.size(); ++group) {
            if (std::string(FireGroups[group].BetIndex).find(key) != std::string::npos) return static_cast<int>(group);
        }
        return -1;
    }
    // A group's chance of a random tag on `symbol`.
    static float FireChance(const FireGroup& group, std::int32_t symbol, bool inFree) {
        if (symbol >= 1 && symbol <= LastPlainId) return inFree ? group.PlainFree : group.Plain;
        if (symbol == WildId) return inFree ? group.WildFree : group.Wild;
        return 0.0f;
    }

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("PlaceholderId", PlaceholderId, SymbolType::Plain),
        Restated::Symbol("LastPlainId", LastPlainId, SymbolType::Plain),
    };
};

}  // namespace slotdef
