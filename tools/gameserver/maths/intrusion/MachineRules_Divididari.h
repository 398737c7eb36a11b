#pragma once
// Machine 40, Divididari: see slotdef/intrusion/Rules_Divididari.h; on the server a line machine whose rules draw the
// theme map one spin ahead, keep it in the series' extension, lay it onto the next spin's window (each mapped reel's
// plain symbols turn into its theme) before it is evaluated, and list it in every spin reply and in the room reply
// (rudev_intrusion_map). A spin that wins free spins draws their theme (rudev_first_theme).

#include <cstdint>
#include <map>

#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

class MachineRules_Divididari final : public MachineRules {
public:
    MachineRules_Divididari();
    // A theme map: reel -> theme symbol, reels without a theme left out.
    using ThemeMap = std::map<std::int32_t, std::int32_t>;

    // The map `state` keeps for its next spin (empty when it keeps none).
    static ThemeMap Kept(const SeriesState& state);
    // The free spins' theme `state` keeps; 0 none.
    static std::int32_t FreeTheme(const SeriesState& state);
    // Draws the map of a spin onto a machine of `reels` reels: in free spins (freeTheme above 0) each named reel
    // takes that theme, otherwise each its own.
    static ThemeMap Draw(std::int32_t freeTheme, int reels, SpinRandom& random);
    // Lays `map` onto `window`: every plain symbol of a mapped reel turns into its theme (wilds and scatters stay).
    static void Lay(const MachineDefinition& definition, const ThemeMap& map, Grid& window);

    void ResolveSeriesWindow(const MachineDefinition& definition, const SeriesState& state, Grid& window, bool inFree,
                             SpinRandom& random) const override;
    using MachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    void WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const override;
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;
};

}  // namespace slotmaths
