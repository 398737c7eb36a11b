/*
 * Runs a slot machine whose strips depend on the bet level and, in free spins, on a type the
 * player picks. The constructor sorts the definition's strips into tables by level and type, and
 * StripsOf serves both the spins and the room reply from them. Choose writes the picked type into
 * the series, where SpinStrips finds it on each later free spin. Multiply pays the triple wilds
 * and ListedWayMultipliers reports them; both rest on WayMultiple, so the amounts paid and listed
 * agree.
 */
#include "tools/gameserver/maths/pick/MachineRules_Rurozevuzura.h"

#include <memory>
#include <string>

#include "protocol/ProtoLoader.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/Definition.h"
#include "tools/gameserver/maths/engine/IdText.h"
#include "tools/gameserver/maths/engine/PoolRecord.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"
#include "tools/gameserver/maths/engine/SpinReply.h"

namespace slotmaths {

namespace {

using Shared = slotdef::Rules_Rurozevuzura;
const std::string Machine = "machine " + std::to_string(Shared::Code);

PlayParts StepParts() {
    PlayParts parts;
    parts.WayMultipliers = &MachineRules_Rurozevuzura::ListedWayMultipliers;
    return parts;
}

}  // namespace

PickGame::Settings MachineRules_Rurozevuzura::Settings() {
    PickGame::Settings s;
    s.Items = 12;
    s.Matches = 3;
    s.PrizeWeights = {{1, 4, 20, 75}};
    // The bonus reveal, dealt up to three times: three double the prize.
    s.Bonus = Shared::BonusReveal;
    // The index of a weight is the number of reveals dealt. They add up to 100, so all three
    // reveals are dealt in 5 games of 100.
    s.BonusWeights.assign(BonusWeights.begin(), BonusWeights.end());
    // MinBets runs from mini to grand while the settings want the grand first. WriteRoom reads the
    // same array by index, so reorder neither one alone.
    s.MinBets = PickGame::Settings::GrandFirst(MinBets);
    return s;
}

// Throws DefinitionError rather than leave a gap in the tables, so StripsOf can index them without
// checking for missing strips.
MachineRules_Rurozevuzura::MachineRules_Rurozevuzura(std::string_view definitionText)
    : PickMachineRules(Settings(), {PickOdds, Shared::PickCommand, Shared::PoolCommand}, StepParts()),
      levels_(definitionText, Shared::BetLevels, Machine),
      free_(static_cast<std::size_t>(Shared::BetLevels)) {
    const auto definition = slotdef::Definition::Parse(definitionText);
    // Type 0 is the base game, whose strips sit in levels_, so each level needs one slot fewer
    // than it has types and type t is kept at t - 1.
    for (int level = 0; level < Shared::BetLevels; ++level)
        free_[static_cast<std::size_t>(level)].resize(static_cast<std::size_t>(Shared::SpinTypesOf(level) - 1));
    for (const auto& set : definition.FreeSpinSets) {
        // Key 23 is level 2, type 3, and lands in free_[2][2]. A single digit holds the type, so
        // this key form has no room for a type above 9.
        const int level = set.Key / 10;
        const std::int32_t type = set.Key % 10;
        // The level is tested against the table's end before SetOf is asked. Type 0 is refused
        // here because type - 1 would fall outside the vector.
        if (level >= Shared::BetLevels || Shared::SetOf(level, type) < 0 || type < 1)
            throw DefinitionError(Machine + ": free-spin set " + std::to_string(set.Key) +
                                  " names no type that its bet level allows");
        // A key that appears twice keeps the strips of its later set.
        free_[static_cast<std::size_t>(level)][static_cast<std::size_t>(type - 1)] = set.Strips;
    }
    for (int level = 0; level < Shared::BetLevels; ++level) {
        for (std::size_t type = 0; type < free_[static_cast<std::size_t>(level)].size(); ++type) {
            // A slot that no set filled is still empty, so this one test finds both a missing type
            // and a set with the wrong number of reels.
            if (free_[static_cast<std::size_t>(level)][type].size() != definition.Reels.size())
                throw DefinitionError(Machine + ": bet level " + std::to_string(level) + " needs free-spin strips for type " +
                                      std::to_string(type + 1) + ", one for each reel");
        }
    }
}

// Takes a bet step, not a level. Free-spin strips come back as a reference into free_, valid as
// long as this object lives.
const MachineRules::Strips& MachineRules_Rurozevuzura::StripsOf(std::int32_t betIndex, std::int32_t spinType) const {
    const int level = Shared::LevelOf(betIndex);
    if (spinType < 1 || !Shared::Allowed(spinType, betIndex)) return levels_.LevelStrips(betIndex, false);
    return free_[static_cast<std::size_t>(level)][static_cast<std::size_t>(spinType - 1)];
}

bool MachineRules_Rurozevuzura::SpinStrips(const MachineDefinition&, const SeriesState& state, bool inFree, bool,
                                           Strips& strips) const {
    // Outside free spins type 0 is asked for whatever FeatureMode holds, so a type left over from
    // a series cannot reach a base spin. The strips are copied to the caller.
    strips = StripsOf(state.BetIndex, inFree ? state.FeatureMode : 0);
    return true;
}

void MachineRules_Rurozevuzura::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    // Must come first: the table below replaces any strips the shared step wrote, and later steps
    // add to its reply.
    PickMachineRules::WriteRoom(state, reply);
    // The client's strip table: per level its base-game set, then its types' sets.
    reply.strip_info.clear();
    for (int level = 0; level < Shared::BetLevels; ++level) {
        // Sets are found by position, so the order matters: if level 0 had 2 sets, type 1 of level
        // 1 would be entry 2 + 1 = 3.
        for (int type = 0; type < Shared::SpinTypesOf(level); ++type) {
            auto info = std::make_shared<ProtoMessage::StripInfo>();
            // The level number is passed as a bet step, which needs LevelOf to give back the same
            // level for it.
            for (const auto& strip : StripsOf(level, type)) info->strip.push_back(IdText::Join(strip));
            reply.strip_info.push_back(info);
        }
    }
    auto info = PoolRecord(reply);
    info->mini_min_bet = static_cast<std::int32_t>(MinBets[0]);
    info->minor_min_bet = static_cast<std::int32_t>(MinBets[1]);
    info->major_min_bet = static_cast<std::int32_t>(MinBets[2]);
    info->grand_min_bet = static_cast<std::int32_t>(MinBets[3]);
    reply.zoredi_jackpot_info.push_back(info);
}

std::vector<std::string> MachineRules_Rurozevuzura::FeatureCommands() const {
    // This list replaces the inherited one, so the pick's command has to be named again.
    return {Shared::PickCommand, Shared::FeatureCommand};
}

bool MachineRules_Rurozevuzura::Choose(std::int32_t type, SeriesState& state) {
    if (!AwaitsType(state) || !Shared::Allowed(type, state.BetIndex)) return false;
    state.FeatureMode = type;
    // The type's count replaces the award instead of adding to it: an award of 10 with a type
    // worth 15 leaves 15.
    state.FreeLeft = Shared::FreeSpinsOf(type);
    return true;
}

MachineRules::FeatureAnswer MachineRules_Rurozevuzura::Feature(const FeatureCall& call,
                                                               const MachineDefinition& definition,
                                                               SeriesState& state) const {
    if (call.Command != Shared::FeatureCommand) return PickMachineRules::Feature(call, definition, state);
    const auto request = ProtoLoader::DeserializeObject<ProtoMessage::TreeFeatureReq>(call.Request);
    FeatureAnswer answer;
    // A choice refused is answered "error", so that the player chooses again.
    if (!AwaitsType(state)) {
        answer.Text = "error";
        answer.Warning = "no free spins wait for their type";
    } else if (!Choose(request->feature_mode, state)) {
        answer.Text = "error";
        answer.Warning = "free-spin type " + std::to_string(request->feature_mode) + " is not allowed at bet step " +
                         std::to_string(state.BetIndex);
    } else {
        answer.Text = "ok";
    }
    return answer;
}

void MachineRules_Rurozevuzura::SimulateChoice(const MachineDefinition&, SeriesState& state, SpinRandom& random) const {
    if (!AwaitsType(state)) return;
    const auto highest = Shared::HighestType(state.BetIndex);
    // Below starts at 0, so a highest type of 3 gives 1, 2 or 3 with equal chance. The result of
    // Choose is ignored, so this counts on each type up to the highest being allowed; otherwise
    // the series would go on waiting.
    Choose(1 + static_cast<std::int32_t>(random.Below(static_cast<std::uint32_t>(highest))), state);
}

// Factors multiply rather than add: two triple wilds on a way give 3 * 3 = 9, and a way without
// one gives 1.
std::int64_t MachineRules_Rurozevuzura::WayMultiple(const Grid& window, int count, const int* rows) {
    std::int64_t multiple = 1;
    for (int reel = 0; reel < count && reel < window.Reels; ++reel) {
        if (window.At(reel, rows[reel]) == Shared::WildTriple) multiple *= Shared::TripleFactor;
    }
    return multiple;
}

void MachineRules_Rurozevuzura::Multiply(const MachineDefinition& definition, const Grid& window, const SeriesState&,
                                         bool inFree, const Evaluation& pays, std::int64_t& units,
                                         std::int64_t& scatterPay) const {
    // ScatterTripled looks cells up by reel and row, so a window smaller than the full layout
    // skips the test. This stands before the inFree return, so scatter pay can be tripled in free
    // spins too.
    if (window.Reels >= Shared::Reels && window.Rows >= Shared::Rows &&
        Shared::ScatterTripled([&](int reel, int row) { return window.At(reel, row); }))
        scatterPay *= Shared::TripleFactor;
    if (inFree) return;
    for (const auto& win : pays.Ways) {
        SpinReply::ForEachWay(definition, 0, win, [&](std::int64_t, const int* rows) {
            // `units` already holds each way once, so only the surplus is added: a way of 10 units
            // with two triple wilds adds (9 - 1) * 10 = 80, for 90 in all.
            units += (WayMultiple(window, win.Count, rows) - 1) * win.Pay;
            return true;
        });
    }
}

std::vector<std::int32_t> MachineRules_Rurozevuzura::ListedWayMultipliers(const MachineDefinition& definition,
                                                                          const SpinOutcome& outcome,
                                                                          const Evaluation::WayWin& win,
                                                                          const int* rows) {
    // Mirrors Multiply, which leaves ways alone in free spins; listing factors there would show
    // multipliers that were not paid.
    if (outcome.Played != SpinOutcome::Kind::Base || WayMultiple(outcome.Window, win.Count, rows) == 1) return {};
    std::vector<std::int32_t> listed;
    for (int reel = 0; reel < win.Count; ++reel) {
        const auto id = outcome.Window.At(reel, rows[reel]);
        const auto type = definition.TypeOf(id);
        if (type != Wild && type != WildScatter) continue;
        // Plain wilds are listed as 1 to keep their place: a 17 followed by an 18 gives {1, 3},
        // whose product is the way's multiple.
        listed.push_back(id == Shared::WildTriple ? Shared::TripleFactor : 1);
    }
    return listed;
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Rurozevuzura() {
    // The fields must stay in the order in which MachineEntry declares them, as designated
    // initialisers require.
    return {.Code = slotdef::Rules_Rurozevuzura::Code,
            .Rules = Made<MachineRules_Rurozevuzura>,
            .Band = {.Spins = 4 * RtpBand::Spread},
            .Pools = PoolCommand::Of(slotdef::Rules_Rurozevuzura::JackpotPools, PoolReplies::Tree, 0)};
}
}  // namespace slotmaths
