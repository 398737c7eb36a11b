#pragma once
// Machine 69, Vozirudove, as both sides count it: five reels of three rows paying 25 lines. The wild 10 stands on reels
// 2 to 4 and may cover a whole reel (a wild column); the scatter 11 pays 3, 4 or 5 anywhere 2, 10 or 50 times the bet
// and wins free spins; the energy symbol 12 fills the jackpot bar of the base game, whose full bar wins the jackpot
// pick game paid from the "evilJackpot" pools; the mystery symbol 13 shows the symbol the previous reply named. The
// definition's eight free spins are the spins a series plays when the wheel is never spun; the free-spin strips hold no
// energy symbol. lumora-rtp prints its return to player.
//
// The mystery symbol 13 shows the symbol the previous reply named (rand_element[0]; the room's for the first spin). A
// reel may turn wild as a whole (a wild column): the spin reply lists such reels (gold_positions), and in free spins a
// pick of wild reels lays its reels.
//
// Every free spin opens with a pick ("evilPick"): a multiplier of the spin's wins (2, 3, 5 or 10) or a set of wild
// reels, decided by the server. The free spins' count comes from a wheel of 16 segments ("evilFeature", the count in a
// CommonInteger); a retrigger spins it again and its spins keep the pick in force (the feature count, the room's
// respin_left_count). The energy bar counts the energy symbols that land outside wild columns in the base game; a full
// bar wins the jackpot pick game. Pure functions; any thread.

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "slotdef/FeaturePathRecord.h"
#include "slotdef/FeatureRecord.h"
#include "slotdef/PoolRecord.h"
#include "slotdef/Restated.h"

namespace slotdef {

class Rules_Vozirudove {
public:
    static constexpr int Code = 69;
    // The feature paths its tests steer it along (FeaturePathRecord): no pool tier, neither reached by the steering.
    static constexpr FeaturePathRecord FeaturePaths{FeaturePath::RetriggerOnLastFreeSpin,
                                                    FeaturePath::FeatureOnLastFreeSpin,
                                                    FeaturePath::LargestScatterCount, FeaturePath::SeriesAtEveryBet};
    static constexpr int Reels = 5;
    static constexpr int Rows = 3;
    static constexpr int Cells = Reels * Rows;
    static constexpr std::int32_t Wild = 10;
    static constexpr std::int32_t Scatter = 11;
    static constexpr std::int32_t Energy = 12;
    static constexpr std::int32_t Mystery = 13;
    // The mystery face before any reply names one.
    static constexpr std::int32_t DefaultMysteryFace = 1;

    static constexpr const char* PickCommand = "evilPick";
    static constexpr const char* WheelCommand = "evilFeature";
    static constexpr const char* PoolCommand = "evilJackpot";
    // Its jackpot pools: how the client asks for them and reads the answer (PoolRecord).
    static constexpr PoolRecord JackpotPools{.Name = "vozirudove",
                                             .Command = PoolCommand,
                                             .Body = PoolRecord::Request::Nothing,
                                             .Answer = PoolRecord::Message::Diamond,
                                             .BaseList = true,
                                             .SecondBaseList = true,
                                             .AnswerCode = Code,
                                             .Event = "VozirudoveGetJackPot"};
    static constexpr const char* JackpotPickCommand = "evilJackpotSelect";
    // Its feature command (FeatureRecord): the jackpot pick (the item's index).
    static constexpr FeatureRecord JackpotSelect{.Command = JackpotPickCommand,
                                                 .Message = "JackpotSelectReq",
                                                 .Fields = {FeatureField::Number(1)},
                                                 .Logged = FeatureRecord::Log::Own,
                                                 .OwnLine = "Vozirudove evilJackpotSelect ExtensionRequest params {0}"};
    // Its feature command (FeatureRecord): the free spins' wheel.
    static constexpr FeatureRecord Feature{.Command = WheelCommand, .Logged = FeatureRecord::Log::WithText};
    // Its feature command (FeatureRecord): the pick of a free spin.
    static constexpr FeatureRecord Pick{.Command = PickCommand, .Logged = FeatureRecord::Log::WithText};

    // The five results of the free-spin pick by result index; 0 stands for wild reels.
    static constexpr std::array<std::int32_t, 5> PickSets = {{2, 3, 5, 10, 0}};
    static constexpr std::int32_t WildReelsIndex = 4;

    // The wheel's segments by index: the count each carries. Segment i sits at i x SegmentDegrees.
    static constexpr std::array<std::int32_t, 16> WheelCounts = {{50, 7, 11, 9, 15, 10, 5, 12, 25, 14, 10, 6, 15, 13, 8, 10}};
    static constexpr float SegmentDegrees = 22.5f;

    // The result index of a pick: the wild-reels index when it lays reels, else the multiplier's place among
    // PickSets (0 for one it does not hold).
    static std::int32_t PickIndexOf(std::int32_t multiplier, bool laysReels) {
        if (laysReels) return WildReelsIndex;
        for (std::size_t i = 0; i < PickSets.size(); ++i) {
            if (PickSets[i] == multiplier) return static_cast<std::int32_t>(i);
        }
        return 0;
    }

    // The segments that carry `count`; none for a count the wheel does not hold.
    static std::vector<std::int32_t> SegmentsOf(std::int32_t count) {
        std::vector<std::int32_t> found;
        for (std::size_t i = 0; i < WheelCounts.size(); ++i) {
            if (WheelCounts[i] == count) found.push_back(static_cast<std::int32_t>(i));
        }
        return found;
    }

    // The wheel angle at which segment `index` stands under the pointer, in (-180, 180].
    static float StopAngle(std::int32_t index) {
        float end = static_cast<float>(index) * SegmentDegrees - 360.0f;
        if (end <= -180.0f) end += 360.0f;
        return end;
    }

    // The bar's fill, 0 to 1; an empty bar for a full amount of 0 or less.
    static float FillRatio(std::int64_t amount, std::int64_t full) {
        if (full <= 0 || amount <= 0) return 0.0f;
        if (amount >= full) return 1.0f;
        return static_cast<float>(amount) / static_cast<float>(full);
    }

    // The mean bet of a full bar: `gathered` is the bets its `amount` units came with (a unit's bet each), the
    // units still to come are counted at `bet`; (gathered + bet x (full - amount)) / full in whole coins, 0 for a
    // full amount of 0 or less.
    static std::int64_t BarBet(std::int64_t gathered, std::int64_t bet, std::int64_t full, std::int64_t amount) {
        if (full <= 0) return 0;
        return (gathered + bet * (full - std::clamp<std::int64_t>(amount, 0, full))) / full;
    }

    // A pool's seed at the bar's mean bet: the seed per whole first bet (truncated) times BarBet; 0 for a first bet
    // of 0 or less.
    static std::int64_t SeedAtBarBet(std::int64_t seed, std::int64_t firstBet, std::int64_t barBet) {
        if (firstBet <= 0) return 0;
        return seed / firstBet * barBet;
    }

    // Cell k of the server's flat lists lies on reel k mod Reels.
    static constexpr int ReelOf(int cell) { return cell % Reels; }

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("Energy", Energy, SymbolType::Plain),
        Restated::Symbol("Mystery", Mystery, SymbolType::Plain),
    };
};

}  // namespace slotdef
