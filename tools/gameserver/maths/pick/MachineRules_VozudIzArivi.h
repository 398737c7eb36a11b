#pragma once
// Machine 64, VozudIzArivi: see slotdef/pick/Rules_VozudIzArivi.h; on the server: the feathers kept with the series and
// the theme drawn one spin ahead, and the jackpot pick game (PickMachineRules) a spin wins by chance, one spin in
// PickOdds, played with "phoenixJackpotSelect".
//
// The series' extension keeps the machine's own numbers first, {feathers, theme kept, theme}, then the pick game:
// every free spin adds the feathers its window shows, and the next free spin is drawn on the rows they give and on
// the strips of those rows (the free-spin strips for 3 or 4 rows, the third strips for 5 to 7, the eight-row set);
// a spin outside free spins starts the count again from 0. Every mystery symbol of a window shows the theme drawn
// one spin ahead; the spin replies carry the feathers (bonus) and the next theme (rudev_intrusion_result), the room
// reply the four strip sets (strip_info), the feathers of an open series (pepper_count) and the next theme.

#include <cstdint>
#include <optional>
#include <string_view>

#include "slotdef/pick/Rules_VozudIzArivi.h"
#include "tools/gameserver/maths/features/PickMachineRules.h"

namespace slotmaths {

class MachineRules_VozudIzArivi final : public PickMachineRules {
public:
    static constexpr std::uint32_t PickOdds = 800;
    static constexpr const char* PickCommand = slotdef::Rules_VozudIzArivi::JackpotSelect.Command;
    static constexpr const char* PoolCommand = slotdef::Rules_VozudIzArivi::JackpotPools.Command;
    // The theme of a series that keeps none yet (a player who has never spun).
    static constexpr std::int32_t FirstTheme = 1;
    // The numbers of the extension before the pick game.
    static constexpr std::size_t OwnNumbers = 3;

    static PickGame::Settings Settings();

    // Reads the third and the eight-row strip sets from the definition's text; throws DefinitionError without them.
    explicit MachineRules_VozudIzArivi(std::string_view definitionText);

    // The feathers `state` keeps.
    static std::int32_t Feathers(const SeriesState& state);
    // The theme of the next spin of `state`: the kept one, else FirstTheme.
    static std::int32_t ThemeOf(const SeriesState& state);

    int RowsShown(const SeriesState& state, bool inFree) const override;
    std::vector<int> GrownRows() const override;
    bool SpinStrips(const MachineDefinition& definition, const SeriesState& state, bool inFree, bool freeStrips,
                    Strips& strips) const override;
    void ResolveSeriesWindow(const MachineDefinition& definition, const SeriesState& state, Grid& window, bool inFree,
                             SpinRandom& random) const override;
    using PickMachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    void WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const override;
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;

private:
    Strips thirdStrips_;
    Strips eightStrips_;
};

}  // namespace slotmaths
