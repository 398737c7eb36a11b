#pragma once
// Machine 75, ZedereVarizedezo: five reels of three rows, 20 pay lines, the wild 11, the scatter 12 that pays
// anywhere and the key symbols 14, 15 and 16 worth 1, 2 and 3 keys. Three scatters or more win 10 free spins, and
// more during them; the meters keep counting in them. Pays are multiples of the line bet, scatter pays multiples of
// the whole bet.
//
// The meters: above each reel a meter of MeterSize keys: the keys that land on a reel fill its meter, and a full
// meter gives the reel WildSpins wild spins at that bet, during which the whole reel plays wild. Each bet keeps its
// own meter record: per reel the keys collected and the wild spins left. At the start of a spin every reel with
// wild spins left is wild for that spin and its count drops by one; when it reaches 0 (the reel's last wild spin)
// the reel's keys are cleared. A reel that is not wild adds the keys its window shows, up to its meter size; the
// spin that fills the meter starts the reel's wild spins.
//
// Super free spins: every Hearts-th series won in the base game is a super series: played on the strips of
// FreeSpinSet Mode 1 (the free-spin strips with a key more on reels 3 and 5), with the smaller meters
// MeterSize_Super under the bet in force when it was won, at the average bet of its triggers.

#include <algorithm>
#include <array>
#include <cstdint>

#include "slotdef/Restated.h"

namespace slotdef {

class Rules_ZedereVarizedezo {
public:
    static constexpr int Code = 75;
    static constexpr int Reels = 5;
    static constexpr int Rows = 3;
    static constexpr int Cells = Reels * Rows;
    static constexpr std::int32_t WildSymbol = 11;
    static constexpr std::int32_t ScatterSymbol = 12;
    static constexpr std::int32_t KeyOne = 14;
    static constexpr std::int32_t KeyTwo = 15;
    static constexpr std::int32_t KeyThree = 16;
    // The keys that fill the meter of each reel, and in super free spins.
    static constexpr std::array<std::int32_t, Reels> MeterSize{3, 3, 3, 3, 3};
    static constexpr std::array<std::int32_t, Reels> MeterSize_Super{2, 1, 2, 1, 2};
    // The series won in the base game (one heart each) that lead to super free spins: the last of them is super.
    static constexpr std::int32_t Hearts = 5;
    // The free-spin types of the replies (feature_mode): a plain series and a super one.
    static constexpr std::int32_t PlainFreeSpins = 0;
    static constexpr std::int32_t SuperFreeSpins = 1;
    // The wild spins a full meter gives its reel.
    static constexpr std::int32_t WildSpins = 3;

    // The keys a symbol is worth: 0 for a symbol that is not a key.
    static constexpr std::int32_t KeysOf(std::int32_t id) {
        return id >= KeyOne && id <= KeyThree ? id - KeyOne + 1 : 0;
    }

    // One bet's meters.
    struct Meters {
        std::array<std::int32_t, Reels> Keys{};
        std::array<std::int32_t, Reels> WildLeft{};
        bool operator==(const Meters&) const = default;
    };

    // The spin-start count-down: which reels are wild for this spin, with `meters` moved on (a wild reel's count
    // down by one, its keys cleared at its last wild spin).
    static std::array<bool, Reels> StartSpin(Meters& meters) {
        std::array<bool, Reels> wild{};
        for (std::size_t r = 0; r < static_cast<std::size_t>(Reels); ++r) {
            if (meters.WildLeft[r] < 1) continue;
            wild[r] = true;
            if (--meters.WildLeft[r] == 0) meters.Keys[r] = 0;
        }
        return wild;
    }

    // Super free spins start with the meters of their key cut to the smaller sizes: a meter holding more keys
    // than its super size is full.
    static void FitSuper(Meters& meters) {
        for (std::size_t r = 0; r < static_cast<std::size_t>(Reels); ++r)
            meters.Keys[r] = std::min(meters.Keys[r], MeterSize_Super[r]);
    }

    // After the window has landed: a reel that was not wild adds `landed` keys up to its meter size (the smaller
    // one in super free spins); a meter filled now starts its reel's wild spins.
    static void AddKeys(Meters& meters, const std::array<bool, Reels>& wild,
                        const std::array<std::int32_t, Reels>& landed, bool superFree = false) {
        const auto& size = superFree ? MeterSize_Super : MeterSize;
        for (std::size_t r = 0; r < static_cast<std::size_t>(Reels); ++r) {
            if (wild[r] || meters.WildLeft[r] > 0 || landed[r] < 1) continue;
            meters.Keys[r] = std::min(size[r], meters.Keys[r] + landed[r]);
            if (meters.Keys[r] >= size[r]) meters.WildLeft[r] = WildSpins;
        }
    }

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("KeyOne", KeyOne, SymbolType::Plain),
        Restated::Symbol("KeyTwo", KeyTwo, SymbolType::Plain),
        Restated::Symbol("KeyThree", KeyThree, SymbolType::Plain),
    };
};

}  // namespace slotdef
