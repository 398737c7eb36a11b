#pragma once
// Machine 44, Rezororozo: see slotdef/multi_grid/Rules_Rezororozo.h; on the server each shape plays a window of its own
// (Rules_Rezororozo::BaseRows, FreeRows) with its own lines (PlayParts::Shape). The rules draw, one spin ahead, the
// face of the mystery symbol and, for a free spin, the reels it covers whole: kept in the series' extension, listed
// in the room reply and in every spin reply as one intrusion record (rudev_intrusion_result), and laid onto the next
// spin's window before it is evaluated. A player who has not spun yet has no draw kept: the room reply names none,
// and the first spin's mystery entries show Rules_Rezororozo::DefaultFace. The machine takes no intrusion request.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

class MachineRules_Rezororozo final : public MachineRules {
public:
    MachineRules_Rezororozo();

    // A draw for the next spin: the mystery face and the reels it covers whole in a free spin.
    struct Draw {
        std::int32_t Face = 0;
        std::vector<std::int32_t> WholeReels;
        bool operator==(const Draw&) const = default;
    };

    // The draw `state` keeps for its next spin; none when it keeps none.
    static std::optional<Draw> Kept(const SeriesState& state);
    // Draws the next spin's record (a free spin when inFree).
    static Draw Drawn(bool inFree, SpinRandom& random);
    // Lays the draw (none: the default face) onto the window of a spin as the strips show it: every cell the
    // strips show as the mystery symbol, and in a free spin every cell of the reels the draw covers whole.
    static void Lay(const MachineDefinition& definition, const std::optional<Draw>& draw, bool inFree, Grid& window);
    // The draw as the replies carry it; none without a draw.
    static std::shared_ptr<ProtoMessage::RudevIntusionResultResp> Written(const std::optional<Draw>& draw);

    void ResolveSeriesWindow(const MachineDefinition& definition, const SeriesState& state, Grid& window, bool inFree,
                             SpinRandom& random) const override;
    using MachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    void WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const override;
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;
};

}  // namespace slotmaths
