#pragma once
// Machine 54, Dazezuvivud: see slotdef/multi_grid/Rules_Dazezuvivud.h; on the server the chips run the hold-and-spin
// feature (HoldAndSpinRules, composed). The pools are those of "dozivuvJackpot", with the minimum bets of the major and
// the grand pool in the room reply's record; the series' held chips are kept in the stored state and listed by cell in
// the room reply (sticky_list).
//
// Won free spins open without a type; "dozivuvFeature" is answered "ok" with the type's count replacing the award,
// "error" for another type or when no series waits. A spin that wins re-spins and free spins plays the re-spins
// first. The free spins' multipliers are listed in the reply's wild_multipliers (one per reel, index the reel, 0 for
// a reel without a wild). The free spins' total counts their own wins alone.
//
// The gold reels of a spin are listed in its reply (gold_positions) and announced as the next spin's intrusion
// (rudev_intrusion_result first_theme_reels, also in the room reply, with the gold chances as
// dozivuv_turn_gold_info); a re-spin drops them. The announced reels are kept in front of the hold-and-spin
// feature's numbers in the series' extension (TakeGold, PutGold).

#include <string_view>
#include <vector>

#include "slotdef/multi_grid/Rules_Dazezuvivud.h"
#include "tools/gameserver/maths/features/HoldAndSpinRules.h"

namespace slotmaths {

class MachineRules_Dazezuvivud final : public MachineRules {
public:
    using Shared = slotdef::Rules_Dazezuvivud;
    // The bets from which the major and the grand pool play.
    static constexpr std::int32_t MajorMinBet = 2000;
    static constexpr std::int32_t GrandMinBet = 5000;

    static HoldAndSpinRules::Parameters HoldParameters();
    explicit MachineRules_Dazezuvivud(std::string_view definitionText);

    // Sets the series' type; false (nothing changed) when no series waits or the type is not one of 1 to 3.
    static bool Choose(std::int32_t type, SeriesState& state);
    // The multipliers of a free spin's window of `type`, one per reel (0 for a reel without a wild); none when no
    // reel shows a wild.
    static std::vector<std::int32_t> DrawMultipliers(const Grid& window, std::int32_t type, SpinRandom& random);

    const HoldAndSpinRules& Hold() const { return hold_; }
    // The gold reels announced in `state` as bits (reel 0 the lowest), taken off its extension; and put back.
    static std::int64_t TakeGold(SeriesState& state);
    static void PutGold(SeriesState& state, std::int64_t reels);
    // The gold reels of a spin, as bits.
    static std::int64_t DrawGold(bool inFree, SpinRandom& random);

    bool SpinStrips(const MachineDefinition& definition, const SeriesState& state, bool inFree, bool freeStrips,
                    Strips& strips) const override;
    void ResolveWindow(const MachineDefinition& definition, Grid& window, SpinRandom& random) const override;
    void ResolveWindow(const MachineDefinition& definition, Grid& window, bool inFree,
                       SpinRandom& random) const override;
    void ShapeWindow(const MachineDefinition& definition, Grid& window, SeriesState& state, bool inFree) const override;
    bool PlayReSpin(const SlotMachine& machine, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                    SpinOutcome& out) const override;
    using MachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    int JackpotTiers() const override { return hold_.JackpotTiers(); }
    std::string JackpotCommand() const override { return hold_.JackpotCommand(); }
    std::int32_t PoolOfJackpot(const ProtoMessage::JackpotResult& listed) const override {
        return hold_.PoolOfJackpot(listed);
    }
    std::int32_t AwardedFeatureMode() const override { return 0; }
    void WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const override;
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;
    std::vector<std::string> FeatureCommands() const override;
    FeatureAnswer Feature(const FeatureCall& call, const MachineDefinition& definition,
                          SeriesState& state) const override;
    void SimulateChoice(const MachineDefinition& definition, SeriesState& state, SpinRandom& random) const override;

private:
    HoldAndSpinRules hold_;
};

}  // namespace slotmaths
