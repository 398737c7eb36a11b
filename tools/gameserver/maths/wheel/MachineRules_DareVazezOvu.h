#pragma once
// Machine 78, DareVazezOvu: see slotdef/wheel/Rules_DareVazezOvu.h; on the server the rules draw every generic chip of
// the window from the chip table by its weights, pay the rising chips in the spin's win (a jackpot chip its pool at
// the bet's proportion, a wheel chip the segment of its wheel drawn by weight) and list them with their cells,
// types and coins, and each jackpot paid.
//
// The bet types' strips are the definition's <BetStripSets> (<BetStripSet Type="t"> of one <ReelData Value
// ValueFreeSpin> per reel); the room reply lists them type by type, normal and free-spin strips in turn. The random
// symbol's face is kept in the series' extension and drawn anew after each spin. In free spins the slid window's
// ids are listed in sticky_list (a chip entering from the strip drawn by the free-spin weights); the lines pay the
// landed one.

#include <string_view>
#include <vector>

#include "slotdef/ChipTable.h"
#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

class MachineRules_DareVazezOvu final : public MachineRules {
public:
    // Reads the chip table from the definition's text; a text that names none of the chips throws DefinitionError.
    explicit MachineRules_DareVazezOvu(std::string_view definitionText);

    const slotdef::ChipTable& Chips() const { return chips_; }

    bool SpinStrips(const MachineDefinition& definition, const SeriesState& state, bool inFree, bool freeStrips,
                    Strips& strips) const override;
    void ResolveWindow(const MachineDefinition& definition, Grid& window, bool inFree,
                       SpinRandom& random) const override;
    void ShapeWindow(const MachineDefinition& definition, Grid& window, SeriesState& state, bool inFree) const override;
    using MachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    int JackpotTiers() const override;
    std::string JackpotCommand() const override;
    void WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const override;
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;

    // The strips of the bet type of bet step `betIndex` (type 0 the definition's), normal or free-spin.
    const Strips& BetStrips(std::int32_t betIndex, bool free) const;
    // The ordinary symbol the next spin's random symbols show.
    static std::int32_t RandomFace(const SeriesState& state);

    // The chip `id` on the cell `index`, risen at the spin's bet: its type and coins; a wheel chip's segment drawn
    // from `random`, a jackpot paid from `pools` (also listed in out.Jackpots).
    ProtoMessage::RisingChip Rise(const MachineDefinition& definition, std::int32_t index, std::int32_t id,
                                  SpinRandom& random, ChipJackpots& pools, SpinOutcome& out) const;
    // The free-spin window after its columns have slid on `strips` (cells in the window's order).
    std::vector<std::int32_t> Slid(const Grid& window, const Strips& strips, SpinRandom& random) const;

private:
    slotdef::ChipTable chips_;
    // Per bet type t: entry 2 t the normal strips, 2 t + 1 the free-spin ones.
    std::vector<Strips> betSets_;
};

}  // namespace slotmaths
