#pragma once
// One player's state on one machine between spins, kept by the server's store and sent back in the room reply
// so that a client that leaves and re-enters resumes: the bet the running series plays, the free-spin and
// re-spin series (left, done, won so far), the sticky cells of the free spins and, for a machine whose free
// spins come in features, the features won during them and not yet started, and the machine's own state beyond
// these (Extension). The stores keep it as one value (StoredSeries). A plain record.

#include <cstdint>
#include <optional>
#include <vector>

namespace slotmaths {

class SeriesState {
public:
    std::int32_t BetIndex = 0;
    std::int32_t Line = 0;
    // Coins per spin of the series (free spins and re-spins pay at the bet that won them).
    std::int64_t Bet = 0;

    std::int32_t FreeLeft = 0;
    std::int32_t FreeDone = 0;
    // Coins won in the free-spin series, the triggering spin's win included.
    std::int64_t FreeWon = 0;
    // The free-spin type of the running free spins, 0 none.
    std::int32_t FeatureMode = 0;

    std::int32_t ReSpinLeft = 0;
    std::int32_t ReSpinDone = 0;
    std::int64_t ReSpinWon = 0;

    // Cell numbers held wild until the free spins end.
    std::vector<std::int32_t> Sticky;

    // Features a trigger during the free spins queued (MachineRules::QueuesRetriggers), each started by the
    // player's choice once the running feature has ended; the series stays open while one waits.
    std::int32_t QueuedFeatures = 0;

    // The machine's own state beyond the series (a feature game under way), in numbers that its rules alone write
    // and read (MachineRules::Feature, MachineRules::WriteRoom); empty for most machines. A spin keeps it as it is.
    std::vector<std::int64_t> Extension;
    // Rules that keep a set of reels in one Extension number (a bit or a few bits per reel) name reels 0 to
    // ExtensionReels - 1 in it; the number's higher bits are not read.
    static constexpr std::int32_t ExtensionReels = 8;
    // The extension's number at `index` when it lies within [lowest, highest]; none when the extension is shorter
    // or the number lies outside. The extension comes from a store, which may be damaged: rules read a number
    // they compute with through this, so that a damaged one is refused and never overflows what it feeds.
    std::optional<std::int32_t> ExtensionIn(std::size_t index, std::int32_t lowest, std::int32_t highest) const {
        if (index >= Extension.size() || Extension[index] < lowest || Extension[index] > highest) return std::nullopt;
        return static_cast<std::int32_t>(Extension[index]);
    }

    bool InSeries() const { return FreeLeft > 0 || ReSpinLeft > 0; }
    // Adds a re-spin's coins to the re-spin series' total and, for a series that a free spin opened, to the free
    // spins' total too, which a resumed client shows as the client that stayed counts it. Free spins won together
    // with re-spins, or during them, start once the re-spins are over (none is done yet) and hold none of these.
    // Coins a series pays in the spin that opens it (a full grid collected at once) are that spin's own win, which
    // the free spins' total takes with the spin.
    void AddReSpinWin(std::int64_t win) {
        ReSpinWon += win;
        if (FreeDone > 0 && ReSpinDone > 0) FreeWon += win;
    }
    // A queued feature waits for its choice: no free spin is left, but the series is not over.
    bool FeatureWaits() const { return FreeLeft == 0 && ReSpinLeft == 0 && QueuedFeatures > 0; }
    bool operator==(const SeriesState&) const = default;
};

}  // namespace slotmaths
