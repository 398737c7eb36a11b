#pragma once
// Machine 42, Zavev: see slotdef/intrusion/Rules_Zavev.h; on the server a line machine whose rules draw the record of
// two themes with their reels (RudevIntusionResultResp) one spin ahead, keep it in the series' extension, list it in
// the room reply and in every spin reply, and lay it onto the next spin's window before it is evaluated: the gold
// wild's cells turn with chance OverlayCellChance per mille each; a first theme below the gold wild has its second
// theme drawn but not laid, and the gold wild's second theme never lands on one of the first theme's reels.
// A player who has not spun yet has no record kept: the room reply then names no theme, and the first spin shows
// none. The machine takes no intrusion request.

#include <cstdint>
#include <optional>
#include <vector>

#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

class MachineRules_Zavev final : public MachineRules {
public:
    MachineRules_Zavev();
    // Per mille of the gold wild's named reels' plain cells that turn into gold wilds.
    static constexpr std::uint32_t OverlayCellChance = 560;

    // A record drawn for the next spin: each theme (0 none) with its reels.
    struct Record {
        std::int32_t First = 0;
        std::vector<std::int32_t> FirstReels;
        std::int32_t Second = 0;
        std::vector<std::int32_t> SecondReels;
        bool operator==(const Record&) const = default;
    };

    // The record `state` keeps for its next spin; none when it keeps none.
    static std::optional<Record> Kept(const SeriesState& state);
    // Draws a record for a spin (a free spin when inFree) on a machine of `reels` reels.
    static Record Draw(bool inFree, int reels, SpinRandom& random);
    // Lays the record onto `window` as the paragraph above says.
    static void Lay(const MachineDefinition& definition, const Record& record, Grid& window, SpinRandom& random);
    // The record as the replies carry it.
    static std::shared_ptr<ProtoMessage::RudevIntusionResultResp> Written(const std::optional<Record>& record);

    void ResolveSeriesWindow(const MachineDefinition& definition, const SeriesState& state, Grid& window, bool inFree,
                             SpinRandom& random) const override;
    void Multiply(const MachineDefinition& definition, const Grid& window, const SeriesState& state, bool inFree,
                  const Evaluation& pays, std::int64_t& units, std::int64_t& scatterPay) const override;
    using MachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    void WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const override;
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;
};

}  // namespace slotmaths
