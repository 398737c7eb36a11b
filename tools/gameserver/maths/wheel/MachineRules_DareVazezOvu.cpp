/*
 * Plays a machine whose strips depend on the bet and whose chips pay when enough of them show. The
 * constructor reads the chip table and the strip sets from the definition text; after that a spin
 * takes its strips by bet index, has its chips drawn and its random symbols given a face, and
 * AfterSpin pays the chips. In free spins the reels first slide, and the slid cells are the ones
 * counted and paid. The face lives in the first entry of the state's Extension: AfterSpin draws it
 * for the spin to come, so the window must be shaped before that.
 */
#include "tools/gameserver/maths/wheel/MachineRules_DareVazezOvu.h"

#include <algorithm>
#include <array>
#include <string>

#include "slotdef/Definition.h"
#include "slotdef/wheel/Rules_DareVazezOvu.h"
#include "tools/gameserver/maths/engine/ChipJackpots.h"
#include "tools/gameserver/maths/features/HoldAndSpin.h"
#include "tools/gameserver/maths/engine/IdText.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

using Shared = slotdef::Rules_DareVazezOvu;
using Weights = slotdef::ChipTable::Weights;

namespace {

// Draws a segment by weight, walking the list and taking off each weight passed: with weights 5, 3
// and 2 a draw of 6 passes the first, leaves 1 and lands on the second. If the weights sum to 0 no
// number is drawn, no segment matches and the first is returned.
const Shared::Segment& DrawSegment(int wheel, SpinRandom& random) {
    const auto& segments = Shared::WheelSegments(wheel);
    std::uint32_t sum = 0;
    for (const auto& segment : segments) sum += static_cast<std::uint32_t>(segment.Weight);
    std::uint32_t r = sum > 0 ? random.Below(sum) : 0;
    for (const auto& segment : segments) {
        const auto weight = static_cast<std::uint32_t>(segment.Weight);
        if (r < weight) return segment;
        r -= weight;
    }
    return segments.front();
}

// The strip sets of every bet type, each a normal and a free-spin set of one strip per reel: type 0 the
// definition's reels, types 1 to 4 its bet strip sets (the last written of a type).
std::vector<MachineRules::Strips> ReadBetSets(std::string_view text) {
    const auto definition = slotdef::Definition::Parse(text);
    const std::string machine = "machine " + std::to_string(Shared::Code);
    // Type t has its normal set at 2 * t and its free-spin set at 2 * t + 1; BetStrips and
    // WriteRoom rely on this order.
    std::vector<MachineRules::Strips> sets(static_cast<std::size_t>(2 * Shared::BetTypes));
    for (const auto& reel : definition.Reels) {
        sets[0].push_back(reel.Strip);
        // A reel without a free-spin strip plays its normal one in free spins.
        sets[1].push_back(reel.FreeStrip.empty() ? reel.Strip : reel.FreeStrip);
    }
    for (const auto& set : definition.BetStripSets) {
        // Checked before the key is used as an index. Type 0 is refused as well, since its sets
        // come from the reels above.
        if (set.Key < 1 || set.Key >= Shared::BetTypes)
            throw DefinitionError(machine + ": a bet strip set names type " + std::to_string(set.Key) + ", not 1 to " +
                                  std::to_string(Shared::BetTypes - 1));
        sets[static_cast<std::size_t>(2 * set.Key)] = set.Strips;
        sets[static_cast<std::size_t>(2 * set.Key + 1)] = set.FreeStrips;
    }
    for (std::size_t i = 0; i < sets.size(); ++i) {
        // none_of holds for a set without strips, so the empty set is tested apart. That is how a
        // type the definition leaves out is found: set 5 empty is reported as type 2, free-spin.
        const bool complete =
            std::none_of(sets[i].begin(), sets[i].end(), [](const auto& strip) { return strip.empty(); });
        if (sets[i].empty() || !complete)
            throw DefinitionError(
                machine + ": bet type " + std::to_string(i / 2) + " needs a " + (i % 2 == 0 ? "normal" : "free-spin") +
                " strip as long as its rows for each of the " + std::to_string(definition.Reels.size()) + " reels");
    }
    return sets;
}

}  // namespace

MachineRules_DareVazezOvu::MachineRules_DareVazezOvu(std::string_view definitionText)
    : chips_(
          HoldAndSpin::ReadChips(definitionText, Shared::FirstChip, Shared::LastChip, Weights::Second, Shared::Code)),
      betSets_(ReadBetSets(definitionText)) {}

// The argument goes through BetTypeOf, so SpinStrips can hand over the bet index as it stands.
// Type 3 in free spins reads set 7.
const MachineRules::Strips& MachineRules_DareVazezOvu::BetStrips(int type, bool free) const {
    return betSets_[static_cast<std::size_t>(2 * Shared::BetTypeOf(type) + (free ? 1 : 0))];
}

bool MachineRules_DareVazezOvu::SpinStrips(const MachineDefinition&, const SeriesState& state, bool, bool freeStrips,
                                           Strips& strips) const {
    const Strips& set = BetStrips(state.BetIndex, freeStrips);
    strips.resize(set.size());
    // Copied into the caller's vectors, so the sets shared by all spins stay unchanged and storage
    // already large enough is used again.
    for (std::size_t reel = 0; reel < set.size(); ++reel) strips[reel].assign(set[reel].begin(), set[reel].end());
    return true;
}

// An Extension that is empty or holds a number outside the faces reads as the first face, so a new
// series has one before any spin has drawn it. The window and both replies read the face through
// here and so agree.
std::int32_t MachineRules_DareVazezOvu::RandomFace(const SeriesState& state) {
    const std::int64_t face = state.Extension.empty() ? 0 : state.Extension.front();
    return face >= 1 && face <= Shared::LastRandomFace ? static_cast<std::int32_t>(face) : Shared::FirstRandomFace;
}

void MachineRules_DareVazezOvu::ShapeWindow(const MachineDefinition&, Grid& window, SeriesState& state, bool) const {
    const std::int32_t face = RandomFace(state);
    for (auto& cell : window.Cells) {
        if (cell == Shared::RandomId) cell = face;
    }
}

// Writes to a copy and reads from the window, so a row already moved can't be read again as the
// source of another.
std::vector<std::int32_t> MachineRules_DareVazezOvu::Slid(const Grid& window, const Strips& strips,
                                                          SpinRandom& random) const {
    std::vector<std::int32_t> slid = window.Cells;
    const auto sum = chips_.Sum(Weights::Second);
    for (int reel = 0; reel < window.Reels && static_cast<std::size_t>(reel) < strips.size(); ++reel) {
        std::array<std::int32_t, Shared::Rows> fromBottom{};
        for (int i = 0; i < Shared::Rows; ++i)
            fromBottom[static_cast<std::size_t>(i)] = window.At(reel, Shared::Rows - 1 - i);
        // SlideRows takes the reel from the bottom row up, hence the reversed copy. A result of 0
        // leaves the reel as drawn.
        const int d = Shared::SlideRows(fromBottom);
        const auto& strip = strips[static_cast<std::size_t>(reel)];
        if (d == 0 || strip.empty()) continue;
        const auto length = static_cast<std::int64_t>(strip.size());
        for (int row = 0; row < Shared::Rows; ++row) {
            // Sliding up d rows, the row from the top shows what was d rows below it: a cell of the window keeps
            // its drawn chip, one from the strip shows the strip's symbol.
            const int from = row + d;
            std::int32_t id = 0;
            if (from >= 0 && from < Shared::Rows) {
                id = window.At(reel, from);
            } else {
                // The remainder of a negative number is negative in C++, so the length is added
                // and the remainder taken again: stop 0 with from -1 on a strip of 30 gives -1,
                // then 29.
                const std::int64_t at =
                    ((window.Stops[static_cast<std::size_t>(reel)] + from) % length + length) % length;
                id = strip[static_cast<std::size_t>(at)];
                if (id == Shared::ChipId) {
                    // A chip that slides in has not been through ResolveWindow, so its id is drawn
                    // here, by the second weights that free spins use there. If Pick finds no chip
                    // the cell keeps ChipId.
                    const std::int64_t r = sum > 0 ? random.Below(static_cast<std::uint32_t>(sum)) : 0;
                    if (const auto* chip = chips_.Pick(r, Weights::Second)) id = chip->Id;
                }
            }
            slid[static_cast<std::size_t>(reel + Shared::Reels * row)] = id;
        }
    }
    return slid;
}

void MachineRules_DareVazezOvu::ResolveWindow(const MachineDefinition&, Grid& window, bool inFree,
                                              SpinRandom& random) const {
    HoldAndSpin::DrawChips(chips_, inFree ? Weights::Second : Weights::First, Shared::ChipId, window, random);
}

// Works out what one chip pays and returns it. Pools paid and free spins won go into the outcome
// here, but the coins are left in winSum for AfterSpin to add to the win, so they must not be
// added here too.
ProtoMessage::RisingChip MachineRules_DareVazezOvu::Rise(const MachineDefinition& definition, std::int32_t index,
                                                         std::int32_t id, SpinRandom& random, ChipJackpots& pools,
                                                         SpinOutcome& out) const {
    ProtoMessage::RisingChip risen;
    risen.index = index;
    risen.value = id;
    // The reply lists the pool paid and its coins; a wheel 2 chip pays them twice.
    const auto paid = [&](std::int32_t pool, std::int64_t times) {
        ProtoMessage::JackpotResult& won = out.Jackpots.emplace_back();
        won.type = pool;
        won.value = pools.Pay(pool, out.Bet);
        won.index = index;
        return won.value * times;
    };
    if (Shared::IsValueChip(id)) {
        const auto* chip = chips_.Of(id);
        risen.type = Shared::ValueType;
        // A chip the table does not hold pays 0.
        risen.winSum = chip ? chip->Multiplier * out.Bet : 0;
    } else if (Shared::IsJackpotChip(id)) {
        risen.type = Shared::JackpotChipType(id);
        risen.winSum = paid(Shared::PoolOfType(risen.type), 1);
    } else if (const int wheel = Shared::WheelOf(id); wheel > 0) {
        const Shared::Segment& segment = DrawSegment(wheel, random);
        // A wheel chip is reported by the segment it landed on, not by the wheel.
        risen.type = segment.Type;
        if (segment.Pool >= 0) {
            // For a pool of 500 on wheel 2 the jackpot entry lists 500 while winSum is 1000.
            risen.winSum = paid(segment.Pool, wheel == 2 ? 2 : 1);
        } else if (segment.FreeSpins > 0) {
            // Added to the free spins the window itself has won; winSum is left as it was.
            out.Pays.FreeSpins += segment.FreeSpins;
        } else {
            risen.winSum = Shared::SegmentCoins(segment.Coins, out.Bet, definition.BaseBet);
        }
    }
    return risen;
}

void MachineRules_DareVazezOvu::AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random,
                                          ChipJackpots& pools, SpinOutcome& out) const {
    // The next spin's random symbols, which this reply names.
    if (state.Extension.empty()) state.Extension.resize(1);
    // Drawn ahead of the chip count, so a spin without enough chips changes the face too. Below
    // starts at 0, so 1 is added to get faces 1 to LastRandomFace.
    state.Extension.front() =
        1 + static_cast<std::int64_t>(random.Below(static_cast<std::uint32_t>(Shared::LastRandomFace)));
    // In free spins the chips rise from the slid window.
    const bool inFree = out.Played == SpinOutcome::Kind::Free;
    // The slide reads on from the window's stops, so it needs the strips this spin was played on.
    // The result is listed even if too few chips show.
    if (inFree) out.StickyListed = Slid(out.Window, out.SpinStrips, random);
    const auto& cells = inFree ? out.StickyListed : out.Window.Cells;
    const auto chips = std::count_if(cells.begin(), cells.end(),
                                     [](std::int32_t id) { return id >= Shared::FirstChip && id <= Shared::LastChip; });
    if (chips < Shared::MinChips) return;
    // Goes by cell number, which sets the order in which wheel chips take their random numbers and
    // in which the reply lists the chips.
    for (std::int32_t index = 0; index < static_cast<std::int32_t>(cells.size()); ++index) {
        const std::int32_t id = cells[static_cast<std::size_t>(index)];
        if (id < Shared::FirstChip || id > Shared::LastChip) continue;
        const ProtoMessage::RisingChip risen = Rise(definition, index, id, random, pools, out);
        out.Win += risen.winSum;
        out.RisingChips.push_back(risen);
    }
}

int MachineRules_DareVazezOvu::JackpotTiers() const { return Shared::Tiers; }

std::string MachineRules_DareVazezOvu::JackpotCommand() const { return Shared::PoolCommand; }

void MachineRules_DareVazezOvu::WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const {
    // AfterSpin has replaced the face by now, so the reply names the one the next window will
    // show.
    reply.rand_element = {RandomFace(after)};
}

void MachineRules_DareVazezOvu::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    // The normal and the free-spin set of each bet type in turn.
    reply.strip_info.clear();
    for (const auto& set : betSets_) {
        auto strips = std::make_shared<ProtoMessage::StripInfo>();
        for (const auto& strip : set) strips->strip.push_back(IdText::Join(strip));
        reply.strip_info.push_back(strips);
    }
    reply.rand_element = {RandomFace(state)};
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_DareVazezOvu() {
    return {
        .Code = slotdef::Rules_DareVazezOvu::Code,
        .Rules = Made<MachineRules_DareVazezOvu>,
        .Band = {.Spins = 4 * RtpBand::Spread},
        .Pools = PoolCommand::Of(slotdef::Rules_DareVazezOvu::JackpotPools, PoolReplies::Machine),
        // A broadcast's picture shows the winner's bet step.
        .Broadcast = [](const ProtoMessage::SpinResp&, std::int32_t betIndex, ProtoMessage::BroadcastMessage& message) {
            // Filled up to six entries first, so the bet step lands at index 6 when the message
            // has six or fewer; a longer list gets it at its end.
            message.params.resize(std::max<std::size_t>(message.params.size(), 6));
            message.params.push_back(std::to_string(betIndex));
        }};
}
}  // namespace slotmaths
