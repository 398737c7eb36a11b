#pragma once
// Machine 59, ZavOzAvidova: see slotdef/multi_grid/Rules_ZavOzAvidova.h; on the server each grid is a window of the
// spin's strips with its own wins (PlayParts::GridsPlayed). The rules draw, one spin ahead, how many grids the next
// spin plays and, for each grid, the reels its clover wilds cover: kept in the series' extension, listed in the room
// reply and in every spin reply as one intrusion record per grid (rudev_intrusion_result_list), and laid onto each
// grid's window before it is evaluated; a clover record turns each plain cell of its reels with chance CloverCellChance
// per mille. A clover record also names a second theme, a premium symbol, on one reel its clovers do not cover: the
// grid's reels show it while they spin and drop it at the stop; it is laid on no window. A player who has not spun
// yet has no draw kept: the room reply names one grid without clovers. The machine takes no intrusion request.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

class MachineRules_ZavOzAvidova final : public MachineRules {
public:
    MachineRules_ZavOzAvidova();
    // Per mille of a named reel's plain cells that turn into clover wilds.
    static constexpr std::uint32_t CloverCellChance = 450;

    // A draw for the next spin: one entry per grid that plays it, each the reels its clovers cover (none for a
    // grid without clovers).
    using Draw = std::vector<std::vector<std::int32_t>>;

    // A clover grid's second theme (0 none) with its reels.
    struct Second {
        std::int32_t Theme = 0;
        std::vector<std::int32_t> Reels;
        bool operator==(const Second&) const = default;
    };
    using Seconds = std::vector<Second>;

    // The draw `state` keeps for its next spin; none when it keeps none.
    static std::optional<Draw> Kept(const SeriesState& state);
    // The second themes `state` keeps, one per grid of its draw (a state kept without them: none).
    static Seconds KeptSeconds(const SeriesState& state);
    // Draws the next spin's grids (a free spin when inFree) for reels of `reels`.
    static Draw Drawn(bool inFree, int reels, SpinRandom& random);
    // Draws the second theme of each clover grid of `draw`.
    static Seconds SecondsDrawn(const Draw& draw, int reels, SpinRandom& random);
    // Lays the clover reels `reels` onto `window`.
    static void Lay(const MachineDefinition& definition, const std::vector<std::int32_t>& reels, Grid& window,
                    SpinRandom& random);
    // The draw as the replies carry it: one record per grid, at least one.
    static std::vector<std::shared_ptr<ProtoMessage::RudevIntusionResultResp>> Written(const std::optional<Draw>& draw,
                                                                                       const Seconds& seconds = {});

    void ResolveSeriesWindow(const MachineDefinition& definition, const SeriesState& state, Grid& window, bool inFree,
                             SpinRandom& random) const override;
    using MachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    void WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const override;
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;
};

}  // namespace slotmaths
