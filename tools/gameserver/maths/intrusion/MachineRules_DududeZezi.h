#pragma once
// Machine 43, DududeZezi: see slotdef/intrusion/Rules_DududeZezi.h; on the server a line machine whose rules draw the
// theme one spin ahead, keep it in the series' extension and lay it on every mystery cell of the next spin's window
// before the window is evaluated.
//
// Free spins: the jars are held in SeriesState::Sticky (the room reply's sticky_list); the last free spin's strip
// set is sent as the room's third strip_info. A retrigger in the last spin adds ordinary free spins: the turned
// cells stay wild to the series' end; jars laid after the turn stay jars.

#include <string_view>

#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

class MachineRules_DududeZezi final : public MachineRules {
public:
    // Reads the last-spin strips from the definition's text; a reel without a ValueFreeSpinExtra strip of at least
    // its rows throws DefinitionError.
    explicit MachineRules_DududeZezi(std::string_view definitionText);

    // The theme the next spin of `state` turns its mystery symbols into.
    static std::int32_t Theme(const SeriesState& state);
    // Draws a theme (a symbol 1 to 12, the wild the rarest).
    static std::int32_t DrawTheme(SpinRandom& random);
    // The held cells of `state` that play wild (the jars turned before the last spin, the wilds held in it).
    static std::vector<std::int32_t> WildCells(const SeriesState& state);

    bool SpinStrips(const MachineDefinition& definition, const SeriesState& state, bool inFree, bool freeStrips,
                    Strips& strips) const override;
    void ResolveSeriesWindow(const MachineDefinition& definition, const SeriesState& state, Grid& window, bool inFree,
                             SpinRandom& random) const override;
    void ShapeWindow(const MachineDefinition& definition, Grid& window, SeriesState& state,
                     bool inFree) const override;
    using MachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    void WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const override;
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;

private:
    Strips last_;
};

}  // namespace slotmaths
