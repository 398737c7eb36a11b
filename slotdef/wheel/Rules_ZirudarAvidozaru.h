#pragma once
// Machine 81, ZirudarAvidozaru: five reels of three rows paying 243 ways, wild 11 on reels 2 to 5 (reel 1 shows
// none, so that every way runs through one symbol of it). Three, four or five gold coins 12 anywhere pay 2, 5 or 20
// times the bet. Pays are multiples of the bet divided by the definition's BaseBet; the four pools (mini to grand)
// are "wheelDragonJackpot".
//
// Free spins: wilds anywhere on the window start (or, in free spins, add) FreeSpinsFor(count) free spins from
// TriggerWilds on (the wild's rows name the counts that start them; it pays nothing of its own).
//
// The bowl: every wild that lands on a reel but the last adds one to the bowl's count, in the base game and in free
// spins alike. Its stage (0 to 3) starts at StageFrom's counts. The server opens the bowl on the spin whose count
// reaches OpenAt: that spin spins the jackpot wheel onto a tier drawn by TierWeights (0 grand .. 3 mini), pays that
// pool, then spins a multiplier wheel; the bowl starts again from empty.
//
// Multiplier wheels: a spin with a way win that does not open the bowl spins a multiplier wheel with chance
// WheelChance (in free spins FreeWheelChance), its value one of the wheel's twelve segments, each as likely; the
// bowl's opening always spins one after the jackpot wheel. A value above 0 multiplies the spin's way wins; 0 leaves
// them as they are. The base game's wheel is NormalBets, free spins' FreeSpinBets. Feature modes: 0 the base-game
// wheel, 1 the free-spin wheel, 2 the bowl's opening in the base game, 3 in free spins.

#include <array>
#include <cstdint>

#include "slotdef/FeaturePathRecord.h"
#include "slotdef/PoolRecord.h"

namespace slotdef {

class Rules_ZirudarAvidozaru {
public:
    static constexpr int Code = 81;
    // The feature paths its tests steer it along (FeaturePathRecord): no pool tier, neither reached by the steering.
    static constexpr FeaturePathRecord FeaturePaths{FeaturePath::RetriggerOnLastFreeSpin,
                                                    FeaturePath::FeatureOnLastFreeSpin,
                                                    FeaturePath::LargestScatterCount, FeaturePath::SeriesAtEveryBet};
    static constexpr int Reels = 5;
    static constexpr int Rows = 3;
    static constexpr std::int32_t Wild = 11;
    // The last reel's wilds do not fill the bowl.
    static constexpr int LastBowlReel = Reels - 2;

    static constexpr int TriggerWilds = 3;
    static constexpr int FreeSpinsFor(int wilds) { return wilds >= 5 ? 15 : wilds == 4 ? 10 : wilds >= 3 ? 8 : 0; }

    static constexpr std::array<std::int32_t, 3> StageFrom = {{20, 45, 70}};
    static constexpr std::int32_t OpenAt = 70;
    static constexpr int StageOf(std::int32_t count) {
        int stage = 0;
        for (const auto from : StageFrom) stage += count >= from ? 1 : 0;
        return stage;
    }

    static constexpr int Segments = 12;
    static constexpr std::array<std::int32_t, Segments> NormalBets = {{10, 3, 5, 0, 8, 2, 18, 3, 5, 0, 7, 4}};
    static constexpr std::array<std::int32_t, Segments> FreeSpinBets = {{10, 3, 5, 28, 8, 2, 18, 3, 5, 38, 7, 4}};
    static constexpr std::array<std::int32_t, Segments> JackpotTypes = {{3, 2, 3, 1, 3, 2, 3, 2, 3, 0, 3, 2}};
    // Chance of a multiplier wheel on a winning spin, in 1,000ths.
    static constexpr std::uint32_t WheelChance = 40;
    static constexpr std::uint32_t FreeWheelChance = 50;

    // The pools: 0 grand, 1 major, 2 minor, 3 mini as the wheel names them; the server's pools count from the
    // smallest (PoolOfTier).
    static constexpr int Tiers = 4;
    static constexpr const char* PoolCommand = "wheelDragonJackpot";
    // Its jackpot pools: how the client asks for them and reads the answer (PoolRecord).
    static constexpr PoolRecord JackpotPools{.Name = "zirudaravidozaru",
                                             .Command = PoolCommand,
                                             .Body = PoolRecord::Request::Nothing,
                                             .Answer = PoolRecord::Message::Machine,
                                             .Doubles = true,
                                             .Event = "ZirudarAvidozaru_GetJackPot",
                                             .Tiers = Tiers};
    // The cause of the coin update that pays the jackpot wheel's pool, apart from the spin's own coins.
    static constexpr const char* JackpotCause = "wheelJackpot";
    static constexpr std::array<const char*, Tiers> TierNames = {{"GRAND", "MAJOR", "MINOR", "MINI"}};
    static constexpr std::array<std::uint32_t, Tiers> TierWeights = {{1, 5, 50, 444}};
    static constexpr int PoolOfTier(int tier) { return Tiers - 1 - tier; }

    enum Mode : std::int32_t { BaseWheel = 0, FreeWheel = 1, BowlBase = 2, BowlFree = 3 };
    static constexpr bool OpensBowl(std::int32_t mode) { return mode == BowlBase || mode == BowlFree; }

    // Wilds of a window that fill the bowl, and wilds anywhere (`at(reel, row)` gives a cell).
    template <typename At>
    static int BowlWilds(At at) {
        int count = 0;
        for (int reel = 0; reel <= LastBowlReel; ++reel)
            for (int row = 0; row < Rows; ++row) count += at(reel, row) == Wild ? 1 : 0;
        return count;
    }
    template <typename At>
    static int AllWilds(At at) {
        int count = BowlWilds(at);
        for (int row = 0; row < Rows; ++row) count += at(Reels - 1, row) == Wild ? 1 : 0;
        return count;
    }
};

}  // namespace slotdef
