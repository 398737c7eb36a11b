#pragma once
// Machine 78, DareVazezOvu, on the server (slotdef::Rules_DareVazezOvu): every generic chip of the drawn window
// shows a chip of the definition's chip table (ids 16 to 29, drawn by the first weights in normal spins and the
// second in free spins). With three chips or more on the window every chip rises and pays in the spin's win: a
// value chip its multiplier times the bet, a jackpot chip its pool of "northKingJackpot" at the bet's proportion,
// a wheel chip the segment of its wheel that the server draws by weight (a coin segment its base times the bet
// over the base bet, a free-spin segment its free spins, added to the spin's, a jackpot segment its pool, twice on
// wheel 2). The reply lists the rising chips with their cells, types and coins, and each jackpot paid. The room
// reply repeats the strips for each of the client's five bet types, normal and free-spin strips in turn.

#include <string_view>

#include "slotdef/ChipTable.h"
#include "tools/gameserver/maths/MachineRules.h"

namespace slotmaths {

class MachineRules_DareVazezOvu final : public MachineRules {
public:
    // The strip sets the client reads, one per bet type, each a normal and a free-spin set.
    static constexpr int BetTypes = 5;

    // Reads the chip table from the definition's text; a text that names none of the chips throws DefinitionError.
    explicit MachineRules_DareVazezOvu(std::string_view definitionText);

    const slotdef::ChipTable& Chips() const { return chips_; }

    void ResolveWindow(const MachineDefinition& definition, Grid& window, bool inFree,
                       SpinRandom& random) const override;
    using MachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    int JackpotTiers() const override;
    std::string JackpotCommand() const override;
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;

    // The chip that the cell `index` of `out.Window` shows, risen at the spin's bet: its type and coins; a wheel
    // chip's segment drawn from `random`, a jackpot paid from `pools` (also listed in out.Jackpots).
    ProtoMessage::RisingChip Rise(const MachineDefinition& definition, std::int32_t index, SpinRandom& random,
                                  ChipJackpots& pools, SpinOutcome& out) const;

private:
    slotdef::ChipTable chips_;
};

}  // namespace slotmaths
