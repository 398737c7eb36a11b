#pragma once
// Machine 73, Vevarivodaviz: see slotdef/progressive/Rules_Vevarivodaviz.h; on the server: every spin draws one face
// for the strips' random symbol 16 by FaceWeights, a scatter face drawn again for each random cell; the reply lists the
// face of the first random cell the window shows (rand_element) and the room reply the last one shown. The jackpot the
// jackpot symbols win (of the strips' window) is paid at the spin's bet, listed in jackpot_result with its pool and
// added to the spin's win.
//
// Scatters 12, 13 and 14 count together from reel 0 while each reel shows one. In free spins the 13s and 14s of
// the run that won or re-won them are held as link wilds to the series' end (SeriesState::Sticky, cell numbers;
// their kinds, 1 for a 13 and 2 for a 14, kept in the Extension after the last face as cell and kind pairs); a held
// cell plays as the wild. The room reply of a player in free spins lists one entry per cell, its link kind or 0
// (sticky_list).

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "slotdef/progressive/Rules_Vevarivodaviz.h"
#include "tools/gameserver/maths/engine/MachineRules.h"
#include "tools/gameserver/maths/engine/MadeOnce.h"

namespace slotmaths {

class MachineRules_Vevarivodaviz final : public MachineRules {
public:
    MachineRules_Vevarivodaviz();
    using Shared = slotdef::Rules_Vevarivodaviz;
    static constexpr const char* PoolCommand = slotdef::Rules_Vevarivodaviz::JackpotPools.Command;

    // The link kind of each cell of the window (0 for none), as the room reply lists it; empty outside free spins.
    static std::vector<std::int32_t> LinkCells(const SeriesState& state, int cells);
    // The face the last spin showed on a random cell (0 for none).
    static std::int32_t LastFace(const SeriesState& state);

    void ResolveWindow(const MachineDefinition& definition, Grid& window, bool inFree,
                       SpinRandom& random) const override;
    void ShapeWindow(const MachineDefinition& definition, Grid& window, SeriesState& state, bool inFree) const override;
    bool OwnStickyCells() const override { return true; }
    void StartStickyCells(const MachineDefinition& definition, const Grid& window, SeriesState& state) const override;
    using MachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    int JackpotTiers() const override { return Shared::Tiers; }
    std::string JackpotCommand() const override { return PoolCommand; }
    void WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const override;
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;

    // The chances of a spin's jackpot run on `definition`'s strips, its stops drawn evenly reel by reel from the
    // free-spin strips when `freeDraw` and the definition has them: first of no pool, then of each pool (0 minor).
    using RunOdds = std::array<double, Shared::Tiers + 1>;
    static RunOdds OddsOfRun(const MachineDefinition& definition, bool freeDraw);

private:
    // OddsOfRun of the machine's definition for the simulation of the return, reckoned once: base and free draws.
    const std::array<RunOdds, 2>& Odds(const MachineDefinition& definition) const;
    MadeOnce<std::array<RunOdds, 2>> odds_;

    // What the strips show at each stop, read once for the definition the rules first play: per reel, per stop of
    // its strip, the window's cells (a bit each, those below 64) whose strip symbol is the random symbol, and
    // whether the reel's window shows the jackpot symbol.
    struct StopShows {
        std::uint64_t RandomCells = 0;
        bool Jackpot = false;
    };
    // Whole cache lines of their own, apart from whatever the heap puts beside them: every thread reads them on
    // every spin.
    class alignas(64) StripShows {
    public:
        explicit StripShows(const MachineDefinition& definition);
        // For a window of the definition as its strips lay it out (its reels, every reel's rows); false for another
        // window or another definition, which read the strips cell by cell.
        bool Fits(const MachineDefinition& definition, const Grid& window) const;
        // What a reel of a window that fits shows at its stop.
        const StopShows& At(const Grid& window, int reel) const {
            const auto r = static_cast<std::size_t>(reel);
            auto stop = static_cast<std::size_t>(window.Stops[r]);
            if (stop >= stops_[r]) stop %= stops_[r];
            return shows_[first_[r] + stop];
        }

    private:
        // The unused entries that keep the shows a cache line apart from the heap's neighbours.
        static constexpr std::size_t Apart = 64 / sizeof(StopShows) + 1;
        const MachineDefinition* of_ = nullptr;
        std::array<std::size_t, DefinitionLimits::MaxReels> first_{};
        std::array<std::size_t, DefinitionLimits::MaxReels> stops_{};
        std::vector<StopShows> shows_;
    };
    const StripShows& ShowsOf(const MachineDefinition& definition) const;
    MadeOnce<std::unique_ptr<const StripShows>> shows_;
};

}  // namespace slotmaths
